// Undo and redo of the profile's changes in the main window, and "Import AI Text...":
// every kind of operation taken back and done again, the store's bytes compared.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/Files.h"
#include "common/MessageText.h"
#include "common/UndoHistory.h"
#include "vuz/profile/ProfileStore.h"
#include "vuz/shell/WeightDialog.h"
#include "vuz/shell/tests/ShellTestSupport.h"

namespace {

using shelltest::Find;
using shelltest::ShellFixture;

// Runs `answer` on the modal dialog of type T that `open` brings up.
template <typename T>
void AnswerModal(const std::function<void()>& open, const std::function<void(T&)>& answer) {
    // `seen` turns true only if a modal dialog of type T is active when the zero-delay timer
    // fires. When open() runs a modal loop, the timer fires inside it, so `answer` runs while
    // open() is still blocked.
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        seen = true;
        answer(*dialog);
    });
    open();
    // If open() shows no modal dialog, this call runs the pending timer instead. The timer finds
    // no dialog of type T and leaves `seen` false, so the expectation below fails rather than
    // `answer` running later.
    QCoreApplication::processEvents();
    EXPECT_TRUE(seen);
}

// Wraps the started main window and finds the unit list and the category list by object name. Its
// helpers drive clicks, menus and dialogs as a user would, and Store hands back the raw bytes of
// the profile file so steps can be compared exactly.
struct Window {
    explicit Window(ShellFixture& shell) : fixture(shell), window(shell.Start()) {
        list = Find<QTreeView>(&window, "unitList");
        categories = Find<QTreeView>(&window, "categoryList");
    }

    QAction* Action(const char* name) { return Find<QAction>(&window, name); }
    // Reads the whole store file, so comparisons see every byte, including section order and the
    // CRLF line ends.
    std::string Store() const { return testsupport::readFile(fixture.StorePath()); }
    std::string Read(const char* section, const char* key) const {
        // A new ProfileStore is built for each read rather than using one the window holds.
        return vuz::ProfileStore(fixture.ProgramFolder()).Read(section, key);
    }

    int RowOf(const char* name) {
        for (int row = 0; row < list->model()->rowCount(); ++row)
            if (list->model()->index(row, 0).data().toString() == QString::fromLatin1(name))
                return row;
        // On a miss it records a failure and returns 0, so the caller goes on with the first row
        // instead of a -1 index.
        ADD_FAILURE() << "no row " << name;
        return 0;
    }
    QPoint Centre(QTreeView* view, int row) {
        // Aims at column 1, not the name column. scrollTo comes first so the visual rect lies
        // inside the viewport when the point is taken.
        const QModelIndex index = view->model()->index(row, 1);
        view->scrollTo(index);
        return view->visualRect(index).center();
    }
    void ShowList(bool categoryList) {
        // Triggering flips the toggle, so it is done only when the checked state differs from the
        // wanted list; calling this twice leaves the same list showing.
        if (Action("toggleCategoriesAction")->isChecked() != categoryList)
            Action("toggleCategoriesAction")->trigger();
    }
    void DoubleClickUnit(const char* name) {
        ShowList(false);
        const int row = RowOf(name);
        // The single click comes before the double-click press, as a real mouse sends them. In
        // these tests a double-click on a unit is the "switch NAME on/off" step.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, Centre(list, row));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, Centre(list, row));
    }
    void UnitDialog(const char* name, const char* weight) {
        ShowList(false);
        // The row is found before AnswerModal because both lambdas capture it by reference. The
        // right click inside the opener brings up the UnitWeightDialog, and the answer types the
        // weight and presses OK.
        const int row = RowOf(name);
        AnswerModal<vuz::shell::UnitWeightDialog>(
            [&] {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, Centre(list, row));
                QTest::mouseClick(list->viewport(), Qt::RightButton, {}, Centre(list, row));
            },
            [&](vuz::shell::UnitWeightDialog& dialog) {
                dialog.WeightBox()->setText(QString::fromLatin1(weight));
                QTest::mouseClick(Find<QPushButton>(&dialog, "okButton"), Qt::LeftButton);
            });
    }
    // The row is an index into the category list. The tests use 0 for Arm, 1 for Core, 3 for Ship
    // and 4 for Kbot.
    void DoubleClickCategory(int row) {
        ShowList(true);
        QTest::mouseClick(categories->viewport(), Qt::LeftButton, {}, Centre(categories, row));
        QTest::mouseDClick(categories->viewport(), Qt::LeftButton, {}, Centre(categories, row));
    }
    void CategoryDialog(int row, const char* limit) {
        ShowList(true);
        // The left click that selects the category happens before AnswerModal, so only the right
        // click runs while the timer is pending.
        QTest::mouseClick(categories->viewport(), Qt::LeftButton, {}, Centre(categories, row));
        AnswerModal<vuz::shell::CategoryWeightDialog>(
            [&] {
                QTest::mouseClick(categories->viewport(), Qt::RightButton, {},
                                  Centre(categories, row));
            },
            [&](vuz::shell::CategoryWeightDialog& dialog) {
                dialog.LimitBox()->setText(QString::fromLatin1(limit));
                QTest::mouseClick(Find<QPushButton>(&dialog, "okButton"), Qt::LeftButton);
            });
    }
    void ImportProfile(const std::string& file) {
        // The prompts are queued in the order the import asks for them: first the yes answer to
        // its question, then the file to open.
        fixture.prompts.yesNoAnswers.push_back(true);
        fixture.prompts.openAnswers.push_back(file);
        Action("importProfileAction")->trigger();
    }
    void ImportAiText(const std::string& file) {
        // Only a file name is queued, because this import asks no yes/no question. The tests also
        // pass a folder here to see it refused.
        fixture.prompts.openAnswers.push_back(file);
        Action("importAiTextAction")->trigger();
    }
    // The text carries the caption of the next step, e.g. "Undo Select All Units"; it is plain
    // "Undo" when the history is empty.
    QString UndoText() { return Action("undoAction")->text(); }
    QString RedoText() { return Action("redoAction")->text(); }

    ShellFixture& fixture;
    vuz::shell::MainWindow& window;
    QTreeView* list = nullptr;
    QTreeView* categories = nullptr;
};

