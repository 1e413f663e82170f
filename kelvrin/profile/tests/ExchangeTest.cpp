/*
 * Tests that export the profile store to a .vuz file and import such a file back through the unit
 * list model. The file names come either from ScriptedPrompts or from the overloads that take a
 * path directly. ScriptedPrompts hands out the queued file answers and records each request's
 * title, filter and default extension; with no answer queued, the prompt counts as cancelled. Each
 * test opens a Profile over the six standard units so that a store exists, then compares the store
 * bytes, the rows and the backups folder. An export or import that fails is expected to leave both
 * the store and the list unchanged.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

#include "common/Files.h"
#include "kelvrin/profile/tests/ProfileFixture.h"
#include "tests/TestSupport.h"

namespace kelvrin {
namespace {

using testing::Profile;
using testing::ScriptedPrompts;
using testing::StandardUnits;
using Texts = std::vector<std::string>;

TEST(KelvrinExchangeTest, ExportCopiesTheStoreByteForByte) {
    Profile p(StandardUnits());
    p.Open();
    p.model.SelectUnit(0);
    ASSERT_TRUE(p.model.ApplyWeightDialog("2", "3"));
    ScriptedPrompts prompts;
    // The answer has no ".vuz", yet the check below reads "mine.vuz", so the default extension is
    // expected to be added.
    prompts.fileAnswers = {p.dir.file("mine")};
    EXPECT_TRUE(p.model.ExportProfile(prompts));
    ASSERT_EQ(prompts.requests.size(), 1u);
    EXPECT_EQ(prompts.asked, (Texts{"save:Export Profile"}));
    EXPECT_EQ(prompts.requests[0].filter, "AI Profile (*.vuz)|*.vuz");
    EXPECT_EQ(prompts.requests[0].defaultExt, "vuz");
    EXPECT_EQ(testsupport::readFile(p.dir.file("mine.vuz")), p.StoreText());
    // Replacing a file of that name.
    prompts.fileAnswers = {p.dir.file("mine.vuz")};
    // Switching unit 1 off changes the store before the second export, so a byte match afterwards
    // shows that the existing mine.vuz was overwritten rather than kept.
    p.model.SwitchUnit(1, false);
    EXPECT_TRUE(p.model.ExportProfile(prompts));
    EXPECT_EQ(testsupport::readFile(p.dir.file("mine.vuz")), p.StoreText());
}

// The window was never opened, so no store exists yet. A cancelled prompt and a named file both
// fail, no file is created, and the path overload's error names the missing tmpai.dat.
TEST(KelvrinExchangeTest, ExportCancelledOrWithoutStoreWritesNothing) {
    Profile p(StandardUnits());
    ScriptedPrompts prompts;
    EXPECT_FALSE(p.model.ExportProfile(prompts));
    prompts.fileAnswers = {p.dir.file("none.vuz")};
    EXPECT_FALSE(p.model.ExportProfile(prompts));
    EXPECT_FALSE(common::FileExists(p.dir.file("none.vuz")));
    std::string error;
    EXPECT_FALSE(p.model.ExportProfile(p.dir.file("none.vuz"), &error));
    EXPECT_NE(error.find("tmpai.dat"), std::string::npos);
}

// Deleting the store and reopening the window stands in for a rescan that resets every row to its
// defaults; the import must then restore the weight, limit and box chosen before the export.
TEST(KelvrinExchangeTest, ExportRescanImportBringsTheChoicesBack) {
    Profile p(StandardUnits());
    p.Open();
    p.model.SelectUnit(0);
    ASSERT_TRUE(p.model.ApplyWeightDialog("2", "3"));
    p.model.SwitchUnit(1, false);
    ASSERT_TRUE(p.model.ExportProfile(p.dir.file("keep.vuz")));
    const std::string exported = testsupport::readFile(p.dir.file("keep.vuz"));

    // A scan deletes the store and may bring new units.
    common::DeleteFile(p.store.Path());
    // The new unit comes from "zz.fbi", so it lists last, and the exported file has no section for
    // it.
    p.AddUnit({"zz.fbi", "NEWUNIT", "New", "Zhon", "ZON NEW"});
    p.Open();
    // Weight "0" shows that the reopened store holds only defaults before the import.
    EXPECT_EQ(p.model.Row(0).Weight, "0");

    ScriptedPrompts prompts;
    prompts.fileAnswers = {p.dir.file("keep.vuz")};
    ASSERT_TRUE(p.model.ImportProfile(prompts));
    EXPECT_EQ(prompts.asked, (Texts{"open:Import AI Profile"}));
    EXPECT_EQ(prompts.requests[0].filter, "Profiles (*.vuz)|*.vuz");
    EXPECT_EQ(prompts.requests[0].defaultExt, "vuz");
    EXPECT_EQ(p.model.Row(0).Weight, "2");
    EXPECT_EQ(p.model.Row(0).Limit, "3");
    EXPECT_FALSE(p.model.Row(1).Checked);
    // After the import ARAMAGE has weight 2 and the other checked rows have 0, so ARAMAGE's chance
    // is 2 of 2, giving 100%.
    EXPECT_EQ(p.model.Row(0).BuildChance, "100%");
    // The new unit got the defaults, written into the store by the reload.
    EXPECT_EQ(p.model.Rows().back().Text, "NEWUNIT");
    EXPECT_EQ(p.Read("NEWUNIT", "enabled"), "Yes");
    // The imported bytes stay as the store's prefix; the reload only appends what was missing,
    // such as the NEWUNIT section.
    EXPECT_EQ(p.StoreText().substr(0, exported.size()), exported);
}

// The import copies the file as it is: the GONE section, which belongs to no listed unit,
// survives, and lower-case "yes"/"no" are not rewritten. A refill leaves those two boxes off
// because only an exact "Yes" turns a box on.
TEST(KelvrinExchangeTest, ImportKeepsUnlistedSectionsAndLowerCaseValuesLeaveBoxesOff) {
    Profile p(StandardUnits());
    p.Open();
    const std::string profile =
        "[ARAMAGE]\r\nweight=1\r\nlimit=1\r\nenabled=yes\r\n"
        "[ARASWORD]\r\nweight=1\r\nlimit=1\r\nenabled=no\r\n"
        "[GONE]\r\nweight=5\r\nlimit=5\r\nenabled=Yes\r\n";
    testsupport::writeFile(p.dir.file("p.vuz"), profile);
    ASSERT_TRUE(p.model.ImportProfile(p.dir.file("p.vuz")));
    EXPECT_EQ(p.StoreText(), profile);
    p.model.RefillList();
    // RefillList starts every box off. ARAMAGE ("yes") and ARASWORD ("no") stay off, and the four
    // units without a section get defaults that turn them on.
    EXPECT_EQ(p.Checks(), (std::vector<bool>{false, false, true, true, true, true}));
    EXPECT_EQ(p.Read("GONE", "weight"), "5");
    EXPECT_EQ(p.Read("ARAMAGE", "enabled"), "yes");
}

TEST(KelvrinExchangeTest, ImportThatFailsLeavesStoreAndList) {
    Profile p(StandardUnits());
    p.Open();
    p.Click("Aramon");
    const std::string store = p.StoreText();
    ScriptedPrompts prompts;
    EXPECT_FALSE(p.model.ImportProfile(prompts));  // cancelled
    prompts.fileAnswers = {p.dir.file("missing.vuz")};
    EXPECT_FALSE(p.model.ImportProfile(prompts));
    // Too large to be read back as a store.
    testsupport::writeFile(p.dir.file("huge.vuz"), std::string(17u << 20, '['));
    std::string error;
    EXPECT_FALSE(p.model.ImportProfile(p.dir.file("huge.vuz"), &error));
    EXPECT_NE(error.find("huge.vuz"), std::string::npos);
    EXPECT_EQ(p.StoreText(), store);
    EXPECT_EQ(p.Ids(), (Texts{"ARAMAGE", "ARASWORD"}));
    // The busy pointer was switched on during the failed imports and must be off again afterwards.
    ASSERT_FALSE(p.events.busy.empty());
    EXPECT_FALSE(p.events.busy.back());
}

// The store an import replaces is copied to the backups folder first, as before a scan.
TEST(KelvrinExchangeTest, ImportBacksTheReplacedStoreUpAndKeepsItWithoutTheBackup) {
    Profile p(StandardUnits());
    p.Open();
    const std::string before = p.StoreText();
    ASSERT_FALSE(before.empty());
    testsupport::writeFile(p.dir.file("p.vuz"), "[ARAMAGE]\r\nweight=3\r\n");
    ASSERT_TRUE(p.model.ImportProfile(p.dir.file("p.vuz")));
    // Exactly one backup is expected: a file named with the prefix "tmpai-" that holds the store
    // as it was before the import.
    const auto backups = testsupport::readTree(p.dir.path() / "backups");
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_TRUE(backups.begin()->first.starts_with("tmpai-")) << backups.begin()->first;
    EXPECT_EQ(backups.begin()->second, before);

    // No backup can be made (a file where the backups folder goes): the store stays.
    const std::string imported = p.StoreText();
    // A plain file where the backups folder belongs makes any backup impossible. The second import
    // must then fail and report that the profile store was kept.
    std::filesystem::remove_all(p.dir.path() / "backups");
    testsupport::writeFile(p.dir.path() / "backups", "in the way");
    testsupport::writeFile(p.dir.file("q.vuz"), "[ARASWORD]\r\nweight=4\r\n");
    std::string error;
    EXPECT_FALSE(p.model.ImportProfile(p.dir.file("q.vuz"), &error));
    EXPECT_NE(error.find("profile store kept"), std::string::npos) << error;
    EXPECT_EQ(p.StoreText(), imported);
}

// The import copies bytes without checking them, so a file of non-text bytes still succeeds. The
// reload lists all six units and keeps the junk as the start of the store.
TEST(KelvrinExchangeTest, ImportOfJunkReplacesTheStoreAndTheReloadCopes) {
    Profile p(StandardUnits());
    p.Open();
    std::string junk;
    // Each byte is computed from its index, so the content is the same on every run.
    for (int i = 0; i < 10000; ++i) junk += static_cast<char>((i * 31 + 7) & 0xFF);
    testsupport::writeFile(p.dir.file("junk.vuz"), junk);
    ScriptedPrompts prompts;
    prompts.fileAnswers = {p.dir.file("junk.vuz")};
    ASSERT_TRUE(p.model.ImportProfile(prompts));
    EXPECT_EQ(p.model.RowCount(), 6u);
    EXPECT_EQ(p.StoreText().substr(0, junk.size()), junk);
}

}  // namespace
}  // namespace kelvrin
