// The profile over a scanned installation: the demo game folder and program folder, read
// the way Vuz starts up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Text.h"
#include "tests/TestSupport.h"
#include "tools/demo/DemoInstallation.h"
#include "vuz/profile/UnitGroups.h"
#include "vuz/profile/tests/ProfileFixture.h"

namespace vuz {
namespace {

// Writes the demo installation into a fresh temporary folder and then runs the startup steps in
// order. So each test starts from the same untouched store.
struct Installed {
    testsupport::TempDir dir;
    demo::DemoPaths paths;
    Catalogue catalogue;
    UnitTree tree;
    // Built in the constructor only once the paths and the scan are known. The model takes the
    // catalogue, tree and store by reference, and being declared last it is destroyed before them.
    std::unique_ptr<ProfileStore> store;
    std::unique_ptr<UnitListModel> model;

    Installed() {
        std::string error;
        EXPECT_TRUE(demo::WriteDemoInstallation(dir.path().string(), error)) << error;
        paths = demo::PathsOf(dir.path().string());
        store = std::make_unique<ProfileStore>(paths.programFolder);
        // Startup: the game directory from the store, the scan, then the profile.
        catalogue.ProgramFolder = paths.programFolder;
        // The scan starts from whatever game directory the store holds. In a fresh demo program
        // folder, the test at the end of the next test expects it to equal the demo's game
        // directory after startup.
        catalogue.TADirectory = store->GameDirectory();
        ScanHost host;
        EXPECT_EQ(ScanInstallation(catalogue, host), ScanResult::Completed);
        // Writes back the directory the scan settled on, so the store and catalogue agree before
        // the model is made.
        store->SetGameDirectory(catalogue.TADirectory);
        model = std::make_unique<UnitListModel>(catalogue, tree, *store);
        BuildUnitTree(tree, catalogue);
        model->FillUnitList();
        model->ShowSelectedNode();
        model->ShowBuildChance();
    }
};

// With every unit off and weighing 0, each chance is 0% and the title shows a total of 0.
TEST(DemoProfileTest, StartupListsEveryUnitOffWithDefaults) {
    Installed ta;
    ASSERT_EQ(ta.catalogue.AllUnits.Count(), demo::Units().size());
    EXPECT_EQ(ta.model->RowCount(), demo::Units().size());  // *.xufo units too
    for (const UnitRow& row : ta.model->Rows()) {
        EXPECT_EQ(row.Mark, RowMark::Off) << row.Text;
        EXPECT_EQ(row.Weight, "0") << row.Text;
        EXPECT_EQ(row.BuildChance, "0%") << row.Text;
    }
    EXPECT_EQ(ta.model->Title(), "Dravik (Total Build Percentage = 0%)  (Total Weight=0)");
    EXPECT_EQ(ta.store->GameDirectory(), ta.paths.gameDirectory);

    // Node 0 is the root. Its three children are the sides in order, with images 4, 5 and 6.
    const TreeNode& root = ta.tree.Node(0);
    ASSERT_EQ(root.Children.size(), 3u);
    EXPECT_EQ(ta.tree.Node(root.Children[0]).Text, "Arm");
    EXPECT_EQ(ta.tree.Node(root.Children[0]).Image, 4);
    EXPECT_EQ(ta.tree.Node(root.Children[1]).Image, 5);
    EXPECT_EQ(ta.tree.Node(root.Children[2]).Text, "Nova");
    EXPECT_EQ(ta.tree.Node(root.Children[2]).Image, 6);
}

TEST(DemoProfileTest, NodesListTheirUnitsAndChancesFollow) {
    Installed ta;
    size_t arm = 0;
    size_t armKbots = 0;
    for (const demo::DemoUnit& unit : demo::Units()) {
        if (unit.side != "ARM") continue;
        ++arm;
        if (unit.unitClass == "KBOT") ++armKbots;
    }
    ta.tree.Select(ta.tree.Find("ARM"));
    ta.model->ShowSelectedNode();
    EXPECT_EQ(ta.model->RowCount(), arm);
    for (size_t row = 0; row < ta.model->RowCount(); ++row)
        EXPECT_TRUE(common::EqualsNoCase(ta.model->UnitOf(row)->Side, "ARM"));

    ta.tree.Select(ta.tree.Find("ARMKBOT"));
    ta.model->ShowSelectedNode();
    ASSERT_EQ(ta.model->RowCount(), armKbots);
    // Every Arm kbot is switched on. Row 0 then gets weight 1 and limit 2, and toggling twice
    // returns it to on. Its 100% shows that no other row weighs anything.
    ta.model->SwitchAllOn();
    ta.model->SelectRow(0);
    ASSERT_TRUE(ta.model->WriteSelectedUnitValues("1", "2"));
    ta.model->ToggleSelectedUnit();
    ta.model->ToggleSelectedUnit();
    EXPECT_EQ(ta.model->Row(0).BuildChance, "100%");
    EXPECT_EQ(ta.model->Row(0).Mark, RowMark::On);

    // Under the root the same unit's share is smaller only if others weigh something.
    ta.tree.Select(0);
    // The root lists every unit, and the title's total weight of 1 is the one unit weighted above.
    ta.model->ShowSelectedNode();
    EXPECT_EQ(ta.model->RowCount(), demo::Units().size());
    EXPECT_EQ(ta.model->Title(), "Dravik (Total Build Percentage = 100%)  (Total Weight=1)");
}

TEST(DemoProfileTest, ExportAndImportRoundTripTheDemoStore) {
    Installed ta;
    const std::string before = testsupport::readFile(ta.paths.store);
    testing::ScriptedPrompts prompts;
    prompts.fileAnswers = {ta.dir.file("backup.vuz")};
    // The export writes the file named by the first file answer. SwitchAllOn afterwards changes
    // the store, so the import has something to undo.
    ASSERT_TRUE(ta.model->ExportProfile(prompts));
    ta.model->SwitchAllOn();
    ASSERT_NE(testsupport::readFile(ta.paths.store), before);
    // The import consumes a yes answer and then the same file, and must restore the store byte for
    // byte.
    prompts.yesNoAnswers = {true};
    prompts.fileAnswers = {ta.dir.file("backup.vuz")};
    ASSERT_TRUE(ta.model->ImportProfile(prompts));
    EXPECT_EQ(testsupport::readFile(ta.paths.store), before);
    EXPECT_EQ(ta.model->Row(0).Mark, RowMark::Off);
}

TEST(DemoProfileTest, LoadGroupsCreatesTheGroupFileInTheProgramFolder) {
    Installed ta;
    common::KeyedList<UnitGroupPtr> groups;
    // No group file exists in the demo program folder, so the load yields no groups and leaves an
    // empty unitgroups.dat behind.
    LoadGroups(ta.paths.programFolder, groups);
    EXPECT_TRUE(groups.Empty());
    EXPECT_EQ(testsupport::readFile(ta.paths.programFolder + "/unitgroups.dat"), "");
}

}  // namespace
}  // namespace vuz
