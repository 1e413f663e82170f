// The startup of the main window on the demo installation: the game directory from the
// profile store or from the user, the scan, the tree, the list with its stored values
// and build chances, and what is written on the way.

#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "common/Files.h"
#include "common/MessageText.h"
#include "common/Platform.h"
#include "common/Text.h"
#include "common/gui/Cp1252.h"
#include "tools/demo/DemoInstallation.h"
#include "vuz/profile/BuildChance.h"
#include "vuz/profile/ProfileStore.h"
#include "vuz/shell/tests/ShellTestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using shelltest::Find;
using shelltest::ShellFixture;
using vuz::shell::MainWindow;

std::multiset<std::string> ListedNames(MainWindow& window) {
    std::multiset<std::string> names;
    for (const vuz::UnitRow& row : window.Rows().Rows()) names.insert(row.Text);
    return names;
}

std::multiset<std::string> DemoNames() {
    std::multiset<std::string> names;
    for (const demo::DemoUnit& unit : demo::Units()) names.insert(unit.unitName);
    return names;
}

TEST(Startup, WithoutAStoreAsksForTheDirectoryAndWritesIt) {
    ShellFixture fixture;
    fs::remove(fixture.StorePath());
    fixture.chooser.answers.push_back(fixture.GameDirectory());

    MainWindow& window = fixture.Start();

    ASSERT_EQ(fixture.prompts.messages.size(), 1u);
    EXPECT_EQ(fixture.prompts.messages[0].title, "Dravik");
    EXPECT_EQ(fixture.prompts.messages[0].text,
              "Your TA directory could not be found.  Please select it now.");
    EXPECT_EQ(fixture.prompts.messages[0].icon, common::MessageIcon::Information);
    EXPECT_EQ(fixture.chooser.asked, 1);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(ListedNames(window), DemoNames());
    EXPECT_EQ(vuz::ProfileStore(fixture.ProgramFolder()).GameDirectory(), fixture.GameDirectory());

    // The next start goes straight to the scan.
    fixture.NewWindow();
    EXPECT_TRUE(fixture.Window().Load());
    EXPECT_EQ(fixture.chooser.asked, 1);
    EXPECT_EQ(fixture.prompts.messages.size(), 1u);
    EXPECT_EQ(ListedNames(fixture.Window()), DemoNames());
}

TEST(Startup, CancellingTheDirectoryQuestionEndsBeforeTheWindowAndWritesNothing) {
    ShellFixture fixture;
    fs::remove(fixture.StorePath());
    const auto before = shelltest::Snapshot(fixture.Folder());
    fixture.chooser.answers.push_back("");

    MainWindow& window = fixture.NewWindow();
    EXPECT_FALSE(window.Load());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(shelltest::Snapshot(fixture.Folder()), before);
}

// Writes a store that points at the game and holds these sections after it.
void WriteStore(const ShellFixture& fixture, const std::string& sections) {
    testsupport::writeFile(fixture.StorePath(),
                           "[tapath]\r\ntadir=" + fixture.GameDirectory() + "\r\n" + sections);
}

// The row of the list widget's model whose first cell is `name`; -1 when none.
int ShownRow(QAbstractItemModel* model, const QString& name) {
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, 0).data().toString() == name) return row;
    return -1;
}

