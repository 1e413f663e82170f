/*
 * Exercises profile export and import on UnitListModel, driven by ScriptedPrompts. ScriptedPrompts
 * hands out queued yes/no and file answers in order, and records every question in `asked` and
 * every file dialog in `requests`; a file request with no answer left acts as a cancel. Export
 * asks for a save name and copies the store there. Import asks the overwrite question, then asks
 * for a file, copies the current store into a backups folder, writes the chosen bytes as the store
 * and refreshes the listed rows from it. Each test compares the store byte for byte through
 * StoreText and checks the rows through RowOfUnit.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/Files.h"
#include "tests/TestSupport.h"
#include "vuz/profile/tests/ProfileFixture.h"

namespace vuz {
namespace {

using testing::Profile;
using testing::ScriptedPrompts;
using testing::StandardUnits;

// The recorded form of the overwrite question is "yesno:", the title, "|", then the text with its
// CRLF and trailing space. The `asked` comparisons match all of it exactly.
const char* const kQuestion =
    "yesno:Dravik|This will overwrite your current profile, \r\nare you sure you want to "
    "continue ? ";

// A hand-edited store with CRLF endings: the game directory under [tapath], ARMCOM on with weight
// 2, and CORAK off with weight 1.5 and limit 4.
const char* const kStore =
    "[tapath]\r\ntadir=/games/ta/\r\n"
    "[ARMCOM]\r\nweight=2\r\nlimit=1\r\ndisabled=no\r\n"
    "[CORAK]\r\nweight=1.5\r\nlimit=4\r\ndisabled=yes\r\n";

TEST(ProfileExchangeTest, ExportThenImportGivesTheStoreBackByteForByte) {
    Profile p(StandardUnits());
    p.WriteStore(kStore);
    p.Startup();
    const std::string exported = p.StoreText();  // with the defaults of the listed units
    ScriptedPrompts prompts;
    // The name has no extension, so the export is expected to add the default "vuz" and write
    // mine.vuz.
    prompts.fileAnswers = {p.dir.file("mine")};
    ASSERT_TRUE(p.model.ExportProfile(prompts));
    EXPECT_EQ(testsupport::readFile(p.dir.file("mine.vuz")), exported);
    ASSERT_EQ(prompts.requests.size(), 1u);
    EXPECT_EQ(prompts.asked, std::vector<std::string>{"save:Export AI Profile"});
    EXPECT_EQ(prompts.requests[0].fileName, "*.vuz");
    EXPECT_EQ(prompts.requests[0].filter, "*.vuz");
    EXPECT_EQ(prompts.requests[0].defaultExt, "vuz");

    // Switching every listed unit off rewrites the store, which gives the import below something
    // to undo.
    p.model.SwitchAllOff();
    ASSERT_NE(p.StoreText(), exported);

    // A fresh script, so `asked` and `requests` hold only what the import asks.
    prompts = ScriptedPrompts();
    prompts.yesNoAnswers = {true};
    prompts.fileAnswers = {p.dir.file("mine.vuz")};
    EXPECT_TRUE(p.model.ImportProfile(prompts));
    EXPECT_EQ(prompts.asked, (std::vector<std::string>{kQuestion, "open:Import AI Profile"}));
    EXPECT_EQ(prompts.requests[0].defaultExt, "vuz");
    EXPECT_EQ(p.StoreText(), exported);
    // The rows are refreshed from the imported store: ARMCOM (position 1) is back on with weight
    // 2, and CORAK (position 3) is off with 1.5.
    EXPECT_EQ(p.RowOfUnit(1).Weight, "2");
    EXPECT_EQ(p.RowOfUnit(1).Mark, RowMark::On);
    EXPECT_EQ(p.RowOfUnit(3).Weight, "1.5");
    EXPECT_EQ(p.RowOfUnit(3).Mark, RowMark::Off);
}

// The store an import replaces is copied to the backups folder beside it first.
TEST(ProfileExchangeTest, ImportBacksTheReplacedStoreUp) {
    Profile p(StandardUnits());
    p.WriteStore(kStore);
    p.Startup();
    const std::string before = p.StoreText();
    testsupport::writeFile(p.dir.file("other.vuz"), "[ARMCOM]\r\nweight=9\r\n");
    ScriptedPrompts prompts;
    prompts.yesNoAnswers = {true};
    prompts.fileAnswers = {p.dir.file("other.vuz")};
    ASSERT_TRUE(p.model.ImportProfile(prompts));
    // readTree maps each file name in the folder to its contents. Exactly one backup is expected,
    // with a name starting "ov-" and holding the store as it was before the import.
    const auto backups = testsupport::readTree(p.dir.path() / "backups");
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_TRUE(backups.begin()->first.starts_with("ov-")) << backups.begin()->first;
    EXPECT_EQ(backups.begin()->second, before);
    // Only the start is compared, because units the imported file lacks get their defaults written
    // after it.
    EXPECT_TRUE(p.StoreText().starts_with("[ARMCOM]\r\nweight=9\r\n")) << p.StoreText();
}

TEST(ProfileExchangeTest, ImportSwitchesOnTheRowsTheProfileSwitchesOnAndBringsTheGameDirectory) {
    Profile p(StandardUnits());
    p.Startup();  // the root is listed, every unit off
    const std::string file = p.dir.file("other.vuz");
    testsupport::writeFile(file, kStore);
    ScriptedPrompts prompts;
    prompts.yesNoAnswers = {true};
    prompts.fileAnswers = {file};
    // Clears the counts left by Startup, so only the import's notices are counted.
    p.events.Clear();
    ASSERT_TRUE(p.model.ImportProfile(prompts));

    EXPECT_EQ(p.RowOfUnit(1).Mark, RowMark::On);
    EXPECT_EQ(p.RowOfUnit(2).Mark, RowMark::Off);
    // Only ARMCOM (2) and CORAK (1.5) carry weight, so ARMCOM's chance is 2 / 3.5 = 57.14%, shown
    // as 57.1%.
    EXPECT_EQ(p.RowOfUnit(1).BuildChance, "57.1%");
    EXPECT_EQ(p.store.GameDirectory(), "/games/ta/");
    // The rows are updated in place: one cellsChanged notice and no model reset.
    EXPECT_EQ(p.events.reset, 0);
    EXPECT_EQ(p.events.cellsChanged, 1);
    // The rows listed since are written back with their defaults.
    EXPECT_EQ(p.store.Read("NOVA1", "weight"), "0");
}

TEST(ProfileExchangeTest, ImportListsTheRootWhenAnotherNodeWasListed) {
    Profile p(StandardUnits());
    p.Startup();
    // With CORE listed, the import is expected to bring the root node back with all seven rows.
    p.Click("CORE");
    const std::string file = p.dir.file("other.vuz");
    testsupport::writeFile(file, kStore);
    ScriptedPrompts prompts;
    prompts.yesNoAnswers = {true};
    prompts.fileAnswers = {file};
    ASSERT_TRUE(p.model.ImportProfile(prompts));
    EXPECT_EQ(p.model.LastNodeKey(), "TA_HIERARCHY_NODE");
    EXPECT_EQ(p.model.RowCount(), 7u);
    EXPECT_EQ(p.RowOfUnit(1).Mark, RowMark::On);
}

TEST(ProfileExchangeTest, DeclinedCancelledOrFailedImportsLeaveStoreAndRowsAlone) {
    Profile p(StandardUnits());
    p.WriteStore(kStore);
    p.Startup();
    const std::string store = p.StoreText();
    // Snapshot of the rows; sameRows compares each row's Key, Weight and Mark against it.
    const std::vector<UnitRow> rows = p.model.Rows();
    auto sameRows = [&] {
        if (p.model.RowCount() != rows.size()) return false;
        for (size_t i = 0; i < rows.size(); ++i) {
            const UnitRow& a = p.model.Row(i);
            if (a.Key != rows[i].Key || a.Weight != rows[i].Weight || a.Mark != rows[i].Mark)
                return false;
        }
        return true;
    };

    // Declining the question ends the import before any file dialog is shown.
    ScriptedPrompts no;
    no.yesNoAnswers = {false};
    no.fileAnswers = {p.dir.file("never.vuz")};
    EXPECT_FALSE(p.model.ImportProfile(no));
    EXPECT_EQ(no.asked, std::vector<std::string>{kQuestion});  // No asks for no file

    // No file answer is queued, so the open dialog is still asked (two questions in all) and reads
    // as cancelled.
    ScriptedPrompts cancelled;
    cancelled.yesNoAnswers = {true};
    EXPECT_FALSE(p.model.ImportProfile(cancelled));
    EXPECT_EQ(cancelled.asked.size(), 2u);

    ScriptedPrompts missing;
    missing.yesNoAnswers = {true};
    // A file that does not exist is refused without touching the store.
    missing.fileAnswers = {p.dir.file("missing.vuz")};
    EXPECT_FALSE(p.model.ImportProfile(missing));

    EXPECT_EQ(p.StoreText(), store);
    EXPECT_TRUE(sameRows());
    // None of them is a failed write of the store.
    EXPECT_TRUE(p.events.writeFailures.empty());

    // A store made read-only is not replaced; the window hears why, once.
    testsupport::writeFile(p.dir.path() / "other.vuz", "[ARMCOM]\r\nweight=9\r\n");
    // Only the owner may read, so writing the store fails; full permissions are given back at the
    // end of the test.
    std::filesystem::permissions(p.store.Path(), std::filesystem::perms::owner_read);
    ScriptedPrompts readOnly;
    readOnly.yesNoAnswers = {true};
    readOnly.fileAnswers = {p.dir.file("other.vuz")};
    EXPECT_FALSE(p.model.ImportProfile(readOnly));
    ASSERT_EQ(p.events.writeFailures.size(), 1u);
    // rfind with position 0 is a prefix test. The message starts with "cannot write <store path>:
    // " and then gives the reason.
    EXPECT_EQ(p.events.writeFailures[0].rfind("cannot write " + p.store.Path() + ": ", 0), 0u);
    EXPECT_EQ(p.StoreText(), store);
    EXPECT_TRUE(sameRows());
    std::filesystem::permissions(p.store.Path(), std::filesystem::perms::owner_all);
}

TEST(ProfileExchangeTest, AFileThatIsNoProfileBecomesTheStoreAllTheSame) {
    Profile p(StandardUnits());
    p.WriteStore(kStore);
    p.Startup();
    const std::string file = p.dir.file("picture.vuz");
    // The explicit length of 14 keeps the two embedded NUL bytes; the const char* constructor
    // alone would stop at the first one.
    const std::string junk("\x89PNG\r\n\x1a\n\0\0junk", 14);
    testsupport::writeFile(file, junk);
    ScriptedPrompts prompts;
    prompts.yesNoAnswers = {true};
    prompts.fileAnswers = {file};
    ASSERT_TRUE(p.model.ImportProfile(prompts));
    // Every unit reads as not set: off, with its defaults written again.
    EXPECT_EQ(p.RowOfUnit(1).Mark, RowMark::Off);
    EXPECT_EQ(p.RowOfUnit(1).Weight, "0");
    // The chosen bytes are written as they are, NULs included, with the defaults written after
    // them.
    EXPECT_EQ(p.StoreText().substr(0, junk.size()), junk);
}

TEST(ProfileExchangeTest, ExportWritesNothingWhenCancelledOrWhenThereIsNoStore) {
    Profile p(StandardUnits());
    ScriptedPrompts prompts;
    prompts.fileAnswers = {p.dir.file("a.vuz")};
    EXPECT_FALSE(p.model.ExportProfile(prompts));  // no store yet
    EXPECT_FALSE(common::FileExists(p.dir.file("a.vuz")));

    // The first export already took the only queued file answer even without a store, so the next
    // one finds none.
    p.Startup();
    EXPECT_FALSE(p.model.ExportProfile(prompts));  // cancelled: no answer left
    // A folder that does not exist cannot receive the file, so the export fails.
    prompts.fileAnswers = {p.dir.file("no/such/folder/a.vuz")};
    EXPECT_FALSE(p.model.ExportProfile(prompts));

    // An existing file is replaced.
    testsupport::writeFile(p.dir.file("old.vuz"), "old");
    prompts.fileAnswers = {p.dir.file("old.vuz")};
    EXPECT_TRUE(p.model.ExportProfile(prompts));
    EXPECT_EQ(testsupport::readFile(p.dir.file("old.vuz")), p.StoreText());
}

TEST(ProfileExchangeTest, DefaultExtensionOnlyForANameWithoutOne) {
    // The extension is added only when the last path part has no dot. A dot in a folder name,
    // after "/" or "\", does not count, and an empty default adds nothing.
    EXPECT_EQ(common::WithDefaultExtension("/a/b", "vuz"), "/a/b.vuz");
    EXPECT_EQ(common::WithDefaultExtension("/a/b.txt", "vuz"), "/a/b.txt");
    EXPECT_EQ(common::WithDefaultExtension("/a.d/b", "vuz"), "/a.d/b.vuz");
    EXPECT_EQ(common::WithDefaultExtension("c:\\a.d\\b", "vuz"), "c:\\a.d\\b.vuz");
    EXPECT_EQ(common::WithDefaultExtension("/a/b", ""), "/a/b");
}

}  // namespace
}  // namespace vuz
