// The unit list's filter box and rows chosen together: typing narrows the rows shown and
// nothing else, Ctrl+F and "/" reach the box and Escape leaves it; with several rows
// selected the unit dialog, Space and the Edit menu act on all of them, each one undo step.

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "vuz/profile/ProfileStore.h"
#include "vuz/shell/WeightDialog.h"
#include "vuz/shell/tests/ShellTestSupport.h"

namespace {

using shelltest::Find;
using shelltest::ShellFixture;

// Starts the fixture's main window and finds by object name the widgets the tests drive: the side
// tree, the unit list, the filter box and the row-count label. The helpers read the list's model,
// which holds only the rows the filter lets through, while window.Rows() keeps every row of the
// chosen node whatever the filter holds.
struct Window {
    // fixture is declared before window, so it is bound before Start() runs; window refers to the
    // window the fixture holds, so the fixture must outlive this Window.
    explicit Window(ShellFixture& shell) : fixture(shell), window(shell.Start()) {
        tree = Find<QTreeWidget>(&window, "unitTree");
        list = Find<QTreeView>(&window, "unitList");
        box = Find<QLineEdit>(&window, "FilterBox");
        count = Find<QLabel>(&window, "StatusRowCount");
        // Checks the list's model after every change the filter makes and, being fatal, ends the
        // run at the first broken model rule instead of letting later expectations fail
        // confusingly.
        tester = std::make_unique<QAbstractItemModelTester>(
            list->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        // Makes the window active so that focus moves, hasFocus() checks and keyboard shortcuts
        // behave as they would on screen.
        QApplication::setActiveWindow(&window);
    }

    // Reads column 0 of each row the list's model holds, so rows hidden by the filter are missing;
    // a set, so the filter need not keep any order.
    std::set<std::string> ShownNames() const {
        std::set<std::string> names;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            names.insert(list->model()->index(row, 0).data().toString().toStdString());
        return names;
    }
    // Linear search on the column-0 text; with no match it records a non-fatal failure and returns
    // row 0 so the test can go on.
    int RowOf(const char* name) const {
        for (int row = 0; row < list->model()->rowCount(); ++row)
            if (list->model()->index(row, 0).data().toString() == QString::fromLatin1(name))
                return row;
        ADD_FAILURE() << "no row " << name;
        return 0;
    }
    // Scrolls the cell into view first, because visualRect of a row outside the viewport gives a
    // point that a click would miss.
    QPoint Centre(int row) const {
        const QModelIndex index = list->model()->index(row, 1);
        list->scrollTo(index);
        return list->visualRect(index).center();
    }
    // The units selected in the list.
    std::set<std::string> SelectedNames() const {
        std::set<std::string> names;
        for (const QModelIndex& index : list->selectionModel()->selectedRows(0))
            names.insert(index.data().toString().toStdString());
        return names;
    }
    // Expands the root so its children have on-screen rects, then clicks the first direct child of
    // the first top-level node whose text matches; deeper nodes are not searched.
    void ClickSide(const char* text) {
        QTreeWidgetItem* root = tree->topLevelItem(0);
        root->setExpanded(true);
        for (int i = 0; i < root->childCount(); ++i) {
            if (root->child(i)->text(0) != QString::fromLatin1(text)) continue;
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                              tree->visualItemRect(root->child(i)).center());
            return;
        }
        ADD_FAILURE() << "no node " << text;
    }
    // The store file's raw bytes, for before-and-after comparisons that prove an undo leaves no
    // trace.
    std::string Store() const { return testsupport::readFile(fixture.StorePath()); }
    // Builds a ProfileStore on the program folder for each read.
    std::string Read(const char* section, const char* key) const {
        return vuz::ProfileStore(fixture.ProgramFolder()).Read(section, key);
    }
    QAction* Action(const char* name) { return Find<QAction>(&window, name); }
    // Expected count label while a filter is set, e.g. 3 shown of 40 gives "3 of 40 units";
    // without a filter it is "%1 units".
    QString Units(int shown, size_t total) const {
        return QStringLiteral("%1 of %2 units").arg(shown).arg(total);
    }