TEST(UndoWindow, EntriesComeAfterTheEditMenusOwnAndAreGreyedWhenEmpty) {
    ShellFixture fixture;
    Window w(fixture);
    QAction* undo = w.Action("undoAction");
    QAction* redo = w.Action("redoAction");
    const QList<QAction*> entries = Find<QMenu>(&w.window, "editMenu")->actions();
    // Five entries: the two switch actions, a separator, then undo and redo. Both are greyed in a
    // fresh window, and redo keeps its two shortcuts in this order.
    ASSERT_EQ(entries.size(), 5);
    EXPECT_EQ(entries[0]->objectName(), QStringLiteral("switchAllOnAction"));
    EXPECT_EQ(entries[1]->objectName(), QStringLiteral("switchAllOffAction"));
    EXPECT_TRUE(entries[2]->isSeparator());
    EXPECT_EQ(entries[3], undo);
    EXPECT_EQ(entries[4], redo);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_EQ(undo->text(), QStringLiteral("Undo"));
    EXPECT_EQ(undo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    EXPECT_EQ(redo->shortcuts(),
              (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Y")),
                                   QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));
}

TEST(UndoWindow, SelectAllUnitsIsTakenBackByteForByteAndDoneAgain) {
    ShellFixture fixture;
    Window w(fixture);
    // Two earlier steps (switch ARMCOM on, weight 4) make sure undoing Select All still leaves a
    // step behind it.
    w.DoubleClickUnit("ARMCOM");
    w.UnitDialog("ARMCOM", "4");
    const std::string before = w.Store();
    const std::string title = w.window.windowTitle().toStdString();
    w.Action("switchAllOnAction")->trigger();
    const std::string after = w.Store();
    ASSERT_NE(after, before);
    EXPECT_EQ(w.UndoText(), QStringLiteral("Undo Select All Units"));
    EXPECT_TRUE(w.Action("undoAction")->isEnabled());
    EXPECT_FALSE(w.Action("redoAction")->isEnabled());

    w.Action("undoAction")->trigger();
    EXPECT_EQ(w.Store(), before);
    EXPECT_EQ(w.RedoText(), QStringLiteral("Redo Select All Units"));
    // After one undo, the next step offered is the one before Select All.
    EXPECT_EQ(w.UndoText(), QStringLiteral("Undo weight of ARMCOM"));
    // The rows, their marks, the chances and the caption show the store again.
    const vuz::UnitRow& armcom = w.window.Rows().Row(static_cast<size_t>(w.RowOf("ARMCOM")));
    // ARMCOM keeps the weight and mark from the earlier steps, while CORCOM, switched on only by
    // Select All, is off again.
    EXPECT_EQ(armcom.Weight, "4");
    EXPECT_EQ(armcom.Mark, vuz::RowMark::On);
    EXPECT_EQ(armcom.BuildChance, "100%");
    EXPECT_EQ(w.window.Rows().Row(static_cast<size_t>(w.RowOf("CORCOM"))).Mark, vuz::RowMark::Off);
    EXPECT_EQ(w.window.windowTitle().toStdString(), title);

    w.Action("redoAction")->trigger();
    EXPECT_EQ(w.Store(), after);
    EXPECT_EQ(w.window.Rows().Row(static_cast<size_t>(w.RowOf("CORCOM"))).Mark, vuz::RowMark::On);
    EXPECT_FALSE(w.Action("redoAction")->isEnabled());
}

TEST(UndoWindow, EveryKindOfOperationIsOneStep) {
    ShellFixture fixture;
    Window w(fixture);
    const std::string profile = fixture.TempFile("other.vuz");
    // A profile of CRLF lines whose tadir names the fixture's game folder, with ARMCOM given
    // weight, limit and disabled=no.
    testsupport::writeFile(profile, "[tapath]\r\ntadir=" + fixture.GameDirectory() +
                                        "\r\n[ARMCOM]\r\nweight=9\r\nlimit=9\r\ndisabled=no\r\n");
    const std::string text = fixture.TempFile("ai.txt");
    // Three AI lines: a unit weight, a unit limit and a category weight.
    testsupport::writeFile(text, "weight CORCOM 3\r\nlimit CORCOM 1\r\nweight Core 2\r\n");

    struct Step {
        const char* caption;
        std::function<void()> run;
    };
    const std::vector<Step> steps = {
        {"switch ARMCOM on", [&] { w.DoubleClickUnit("ARMCOM"); }},
        {"weight of ARMCOM", [&] { w.UnitDialog("ARMCOM", "2.5"); }},
        {"switch Arm on", [&] { w.DoubleClickCategory(0); }},
        {"weight of Ship", [&] { w.CategoryDialog(3, "7"); }},
        {"Deselect All Units", [&] { w.Action("switchAllOffAction")->trigger(); }},
        {"Import AI Profile", [&] { w.ImportProfile(profile); }},
        {"Import AI Text", [&] { w.ImportAiText(text); }},
        {"Select All Units", [&] { w.Action("switchAllOnAction")->trigger(); }},
    };
    // stores[0] is the starting file and stores[i] the file after step i, so eight steps give nine
    // snapshots.
    std::vector<std::string> stores{w.Store()};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.caption);
        step.run();
        // Each step must change the bytes; a step that wrote nothing would make its undo
        // impossible to tell from a no-op.
        EXPECT_NE(w.Store(), stores.back());
        EXPECT_EQ(w.UndoText().toStdString(), std::string("Undo ") + step.caption);
        stores.push_back(w.Store());
    }
    // Counts down from steps.size(). With eight steps, the first undo must give stores[7] and the
    // last gives stores[0], each leaving that step's caption on Redo.
    for (size_t i = steps.size(); i > 0; --i) {
        SCOPED_TRACE(steps[i - 1].caption);
        w.Action("undoAction")->trigger();
        EXPECT_EQ(w.Store(), stores[i - 1]);
        EXPECT_EQ(w.RedoText().toStdString(), std::string("Redo ") + steps[i - 1].caption);
    }
    EXPECT_FALSE(w.Action("undoAction")->isEnabled());
    // After every step is undone, category row 1 (Core) is back off, as it was at the start.
    EXPECT_EQ(w.window.Categories().Row(1).Mark, vuz::RowMark::Off);  // Core
    // Redo walks forward again and must reproduce each snapshot from stores[1] to stores[8].
    for (size_t i = 1; i <= steps.size(); ++i) {
        w.Action("redoAction")->trigger();
        EXPECT_EQ(w.Store(), stores[i]);
    }
    // The AI text switched Core on and every other category off.
    EXPECT_EQ(w.window.Categories().Row(1).Mark, vuz::RowMark::On);
    EXPECT_EQ(w.window.Categories().Row(0).Mark, vuz::RowMark::Off);

    // A new operation clears what could be redone. (The AI text left ARMCOM off.)
    w.Action("undoAction")->trigger();
    // The undone Select All waits on the redo side until this double-click, a new step, drops it.
    w.DoubleClickUnit("ARMCOM");
    EXPECT_FALSE(w.Action("redoAction")->isEnabled());
    EXPECT_EQ(w.UndoText(), QStringLiteral("Undo switch ARMCOM on"));
}

