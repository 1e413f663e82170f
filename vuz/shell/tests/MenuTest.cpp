// The main window's menu bar: every entry as it is defined, hidden entries that stay
// unavailable, and the commands of this window: the game directory, profile export and
// import, the about box and Exit.

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <system_error>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include "common/Files.h"
#include "common/MessageText.h"
#include "vuz/profile/ProfileStore.h"
#include "vuz/shell/AboutBox.h"
#include "vuz/shell/tests/ShellTestSupport.h"

namespace {

using shelltest::Find;
using shelltest::ShellFixture;
using vuz::shell::MainWindow;

// One expected menu entry; title and name are object names, caption keeps its & mnemonic, an empty
// caption means a separator and shortcut is the key text, empty when there is none.
struct MenuEntry {
    const char* title;  // the menu it sits in
    const char* name;
    const char* caption;
    const char* shortcut;
    bool visible;
    bool enabled;
    bool checked;
};

// clang-format off
const MenuEntry kEntries[] = {
    {"fileMenu", "chooseGameDirectoryAction", "Set &TA Location...", "", true, true, false},
    {"fileMenu", "chooseUnitViewerAction", "&Set Unit Viewer Location...", "", false, false, false},
    {"fileMenu", "viewBuildPercentagesAction", "View Build Percentages", "", false, false, false},
    {"fileMenu", "fileSeparator1", "", "", true, true, false},
    {"fileMenu", "previewAiAction", "Preview AI", "", true, true, false},
    {"fileMenu", "saveAiAction", "Save AI", "F9", true, true, false},
    {"fileMenu", "fileSeparator2", "", "", true, true, false},
    {"fileMenu", "importProfileAction", "Import AI Profile...", "", true, true, false},
    {"fileMenu", "exportProfileAction", "Export AI Profile...", "", true, true, false},
    {"fileMenu", "fileSeparator3", "", "", true, true, false},
    {"fileMenu", "exportFastLoadListAction", "&Export Fast-Load Unit List...", "", false, false, false},
    {"fileMenu", "exitProgramAction", "E&xit", "", true, true, false},
    {"fileMenu", "fileSeparator4", "", "", true, true, false},
    {"fileMenu", "importAiTextAction", "Import AI Text...", "", true, true, false},
    {"fileMenu", "checkAiTextFileAction", "Check AI Text...", "", true, true, false},
    {"editMenu", "switchAllOnAction", "Select All Units", "", true, true, false},
    {"editMenu", "switchAllOffAction", "Deselect All Units", "", true, true, false},
    {"editMenu", "undoSeparator", "", "", true, true, false},
    // Greyed until there is something to undo or redo.
    {"editMenu", "undoAction", "Undo", "Ctrl+Z", true, false, false},
    {"editMenu", "redoAction", "Redo", "Ctrl+Y", true, false, false},
    {"viewMenu", "toggleCavedogUnitsAction", "&Cavedog units", "", true, true, true},
    {"viewMenu", "toggleThirdPartyUnitsAction", "&3rd party units", "", true, true, true},
    {"viewMenu", "toggleCategoriesAction", "&Categories", "", true, true, false},
    // Checked by the end of startup.
    {"viewMenu", "showBuildChanceAction", "Build Percentages", "", false, false, true},
    {"viewMenu", "viewSeparator1", "", "", false, false, false},
    {"viewMenu", "editUnitGroupsAction", "&Edit Unit Groups...", "", false, false, false},
    {"schemasMenu", "importSchemaFileAction", "&Import Schema...", "", true, false, false},
    {"schemasMenu", "exportSchemaFileAction", "&Export Schema...", "", true, false, false},
    {"unitsMenu", "enableGroupAction", "&Enable Group", "", true, false, false},
    {"unitsMenu", "disableGroupAction", "&Disable Group", "", true, false, false},
    {"unitsMenu", "unitsSeparator1", "", "", true, false, false},
    {"unitsMenu", "enableCurrentUnitAction", "Enable &Unit", "F1", true, false, false},
    {"unitsMenu", "exportToUnitViewerAction", "Export to Unit &Viewer...", "F5", true, false, false},
    {"helpMenu", "showAboutAction", "&About Dravik...", "", true, true, false},
};
// clang-format on

TEST(Menus, EveryEntryIsDefinedInOrderWithItsState) {
    ShellFixture fixture;
    MainWindow& window = fixture.Start();

    // The menu bar's entries in order, both as shown and by object name, so the hidden menus can
    // be found by name below.
    QStringList titles;
    QStringList titleNames;
    for (QAction* title : window.menuBar()->actions()) {
        titles << title->text();
        titleNames << title->objectName();
    }
    EXPECT_EQ(titles, (QStringList{"&File", "Edit", "&View", "&Schemas", "&Units", "&Help"}));
    EXPECT_EQ(titleNames, (QStringList{"fileMenu", "editMenu", "viewMenu", "schemasMenu",
                                       "unitsMenu", "helpMenu"}));
    // Both the Schemas and Units menus must be hidden and disabled as a whole, not only their
    // entries.
    for (const char* hidden : {"schemasMenu", "unitsMenu"}) {
        QAction* title = window.menuBar()->actions().at(titleNames.indexOf(hidden));
        EXPECT_FALSE(title->isVisible()) << hidden;
        EXPECT_FALSE(title->isEnabled()) << hidden;
    }

    // Counts per menu the table rows met so far, so each row is checked against the action at its
    // own position in that menu.
    std::map<std::string, int> position;
    for (const MenuEntry& entry : kEntries) {
        SCOPED_TRACE(entry.name);
        auto* menu = Find<QMenu>(&window, entry.title);
        ASSERT_NE(menu, nullptr);
        const QList<QAction*> actions = menu->actions();
        // Post-increment: the first row of a menu is checked against action 0; the assertion stops
        // before at() could read past the end.
        const int at = position[entry.title]++;
        ASSERT_LT(at, actions.size());
        QAction* action = actions.at(at);
        EXPECT_EQ(action->objectName(), QString::fromLatin1(entry.name));
        // Separators have no caption, so only their separator flag is checked.
        if (entry.caption[0] == '\0') {
            EXPECT_TRUE(action->isSeparator());
        } else {
            EXPECT_EQ(action->text(), QString::fromLatin1(entry.caption));
        }
        // An empty shortcut text gives an empty QKeySequence, so a row without a shortcut demands
        // the action has none.
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(entry.shortcut)));
        EXPECT_EQ(action->isVisible(), entry.visible);
        EXPECT_EQ(action->isEnabled(), entry.enabled);
        EXPECT_EQ(action->isChecked(), entry.checked);
    }
    // After the table, each menu's action count must equal its rows, so an extra action at the end
    // of a menu also fails.
    for (const auto& [title, count] : position)
        EXPECT_EQ(Find<QMenu>(&window, title.c_str())->actions().size(), count) << title;
}