    ShellFixture& fixture;
    vuz::shell::MainWindow& window;
    QTreeWidget* tree = nullptr;
    QTreeView* list = nullptr;
    QLineEdit* box = nullptr;
    QLabel* count = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// The three units that "commander" in any case matches, by callname or by description.
const std::set<std::string> kCommanders{"ARMCOM", "CORCOM", "NOVCOM"};

TEST(FilterBox, TypingNarrowsTheRowsShownAndNothingElse) {
    ShellFixture fixture;
    Window w(fixture);
    const size_t total = w.window.Rows().RowCount();
    EXPECT_EQ(w.count->text(), QStringLiteral("%1 units").arg(total));
    const QString title = w.window.windowTitle();
    // Copied before typing so the build chances can be compared row by row once the filter is on.
    const std::vector<vuz::UnitRow> rows = w.window.Rows().Rows();

    // "Arm Commander", "Core Commander" are callnames, "Commander of the Nova Corps" a
    // description; the case does not matter.
    QTest::keyClicks(w.box, QStringLiteral("coMMand"));
    EXPECT_EQ(w.ShownNames(), kCommanders);
    EXPECT_EQ(w.count->text(), w.Units(3, total));
    // The list itself, its chances and the caption are those without a filter.
    EXPECT_EQ(w.window.windowTitle(), title);
    // Asserted so the loop below never indexes past the rows held.
    ASSERT_EQ(w.window.Rows().RowCount(), rows.size());
    for (size_t row = 0; row < rows.size(); ++row)
        EXPECT_EQ(w.window.Rows().Row(row).BuildChance, rows[row].BuildChance);
    // Appended to the text already there, giving "coMMander of", which only the description of
    // NOVCOM holds.
    QTest::keyClicks(w.box, QStringLiteral("er of"));
    EXPECT_EQ(w.ShownNames(), std::set<std::string>{"NOVCOM"});

    // Another node keeps the text.
    w.box->setText(QStringLiteral("commander"));
    // The filter stays and now narrows the Arm node's rows; the total in the label follows the
    // node, since Rows() holds only that node's rows.
    w.ClickSide("Arm");
    EXPECT_EQ(w.ShownNames(), std::set<std::string>{"ARMCOM"});
    EXPECT_EQ(w.count->text(), w.Units(1, w.window.Rows().RowCount()));

    // Escape clears it and goes back to the list.
    w.box->setFocus();
    QTest::keyClick(w.box, Qt::Key_Escape);
    EXPECT_TRUE(w.box->text().isEmpty());
    EXPECT_TRUE(w.list->hasFocus());
    // All of the Arm node's rows are back in the model once the text is cleared.
    EXPECT_EQ(w.list->model()->rowCount(), static_cast<int>(w.window.Rows().RowCount()));
    EXPECT_EQ(w.count->text(), QStringLiteral("%1 units").arg(w.window.Rows().RowCount()));
}

// The text is set beforehand so each key can be seen to keep it and select it whole, ready to be
// typed over.
TEST(FilterBox, CtrlFAndSlashFromTheListPutTheFocusInTheBox) {
    ShellFixture fixture;
    Window w(fixture);
    w.box->setText(QStringLiteral("core"));
    for (const bool slash : {false, true}) {
        // Put back on the list each round, because the previous round moved the focus into the
        // box.
        w.list->setFocus();
        ASSERT_TRUE(w.list->hasFocus());
        if (slash)
            QTest::keyClick(w.list, Qt::Key_Slash, Qt::NoModifier);
        else
            QTest::keyClick(w.list, Qt::Key_F, Qt::ControlModifier);
        EXPECT_TRUE(w.box->hasFocus()) << slash;
        EXPECT_EQ(w.box->text(), QStringLiteral("core"));  // the "/" is not typed
        EXPECT_EQ(w.box->selectedText(), QStringLiteral("core"));
    }
    // A text no unit holds, one of them outside Windows-1252: nothing shown.
    w.box->setText(QStringLiteral("\u03A9"));
    EXPECT_EQ(w.list->model()->rowCount(), 0);
}

TEST(ManyRows, TheUnitDialogSetsEverySelectedUnitAsOneUndoStep) {
    ShellFixture fixture;
    Window w(fixture);
    // Narrows the list to the three commanders, so NOVCOM is on screen but left unselected and can
    // be checked untouched.
    w.box->setText(QStringLiteral("commander"));
    // CORCOM's own limit, to see an empty limit box keep each unit's own.
    const std::string armLimit = w.Read("ARMCOM", "limit");
    const std::string corLimit = w.Read("CORCOM", "limit");
    // The whole store before the change, to prove the single undo below restores it exactly.
    const std::string before = w.Store();
    const size_t messages = w.fixture.prompts.messages.size();
    // A plain click selects ARMCOM alone; the Ctrl-click then adds CORCOM without dropping it.
    QTest::mouseClick(w.list->viewport(), Qt::LeftButton, {}, w.Centre(w.RowOf("ARMCOM")));
    QTest::mouseClick(w.list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      w.Centre(w.RowOf("CORCOM")));
    ASSERT_EQ(w.SelectedNames(), (std::set<std::string>{"ARMCOM", "CORCOM"}));

    bool seen = false;
    // The first function opens the dialog with Return on the list and the second runs against it
    // while it is open; seen makes a dialog that never opened fail the test instead of passing
    // silently.
    guitest::AnswerModal<vuz::shell::UnitWeightDialog>(
        [&] { QTest::keyClick(w.list, Qt::Key_Return); },
        [&](vuz::shell::UnitWeightDialog& dialog) {
            seen = true;
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("2 units"));
            dialog.WeightBox()->setText(QStringLiteral("3.5"));
            dialog.LimitBox()->clear();
            QTest::mouseClick(Find<QPushButton>(&dialog, "okButton"), Qt::LeftButton);
        });
    ASSERT_TRUE(seen);
    EXPECT_EQ(w.fixture.prompts.messages.size(), messages);  // the empty limit box is taken
    EXPECT_EQ(w.Read("ARMCOM", "weight"), "3.5");
    EXPECT_EQ(w.Read("CORCOM", "weight"), "3.5");
    EXPECT_EQ(w.Read("ARMCOM", "limit"), armLimit);
    EXPECT_EQ(w.Read("CORCOM", "limit"), corLimit);
    // NOVCOM was shown but not selected, so its weight must not take the new value.
    EXPECT_NE(w.Read("NOVCOM", "weight"), "3.5");
    EXPECT_EQ(w.SelectedNames(), (std::set<std::string>{"ARMCOM", "CORCOM"}));
    EXPECT_EQ(w.Action("undoAction")->text(), QStringLiteral("Undo weight of 2 units"));

