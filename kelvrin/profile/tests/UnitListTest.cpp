#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/Files.h"
#include "common/Platform.h"
#include "common/Text.h"
#include "kelvrin/catalogue/ProgramFiles.h"
#include "kelvrin/catalogue/Settings.h"
#include "kelvrin/profile/tests/ProfileFixture.h"
#include "tests/TestSupport.h"

namespace kelvrin {
namespace {

using testing::Profile;
using testing::StandardUnits;
using testing::UnitSpec;
using Texts = std::vector<std::string>;

std::string Caption(const std::string& weight, const std::string& percent) {
    return "TA:Kingdoms Dravik Beta-- (Total Weight= " + weight + " , Total Percent = " + percent +
           "% )";
}

// --- Which unit files are listed ---

TEST(KelvrinUnitListTest, ListsUnitFilesByTheirExactNamesAndSides) {
    Profile p;
    auto unit = [&p](const std::string& file, const std::string& id, const std::string& side) {
        p.AddUnit({file, id, "Call " + id, side, "CAT " + id});
    };
    unit("aramage.fbi", "ARAMAGE", "Aramon");
    // A disk that ignores case holds one file for "araprie2.fbi" and "ARAPRIE2.fbi": there
    // only the second is written ("aranull.fbi" still shows a lower-case name skipped).
    if (!common::platform::FileSystemIgnoresCase())
        unit("araprie2.fbi", "ARAPRIE2", "Aramon");  // never read
    unit("aranull.fbi", "ARANULL", "Aramon");        // never read
    unit("ARANULL2.FBI", "ARANULL2", "Aramon");      // upper-case ending: read
    unit("ARAPRIE2.fbi", "ARAPRIE3", "Aramon");      // the exclusion is exact
    unit("readme.txt", "README", "Aramon");
    unit("unit.Fbi", "MIXEDCASE", "Aramon");
    unit("noextfbi", "NOEXT", "Taros");  // ends in "fbi": read
    unit("monster.fbi", "MONSTER1", "Monster");
    unit("animal.fbi", "ANIMAL1", "Animal");
    unit("mission.fbi", "MISSION1", "Mission");
    unit("npcupper.fbi", "NPC1", "NPC");
    unit("npclower.fbi", "NPC2", "npc");
    unit("npcmixed.fbi", "NPC3", "Npc");            // listed
    unit("monsterlow.fbi", "MONSTER2", "monster");  // the exclusion is exact
    p.model.OpenMainWindow();                       // no pictures: the list all the same
    EXPECT_EQ(p.Ids(), (Texts{"ARAMAGE", "ARANULL2", "ARAPRIE3", "MONSTER2", "NOEXT", "NPC3"}));
    EXPECT_TRUE(p.model.SkippedFiles().empty());
    // The excluded sides get no node; "Npc" and "monster" do.
    EXPECT_EQ(p.tree.Find("Npc") != UnitTree::kNoNode, true);
    EXPECT_EQ(p.tree.Find("monster") != UnitTree::kNoNode, true);
    EXPECT_EQ(p.tree.Find("Animal"), UnitTree::kNoNode);
}

TEST(KelvrinUnitListTest, OnlyTheLowerCaseNamesOfTheTwoSkippedFilesAreSkipped) {
    Profile p;
    p.AddUnit({"ARANULL.FBI", "ARANULL", "Null", "Aramon", "ARA"});
    p.AddUnit({"ARAPRIE2.FBI", "ARAPRIE2", "Priest", "Aramon", "ARA"});
    p.model.OpenMainWindow();
    EXPECT_EQ(p.Ids(), (Texts{"ARANULL", "ARAPRIE2"}));
}

TEST(KelvrinUnitListTest, ReadsTheRealLayoutWithNestedBlocksWeaponsAndLineEnds) {
    Profile p;
    p.AddUnit({"a.fbi", "ACRLF", "Mage", "Aramon", "ARA MAGIC ATTACK"});
    p.AddUnit({"b.fbi", "BLF", "Saber Tooth Tiger", "Taros", "TAR", "\n"});
    p.AddUnit({"c.fbi", "CCR", "Old Style", "Zhon", "ZON Monarch", "\r"});
    // Keys after a nested block, a comment after the ";", a value without ";", no final
    // line end, a weapon's name after the unit.
    p.WriteUnitFile("d.fbi",
                    "[UNITINFO]\n{\n\t[AdjustJoy]\n\t{\n\t\tname = Joy;\n\t}\n\tname = Deer "
                    "Lord;\t// hand edited\n\tobjectname = LIFDEER;\n\ttedclass = Veruna;\n\t"
                    "category = VER\n}\n[WEAPON1]\n{\n\tname = Antlers;\n}");
    p.model.OpenMainWindow();  // no pictures: the list all the same
    EXPECT_EQ(p.Ids(), (Texts{"ACRLF", "BLF", "CCR", "LIFDEER"}));
    EXPECT_EQ(p.Column(kColumnCallname),
              (Texts{"Mage", "Saber Tooth Tiger", "Old Style", "Deer Lord"}));
    EXPECT_EQ(p.Column(kColumnSide), (Texts{"Aramon", "Taros", "Zhon", "Veruna"}));
    EXPECT_EQ(p.Column(kColumnCategory), (Texts{"ARA MAGIC ATTACK", "TAR", "ZON Monarch", "VER"}));
}

TEST(KelvrinUnitListTest, AFileThatIsNoUnitIsSkippedNamedAndTheListingGoesOn) {
    Profile p;
    p.AddUnit({"a.fbi", "FIRST", "First", "Aramon", "ARA"});
    p.AddUnit({"b.fbi", "NONAME", "", "Aramon", "ARA"});
    p.WriteUnitFile("c.fbi",
                    "[UNITINFO]\r\n{\r\n\tobjectname = ;\r\n\tname = X;\r\n\ttedclass = "
                    "Aramon;\r\n\tcategory = ARA;\r\n}\r\n");
    p.WriteUnitFile("d.fbi", std::string("\x00\xFF\x13[UNITINFO\x00\x01=;;", 17));
    p.WriteUnitFile("e.fbi", "");
    p.WriteUnitFile("f.fbi", std::string(200000, 'x') + "\r\n[UNITINFO]\r\n");
    p.AddUnit({"g.fbi", "LAST", "Last", "Taros", "TAR"});
    p.model.OpenMainWindow();  // no pictures: the list all the same
    EXPECT_EQ(p.Ids(), (Texts{"FIRST", "LAST"}));
    ASSERT_EQ(p.model.SkippedFiles().size(), 5u);
    Texts skipped;
    for (const SkippedUnitFile& file : p.model.SkippedFiles()) {
        skipped.push_back(common::FileNameOf(file.Path));
        EXPECT_FALSE(file.Reason.empty()) << file.Path;
    }
    EXPECT_EQ(skipped, (Texts{"b.fbi", "c.fbi", "d.fbi", "e.fbi", "f.fbi"}));
    EXPECT_NE(p.model.SkippedFiles()[0].Reason.find("name"), std::string::npos);
    // A refill names them again, once each.
    p.Click(kRootNode);
    EXPECT_EQ(p.model.SkippedFiles().size(), 5u);
}

// What a start of the program shows of the units folder: the rows, then each file passed
// over with its reason.
Texts StartOf(const std::string& folder, uint64_t& parsed) {
    ProfileStore store(folder);
    UnitTree tree;
    UnitFileReader reader;
    UnitListModel model(folder, tree, store, reader);
    model.OpenMainWindow(OpenMode::Tool);
    Texts shown;
    for (const UnitRow& row : model.Rows()) shown.push_back(row.Text + " " + row.Category);
    for (const SkippedUnitFile& file : model.SkippedFiles())
        shown.push_back(file.Path + ": " + file.Reason);
    parsed = reader.ParseCount();
    return shown;
}

// Each start keeps what it read in "unitfiles.cache": the next start opens only the unit
// files changed since, and shows the same as one that reads them all. A cache file that is
// damaged or no file at all is read around.
TEST(KelvrinUnitListTest, ANextStartOpensOnlyTheUnitFilesChangedSince) {
    Profile p(StandardUnits());
    p.WriteUnitFile("broken.fbi", "[UNITINFO]\r\n{\r\n\tobjectname = BROKEN;\r\n}\r\n");
    // Settled stamps: their times lie more than the clock margin before the first start.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    const std::string cache = UnitCachePath(p.folder);
    uint64_t parsed = 0;
    const Texts first = StartOf(p.folder, parsed);
    EXPECT_EQ(parsed, 7u);
    ASSERT_EQ(first.size(), 7u);
    EXPECT_EQ(first.back(),
              common::JoinPath(p.UnitsFolder(), "broken.fbi") + ": no \"name\" in [UNITINFO]");
    EXPECT_EQ(StartOf(p.folder, parsed), first);
    EXPECT_EQ(parsed, 0u);

    p.AddUnit({"tarwolf.fbi", "TARWOLF", "Wolf", "Taros", "TAR HOWLER"});
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    Texts changed = first;
    changed[3] = "TARWOLF TAR HOWLER";
    EXPECT_EQ(StartOf(p.folder, parsed), changed);
    EXPECT_EQ(parsed, 1u);

    testsupport::writeFile(cache, std::string(3000, '\x01'));
    EXPECT_EQ(StartOf(p.folder, parsed), changed);
    EXPECT_EQ(parsed, 7u);
    std::filesystem::remove(cache);
    std::filesystem::create_directory(cache);
    EXPECT_EQ(StartOf(p.folder, parsed), changed);
    EXPECT_EQ(parsed, 7u);
}

TEST(KelvrinUnitListTest, NoUnitFilesGiveOnlyTheRoot) {
    Profile p;
    EXPECT_EQ(p.model.OpenMainWindow(), OpenOutcome::Failed);
    EXPECT_EQ(p.Nodes(), (Texts{"TA:Kingdoms:4:"}));
    EXPECT_EQ(p.model.RowCount(), 0u);
    EXPECT_EQ(p.model.Caption(), Caption("0", "0"));
}

// --- The tree ---

TEST(KelvrinUnitListTest, TreeHoldsSidesThenCategoriesInCreationOrder) {
    Profile p(StandardUnits());
    p.Open();
    // Positions 1 to 5 got their pictures from ScanNodes; Zhon, sixth, keeps picture 1.
    EXPECT_EQ(p.Nodes(), (Texts{"TA:Kingdoms:4:", "Aramon:5:TA:Kingdoms", "Creon:1:TA:Kingdoms",
                                "Taros:6:TA:Kingdoms", "Veruna:7:TA:Kingdoms", "Zhon:1:TA:Kingdoms",
                                "ARA MAGIC:2:Aramon", "ARA MELEE:2:Aramon", "MAGIC:2:Creon",
                                "TAR BEAST:2:Taros", "ZON BEAST:2:Zhon"}));
    EXPECT_TRUE(p.tree.Node(0).Expanded);
    // The fifth node stays selected although the list shows every unit.
    EXPECT_EQ(p.tree.Selected(), 4u);
    EXPECT_EQ(p.model.RowCount(), 6u);
    EXPECT_EQ(p.model.NodeFilter(), "");
}

TEST(KelvrinUnitListTest, ScanNodesStopsAtTheLastNode) {
    Profile p;
    p.AddUnit({"z.fbi", "Z1", "Z", "Zhon", "ZON"});
    p.AddPicture("z1.jpg");
    p.Open();
    EXPECT_EQ(p.Nodes(), (Texts{"TA:Kingdoms:4:", "Zhon:8:TA:Kingdoms", "ZON:2:Zhon"}));
    EXPECT_EQ(p.tree.Selected(), 2u);
}

struct ClickCase {
    const char* node;
    Texts ids;
    const char* status1;
    const char* status2;
};

void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.node;
}

class KelvrinTreeClickTable : public ::testing::TestWithParam<ClickCase> {};

TEST_P(KelvrinTreeClickTable, NarrowsTheListToTheNode) {
    const ClickCase& c = GetParam();
    Profile p(StandardUnits());
    p.Open();
    p.Click(c.node);
    EXPECT_EQ(p.Ids(), c.ids);
    EXPECT_EQ(p.model.NodeFilter(), std::string(c.node) + ";");
    EXPECT_EQ(p.model.StatusText(), c.status1);
    EXPECT_EQ(p.model.CountText(), c.status2);
    // Each refill is followed by LoadSettings and CalculatePercent.
    for (const UnitRow& row : p.model.Rows()) {
        EXPECT_TRUE(row.Checked);
        EXPECT_EQ(row.BuildChance, "0%");
    }
    EXPECT_EQ(p.model.Caption(), Caption("0", "0"));
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, KelvrinTreeClickTable,
    ::testing::Values(ClickCase{"TA:Kingdoms",
                                {"ARAMAGE", "ARASWORD", "CREKNIGHT", "TARWOLF", "VERMAGE", "ZHON1"},
                                "TA:Kingdoms",
                                "6 Items"},
                      ClickCase{"Aramon", {"ARAMAGE", "ARASWORD"}, "Aramon", "2 Items"},
                      // Position 6: the status bar names the parent, the root.
                      ClickCase{"Zhon", {"ZHON1"}, "TA:Kingdoms", "1 Items"},
                      ClickCase{"ARA MELEE", {"ARASWORD"}, "Aramon", "1 Items"},
                      // The category stands only under Creon: Veruna's MAGIC unit is not listed.
                      ClickCase{"MAGIC", {"CREKNIGHT"}, "Creon", "1 Items"},
                      ClickCase{"Veruna", {"VERMAGE"}, "Veruna", "1 Items"}));

TEST(KelvrinUnitListTest, TreeClickTellsTheWindowOnce) {
    Profile p(StandardUnits());
    p.Open();
    p.events.Clear();
    p.Click("Aramon");
    EXPECT_EQ(p.events.aboutToReset, 1);
    EXPECT_EQ(p.events.reset, 1);
    EXPECT_EQ(p.events.cellsChanged, 0);
    EXPECT_EQ(p.events.selectionChanged, 1);
    EXPECT_EQ(p.events.statusChanged, 1);
    EXPECT_EQ(p.events.captionChanged, 0);  // still 0 and 0
    EXPECT_EQ(p.events.pictureChanged, 0);
    EXPECT_EQ(p.events.treeChanged, 0);
    EXPECT_EQ(p.events.busy, (std::vector<bool>{true, false}));
}

TEST(KelvrinUnitListTest, TreeClickKeepsThePictureAndNeedsASelectedNode) {
    Profile p(StandardUnits());
    p.Open();
    const UnitPicture before = p.model.Picture();
    p.Click("Taros");
    EXPECT_EQ(p.model.Picture().Path, before.Path);
    EXPECT_EQ(p.model.Picture().Caption, before.Caption);
    p.tree.Select(UnitTree::kNoNode);
    p.model.ShowSelectedNode();
    EXPECT_EQ(p.Ids(), (Texts{"TARWOLF"}));
}

// --- Opening of the main window ---

TEST(KelvrinUnitListTest, OpeningWithAScanDueListsNothing) {
    Profile p(StandardUnits());
    ASSERT_TRUE(WriteScanDir(p.folder, "yes"));
    EXPECT_EQ(p.model.OpenMainWindow(), OpenOutcome::ScanDue);
    EXPECT_EQ(p.model.RowCount(), 0u);
    EXPECT_EQ(p.tree.Count(), 0u);
    EXPECT_EQ(ReadScanDir(p.folder), "yes");
    // Only "yes" exactly is due.
    ASSERT_TRUE(WriteScanDir(p.folder, "Yes"));
    EXPECT_EQ(p.model.OpenMainWindow(), OpenOutcome::Listed);
    EXPECT_EQ(ReadScanDir(p.folder), "Yes");
}

// The opening a scan ends with, and kelvrin-cli's, list whatever "scandir" says; only the
// window's own opening after a scan stores "no" when it fails.
TEST(KelvrinUnitListTest, OpeningsAfterAScanAndOfTheToolListDespiteAScanDue) {
    Profile p(StandardUnits());
    ASSERT_TRUE(WriteScanDir(p.folder, "yes"));
    EXPECT_EQ(p.model.OpenMainWindow(OpenMode::AfterScan), OpenOutcome::Listed);
    EXPECT_EQ(p.model.RowCount(), 6u);
    EXPECT_EQ(p.model.OpenMainWindow(OpenMode::Tool), OpenOutcome::Listed);
    // No unit files: the failure path, which the tool takes without storing "no".
    Profile empty;
    ASSERT_TRUE(WriteScanDir(empty.folder, "yes"));
    EXPECT_EQ(empty.model.OpenMainWindow(OpenMode::Tool), OpenOutcome::Failed);
    EXPECT_EQ(ReadScanDir(empty.folder), "yes");
    EXPECT_EQ(empty.model.OpenMainWindow(OpenMode::AfterScan), OpenOutcome::Failed);
    EXPECT_EQ(ReadScanDir(empty.folder), "no");
}

TEST(KelvrinUnitListTest, OpeningShowsTheFirstRow) {
    Profile p(StandardUnits());
    ASSERT_EQ(p.model.OpenMainWindow(), OpenOutcome::Listed);
    EXPECT_EQ(p.model.SelectedRow(), 0u);
    EXPECT_EQ(common::FileNameOf(p.model.Picture().Path), "aramage.jpg");
    EXPECT_FALSE(p.model.Picture().NotFound);
    EXPECT_EQ(p.model.Picture().Caption, "Mage");
    EXPECT_EQ(p.model.StatusText(), "ARAMAGE");
    EXPECT_EQ(p.model.CountText(), "Unit 1 of 6");
    EXPECT_EQ(p.model.Caption(), Caption("0", "0"));
    EXPECT_EQ(p.Checks(), std::vector<bool>(6, true));
    EXPECT_EQ(ReadScanDir(p.folder), "");
    EXPECT_GE(p.events.treeChanged, 1);
    EXPECT_GE(p.events.reset, 1);
    EXPECT_GE(p.events.pictureChanged, 1);
    // The busy pointer is on while it works and off at the end.
    ASSERT_FALSE(p.events.busy.empty());
    EXPECT_TRUE(p.events.busy.front());
    EXPECT_FALSE(p.events.busy.back());
}

struct OpenFailCase {
    const char* name;
    bool removePicture;
    bool undecodable;
    bool noUnits;
};

void PrintTo(const OpenFailCase& c, std::ostream* os) {
    *os << c.name;
}

class KelvrinOpenFailTable : public ::testing::TestWithParam<OpenFailCase> {};

TEST_P(KelvrinOpenFailTable, OpeningWithoutAFirstPictureStoresScandirNo) {
    const OpenFailCase& c = GetParam();
    Profile p(c.noUnits ? std::vector<UnitSpec>{} : StandardUnits());
    if (c.removePicture) common::DeleteFile(common::JoinPath(p.PictureFolder(), "aramage.jpg"));
    if (c.undecodable) p.events.undecodable.push_back("aramage.jpg");
    ASSERT_TRUE(WriteScanDir(p.folder, "No"));
    EXPECT_EQ(p.model.OpenMainWindow(), OpenOutcome::Failed);
    EXPECT_EQ(ReadScanDir(p.folder), "no");
    EXPECT_TRUE(p.model.Picture().NotFound);
    EXPECT_EQ(p.model.Picture().Caption, "No Picture to Display");
    EXPECT_EQ(p.model.Picture().Path, "");
    EXPECT_EQ(p.model.StatusText(), "Ready");
    EXPECT_EQ(p.model.CountText(), "Ready");
    // What was listed and built before stays; ScanNodes still ran.
    EXPECT_EQ(p.model.RowCount(), c.noUnits ? 0u : 6u);
    EXPECT_EQ(p.tree.Selected(), c.noUnits ? 0u : 4u);
    EXPECT_EQ(p.model.Caption(), Caption("0", "0"));
}

INSTANTIATE_TEST_SUITE_P(Cases, KelvrinOpenFailTable,
                         ::testing::Values(OpenFailCase{"NoPicture", true, false, false},
                                           OpenFailCase{"Undecodable", false, true, false},
                                           OpenFailCase{"NoUnits", false, false, true}));

TEST(KelvrinUnitListTest, OpeningStartsAfreshAfterAScan) {
    Profile p(StandardUnits());
    p.Open();
    p.Click("Aramon");
    p.model.SortByColumn(kColumnCallname);
    common::DeleteFile(common::JoinPath(p.UnitsFolder(), "aramage.fbi"));
    p.AddUnit({"aaa.fbi", "AAA", "A", "Aramon", "ARA"});
    p.AddPicture("AAA.JPG");
    p.Open();
    EXPECT_EQ(p.model.NodeFilter(), "");
    EXPECT_FALSE(p.model.Sorted());
    EXPECT_EQ(p.Ids(), (Texts{"AAA", "ARASWORD", "CREKNIGHT", "TARWOLF", "VERMAGE", "ZHON1"}));
    EXPECT_EQ(p.tree.Find("ARA MAGIC"), UnitTree::kNoNode);
}

// --- A click on a row ---

TEST(KelvrinUnitListTest, RowClickFindsThePictureWithoutRegardToCase) {
    Profile p(StandardUnits());
    p.Open();
    common::DeleteFile(common::JoinPath(p.PictureFolder(), "tarwolf.jpg"));
    p.AddPicture("TarWolf.JPG");
    EXPECT_TRUE(p.model.SelectUnit(3));
    EXPECT_EQ(common::FileNameOf(p.model.Picture().Path), "TarWolf.JPG");
    EXPECT_EQ(p.model.Picture().Caption, "Wolf");
    EXPECT_EQ(p.model.StatusText(), "TARWOLF");
    EXPECT_EQ(p.model.CountText(), "Unit 4 of 6");
    EXPECT_EQ(p.model.SelectedRow(), 3u);
}

TEST(KelvrinUnitListTest, RowClickWithoutPictureKeepsThePreviousStatus) {
    Profile p(StandardUnits());
    p.Open();
    common::DeleteFile(common::JoinPath(p.PictureFolder(), "vermage.jpg"));
    ASSERT_TRUE(p.model.SelectUnit(1));
    EXPECT_FALSE(p.model.SelectUnit(4));
    EXPECT_TRUE(p.model.Picture().NotFound);
    EXPECT_EQ(p.model.Picture().Path, "");
    EXPECT_EQ(p.model.Picture().Caption, "Ver Mage");
    EXPECT_EQ(p.model.StatusText(), "ARASWORD");
    EXPECT_EQ(p.model.CountText(), "Unit 2 of 6");
    EXPECT_EQ(p.model.SelectedRow(), 4u);
    EXPECT_FALSE(p.model.SelectUnit(6));
    EXPECT_EQ(p.model.SelectedRow(), 4u);
}

TEST(KelvrinUnitListTest, AnIdentifierNeverNamesAPictureOutsideTheFolder) {
    Profile p;
    p.AddUnit({"a.fbi", "../outside", "Escape", "Aramon", "ARA"});
    testsupport::writeFile(common::JoinPath(p.folder, "profiles/anims/outside.jpg"), "x");
    EXPECT_EQ(p.model.OpenMainWindow(), OpenOutcome::Failed);
    EXPECT_FALSE(p.model.SelectUnit(0));
    EXPECT_EQ(p.model.Picture().Path, "");
}

// --- Header clicks ---

TEST(KelvrinUnitListTest, RowsStayInFileOrderUntilTheFirstHeaderClick) {
    Profile p;
    p.AddUnit({"a.fbi", "zed", "One", "Aramon", "ARA"});
    p.AddUnit({"b.fbi", "Alpha", "Two", "Aramon", "ARA"});
    p.AddUnit({"c.fbi", "beta", "Three", "Aramon", "ARA"});
    p.AddPicture("zed.jpg");
    p.Open();
    EXPECT_EQ(p.Ids(), (Texts{"zed", "Alpha", "beta"}));
    EXPECT_FALSE(p.model.Sorted());
    // The first click on "Unit Name" sorts descending, without regard to case.
    p.model.SortByColumn(kColumnName);
    EXPECT_TRUE(p.model.SortDescending());
    EXPECT_EQ(p.Ids(), (Texts{"zed", "beta", "Alpha"}));
    p.model.SortByColumn(kColumnName);
    EXPECT_FALSE(p.model.SortDescending());
    EXPECT_EQ(p.Ids(), (Texts{"Alpha", "beta", "zed"}));
    // A refill keeps the sort.
    p.Click("Aramon");
    EXPECT_EQ(p.Ids(), (Texts{"Alpha", "beta", "zed"}));
}

TEST(KelvrinUnitListTest, DirectionFlipsOnEveryHeaderClickWhicheverColumnAndSortIsStable) {
    Profile p(StandardUnits());
    p.Open();
    p.model.SortByColumn(kColumnCategory);  // descending
    EXPECT_EQ(p.model.SortColumn(), kColumnCategory);
    EXPECT_EQ(p.Ids(), (Texts{"ZHON1", "TARWOLF", "CREKNIGHT", "VERMAGE", "ARASWORD", "ARAMAGE"}));
    p.model.SortByColumn(kColumnSide);  // another column: ascending now
    EXPECT_FALSE(p.model.SortDescending());
    EXPECT_EQ(p.Ids(), (Texts{"ARASWORD", "ARAMAGE", "CREKNIGHT", "TARWOLF", "VERMAGE", "ZHON1"}));
    p.model.SortByColumn(kColumnCategory);  // descending again
    // The equal "MAGIC" rows keep the order they had.
    EXPECT_EQ(p.Ids(), (Texts{"ZHON1", "TARWOLF", "CREKNIGHT", "VERMAGE", "ARASWORD", "ARAMAGE"}));
    // Numbers sort as text.
    p.WriteStore("[ARAMAGE]\r\nweight=10\r\n[ARASWORD]\r\nweight=9\r\n[TARWOLF]\r\nweight=100\r\n");
    p.Click(kRootNode);
    p.model.SortByColumn(kColumnWeight);  // ascending
    EXPECT_EQ(p.Column(kColumnWeight), (Texts{"0", "0", "0", "10", "100", "9"}));
    p.model.SortByColumn(7);  // no such column
    EXPECT_EQ(p.model.SortColumn(), kColumnWeight);
    EXPECT_FALSE(p.model.SortDescending());
}

// --- Check boxes ---

TEST(KelvrinUnitListTest, CheckBoxChangeWritesEnabledAndRecomputes) {
    Profile p(StandardUnits());
    p.WriteStore("[ARAMAGE]\r\nweight=1\r\n[ARASWORD]\r\nweight=3\r\n");
    p.Open();
    EXPECT_EQ(p.model.Row(0).BuildChance, "25%");
    p.events.Clear();
    p.model.SwitchUnit(0, false);
    EXPECT_EQ(p.Read("ARAMAGE", "enabled"), "No");
    EXPECT_FALSE(p.model.Row(0).Checked);
    EXPECT_EQ(p.model.Row(0).BuildChance, "25%");  // an unchecked row keeps its chance
    EXPECT_EQ(p.model.Row(1).BuildChance, "100%");
    EXPECT_EQ(p.model.Caption(), Caption("3", "100"));
    EXPECT_EQ(p.model.SelectedRow(), 0u);
    EXPECT_EQ(p.events.cellsChanged, 1);
    EXPECT_EQ(p.events.captionChanged, 1);
    p.model.SwitchUnit(0, true);
    EXPECT_EQ(p.Read("ARAMAGE", "enabled"), "Yes");
    EXPECT_EQ(p.model.Caption(), Caption("4", "100"));
}

struct AllCase {
    bool select;
    const char* stored;
};

class KelvrinSelectAllTable : public ::testing::TestWithParam<AllCase> {};

TEST_P(KelvrinSelectAllTable, WritesEveryRowAndRecomputesEveryChance) {
    const AllCase& c = GetParam();
    Profile p(StandardUnits());
    p.WriteStore(
        "[ARAMAGE]\r\nweight=1\r\nenabled=No\r\n[ARASWORD]\r\nweight=1\r\nenabled=Yes\r\n");
    p.Open();
    p.model.SelectUnit(3);
    if (c.select)
        p.model.SwitchAllOn();
    else
        p.model.SwitchAllOff();
    EXPECT_EQ(p.Checks(), std::vector<bool>(6, c.select));
    for (const std::string& id : p.Ids()) EXPECT_EQ(p.Read(id, "Enabled"), c.stored) << id;
    // The chances are those of the boxes as they now are: ARAMAGE, off until now, shares
    // the weight with ARASWORD after Select All.
    if (c.select) {
        for (size_t row = 0; row < p.model.RowCount(); ++row) {
            const UnitRow& unit = p.model.Row(row);
            const bool weighted = unit.Text == "ARAMAGE" || unit.Text == "ARASWORD";
            EXPECT_EQ(unit.BuildChance, weighted ? "50%" : "0%") << unit.Text;
        }
        EXPECT_EQ(p.model.Caption(), Caption("2", "100"));
    } else {
        EXPECT_EQ(p.model.Caption(), Caption("0", "0"));
    }
    EXPECT_EQ(p.model.SelectedRow(), 0u);
    // The key LoadSettings wrote keeps its spelling.
    const std::string store = p.StoreText();
    EXPECT_NE(store.find(std::string("enabled=") + c.stored), std::string::npos);
    EXPECT_EQ(store.find("disabled"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, KelvrinSelectAllTable,
                         ::testing::Values(AllCase{true, "Yes"}, AllCase{false, "No"}));

TEST(KelvrinUnitListTest, SelectAllOnAnEmptyListDoesNothing) {
    Profile p;
    p.model.OpenMainWindow();
    p.model.SwitchAllOn();
    EXPECT_EQ(p.model.SelectedRow(), UnitListModel::kNoRow);
}

}  // namespace
}  // namespace kelvrin