TEST(UndoWindow, ChangeMadeOutsideIsToldAndKept) {
    ShellFixture fixture;
    Window w(fixture);
    w.Action("switchAllOnAction")->trigger();
    // Appends a section the window did not write, so the file no longer matches what the history
    // recorded after Select All.
    const std::string outside = w.Store() + "[Mine]\r\nweight=1\r\n";
    testsupport::writeFile(fixture.StorePath(), outside);
    // Counting the messages first lets the check below demand exactly one new message for the
    // refused undo.
    const size_t told = fixture.prompts.messages.size();
    w.Action("undoAction")->trigger();
    EXPECT_EQ(w.Store(), outside);
    ASSERT_EQ(fixture.prompts.messages.size(), told + 1);
    EXPECT_EQ(fixture.prompts.messages.back().text,
              common::PlainMessage(common::UndoRefusedText(fixture.StorePath(), false)));
    EXPECT_EQ(fixture.prompts.messages.back().title, "Dravik");
}

// Another program writes while the user picks the profile: undo gives back the store as
// that program left it, not as it was before.
TEST(UndoWindow, AChangeMadeWhileTheImportDialogIsOpenIsNotTakenBackByUndo) {
    ShellFixture fixture;
    Window w(fixture);
    w.Action("switchAllOnAction")->trigger();
    const std::string profile = fixture.TempFile("other.vuz");
    testsupport::writeFile(
        profile, "[tapath]\r\ntadir=" + fixture.GameDirectory() + "\r\n[ARMCOM]\r\nweight=9\r\n");
    const std::string outside = w.Store() + "[Mine]\r\nweight=1\r\n";
    // The hook runs while the import's open prompt is up, so the outside write lands after the
    // import began but before it writes.
    fixture.prompts.whileOpenDialogShown = [&] {
        testsupport::writeFile(fixture.StorePath(), outside);
    };
    w.ImportProfile(profile);
    // The hook is cleared so no later prompt rewrites the store.
    fixture.prompts.whileOpenDialogShown = nullptr;
    ASSERT_EQ(w.UndoText(), QStringLiteral("Undo Import AI Profile"));
    w.Action("undoAction")->trigger();
    EXPECT_EQ(w.Store(), outside);
    // What came before the other program's change is no longer offered.
    const size_t told = fixture.prompts.messages.size();
    // The Select All step came before the outside change. A second undo is refused with one
    // message and leaves the file as the other program left it.
    w.Action("undoAction")->trigger();
    EXPECT_EQ(w.Store(), outside);
    EXPECT_EQ(fixture.prompts.messages.size(), told + 1);
}