TEST(Menus, ShortcutsOfUnavailableEntriesDoNothing) {
    ShellFixture fixture;
    MainWindow& window = fixture.Start();
    // Waits until the window is active so that the function keys reach its shortcuts at all.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Each spy counts how often its action fires.
    QSignalSpy enableUnit(Find<QAction>(&window, "enableCurrentUnitAction"), &QAction::triggered);
    QSignalSpy unitViewer(Find<QAction>(&window, "exportToUnitViewerAction"), &QAction::triggered);
    QSignalSpy saveAi(Find<QAction>(&window, "saveAiAction"), &QAction::triggered);
    QWidget* focus = Find<QTreeView>(&window, "unitList");
    focus->setFocus();
    fixture.prompts.saveAnswers.push_back("");  // F9's save dialog, cancelled
    QTest::keyClick(focus, Qt::Key_F1);
    QTest::keyClick(focus, Qt::Key_F5);
    QTest::keyClick(focus, Qt::Key_F9);
    // F1 and F5 belong to entries of the hidden, disabled Units menu and never fire; F9 of Save AI
    // fires once, showing that the keys did reach the window.
    EXPECT_EQ(enableUnit.count(), 0);
    EXPECT_EQ(unitViewer.count(), 0);
    EXPECT_EQ(saveAi.count(), 1);
}