TEST(Startup, ShowsTheRootsUnitsWithStoredValuesMarksAndChances) {
    ShellFixture fixture;
    WriteStore(fixture,
               "[ARMCOM]\r\nweight=3\r\nlimit=1\r\ndisabled=no\r\n"
               "[CORCOM]\r\nweight=5\r\nlimit=2\r\ndisabled=yes\r\n"
               "[NOVCOM]\r\nweight=2\r\nlimit=0\r\ndisabled=no\r\n");
    MainWindow& window = fixture.Start();

    EXPECT_EQ(window.windowTitle(),
              QStringLiteral("Dravik (Total Build Percentage = 100%)  (Total Weight=10)"));
    EXPECT_EQ(window.windowTitle(), common::gui::FromCp1252(window.Rows().Title()));
    EXPECT_TRUE(fixture.prompts.messages.empty());
    EXPECT_EQ(fixture.chooser.asked, 0);

    auto* list = Find<QTreeView>(&window, "unitList");
    ASSERT_NE(list, nullptr);
    QAbstractItemModel* model = list->model();
    ASSERT_EQ(model->columnCount(), 6);
    const QStringList captions{"Name",   "Callname", "Description",
                               "Weight", "Limit",    "Build Chance"};
    const int widths[] = {1000, 1400, 2000, 600, 600, 900};
    for (int column = 0; column < 6; ++column) {
        EXPECT_EQ(model->headerData(column, Qt::Horizontal).toString(), captions[column]);
        // At least the designed width; wider where the header or a cell needs it.
        EXPECT_GE(list->header()->sectionSize(column),
                  vuz::shell::UnitsToPixels(widths[column], list->logicalDpiX()));
    }
    EXPECT_EQ(model->rowCount(), static_cast<int>(demo::Units().size()));

    struct Expected {
        const char* name;
        const char* weight;
        const char* limit;
        const char* chance;
        vuz::RowMark mark;
    };
    for (const Expected& expected : {Expected{"ARMCOM", "3", "1", "30%", vuz::RowMark::On},
                                     Expected{"CORCOM", "5", "2", "50%", vuz::RowMark::Off},
                                     Expected{"NOVCOM", "2", "0", "20%", vuz::RowMark::On},
                                     Expected{"ARMFLEA", "0", "0", "0%", vuz::RowMark::Off}}) {
        SCOPED_TRACE(expected.name);
        int row = ShownRow(model, QString::fromLatin1(expected.name));
        if (row < 0) row = ShownRow(model, QStringLiteral("ArmFlea"));
        ASSERT_GE(row, 0);
        EXPECT_EQ(model->index(row, 3).data().toString(), QString::fromLatin1(expected.weight));
        EXPECT_EQ(model->index(row, 4).data().toString(), QString::fromLatin1(expected.limit));
        EXPECT_EQ(model->index(row, 5).data().toString(), QString::fromLatin1(expected.chance));
        EXPECT_EQ(window.Rows().Row(static_cast<size_t>(row)).Mark, expected.mark);
        EXPECT_FALSE(model->index(row, 0).data(Qt::DecorationRole).isNull());
    }

    // The root is selected, every node collapsed; one node per side.
    auto* tree = Find<QTreeWidget>(&window, "unitTree");
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("TA Units"));
    EXPECT_EQ(tree->currentItem(), root);
    EXPECT_FALSE(root->isExpanded());
    QStringList sides;
    for (int i = 0; i < root->childCount(); ++i) sides << root->child(i)->text(0);
    EXPECT_EQ(sides, (QStringList{"Arm", "Core", "Nova"}));

    // The first unit is shown under the picture and in the status bar.
    const vuz::UnitPtr first = window.UnitCatalogue().AllUnits.Item(1);
    EXPECT_EQ(Find<QLabel>(&window, "unitNameLabel")->text(),
              common::gui::FromCp1252(first->Callname));
    EXPECT_EQ(Find<QLabel>(&window, "unitNamePanel")->text(), common::gui::FromCp1252(first->Name));
    EXPECT_EQ(Find<QLabel>(&window, "statusPanel")->text(), QStringLiteral("Ready"));
}

TEST(Startup, WritesOnlyTheStoreItsLockFileAndTheGroupFile) {
    ShellFixture fixture;
    const auto game = shelltest::Snapshot(fixture.GameDirectory());
    const auto cwd = shelltest::FileNames(fs::current_path().string());
    // What the demo put there, and the store, the store's lock file (empty, left in place)
    // and the group file.
    auto program = shelltest::FileNames(fixture.ProgramFolder());
    for (const char* written : {"ov.ini", "ov.ini.lock", "unitgroups.dat"})
        if (std::find(program.begin(), program.end(), written) == program.end())
            program.push_back(written);
    std::sort(program.begin(), program.end());
    fixture.Start();
    EXPECT_EQ(shelltest::Snapshot(fixture.GameDirectory()), game);
    EXPECT_EQ(shelltest::FileNames(fixture.ProgramFolder()), program);
    EXPECT_EQ(shelltest::FileNames(fs::current_path().string()), cwd);
    EXPECT_EQ(testsupport::readFile(common::JoinPath(fixture.ProgramFolder(), "unitgroups.dat")),
              "");
    EXPECT_EQ(testsupport::readFile(common::JoinPath(fixture.ProgramFolder(), "ov.ini.lock")), "");
}