    // One trigger brings back both units' weights, so the two writes form a single undo step.
    w.Action("undoAction")->trigger();
    EXPECT_EQ(w.Store(), before);
}

TEST(ManyRows, SpaceAfterCtrlASwitchesEveryShownUnitAsOneUndoStep) {
    ShellFixture fixture;
    Window w(fixture);
    w.box->setText(QStringLiteral("commander"));
    // ARMSOLAR is hidden by the filter, so Ctrl+A must not reach it and its switch must stay as
    // read here.
    const std::string solar = w.Read("ARMSOLAR", "disabled");
    const std::string before = w.Store();
    // Gives the list a current row; Space takes its direction from that row.
    QTest::mouseClick(w.list->viewport(), Qt::LeftButton, {}, w.Centre(0));
    w.list->setFocus();
    QTest::keyClick(w.list, Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(w.SelectedNames(), kCommanders);
    // All follow the current row: off when it is on, on when it is off.
    const size_t current = w.window.Rows().SelectedRow();
    // on is true when the current row is not On: Space then switches every selected unit on and
    // each reads "no"; when the current row is On, each reads "yes".
    const bool on = w.window.Rows().Row(current).Mark != vuz::RowMark::On;
    QTest::keyClick(w.list, Qt::Key_Space);
    for (const std::string& name : kCommanders)
        EXPECT_EQ(w.Read(name.c_str(), "disabled"), on ? "no" : "yes") << name;
    EXPECT_EQ(w.Read("ARMSOLAR", "disabled"), solar);
    EXPECT_EQ(w.SelectedNames(), kCommanders);
    EXPECT_EQ(w.Action("undoAction")->text(), on ? QStringLiteral("Undo switch 3 units on")
                                                 : QStringLiteral("Undo switch 3 units off"));
    w.Action("undoAction")->trigger();
    EXPECT_EQ(w.Store(), before);

    // Shift with the arrows chooses rows too: the first two.
    QTest::mouseClick(w.list->viewport(), Qt::LeftButton, {}, w.Centre(0));
    QTest::keyClick(w.list, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(w.SelectedNames().size(), 2u);
}

// With the filter on, "Deselect All Units" reaches only the three commanders; ARMSOLAR keeps its
// switch and its weight.
TEST(ManyRows, SelectAndDeselectAllActOnTheRowsShown) {
    ShellFixture fixture;
    Window w(fixture);
    const std::string solar = w.Read("ARMSOLAR", "disabled");
    const std::string solarWeight = w.Read("ARMSOLAR", "weight");
    w.box->setText(QStringLiteral("commander"));
    w.Action("switchAllOffAction")->trigger();
    for (const std::string& name : kCommanders)
        EXPECT_EQ(w.Read(name.c_str(), "disabled"), "yes") << name;
    EXPECT_EQ(w.Read("ARMSOLAR", "disabled"), solar);
    EXPECT_EQ(w.Read("ARMSOLAR", "weight"), solarWeight);
}

}  // namespace