TEST(Menus, SetTALocationWritesTheDirectoryForTheNextStart) {
    ShellFixture fixture;
    MainWindow& window = fixture.Start();
    // Ends in "/", and the path is expected back in the store and the catalogue exactly as chosen.
    const std::string other = common::JoinPath(fixture.Folder(), "other") + "/";
    std::filesystem::create_directories(other);
    const size_t units = window.UnitCatalogue().AllUnits.Count();
    fixture.chooser.answers.push_back(other);

    Find<QAction>(&window, "chooseGameDirectoryAction")->trigger();
    // The chooser was asked once; the count is checked again after the second start.
    EXPECT_EQ(fixture.chooser.asked, 1);
    EXPECT_EQ(vuz::ProfileStore(fixture.ProgramFolder()).Read("TAPath", "tadir"), other);
    EXPECT_EQ(window.UnitCatalogue().TADirectory, other);
    // The catalogue stays as it was scanned.
    EXPECT_EQ(window.UnitCatalogue().AllUnits.Count(), units);
    // Exactly one message, with no icon, so no other prompt came with the choice.
    ASSERT_EQ(fixture.prompts.messages.size(), 1u);
    EXPECT_EQ(fixture.prompts.messages[0].title, "Dravik");
    EXPECT_EQ(fixture.prompts.messages[0].text,
              "You must close and restart the program for this to take effect");
    EXPECT_EQ(fixture.prompts.messages[0].icon, common::MessageIcon::None);

    // The next start reads it and asks nothing.
    fixture.NewWindow();
    fixture.Window().Load();
    EXPECT_EQ(fixture.Window().UnitCatalogue().TADirectory, other);
    EXPECT_EQ(fixture.Window().Rows().RowCount(), 0u);
    EXPECT_EQ(fixture.chooser.asked, 1);
}

TEST(Menus, SetTALocationCancelledStillTellsToRestartAndWritesNothing) {
    ShellFixture fixture;
    MainWindow& window = fixture.Start();
    const std::string before = testsupport::readFile(fixture.StorePath());
    // An empty answer cancels the chooser.
    fixture.chooser.answers.push_back("");
    Find<QAction>(&window, "chooseGameDirectoryAction")->trigger();
    // The store is byte for byte as before, yet the restart message below still comes.
    EXPECT_EQ(testsupport::readFile(fixture.StorePath()), before);
    ASSERT_EQ(fixture.prompts.messages.size(), 1u);
    EXPECT_EQ(fixture.prompts.messages[0].text,
              "You must close and restart the program for this to take effect");
}

// A store that cannot be written is told, naming the file, before the restart message.
TEST(Menus, SetTALocationIntoAStoreThatCannotBeWrittenSaysSo) {
    ShellFixture fixture;
    MainWindow& window = fixture.Start();
    const std::string before = testsupport::readFile(fixture.StorePath());
    // Leaves the store readable but not writable, so writing the directory into it fails.
    std::filesystem::permissions(fixture.StorePath(), std::filesystem::perms::owner_read);
    fixture.chooser.answers.push_back(fixture.Folder());
    Find<QAction>(&window, "chooseGameDirectoryAction")->trigger();
    EXPECT_EQ(testsupport::readFile(fixture.StorePath()), before);
    // Two messages, in order: the write failure, then the restart message.
    ASSERT_EQ(fixture.prompts.messages.size(), 2u);
    // Expected text built from the store's path and the system's wording for permission denied,
    // wrapped by StoreWriteFailure and reduced by PlainMessage.
    EXPECT_EQ(fixture.prompts.messages[0].text,
              common::PlainMessage(vuz::StoreWriteFailure(
                  "cannot write " + fixture.StorePath() + ": " +
                  std::make_error_code(std::errc::permission_denied).message())));
    EXPECT_EQ(fixture.prompts.messages[1].text,
              "You must close and restart the program for this to take effect");
    // Gives the write permission back so the test's folder can be removed afterwards.
    std::filesystem::permissions(fixture.StorePath(), std::filesystem::perms::owner_all);
}