// A stored game directory that no longer exists is named in the question for it, as at
// the first start, and the folder chosen is stored and scanned.
TEST(Startup, AStoredDirectoryThatIsGoneIsNamedAndAskedForAgain) {
    ShellFixture fixture;
    const std::string gone = common::JoinPath(fixture.Folder(), "gone") + "/";
    testsupport::writeFile(fixture.StorePath(), "[tapath]\r\ntadir=" + gone + "\r\n");
    fixture.chooser.answers.push_back(fixture.GameDirectory());
    MainWindow& window = fixture.Start();

    EXPECT_EQ(fixture.chooser.asked, 1);
    ASSERT_EQ(fixture.prompts.messages.size(), 1u);
    EXPECT_EQ(fixture.prompts.messages[0].title, "Dravik");
    // Named with the host's separators, as every path in a message.
    std::string named = gone;
    std::replace(named.begin(), named.end(), '/', common::platform::kPathSeparator);
    EXPECT_EQ(fixture.prompts.messages[0].text,
              "Your TA directory " + named + " no longer exists.  Please select it now.");
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(ListedNames(window), DemoNames());
    EXPECT_EQ(vuz::ProfileStore(fixture.ProgramFolder()).GameDirectory(), fixture.GameDirectory());
    EXPECT_FALSE(fs::exists(gone));

    // Cancelled, the program ends as at the first start, and the store keeps its entry.
    testsupport::writeFile(fixture.StorePath(), "[tapath]\r\ntadir=" + gone + "\r\n");
    fixture.chooser.answers.push_back("");
    MainWindow& again = fixture.NewWindow();
    EXPECT_FALSE(again.Load());
    EXPECT_FALSE(again.isVisible());
    EXPECT_EQ(vuz::ProfileStore(fixture.ProgramFolder()).GameDirectory(), gone);
}