TEST(UndoWindow, SettingTheGameFolderStartsANewHistoryInsteadOfAStep) {
    ShellFixture fixture;
    Window w(fixture);
    w.Action("switchAllOnAction")->trigger();
    const std::string other = common::JoinPath(fixture.Folder(), "other") + "/";
    std::filesystem::create_directories(other);
    // The chooser answer is queued before the action runs. The trailing "/" is kept, as the tadir
    // check below expects it unchanged.
    fixture.chooser.answers.push_back(other);
    w.Action("chooseGameDirectoryAction")->trigger();
    EXPECT_EQ(w.Read("TAPath", "tadir"), other);
    EXPECT_FALSE(w.Action("undoAction")->isEnabled());
    EXPECT_EQ(w.UndoText(), QStringLiteral("Undo"));
    // The history counts no steps at all, so the earlier Select All cannot be undone either.
    EXPECT_EQ(w.window.History().UndoCount(), 0u);
}

TEST(UndoWindow, SavingAndExportingAreNoStepsAndKeepTheHistory) {
    ShellFixture fixture;
    Window w(fixture);
    w.Action("switchAllOnAction")->trigger();
    // Saving and exporting each ask for a file name; the two answers are queued in call order.
    fixture.prompts.saveAnswers.push_back(fixture.TempFile("ai.txt"));
    w.Action("saveAiAction")->trigger();
    fixture.prompts.saveAnswers.push_back(fixture.TempFile("p.vuz"));
    w.Action("exportProfileAction")->trigger();
    EXPECT_EQ(w.UndoText(), QStringLiteral("Undo Select All Units"));
    // Neither action adds a step or clears the one left by Select All.
    EXPECT_EQ(w.window.History().UndoCount(), 1u);
}