TEST(Menus, ExportThenImportGivesTheStoreBackByteForByte) {
    ShellFixture fixture;
    MainWindow& window = fixture.Start();
    // Some units switched on, with weights.
    vuz::ProfileStore store(fixture.ProgramFolder());
    store.Write("ARMCOM", "weight", "3");
    store.Write("ARMCOM", "disabled", "no");
    store.Write("CORCOM", "weight", "1");
    // Given without an extension; the export is read back from this name plus ".vuz".
    const std::string exported = common::JoinPath(fixture.Folder(), "mine");
    fixture.prompts.saveAnswers.push_back(exported);
    Find<QAction>(&window, "exportProfileAction")->trigger();
    ASSERT_EQ(fixture.prompts.saveRequests.size(), 1u);
    EXPECT_EQ(fixture.prompts.saveRequests[0].title, "Export AI Profile");
    const std::string saved = testsupport::readFile(exported + ".vuz");
    // The export is the store file byte for byte.
    EXPECT_EQ(saved, testsupport::readFile(fixture.StorePath()));

    // Change the store, then take the profile back.
    Find<QAction>(&window, "switchAllOnAction")->trigger();
    EXPECT_NE(testsupport::readFile(fixture.StorePath()), saved);
    // Yes to the overwrite question, then the file to open, in the order the import asks for them.
    fixture.prompts.yesNoAnswers.push_back(true);
    fixture.prompts.openAnswers.push_back(exported + ".vuz");
    Find<QAction>(&window, "importProfileAction")->trigger();
    ASSERT_EQ(fixture.prompts.questions.size(), 1u);
    EXPECT_EQ(fixture.prompts.questions[0].title, "Dravik");
    EXPECT_EQ(fixture.prompts.questions[0].text,
              "This will overwrite your current profile, \r\nare you sure you want to continue ? ");
    // The store is again the exported bytes exactly.
    EXPECT_EQ(testsupport::readFile(fixture.StorePath()), saved);

    // The list shows what the store holds, the root selected.
    auto* tree = Find<QTreeWidget>(&window, "unitTree");
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
    for (const vuz::UnitRow& row : window.Rows().Rows()) {
        SCOPED_TRACE(row.Text);
        // Only ARMCOM was written "disabled" "no", so it alone is On; CORCOM has a weight but
        // reads as off.
        EXPECT_EQ(row.Mark, row.Text == "ARMCOM" ? vuz::RowMark::On : vuz::RowMark::Off);
    }
    // The total weight 4 is ARMCOM's 3 plus CORCOM's 1.
    EXPECT_EQ(window.windowTitle(),
              QStringLiteral("Dravik (Total Build Percentage = 100%)  (Total Weight=4)"));
}

TEST(Menus, ImportingJunkBecomesTheStoreAndEverythingReadsAsOff) {
    ShellFixture fixture;
    MainWindow& window = fixture.Start();
    // The program folder's files before any import, for the comparison at the end.
    const auto programFiles = shelltest::FileNames(fixture.ProgramFolder());
    // Puts On marks in the store, so the import can be seen to clear them.
    Find<QAction>(&window, "switchAllOnAction")->trigger();
    std::string junk;
    // 2000 bytes following a fixed pattern, in no profile format.
    for (int i = 0; i < 2000; ++i) junk += static_cast<char>((i * 131) % 256);
    const std::string source = common::JoinPath(fixture.Folder(), "junk.vuz");
    testsupport::writeFile(source, junk);

    fixture.prompts.yesNoAnswers.push_back(true);
    fixture.prompts.openAnswers.push_back(source);
    Find<QAction>(&window, "importProfileAction")->trigger();
    // The window stays open after importing bytes it cannot read.
    EXPECT_TRUE(window.isVisible());
    for (const vuz::UnitRow& row : window.Rows().Rows()) EXPECT_EQ(row.Mark, vuz::RowMark::Off);
    // The import leaves its source file as it was.
    EXPECT_EQ(testsupport::readFile(source), junk);
    // Nothing else is left behind but the copy of the store the import replaced.
    auto expected = programFiles;
    expected.push_back("backups");
    std::sort(expected.begin(), expected.end());
    auto files = shelltest::FileNames(fixture.ProgramFolder());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, expected);
}