// A store the program cannot write is told once at the start, naming the file and why,
// and each later change that is not kept is told again.
TEST(Startup, AStoreThatCannotBeWrittenIsToldAtTheStartAndAtEachChange) {
    ShellFixture fixture;
    // A first start writes every default, so nothing later needs writing at startup.
    fixture.Start();
    fixture.prompts.messages.clear();
    const std::string before = testsupport::readFile(fixture.StorePath());
    fs::permissions(fixture.StorePath(), fs::perms::owner_read | fs::perms::group_read);
    const std::string why = "cannot write " + fixture.StorePath() + ": " +
                            std::make_error_code(std::errc::permission_denied).message();

    MainWindow& window = fixture.Start();
    ASSERT_EQ(fixture.prompts.messages.size(), 1u);
    EXPECT_EQ(fixture.prompts.messages[0].title, "Dravik");
    EXPECT_EQ(fixture.prompts.messages[0].text, common::PlainMessage(vuz::StoreNotWritable(why)));
    EXPECT_TRUE(window.isVisible());

    // One message for the whole "Select All Units", however many units it wrote.
    fixture.prompts.messages.clear();
    Find<QAction>(&window, "switchAllOnAction")->trigger();
    ASSERT_EQ(fixture.prompts.messages.size(), 1u);
    EXPECT_EQ(fixture.prompts.messages[0].text, common::PlainMessage(vuz::StoreWriteFailure(why)));
    // A double-click on a unit and one on a category: one message each.
    auto* list = Find<QTreeView>(&window, "unitList");
    const QRect first = list->visualRect(list->model()->index(0, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(fixture.prompts.messages.size(), 2u);
    Find<QAction>(&window, "toggleCategoriesAction")->trigger();
    auto* categories = Find<QTreeView>(&window, "categoryList");
    const QRect arm = categories->visualRect(categories->model()->index(0, 1));
    QTest::mouseClick(categories->viewport(), Qt::LeftButton, {}, arm.center());
    QTest::mouseDClick(categories->viewport(), Qt::LeftButton, {}, arm.center());
    ASSERT_EQ(fixture.prompts.messages.size(), 3u);
    EXPECT_EQ(fixture.prompts.messages[2].text, common::PlainMessage(vuz::StoreWriteFailure(why)));
    EXPECT_EQ(testsupport::readFile(fixture.StorePath()), before);
    fs::permissions(fixture.StorePath(), fs::perms::owner_all);
}

// A program folder that takes no file (here: a file stands where the folder should be,
// which stops even an administrator) is told at the start.
TEST(Startup, AProgramFolderThatTakesNoFileIsToldAtTheStart) {
    ShellFixture fixture;
    const std::string blocked = common::JoinPath(fixture.Folder(), "blocked");
    testsupport::writeFile(blocked, "");
    testsupport::ScopedEnv home("VUZ_HOME", blocked);
    fixture.chooser.answers.push_back(fixture.GameDirectory());
    MainWindow& window = fixture.Start();
    ASSERT_FALSE(fixture.prompts.messages.empty());
    EXPECT_EQ(
        fixture.prompts.messages[0].text.rfind("The AI profile cannot be saved: cannot write " +
                                                   common::JoinPath(blocked, "ov.ini") + ": ",
                                               0),
        0u)
        << fixture.prompts.messages[0].text;
    // Then the question for the directory, and no message for each step of the start.
    ASSERT_EQ(fixture.prompts.messages.size(), 2u);
    EXPECT_TRUE(window.isVisible());
}

TEST(Startup, AStoreThatIsNoIniFileReadsAsEmptyAndTheQuestionFollows) {
    ShellFixture fixture;
    std::string junk;
    // Bytes of the upper half, NULs and line ends: no section, no key.
    for (int i = 0; i < 4096; ++i)
        junk += i % 53 == 0 ? '\0' : i % 41 == 0 ? '\r' : static_cast<char>(0x80 + (i * 37) % 128);
    testsupport::writeFile(fixture.StorePath(), junk);
    fixture.chooser.answers.push_back(fixture.GameDirectory());

    MainWindow& window = fixture.Start();
    EXPECT_EQ(fixture.chooser.asked, 1);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(ListedNames(window), DemoNames());
    EXPECT_EQ(vuz::ProfileStore(fixture.ProgramFolder()).GameDirectory(), fixture.GameDirectory());
}

TEST(Startup, AGroupFileOfJunkDoesNotStopTheStart) {
    for (const std::string& junk :
         {"\x05\x00\x00\x00GROUP"s, "\x01\x00\x00\x00"s, "\xff\xff\xff\x7f"s,
          // Two groups of one name.
          "\x02\x00\x00\x00"s + "A\0\x01\x00\x00\x00k\0"s + "A\0\x00\x00\x00\x00"s}) {
        ShellFixture fixture;
        const std::string groups = common::JoinPath(fixture.ProgramFolder(), "unitgroups.dat");
        testsupport::writeFile(groups, junk);
        MainWindow& window = fixture.Start();
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(ListedNames(window), DemoNames());
        // Read, and dropped when it fails to read, but never rewritten.
        EXPECT_TRUE(!fs::exists(groups) || testsupport::readFile(groups) == junk);
    }
}

// A unit schema named on the command line (unquoted, with a blank in its path) is applied
// to the game directory; the program then ends without showing its window or scanning.
TEST(Startup, ASchemaOnTheCommandLineIsAppliedAndTheProgramEnds) {
    ShellFixture fixture;
    const std::string schema = common::JoinPath(fixture.Folder(), "my schemas");
    fs::create_directories(schema);
    const std::string path = common::JoinPath(schema, "all on.uls");
    testsupport::writeFile(path, "extrabots.ufo\r\nTOTALA1.XHPI\r\n");

    MainWindow& window = fixture.NewWindow();
    const size_t blank = path.rfind(' ');
    window.SetCommandLine({path.substr(0, blank), path.substr(blank + 1)});
    EXPECT_FALSE(window.Load());
    EXPECT_FALSE(window.isVisible());
    ASSERT_EQ(fixture.prompts.messages.size(), 1u);
    EXPECT_EQ(fixture.prompts.messages[0].title, "Vellumark");
    EXPECT_EQ(fixture.prompts.messages[0].text,
              "The schema 'all on.uls' has been applied to your TA directory.");
    EXPECT_EQ(fixture.prompts.messages[0].icon, common::MessageIcon::Information);
    const auto names = shelltest::FileNames(fixture.GameDirectory());
    const std::set<std::string> files(names.begin(), names.end());
    EXPECT_TRUE(files.count("extrabots.ufo")) << "switched on";
    EXPECT_TRUE(files.count("totala1.xhpi")) << "switched off, spelled as on disk";
    EXPECT_FALSE(files.count("totala1.hpi"));
    EXPECT_EQ(window.UnitCatalogue().AllUnits.Count(), 0u);
}

// Arguments that name no schema are ignored and the start goes on.
TEST(Startup, AnArgumentThatIsNoSchemaIsIgnored) {
    ShellFixture fixture;
    MainWindow& window = fixture.NewWindow();
    window.SetCommandLine({"\"notes.txt\""});
    EXPECT_TRUE(window.Load());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(fixture.prompts.messages.empty());
}

}  // namespace