TEST(ImportAiTextWindow, ReportsTheLinesReadAndTheFirstSkipped) {
    ShellFixture fixture;
    Window w(fixture);
    const std::string text = fixture.TempFile("mine.txt");
    testsupport::writeFile(text,
                           "//Dravik by Quellhart\r\n\r\nweight armcom 2\r\nlimit ARMCOM 1\r\n"
                           "what is this\r\nweight NOBODY 1\r\nlimit  Kbot 4\r\n");
    const QList<QAction*> file = Find<QMenu>(&w.window, "fileMenu")->actions();
    // importAiTextAction must be the second-to-last entry of the File menu.
    ASSERT_GE(file.size(), 2);
    EXPECT_EQ(file[file.size() - 2]->objectName(), QStringLiteral("importAiTextAction"));
    EXPECT_EQ(file[file.size() - 2]->text(), QStringLiteral("Import AI Text..."));

    w.ImportAiText(text);
    ASSERT_FALSE(fixture.prompts.messages.empty());
    EXPECT_EQ(fixture.prompts.messages.back().text,
              "3 lines were imported.\r\n\r\n2 lines were skipped:\r\nline 5: what is this "
              "(unreadable: not \"weight NAME VALUE\" or \"limit NAME VALUE\")\r\n"
              "line 6: weight NOBODY 1 (unknown: NOBODY is no unit and no category)");
    ASSERT_EQ(fixture.prompts.openRequests.size(), 1u);
    EXPECT_EQ(fixture.prompts.openRequests[0].title, "Import AI Text");
    // A weight line also writes disabled=no, which shows in the row as On with a 100% chance.
    EXPECT_EQ(w.Read("ARMCOM", "weight"), "2");
    EXPECT_EQ(w.Read("ARMCOM", "disabled"), "no");
    EXPECT_EQ(w.Read("Kbot", "limit"), "4");
    const vuz::UnitRow& armcom = w.window.Rows().Row(static_cast<size_t>(w.RowOf("ARMCOM")));
    EXPECT_EQ(armcom.Mark, vuz::RowMark::On);
    EXPECT_EQ(armcom.BuildChance, "100%");
    EXPECT_EQ(w.window.Categories().Row(4).Mark, vuz::RowMark::On);  // Kbot
    EXPECT_EQ(w.window.Categories().Row(4).Limit, "4");

    // A pipe is refused before anything is read or written.
    const std::string before = w.Store();
    // The folder goes through the same open prompt as a file. The message ends "not a file" and
    // the store bytes must not change.
    w.ImportAiText(fixture.Folder());
    EXPECT_EQ(fixture.prompts.messages.back().text,
              "The AI text " + fixture.Folder() + " could not be read: not a file");
    EXPECT_EQ(w.Store(), before);
}

TEST(ImportAiTextWindow, ChangesOnlyTheUnitsInViewAndTellsAtMostAHundredLines) {
    ShellFixture fixture;
    Window w(fixture);
    const std::string both = fixture.TempFile("both.txt");
    testsupport::writeFile(both, "weight NOVCOM 3\r\nweight ARMCOM 2\r\n");
    w.ImportAiText(both);
    // NOVCOM is switched on by this first import, so there is a value to keep after it leaves the
    // view.
    ASSERT_EQ(w.Read("NOVCOM", "disabled"), "no");

    // "&3rd party units" unticked: the third-party commander is out of this import.
    w.Action("toggleThirdPartyUnitsAction")->trigger();
    std::string text = "weight ARMCOM 5\r\n";
    for (int line = 2; line <= 121; ++line) text += "junk " + std::to_string(line) + "\r\n";
    const std::string arm = fixture.TempFile("arm.txt");
    testsupport::writeFile(arm, text);
    w.ImportAiText(arm);
    EXPECT_EQ(w.Read("ARMCOM", "weight"), "5");
    // NOVCOM is absent from the second file yet keeps disabled=no and weight 3, because the
    // third-party filter had taken it out of view.
    EXPECT_EQ(w.Read("NOVCOM", "disabled"), "no");
    EXPECT_EQ(w.Read("NOVCOM", "weight"), "3");
    ASSERT_FALSE(fixture.prompts.messages.empty());
    const std::string& told = fixture.prompts.messages.back().text;
    // Only the head and the tail of the report are checked; streaming `told` on failure shows the
    // whole message.
    EXPECT_TRUE(told.starts_with(
        "1 line was imported.\r\n\r\n120 lines were skipped:\r\n"
        "line 2: junk 2 (unreadable: not \"weight NAME VALUE\" or \"limit NAME VALUE\")\r\n"))
        << told;
    EXPECT_TRUE(told.ends_with(
        "\r\nline 101: junk 101 (unreadable: not \"weight NAME VALUE\" or \"limit NAME VALUE\")\r\n"
        "... and 20 more lines were skipped"))
        << told;
}

}  // namespace