TEST(Menus, ImportDeclinedOrCancelledChangesNothing) {
    ShellFixture fixture;
    MainWindow& window = fixture.Start();
    const std::string before = testsupport::readFile(fixture.StorePath());
    // The first import is declined at the question, the second confirmed and then cancelled in the
    // open dialog.
    fixture.prompts.yesNoAnswers = {false, true};
    fixture.prompts.openAnswers.push_back("");
    Find<QAction>(&window, "importProfileAction")->trigger();
    // A declined question opens no dialog.
    EXPECT_TRUE(fixture.prompts.openRequests.empty());
    Find<QAction>(&window, "importProfileAction")->trigger();
    ASSERT_EQ(fixture.prompts.openRequests.size(), 1u);
    EXPECT_EQ(fixture.prompts.openRequests[0].title, "Import AI Profile");
    // Neither attempt changes the store.
    EXPECT_EQ(testsupport::readFile(fixture.StorePath()), before);
}

TEST(Menus, AboutShowsTheBoxModallyAndItsOkClosesIt) {
    ShellFixture fixture;
    MainWindow& window = fixture.Start();
    bool seen = false;
    // Runs from the event loop once the box is shown modally, so it can inspect the box while it
    // is open; a null widget leaves seen false and fails the test.
    QTimer::singleShot(0, [&seen] {
        auto* about = qobject_cast<vuz::shell::AboutBox*>(QApplication::activeModalWidget());
        if (about == nullptr) return;
        seen = about->isModal() && about->windowTitle() == QStringLiteral("About Tolvane");
        auto* text = about->findChild<QPlainTextEdit*>(QStringLiteral("creditsText"));
        const QString credits = text->toPlainText();
        text->setFocus();
        // Typing, Delete and Backspace must leave the credits as they were, with the box still
        // open.
        QTest::keyClicks(text, QStringLiteral("xyz"));
        QTest::keyClick(text, Qt::Key_Delete);
        QTest::keyClick(text, Qt::Key_Backspace);
        seen = seen && text->toPlainText() == credits && about->isVisible();
        QTest::mouseClick(about->findChild<QPushButton*>(QStringLiteral("okButton")),
                          Qt::LeftButton);
    });
    Find<QAction>(&window, "showAboutAction")->trigger();
    EXPECT_TRUE(seen);
    // Nothing modal is left after OK.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Enter and Esc close the about box, also while the credits have the focus.
TEST(Menus, AboutClosesOnEnterAndEsc) {
    ShellFixture fixture;
    MainWindow& window = fixture.Start();
    // Three keys times two focus targets: the box is opened and must close six times.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        for (const char* focus : {"creditsText", "okButton"}) {
            bool closed = false;
            QTimer::singleShot(0, [&closed, key, focus] {
                auto* about =
                    qobject_cast<vuz::shell::AboutBox*>(QApplication::activeModalWidget());
                if (about == nullptr) return;
                QWidget* target = about->findChild<QWidget*>(QString::fromLatin1(focus));
                target->setFocus();
                QTest::keyClick(target, key);
                closed = !about->isVisible();
                // Closes the box if the key did not, so the trigger returns and the next round
                // runs instead of waiting forever.
                if (!closed) about->reject();
            });
            Find<QAction>(&window, "showAboutAction")->trigger();
            EXPECT_TRUE(closed) << key << " in " << focus;
        }
    }
}

TEST(Menus, ExitClosesTheWindowWithoutWritingAnything) {
    ShellFixture fixture;
    MainWindow& window = fixture.Start();
    // Only the window's placement goes to the user's settings (a folder of its own here).
    const std::string game = fixture.GameDirectory();
    const std::string program = fixture.ProgramFolder();
    // Snapshots of both folders, compared after Exit to prove nothing in them was written or
    // touched.
    const auto gameBefore = shelltest::Snapshot(game);
    const auto programBefore = shelltest::Snapshot(program);
    Find<QAction>(&window, "exitProgramAction")->trigger();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(shelltest::Snapshot(game), gameBefore);
    EXPECT_EQ(shelltest::Snapshot(program), programBefore);
}

}  // namespace
