/*
 * Tests how the unit list model loads and writes the profile store tmpai.dat: defaults on the
 * first load, which "enabled" values move a box, and the selection LoadSettings saves and
 * CalculatePercent restores. Other tests cover two rows sharing one section and stores that are
 * junk, too large to read, held by another program or replaced by a folder. Each test opens a
 * Profile over the six standard units and compares the store, read back through Read or StoreText,
 * with the rows' cells, boxes, build chances and the caption.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "common/Files.h"
#include "common/Platform.h"
#include "common/StoreLock.h"
#include "common/Text.h"
#include "kelvrin/profile/tests/ProfileFixture.h"
#include "tests/StoreHeldElsewhere.h"
#include "tests/TestSupport.h"

namespace kelvrin {
namespace {

using testing::Profile;
using testing::StandardUnits;
using Texts = std::vector<std::string>;

// The first Open writes weight 0, limit 0 and enabled "Yes" for every unit. The key is written as
// "enabled" and never as "disabled".
TEST(KelvrinStoreTest, FirstLoadWritesTheDefaults) {
    Profile p(StandardUnits());
    ASSERT_FALSE(common::FileExists(p.store.Path()));
    p.Open();
    EXPECT_EQ(common::FileNameOf(p.store.Path()), "tmpai.dat");
    for (const std::string& id : p.Ids()) {
        EXPECT_EQ(p.Read(id, "weight"), "0") << id;
        EXPECT_EQ(p.Read(id, "limit"), "0") << id;
        EXPECT_EQ(p.Read(id, "enabled"), "Yes") << id;
    }
    EXPECT_EQ(p.Column(kColumnWeight), Texts(6, "0"));
    EXPECT_EQ(p.Column(kColumnLimit), Texts(6, "0"));
    EXPECT_EQ(p.Checks(), std::vector<bool>(6, true));
    EXPECT_EQ(p.StoreText().find("disabled"), std::string::npos);
}

struct EnabledCase {
    const char* stored;
    bool boxBefore;  // the row's box before the load
    bool boxAfter;
    const char* storedAfter;
};

// Names each case in gtest output by its stored value and starting box.
void PrintTo(const EnabledCase& c, std::ostream* os) {
    *os << '"' << c.stored << "\" " << c.boxBefore;
}

class KelvrinEnabledTable : public ::testing::TestWithParam<EnabledCase> {};

// On a reload only an exact "Yes" turns the box on and an exact "No" turns it off; any other value
// leaves the box as it was. An empty value is replaced by "Yes" and turns the box on.
TEST_P(KelvrinEnabledTable, OnlyYesAndNoExactlyMoveTheBox) {
    const EnabledCase& c = GetParam();
    Profile p(StandardUnits());
    p.Open();
    // Sets row 2's box to the case's starting state before the store is replaced.
    p.model.SwitchUnit(2, c.boxBefore);
    p.WriteStore(std::string("[CREKNIGHT]\r\nweight=2\r\nlimit=7\r\nenabled=") + c.stored + "\r\n");
    p.model.LoadSettings();
    EXPECT_EQ(p.model.Row(2).Checked, c.boxAfter);
    EXPECT_EQ(p.Read("CREKNIGHT", "enabled"), c.storedAfter);
    EXPECT_EQ(p.model.Row(2).Weight, "2");
    EXPECT_EQ(p.model.Row(2).Limit, "7");
    // A fresh list starts with every box off: other values leave it off.
    p.Click(kRootNode);
    EXPECT_EQ(p.model.Row(2).Checked, std::string(c.storedAfter) == "Yes");
}

INSTANTIATE_TEST_SUITE_P(Values, KelvrinEnabledTable,
                         ::testing::Values(EnabledCase{"Yes", false, true, "Yes"},
                                           EnabledCase{"No", true, false, "No"},
                                           EnabledCase{"yes", false, false, "yes"},
                                           EnabledCase{"yes", true, true, "yes"},
                                           EnabledCase{"no", true, true, "no"},
                                           EnabledCase{"Off", true, true, "Off"},
                                           EnabledCase{"YES", false, false, "YES"},
                                           EnabledCase{"", false, true, "Yes"}));

// LoadSettings saves the selected row plus one, or 0 when nothing is selected. Selecting row 2
// saves 3, and CalculatePercent selects row 2 again. With only two rows listed, index 2 does not
// exist and row 1 stays selected; the full list brings row 2 back.
TEST(KelvrinStoreTest, LoadsettingsSavesTheSelectionThatCalculatepercentRestores) {
    Profile p(StandardUnits());
    p.Open();
    EXPECT_EQ(p.model.SavedIndex(), 0u);  // nothing was selected at the first load
    p.model.SelectUnit(2);
    p.model.LoadSettings();
    EXPECT_EQ(p.model.SavedIndex(), 3u);
    EXPECT_EQ(p.model.SelectedRow(), 5u);  // the load ends on the last row
    p.model.CalculatePercent();
    EXPECT_EQ(p.model.SelectedRow(), 2u);
    // A refill empties the list (no selection): SavedIndex stays, and is selected again.
    p.Click("Aramon");
    EXPECT_EQ(p.model.SavedIndex(), 3u);
    EXPECT_EQ(p.model.SelectedRow(), 1u);  // position 3 is gone: the last row stays
    p.Click(kRootNode);
    EXPECT_EQ(p.model.SelectedRow(), 2u);
}

// The second ARAMAGE, from "zz.fbi", becomes row 6 and reads the same section. Both rows show 4
// and 2, and each gets 4 of the total 8, giving 50%.
TEST(KelvrinStoreTest, TwoRowsOfOneIdentifierShareASection) {
    Profile p(StandardUnits());
    p.AddUnit({"zz.fbi", "ARAMAGE", "Second Mage", "Aramon", "ARA MAGIC"});
    p.Open();
    ASSERT_EQ(p.model.RowCount(), 7u);
    p.model.SelectUnit(0);
    ASSERT_TRUE(p.model.ApplyWeightDialog("4", "2"));
    EXPECT_EQ(p.model.Row(6).Text, "ARAMAGE");
    EXPECT_EQ(p.model.Row(6).Weight, "4");
    EXPECT_EQ(p.model.Row(6).Limit, "2");
    EXPECT_EQ(p.model.Row(0).BuildChance, "50%");
    EXPECT_EQ(p.model.Row(6).BuildChance, "50%");
}

TEST(KelvrinStoreTest, JunkStoreKeepsItsBytesAndStillWorks) {
    Profile p(StandardUnits());
    static constexpr char kJunk[] =
        "\x01\x02 binary \xFF\xFE junk\r\n[ARAMAGE\r\n=x\r\n\x00\x00tail";
    // The length excludes only the closing terminator, so the embedded NUL bytes stay in the
    // store.
    const std::string junk(kJunk, sizeof kJunk - 1);
    p.WriteStore(junk);
    p.Open();
    EXPECT_EQ(p.model.RowCount(), 6u);
    const std::string text = p.StoreText();
    // The junk stays as the store's prefix. The loose "[ARAMAGE" line does not stop a proper
    // ARAMAGE section with "enabled=Yes" from being added.
    EXPECT_EQ(text.substr(0, junk.size()), junk);
    EXPECT_EQ(p.Read("ARAMAGE", "enabled"), "Yes");
}

TEST(KelvrinStoreTest, AStoreThatCannotBeReadIsNeitherReadNorOverwritten) {
    Profile p(StandardUnits());
    // Larger than any store: the INI component refuses it.
    const std::string big = "[ARAMAGE]\r\nweight=9\r\n" + std::string(17u << 20, 'x');
    p.WriteStore(big);
    p.Open();
    EXPECT_EQ(p.model.RowCount(), 6u);
    EXPECT_EQ(p.Column(kColumnWeight), Texts(6, ""));
    EXPECT_EQ(p.Checks(), std::vector<bool>(6, false));
    EXPECT_EQ(p.model.Caption(),
              "TA:Kingdoms Dravik Beta-- (Total Weight= 0 , Total Percent = 0% )");
    p.model.SwitchAllOn();
    EXPECT_EQ(std::filesystem::file_size(p.store.Path()), big.size());
}

// Another program (a tool, another window) in the middle of its change of the store: the
// window's operations wait, then write nothing and say so.
TEST(KelvrinStoreTest, WhileAnotherProgramHoldsTheStoreOperationsWriteNothingAndSaySo) {
    Profile p(StandardUnits());
    p.Open();
    const std::string before = p.StoreText();
    const std::string profile = p.dir.file("p.vuz");
    testsupport::writeFile(profile, "[ARAMAGE]\r\nweight=9\r\n");
    // StoreHeldElsewhere keeps the store held until Release. While it is held, the switch records
    // StoreBusyText as LastWriteError, the dialog and the import fail, and the store bytes stay
    // the same.
    testsupport::StoreHeldElsewhere other(p.store.Path());
    ASSERT_TRUE(other.Held());
    std::string error;
    p.model.SwitchUnit(0, false);
    EXPECT_EQ(p.model.LastWriteError(), common::StoreBusyText());
    EXPECT_FALSE(p.model.ApplyWeightDialog("3", "3"));
    EXPECT_FALSE(p.model.ImportProfile(profile, &error));
    EXPECT_NE(error.find(common::StoreBusyText()), std::string::npos) << error;
    EXPECT_EQ(p.StoreText(), before);
    other.Release();
    // Its turn once the other program is done.
    p.model.SwitchUnit(0, false);
    EXPECT_EQ(p.model.LastWriteError(), "");
    EXPECT_EQ(p.Read(p.model.Row(0).Text, "enabled"), "No");
}

// A folder at the store's path does not stop the list: six rows open and the switch leaves row 0
// selected. The dialog's write fails and the folder is still there afterwards.
TEST(KelvrinStoreTest, AFolderInPlaceOfTheStoreBreaksNothing) {
    Profile p(StandardUnits());
    std::filesystem::create_directory(p.store.Path());
    p.Open();
    EXPECT_EQ(p.model.RowCount(), 6u);
    p.model.SwitchUnit(0, false);
    ASSERT_EQ(p.model.SelectedRow(), 0u);
    EXPECT_FALSE(p.model.ApplyWeightDialog("1", "1"));
    EXPECT_TRUE(std::filesystem::is_directory(p.store.Path()));
}

}  // namespace
}  // namespace kelvrin
