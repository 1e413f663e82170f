/*
 * Tests UnitListModel through the Profile fixture. A fill lists the units of the selected tree
 * node that pass the Cavedog and third-party filters, keyed by name plus catalogue position. The
 * refresh reads weight, limit and disabled from the store, writes defaults where needed, and
 * computes each row's build chance and the title totals. Toggles, Select All, Deselect All and the
 * unit dialog write the store and refresh in place. Sorting, archive display and archive renaming
 * are checked last, with notices counted by RecordingEvents.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "common/Files.h"
#include "tests/TestSupport.h"
#include "vuz/profile/tests/ProfileFixture.h"

namespace vuz {
namespace {

using testing::Profile;
using testing::StandardUnits;
using testing::UnitSpec;
using Keys = std::vector<std::string>;

// The window title once the build-chance column is on; before that it is just "Dravik".
std::string Title(const std::string& percentage, const std::string& weight) {
    return "Dravik (Total Build Percentage = " + percentage + "%)  (Total Weight=" + weight + ")";
}

// The text of one column for every row, in the shown order.
std::vector<std::string> Column(const UnitListModel& model, size_t column) {
    std::vector<std::string> out;
    for (const UnitRow& row : model.Rows()) out.push_back(row.Cell(column));
    return out;
}

std::vector<RowMark> Marks(const UnitListModel& model) {
    std::vector<RowMark> out;
    for (const UnitRow& row : model.Rows()) out.push_back(row.Mark);
    return out;
}

// --- Filling the list ---

struct FillCase {
    // Key of the tree node to select.
    const char* node;
    // Whether each filter stays on. Both start on, so false means one toggle.
    bool cavedog;
    bool thirdParty;
    Keys keys;
};

void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.node << (c.cavedog ? " cavedog" : "") << (c.thirdParty ? " third-party" : "");
}

class FillUnitListTable : public ::testing::TestWithParam<FillCase> {};

// Fills without Startup, so no store is read. Every row gets the On mark and empty weight, limit
// and chance, and its key is its name plus position, as in "ARMCOM1".
TEST_P(FillUnitListTable, ListsTheUnitsOfTheNodeThatPassTheFilter) {
    const FillCase& c = GetParam();
    Profile p(StandardUnits());
    BuildUnitTree(p.tree, p.catalogue);
    p.tree.Select(p.tree.Find(c.node));
    if (!c.cavedog) p.model.ToggleCavedogUnits();
    if (!c.thirdParty) p.model.ToggleThirdPartyUnits();
    p.model.FillUnitList();
    EXPECT_EQ(p.RowKeys(), c.keys);
    for (const UnitRow& row : p.model.Rows()) {
        EXPECT_EQ(row.Mark, RowMark::On);
        EXPECT_EQ(row.Text + std::to_string(row.Position), row.Key);
        EXPECT_EQ(row.Callname, "Call " + row.Text);
        EXPECT_EQ(row.Description, "About " + row.Text);
        EXPECT_EQ(row.Weight + row.Limit + row.BuildChance, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, FillUnitListTable,
    ::testing::Values(
        FillCase{"TA_HIERARCHY_NODE",
                 true,
                 true,
                 {"ARMCOM1", "ARMPW2", "CORAK3", "CORGOL4", "NOVA15", "XBOT6", "ARMPW7"}},
        // The side node holds the units spelled "arm" too.
        FillCase{"ARM", true, true, {"ARMCOM1", "ARMPW2", "XBOT6", "ARMPW7"}},
        // A class node: that side's units of that class, not CORE's KBOT.
        FillCase{"ARMKBOT", true, true, {"ARMPW2", "XBOT6", "ARMPW7"}},
        FillCase{"COREKBOT", true, true, {"CORAK3"}},
        FillCase{"TA_HIERARCHY_NODE", true, false, {"ARMCOM1", "ARMPW2", "CORAK3", "CORGOL4"}},
        // A unit of a switched-off "*.xufo" archive is a third-party unit.
        FillCase{"TA_HIERARCHY_NODE", false, true, {"NOVA15", "XBOT6", "ARMPW7"}},
        FillCase{"ARM", false, true, {"XBOT6", "ARMPW7"}},
        FillCase{"TA_HIERARCHY_NODE", false, false, {}}));

// "X1" at position 1 and "X" at position 11 both get the key "X11", so each row must find its unit
// by position, not by key.
TEST(UnitListTest, RowsOfCollidingKeysFindTheirOwnUnit) {
    std::vector<UnitSpec> units;
    units.push_back({"X1", "ARM", "KBOT", "/g/a.hpi"});
    for (int i = 2; i <= 10; ++i)
        units.push_back({"U" + std::to_string(i), "ARM", "KBOT", "/g/a.hpi"});
    units.push_back({"X", "ARM", "KBOT", "/g/a.hpi"});
    Profile p(units);
    p.Startup();
    ASSERT_EQ(p.model.RowCount(), 11u);
    EXPECT_EQ(p.model.Row(0).Key, "X11");
    EXPECT_EQ(p.model.Row(10).Key, "X11");
    // SelectUnit takes a row index, returns that row's unit and makes it CurrentUnit; row 0 is X1
    // and row 10 is X.
    EXPECT_EQ(p.model.SelectUnit(10), p.catalogue.AllUnits.Item(11));
    EXPECT_EQ(p.catalogue.CurrentUnit->Name, "X");
    EXPECT_EQ(p.model.SelectUnit(0), p.catalogue.AllUnits.Item(1));
    EXPECT_EQ(p.catalogue.CurrentUnit->Name, "X1");
    // A row past the end returns nullptr and leaves CurrentUnit alone.
    EXPECT_EQ(p.model.SelectUnit(11), nullptr);
    EXPECT_EQ(p.catalogue.CurrentUnit->Name, "X1");
}

// --- Startup and the refresh ---

TEST(UnitListTest, FirstRunWithoutAStoreWritesDefaultsButNoDisabled) {
    Profile p(StandardUnits());
    ASSERT_FALSE(common::FileExists(p.store.Path()));
    p.Startup();

    // Five columns, plus the build-chance column that Startup adds.
    EXPECT_EQ(p.model.ColumnCount(), 6u);
    EXPECT_EQ(p.model.LastNodeKey(), "TA_HIERARCHY_NODE");
    ASSERT_EQ(p.model.RowCount(), 7u);
    // Every unit is off, with weight and limit 0 written and a chance of 0%, since the total
    // weight is 0.
    EXPECT_EQ(Marks(p.model), std::vector<RowMark>(7, RowMark::Off));
    EXPECT_EQ(Column(p.model, kColumnWeight), Keys(7, "0"));
    EXPECT_EQ(Column(p.model, kColumnLimit), Keys(7, "0"));
    EXPECT_EQ(Column(p.model, kColumnBuildChance), Keys(7, "0%"));
    EXPECT_EQ(p.model.Title(), Title("0", "0"));
    EXPECT_EQ(p.model.SelectedRow(), 6u);  // the refresh visits every row

    const std::string text = p.StoreText();
    // Defaults are written for weight and limit, but no "disabled" key is written.
    EXPECT_EQ(text.find("disabled"), std::string::npos);
    for (const char* name : {"ARMCOM", "ARMPW", "CORAK", "CORGOL", "NOVA1", "XBOT"}) {
        EXPECT_EQ(p.store.Read(name, "weight"), "0") << name;
        EXPECT_EQ(p.store.Read(name, "limit"), "0") << name;
    }
    EXPECT_EQ(p.store.Read("ODDITY", "weight"), "");  // never listed
}

TEST(UnitListTest, BeforeTheBuildChanceSwitchNoChanceIsComputed) {
    Profile p(StandardUnits());
    p.WriteStore("[ARMCOM]\r\nweight=2\r\n");
    BuildUnitTree(p.tree, p.catalogue);
    p.model.ShowSelectedNode();
    // Without ShowBuildChance there is no chance column, no chance is computed, and the title is
    // bare.
    EXPECT_EQ(p.model.ColumnCount(), 5u);
    EXPECT_EQ(p.model.Row(0).Weight, "2");
    EXPECT_EQ(p.model.Row(0).BuildChance, "");
    EXPECT_EQ(p.model.Title(), "Dravik");

    p.Click("ARM");
    p.model.ShowBuildChance();  // selects the root again
    EXPECT_EQ(p.tree.Selected(), 0u);
    EXPECT_EQ(p.model.RowCount(), 7u);
    // ARMCOM holds the only weight, 2 of 2, so its chance is 100% and the title's total weight is
    // 2.
    EXPECT_EQ(p.model.Row(0).BuildChance, "100%");
    EXPECT_EQ(p.model.Title(), Title("100", "2"));
}

TEST(UnitListTest, ClickingTheListedNodeKeepsTheRowsButShowsNewValues) {
    Profile p(StandardUnits());
    p.Startup();
    p.Click("CORE");
    ASSERT_EQ(p.RowKeys(), (Keys{"CORAK3", "CORGOL4"}));

    p.store.Write("CORAK", "weight", "3");
    p.store.Write("CORGOL", "weight", "1");
    p.store.Write("CORGOL", "disabled", "no");
    p.events.Clear();
    // A click on the node already listed refreshes the rows in place instead of refilling them.
    p.Click("CORE");
    EXPECT_EQ(p.events.aboutToReset, 0);
    EXPECT_EQ(p.events.reset, 0);
    EXPECT_EQ(p.events.cellsChanged, 1);  // one notice for the whole refresh
    EXPECT_EQ(p.events.titleChanged, 1);
    EXPECT_EQ(Column(p.model, kColumnWeight), (Keys{"3", "1"}));
    // Weights 3 and 1 give 3/4 = 75% and 1/4 = 25%.
    EXPECT_EQ(Column(p.model, kColumnBuildChance), (Keys{"75%", "25%"}));
    // ReadStoredValues leaves the mark of a unit that is on.
    EXPECT_EQ(Marks(p.model), (std::vector<RowMark>{RowMark::Off, RowMark::Off}));
    EXPECT_EQ(p.model.Title(), Title("100", "4"));

    p.events.Clear();
    p.Click("ARM");
    // Another node is refilled: one reset pair, with busy raised and then lowered around it.
    EXPECT_EQ(p.events.aboutToReset, 1);
    EXPECT_EQ(p.events.reset, 1);
    EXPECT_EQ(p.events.cellsChanged, 0);  // the reset covers the cells
    EXPECT_EQ(p.events.busy, (std::vector<bool>{true, false}));
}

TEST(UnitListTest, ASideNodeComputesChancesAmongItsOwnUnits) {
    Profile p(StandardUnits());
    p.WriteStore("[ARMCOM]\r\nweight=1\r\n[CORAK]\r\nweight=3\r\n");
    p.Startup();
    // At the root ARMCOM has 1 of 1 + 3 = 25%. On ARM only ARMCOM's weight counts, so it has 100%.
    EXPECT_EQ(p.RowOfUnit(1).BuildChance, "25%");
    p.Click("ARM");
    EXPECT_EQ(p.RowOfUnit(1).BuildChance, "100%");
    EXPECT_EQ(p.model.Title(), Title("100", "1"));
}

TEST(UnitListTest, AnOffUnitsWeightCountsLikeAnyOther) {
    Profile p(StandardUnits());
    p.WriteStore("[CORAK]\r\nweight=5\r\ndisabled=yes\r\n[CORGOL]\r\nweight=5\r\ndisabled=no\r\n");
    p.Startup();
    p.Click("CORE");
    // CORAK is off, but its weight of 5 still counts: 5/10 = 50% each.
    EXPECT_EQ(Column(p.model, kColumnBuildChance), (Keys{"50%", "50%"}));
    EXPECT_EQ(Marks(p.model), (std::vector<RowMark>{RowMark::Off, RowMark::On}));
}

TEST(UnitListTest, AWeightThatIsNoNumberStopsTheChancesQuietly) {
    Profile p(StandardUnits());
    p.WriteStore("[CORAK]\r\nweight=2\r\n[CORGOL]\r\nweight=2\r\n");
    p.Startup();
    p.Click("CORE");
    ASSERT_EQ(Column(p.model, kColumnBuildChance), (Keys{"50%", "50%"}));
    const std::string title = p.model.Title();
    // "lots" cannot be read as a number. The refresh stops computing, so the previous chances and
    // title remain while the weight cell shows the text.
    p.store.Write("CORGOL", "weight", "lots");
    p.Click("CORE");
    EXPECT_EQ(Column(p.model, kColumnWeight), (Keys{"2", "lots"}));
    EXPECT_EQ(Column(p.model, kColumnBuildChance), (Keys{"50%", "50%"}));
    EXPECT_EQ(p.model.Title(), title);
}

// --- ReadStoredValues ---

TEST(UnitListTest, SetvaluesTakesOnlyYesNoAndEmptyExactly) {
    Profile p(StandardUnits());
    p.WriteStore(
        "[ARMCOM]\r\ndisabled=Yes\r\n"
        "[ARMPW]\r\nweight=4\r\nlimit=2\r\ndisabled=no\r\n"
        "[CORAK]\r\nweight=1.5\r\ndisabled=yes\r\n"
        "[CORGOL]\r\ndisabled=NO\r\nweight=9\r\n");
    p.Startup();
    // "Yes" and "NO" are neither: the rows keep what the fill gave them, and nothing is
    // written for them.
    EXPECT_EQ(p.RowOfUnit(1).Mark, RowMark::On);
    EXPECT_EQ(p.RowOfUnit(1).Weight, "");
    EXPECT_EQ(p.store.Read("ARMCOM", "weight"), "");
    EXPECT_EQ(p.RowOfUnit(4).Weight, "");
    EXPECT_EQ(p.RowOfUnit(4).Mark, RowMark::On);
    EXPECT_EQ(p.RowOfUnit(2).Mark, RowMark::On);
    EXPECT_EQ(p.RowOfUnit(2).Weight, "4");
    EXPECT_EQ(p.RowOfUnit(2).Limit, "2");
    // CORAK's "yes" is taken: the row is off with weight 1.5, and its missing limit is written as
    // "0".
    EXPECT_EQ(p.RowOfUnit(3).Mark, RowMark::Off);
    EXPECT_EQ(p.RowOfUnit(3).Weight, "1.5");
    EXPECT_EQ(p.RowOfUnit(3).Limit, "0");
    EXPECT_EQ(p.store.Read("CORAK", "limit"), "0");

    // A later value of neither kind leaves the row's earlier values untouched.
    p.store.Write("ARMPW", "disabled", "Yes");
    p.store.Write("ARMPW", "weight", "8");
    // Clicking the listed root refreshes it in place.
    p.Click("TA_HIERARCHY_NODE");
    EXPECT_EQ(p.RowOfUnit(2).Weight, "4");
    EXPECT_EQ(p.RowOfUnit(2).Mark, RowMark::On);
}

TEST(UnitListTest, TwoUnitsOfOneNameShareTheirValues) {
    Profile p(StandardUnits());
    p.WriteStore("[ARMPW]\r\nweight=4\r\nlimit=6\r\n");
    // Both ARMPW rows read the one [ARMPW] section. With 4 + 4 as the only weights, each gets 50%.
    p.Startup();
    EXPECT_EQ(p.RowOfUnit(2).Weight, "4");
    EXPECT_EQ(p.RowOfUnit(7).Weight, "4");
    EXPECT_EQ(p.RowOfUnit(7).Limit, "6");
    EXPECT_EQ(p.RowOfUnit(2).BuildChance, "50%");
    EXPECT_EQ(p.RowOfUnit(7).BuildChance, "50%");

    p.SelectUnit(7);
    // The toggle goes by the row's mark: row 7 was off, so this toggle writes "no".
    p.model.ToggleSelectedUnit();
    EXPECT_EQ(p.store.Read("ARMPW", "disabled"), "no");
    p.SelectUnit(2);
    p.model.ToggleSelectedUnit();  // the other row still had the off mark
    EXPECT_EQ(p.store.Read("ARMPW", "disabled"), "no");
    // Both rows are now on, so this toggle writes "yes", and both rows read off afterwards.
    p.model.ToggleSelectedUnit();
    EXPECT_EQ(p.store.Read("ARMPW", "disabled"), "yes");
    EXPECT_EQ(p.RowOfUnit(2).Mark, RowMark::Off);
    EXPECT_EQ(p.RowOfUnit(7).Mark, RowMark::Off);
}

// --- The unit toggle ---

TEST(UnitListTest, DoubleClickSwitchesTheUnitAndKeepsTheRowSelected) {
    Profile p(StandardUnits());
    p.WriteStore("[CORAK]\r\nweight=1\r\n[CORGOL]\r\nweight=3\r\n");
    p.Startup();
    p.Click("CORE");
    p.model.SelectRow(0);
    p.events.Clear();

    // The toggle writes "disabled", refreshes in place and keeps row 0 selected. The chances
    // become 1/4 = 25% and 3/4 = 75%.
    p.model.ToggleSelectedUnit();
    EXPECT_EQ(p.store.Read("CORAK", "disabled"), "no");
    EXPECT_EQ(p.model.Row(0).Mark, RowMark::On);
    EXPECT_EQ(p.model.SelectedRow(), 0u);
    EXPECT_EQ(Column(p.model, kColumnBuildChance), (Keys{"25%", "75%"}));
    EXPECT_EQ(p.events.reset, 0);
    EXPECT_EQ(p.events.cellsChanged, 1);
    EXPECT_EQ(p.events.selectionChanged, 0);  // left where it was

    p.model.ToggleSelectedUnit();
    EXPECT_EQ(p.store.Read("CORAK", "disabled"), "yes");
    EXPECT_EQ(p.model.Row(0).Mark, RowMark::Off);
    EXPECT_EQ(p.model.SelectedRow(), 0u);
}

// A store that cannot be written: each operation that changed it says so once, naming the
// file and the reason, however many values it wrote; one that wrote nothing says nothing.
TEST(UnitListTest, AnOperationWhoseWritesAreRefusedTellsTheWindowOnce) {
    Profile p(StandardUnits());
    p.WriteStore(
        "[CORAK]\r\nweight=1\r\nlimit=0\r\ndisabled=yes\r\n"
        "[CORGOL]\r\nweight=3\r\nlimit=0\r\ndisabled=no\r\n");
    p.Startup();
    p.Click("CORE");
    const std::string before = p.StoreText();
    // Read-only for the owner makes every write fail with permission denied; `expected` is the
    // exact message the window should get.
    std::filesystem::permissions(p.store.Path(), std::filesystem::perms::owner_read);
    const std::string expected = "cannot write " + p.store.Path() + ": " +
                                 std::make_error_code(std::errc::permission_denied).message();

    p.events.Clear();
    p.Click("CORE");  // everything is stored already: nothing to write
    EXPECT_TRUE(p.events.writeFailures.empty());
    EXPECT_TRUE(p.model.LastWriteError().empty());

    using Step = void (*)(UnitListModel&);
    // Each step writes at least one value, so each must report exactly one failure however many
    // values it tried to write.
    const std::pair<const char*, Step> steps[] = {
        {"toggle", [](UnitListModel& m) { m.SelectRow(0), m.ToggleSelectedUnit(); }},
        {"select all", [](UnitListModel& m) { m.SwitchAllOn(); }},
        {"deselect all", [](UnitListModel& m) { m.SwitchAllOff(); }},
        {"unit dialog",
         [](UnitListModel& m) { m.SelectRow(1), m.WriteSelectedUnitValues("2.5", "4"); }},
    };
    for (const auto& [name, step] : steps) {
        p.events.Clear();
        step(p.model);
        EXPECT_EQ(p.events.writeFailures, (Keys{expected})) << name;
        EXPECT_EQ(p.model.LastWriteError(), expected) << name;
        // The refused writes leave the file untouched.
        EXPECT_EQ(p.StoreText(), before) << name;
    }
    // The next refresh shows what the store holds.
    p.Click("CORE");
    // The weights come back as stored, 1 and 3, not the dialog's 2.5.
    EXPECT_EQ(Column(p.model, kColumnWeight), (Keys{"1", "3"}));
    // Gives the owner full permissions again.
    std::filesystem::permissions(p.store.Path(), std::filesystem::perms::owner_all);
}

TEST(UnitListTest, DoubleClickWithoutASelectedRowDoesNothing) {
    Profile p(StandardUnits());
    p.Startup();
    const std::string before = p.StoreText();
    // kNoRow clears the selection.
    p.model.SelectRow(UnitListModel::kNoRow);
    p.model.ToggleSelectedUnit();
    EXPECT_EQ(p.StoreText(), before);
    // With no selected row, the unit dialog cannot open either.
    EXPECT_FALSE(p.model.CanOpenUnitDialog());
}

TEST(UnitListTest, UnitDialogOkThenBothTogglesKeepTheStateAndShowTheValues) {
    Profile p(StandardUnits());
    // CORAK has no "disabled" key and starts off; CORGOL is on.
    p.WriteStore("[CORGOL]\r\ndisabled=no\r\n");
    p.Startup();
    p.Click("CORE");
    for (size_t position : {3u, 4u}) {
        p.SelectUnit(position);
        const RowMark mark = p.RowOfUnit(position).Mark;
        ASSERT_TRUE(p.model.CanOpenUnitDialog());
        ASSERT_TRUE(p.model.WriteSelectedUnitValues("1.5", "3"));
        p.model.ToggleSelectedUnit();  // the dialog's own toggle
        p.model.ToggleSelectedUnit();  // the list's right-button handling
        const UnitRow& row = p.RowOfUnit(position);
        // The two toggles cancel out, so the mark is what it was before the dialog.
        EXPECT_EQ(row.Mark, mark);
        EXPECT_EQ(row.Weight, "1.5");
        EXPECT_EQ(row.Limit, "3");
        EXPECT_EQ(p.model.Row(p.model.SelectedRow()).Position, position);
    }
    // The missing "disabled" of the off unit is now written.
    EXPECT_EQ(p.store.Read("CORAK", "disabled"), "yes");
    EXPECT_EQ(p.store.Read("CORGOL", "disabled"), "no");
    // Both weights are now 1.5, so each has 50%.
    EXPECT_EQ(Column(p.model, kColumnBuildChance), (Keys{"50%", "50%"}));
}

// --- Select All and Deselect All ---

TEST(UnitListTest, SelectAllOnASideNodeLeavesTheOtherSideAlone) {
    Profile p(StandardUnits());
    // ARM's and CORE's units get the same values, so any change to CORE would show.
    const std::string values = "weight=3\r\nlimit=2\r\ndisabled=yes\r\n";
    p.WriteStore("[ARMCOM]\r\n" + values + "[ARMPW]\r\n" + values + "[XBOT]\r\n" + values +
                 "[CORAK]\r\n" + values + "[CORGOL]\r\n" + values);
    p.Startup();
    p.Click("ARM");
    p.events.Clear();
    // The ARM node lists four rows: ARMCOM, ARMPW twice, and XBOT.
    p.model.SwitchAllOn();

    // Select All writes disabled=no with weight and limit 0 for each listed unit, then sends one
    // refresh notice.
    EXPECT_EQ(Marks(p.model), std::vector<RowMark>(4, RowMark::On));
    EXPECT_EQ(Column(p.model, kColumnWeight), Keys(4, "0"));
    EXPECT_EQ(Column(p.model, kColumnLimit), Keys(4, "0"));
    EXPECT_EQ(Column(p.model, kColumnBuildChance), Keys(4, "0%"));
    EXPECT_EQ(p.model.Title(), Title("0", "0"));
    EXPECT_EQ(p.events.cellsChanged, 1);
    for (const char* name : {"ARMCOM", "ARMPW", "XBOT"}) {
        EXPECT_EQ(p.store.Read(name, "disabled"), "no") << name;
        EXPECT_EQ(p.store.Read(name, "weight"), "0") << name;
        EXPECT_EQ(p.store.Read(name, "limit"), "0") << name;
    }
    for (const char* name : {"CORAK", "CORGOL"}) {
        EXPECT_EQ(p.store.Read(name, "disabled"), "yes") << name;
        EXPECT_EQ(p.store.Read(name, "weight"), "3") << name;
        EXPECT_EQ(p.store.Read(name, "limit"), "2") << name;
    }
    // NOVA1 is not listed on ARM, so nothing is written for it.
    EXPECT_EQ(p.store.Read("NOVA1", "disabled"), "");

    p.model.SwitchAllOff();
    EXPECT_EQ(Marks(p.model), std::vector<RowMark>(4, RowMark::Off));
    EXPECT_EQ(p.store.Read("ARMCOM", "disabled"), "yes");
    // CORE's units stay untouched by Deselect All on ARM.
    EXPECT_EQ(p.store.Read("CORAK", "weight"), "3");
}

TEST(UnitListTest, SelectAllWithBothFiltersOffChangesNothing) {
    Profile p(StandardUnits());
    p.Startup();
    p.model.ToggleCavedogUnits();
    // The toggle returns whether the filter is now on.
    EXPECT_FALSE(p.model.ToggleThirdPartyUnits());
    EXPECT_EQ(p.model.RowCount(), 0u);
    const std::string before = p.StoreText();
    // No rows are listed, so there is nothing to write.
    p.model.SwitchAllOn();
    EXPECT_EQ(p.StoreText(), before);
    EXPECT_TRUE(p.model.ToggleCavedogUnits());
    EXPECT_EQ(p.RowKeys(), (Keys{"ARMCOM1", "ARMPW2", "CORAK3", "CORGOL4"}));
}

// --- Sorting ---

TEST(UnitListTest, AHeaderClickSortsByThatColumnAndTheListStaysSorted) {
    Profile p({{"bravo", "ARM", "KBOT", "/g/a.hpi"},
               {"Alpha", "ARM", "KBOT", "/g/a.hpi"},
               {"charlie", "ARM", "TANK", "/g/a.hpi"},
               {"ALPHA", "ARM", "TANK", "/g/a.hpi"},
               {"delta", "CORE", "KBOT", "/g/a.hpi"}});
    // "[alpha]" matches both Alpha and ALPHA without regard to case, so each has weight 2, and the
    // total is 1 + 2 + 10 + 2 = 15.
    p.WriteStore("[bravo]\r\nweight=1\r\n[alpha]\r\nweight=2\r\n[charlie]\r\nweight=10\r\n");
    p.Startup();
    // Rows start unsorted, in catalogue order.
    EXPECT_EQ(p.model.SortColumn(), UnitListModel::kNoColumn);
    EXPECT_EQ(p.RowKeys(), (Keys{"bravo1", "Alpha2", "charlie3", "ALPHA4", "delta5"}));

    // Selects charlie.
    p.SelectUnit(3);
    p.events.Clear();
    p.model.SortByColumn(kColumnName);
    // Without regard to case, and stable: the two alphas keep catalogue order.
    EXPECT_EQ(p.RowKeys(), (Keys{"Alpha2", "ALPHA4", "bravo1", "charlie3", "delta5"}));
    // The selected unit stays selected after the rows move.
    EXPECT_EQ(p.model.Row(p.model.SelectedRow()).Position, 3u);
    // Chances are cut, not rounded, to three significant digits. For example, 2/15 = 13.33% shows
    // as 13.3%, 1/15 = 6.666% as 6.66%, and 10/15 = 66.66% as 66.6%.
    EXPECT_EQ(p.events.reset, 1);
    // The chances follow the rows; the running total follows the shown order.
    EXPECT_EQ(Column(p.model, kColumnBuildChance),
              (Keys{"13.3%", "13.3%", "6.66%", "66.6%", "0%"}));
    EXPECT_EQ(p.model.Title(), Title("100", "15"));

    // A refill comes sorted too.
    p.Click("ARM");
    // The refill of ARM drops delta and keeps the name order.
    EXPECT_EQ(p.RowKeys(), (Keys{"Alpha2", "ALPHA4", "bravo1", "charlie3"}));

    // Sorted by weight (as text), a new weight moves its row, and the toggle that
    // follows the unit dialog keeps that unit selected.
    p.model.SortByColumn(kColumnWeight);
    // Compared as text, "1" < "10" < "2" = "2", so the order is bravo, charlie, Alpha, ALPHA.
    EXPECT_EQ(p.RowKeys(), (Keys{"bravo1", "charlie3", "Alpha2", "ALPHA4"}));
    p.SelectUnit(1);
    p.model.WriteSelectedUnitValues("5", "0");
    p.model.ToggleSelectedUnit();
    // bravo's new "5" sorts after "2", so its row moves last and stays selected.
    EXPECT_EQ(p.RowKeys(), (Keys{"charlie3", "Alpha2", "ALPHA4", "bravo1"}));
    EXPECT_EQ(p.model.Row(p.model.SelectedRow()).Position, 1u);
}

TEST(UnitListTest, SortedByBuildChanceTheTitleFollowsTheShownOrder) {
    Profile p({{"A", "ARM", "KBOT", "/g/a.hpi"},
               {"B", "ARM", "KBOT", "/g/a.hpi"},
               {"C", "ARM", "KBOT", "/g/a.hpi"}});
    p.WriteStore("[A]\r\nweight=1\r\n[B]\r\nweight=2\r\n[C]\r\nweight=1\r\n");
    p.Startup();
    p.model.SortByColumn(kColumnBuildChance);
    // The chances are 25%, 25% and 50%; the tie keeps catalogue order, A before C.
    EXPECT_EQ(p.RowKeys(), (Keys{"A1", "C3", "B2"}));
    p.store.Write("A", "weight", "7");
    p.Click("TA_HIERARCHY_NODE");
    // With A at 7 of 10, the refresh re-sorts the rows to 10%, 20%, 70%.
    EXPECT_EQ(p.RowKeys(), (Keys{"C3", "B2", "A1"}));
    EXPECT_EQ(Column(p.model, kColumnBuildChance), (Keys{"10%", "20%", "70%"}));
    EXPECT_EQ(p.model.Title(), Title("100", "10"));
}

TEST(UnitListTest, ColumnClickOutsideTheColumnsIsIgnored) {
    Profile p(StandardUnits());
    BuildUnitTree(p.tree, p.catalogue);
    p.model.FillUnitList();
    p.model.SortByColumn(kColumnBuildChance);  // not added yet
    // The fill alone has five columns, so the click on the chance column is dropped and no sort
    // column is set.
    EXPECT_EQ(p.model.SortColumn(), UnitListModel::kNoColumn);
}

// --- Archives of a node ---

TEST(UnitListTest, RefreshUnitIconsShowsTheArchivesUntilTheNextFill) {
    Profile p(StandardUnits());
    p.Startup();
    p.Click("ARM");
    // Shows each row's archive file name in the limit column, and the row from the .xufo archive
    // gets the ArchiveOff mark.
    p.model.RefreshUnitIcons();
    EXPECT_EQ(Marks(p.model),
              (std::vector<RowMark>{RowMark::On, RowMark::On, RowMark::ArchiveOff, RowMark::On}));
    EXPECT_EQ(Column(p.model, kColumnLimit),
              (Keys{"totala1.hpi", "totala1.hpi", "extrabots.xufo", "extra.ufo"}));

    // The toggle passes over a row with the archive mark.
    p.SelectUnit(6);
    const std::string before = p.StoreText();
    p.model.ToggleSelectedUnit();
    EXPECT_EQ(p.StoreText(), before);

    p.Click("CORE");
    p.Click("ARM");
    // The next fill brings back the normal values: every row off, with limit 0.
    EXPECT_EQ(Marks(p.model), std::vector<RowMark>(4, RowMark::Off));
    EXPECT_EQ(Column(p.model, kColumnLimit), Keys(4, "0"));
}

TEST(UnitListTest, SetGroupEnabledRenamesTheArchivesOfTheNodesUnitsOnly) {
    testsupport::TempDir game;
    // A real game folder, since SetGroupEnabled renames archive files on disk.
    const std::string g = game.path().string() + "/";
    for (const char* name : {"base.hpi", "extra.ufo", "core.ccx", "gone.xhpi"})
        testsupport::writeFile(g + name, name);
    Profile p({{"A1", "ARM", "KBOT", g + "base.hpi"},
               {"A2", "ARM", "KBOT", g + "extra.ufo"},
               {"C1", "CORE", "KBOT", g + "core.ccx"},
               {"A3", "ARM", "TANK", g + "base.hpi"},
               {"A4", "ARM", "TANK", g + "gone.xhpi"}});
    p.Startup();
    p.model.ToggleThirdPartyUnits();  // extra.ufo is filtered out, so it stays on
    p.Click("ARM");
    // Switching ARM off renames the archives of its listed units by putting "x" before the
    // extension, so base.hpi becomes base.xhpi. gone.xhpi already has the "x", and core.ccx
    // belongs to CORE.
    p.model.SetGroupEnabled(false);

    EXPECT_TRUE(common::FileExists(g + "base.xhpi"));
    EXPECT_FALSE(common::FileExists(g + "base.hpi"));
    EXPECT_TRUE(common::FileExists(g + "extra.ufo"));
    EXPECT_TRUE(common::FileExists(g + "core.ccx"));
    EXPECT_TRUE(common::FileExists(g + "gone.xhpi"));
    // The three listed ARM units (A1, A3, A4) now show the ArchiveOff mark and their archive's new
    // name.
    EXPECT_EQ(Marks(p.model), std::vector<RowMark>(3, RowMark::ArchiveOff));
    EXPECT_EQ(Column(p.model, kColumnLimit), (Keys{"base.xhpi", "base.xhpi", "gone.xhpi"}));

    p.Click("ARMTANK");
    // Switching ARMTANK on renames base.xhpi and gone.xhpi back to .hpi.
    p.model.SetGroupEnabled(true);
    EXPECT_TRUE(common::FileExists(g + "base.hpi"));
    EXPECT_TRUE(common::FileExists(g + "gone.hpi"));
    EXPECT_EQ(Marks(p.model), std::vector<RowMark>(2, RowMark::On));
}

}  // namespace
}  // namespace vuz
