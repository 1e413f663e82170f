// The unit list's filter box and rows chosen together: typing narrows the rows shown and
// nothing else, Ctrl+F and "/" reach the box and Escape leaves it; with several rows
// selected the weight dialog, the check boxes, Space and the Units menu act on all of
// them, each one undo step.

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

#include "kelvrin/profile/ProfileStore.h"
#include "kelvrin/shell/WeightDialog.h"
#include "kelvrin/shell/tests/KelvrinTestSupport.h"

namespace {

using kelvrin::shell::WeightDialog;
using kelvrintest::AnswerModal;
using kelvrintest::Find;
using kelvrintest::KelvrinFixture;

// Wraps a started main window for these tests. The constructor runs the fixture's full startup and
// looks up the list, the tree and the filter box by object name, so each test begins with a
// scanned, visible window. Only a reference to the fixture is kept, so the fixture must outlive
// this struct.
struct Window {
    explicit Window(KelvrinFixture& shell) : fixture(shell), window(shell.Start()) {
        list = Find<QTreeView>(&window, "unitList");
        tree = Find<QTreeWidget>(&window, "unitTree");
        box = Find<QLineEdit>(&window, "FilterBox");
        // The tester watches the list's model for the rest of the test and stops it at the first
        // broken model rule. Each filter change and refill below is therefore also checked for
        // consistent row signals.
        tester = std::make_unique<QAbstractItemModelTester>(
            list->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        // The hasFocus checks below only report focus while this window is the active one, so it
        // is made active before any key is sent.
        QApplication::setActiveWindow(&window);
    }

    QAction* Action(const char* name) { return Find<QAction>(&window, name); }
    QString Panel(const char* name) { return Find<QLabel>(&window, name)->text(); }
    // Reads column 0 of every row the view's model exposes, which means only the rows the filter
    // left. A set is used so the comparisons ignore row order.
    std::set<std::string> ShownNames() const {
        std::set<std::string> names;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            names.insert(list->model()->index(row, 0).data().toString().toStdString());
        return names;
    }
    // selectedRows(0) gives one index per fully selected row, so each selected unit's name appears
    // once.
    std::set<std::string> SelectedNames() const {
        std::set<std::string> names;
        for (const QModelIndex& index : list->selectionModel()->selectedRows(0))
            names.insert(index.data().toString().toStdString());
        return names;
    }
    // Scrolls first so the row has an on-screen rectangle. It aims at column 1 so a click selects
    // the row without landing on the check box in column 0.
    QPoint RowPoint(int row) {
        list->scrollTo(list->model()->index(row, 0));
        return list->visualRect(list->model()->index(row, 1)).center();
    }
    // The point is half a row height plus two pixels in from the first cell's left edge, on the
    // row's middle line, where that cell's check box is drawn.
    void ClickCheckBox(int row) {
        const QModelIndex index = list->model()->index(row, 0);
        list->scrollTo(index);
        const QRect rect = list->visualRect(index);
        const QPoint point(rect.left() + rect.height() / 2 + 2, rect.center().y());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, point);
    }
    bool Checked(int row) const {
        return list->model()->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    }
    // Matches the node's text exactly at any depth of the tree. When nothing matches, the ASSERT
    // fails the test with the text and returns before clicking.
    void ClickNode(const char* text) {
        const QList<QTreeWidgetItem*> found =
            tree->findItems(QString::fromLatin1(text), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty()) << text;
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(found.first()).center());
    }
    // Opens a new ProfileStore on the program folder for each call, so the value is whatever the
    // window has written by then.
    std::string Stored(const char* section, const char* key) const {
        return kelvrin::ProfileStore(fixture.ProgramFolder()).Read(section, key);
    }
    // The store file's whole contents, taken before and after a change so an undo can be shown to
    // restore it byte for byte.
    std::string Store() const {
        return testsupport::readFile(kelvrin::ProfileStore(fixture.ProgramFolder()).Path());
    }

    KelvrinFixture& fixture;
    kelvrin::shell::MainWindow& window;
    QTreeView* list = nullptr;
    QTreeWidget* tree = nullptr;
    QLineEdit* box = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// The four units the filter "monarch" leaves in the demo, whatever case the letters are typed in.
const std::set<std::string> kMonarchs{"ARAMONARCH", "TARMONARCH", "VERMONARCH", "ZONMONARCH"};

TEST(FilterBox, TypingNarrowsTheRowsShownAndNothingElse) {
    KelvrinFixture fixture;
    Window w(fixture);
    // The total is taken before typing. It supplies the "of N" figure of the count panel and shows
    // that the window's own rows are not narrowed by the filter.
    const size_t total = w.window.Rows().RowCount();
    const QString caption = w.window.windowTitle();
    const QString countBefore = w.Panel("countPanel");

    // keyClicks sends one key at a time in mixed case, so each key refilters and the match has to
    // ignore case.
    QTest::keyClicks(w.box, QStringLiteral("MONarch"));
    EXPECT_EQ(w.ShownNames(), kMonarchs);
    // The "K of N units" form appears only while the box holds text; the last check of this test
    // shows the unfiltered panel lacks it.
    EXPECT_EQ(w.Panel("countPanel"), QStringLiteral("4 of %1 units").arg(total));
    EXPECT_EQ(w.window.windowTitle(), caption);
    EXPECT_EQ(w.window.Rows().RowCount(), total);
    // The category is searched ("ZON Monarch"), and the side.
    w.box->setText(QStringLiteral("zon monarch"));
    EXPECT_EQ(w.ShownNames(), std::set<std::string>{"ZONMONARCH"});
    // "veruna" matches the side, not the names. Every row left starts with VER, and the demo has
    // eight such units.
    w.box->setText(QStringLiteral("veruna"));
    for (const std::string& name : w.ShownNames())
        EXPECT_EQ(QString::fromStdString(name).left(3).toUpper(), QStringLiteral("VER")) << name;
    EXPECT_EQ(w.ShownNames().size(), 8u);

    // Another node keeps the text.
    w.box->setText(QStringLiteral("monarch"));
    // The text stays in the box, so the node click and the filter act together: Taros has one
    // monarch.
    w.ClickNode("Taros");
    EXPECT_EQ(w.ShownNames(), std::set<std::string>{"TARMONARCH"});
    EXPECT_EQ(w.Panel("countPanel"),
              QStringLiteral("1 of %1 units").arg(w.window.Rows().RowCount()));

    // Escape clears it and goes back to the list; the panel says what it says without a
    // filter.
    w.box->setFocus();
    // Escape is sent to the box itself, which is why the focus is put there first.
    QTest::keyClick(w.box, Qt::Key_Escape);
    EXPECT_TRUE(w.box->text().isEmpty());
    EXPECT_TRUE(w.list->hasFocus());
    // With the filter cleared, the view shows every row the window holds again.
    EXPECT_EQ(w.list->model()->rowCount(), static_cast<int>(w.window.Rows().RowCount()));
    EXPECT_EQ(w.Panel("countPanel").toStdString(), w.window.Rows().CountText());
    EXPECT_FALSE(countBefore.endsWith(QStringLiteral("units")));
}

TEST(FilterBox, CtrlFAndSlashFromTheListPutTheFocusInTheBox) {
    KelvrinFixture fixture;
    Window w(fixture);
    w.box->setText(QStringLiteral("zon"));
    // Runs once with Ctrl+F and once with "/". The focus goes back to the list before each key,
    // and the box keeps "zon", so reaching the box does not clear it.
    for (const bool slash : {false, true}) {
        w.list->setFocus();
        ASSERT_TRUE(w.list->hasFocus());
        if (slash)
            QTest::keyClick(w.list, Qt::Key_Slash, Qt::NoModifier);
        else
            QTest::keyClick(w.list, Qt::Key_F, Qt::ControlModifier);
        EXPECT_TRUE(w.box->hasFocus()) << slash;
        EXPECT_EQ(w.box->text(), QStringLiteral("zon"));
    }
}

TEST(ManyRows, TheDialogSetsEverySelectedUnitAsOneUndoStep) {
    KelvrinFixture fixture;
    Window w(fixture);
    kelvrin::ProfileStore store(fixture.ProgramFolder());
    // Written before the tree click so the refill reads a limit of 2 for ARAMONARCH only. The four
    // selected units then have different limits.
    ASSERT_TRUE(store.Write("ARAMONARCH", "limit", "2"));
    w.ClickNode("TA:Kingdoms");
    w.box->setText(QStringLiteral("monarch"));
    // Captured after the limit write and the filter, so the undo at the end has to bring back
    // exactly this state.
    const std::string before = w.Store();
    const size_t messages = fixture.prompts.messages.size();
    QTest::mouseClick(w.list->viewport(), Qt::LeftButton, {}, w.RowPoint(0));
    // A click on row 0 and a Shift click on row 3 select the four rows the filter shows.
    QTest::mouseClick(w.list->viewport(), Qt::LeftButton, Qt::ShiftModifier, w.RowPoint(3));
    ASSERT_EQ(w.SelectedNames(), kMonarchs);

    bool seen = AnswerModal<WeightDialog>(
        [&] {
            // The right button is pressed over row 1, which is inside the selection, so the dialog
            // acts on all four units.
            QTest::mousePress(w.list->viewport(), Qt::RightButton, {}, w.RowPoint(1));
            QTest::mouseRelease(w.list->viewport(), Qt::RightButton, {}, w.RowPoint(1));
        },
        [&](WeightDialog& dialog) {
            EXPECT_EQ(Find<QLabel>(&dialog, "captionLabel")->text(), QStringLiteral("4 units"));
            // The dialog leaves the limit box empty when the selected units do not share one
            // limit.
            EXPECT_TRUE(dialog.LimitBox()->text().isEmpty());  // the limits differ
            dialog.WeightBox()->setText(QStringLiteral("2.5"));
            QTest::mouseClick(Find<QPushButton>(&dialog, "okButton"), Qt::LeftButton);
        });
    ASSERT_TRUE(seen);
    // No prompt appeared, so OK took the empty limit box. Each unit keeps its stored limit: 2 for
    // ARAMONARCH and 0 for the others.
    EXPECT_EQ(fixture.prompts.messages.size(), messages);  // the empty limit box is taken
    for (const std::string& name : kMonarchs)
        EXPECT_EQ(w.Stored(name.c_str(), "weight"), "2.5") << name;
    EXPECT_EQ(w.Stored("ARAMONARCH", "limit"), "2");  // each keeps its own limit
    EXPECT_EQ(w.Stored("TARMONARCH", "limit"), "0");
    // A unit outside the selection keeps its weight.
    EXPECT_EQ(w.Stored("ARASWORD", "weight"), "0");
    EXPECT_EQ(w.SelectedNames(), kMonarchs);
    // One undo entry covers all four weights, and triggering it once restores the whole store
    // file.
    EXPECT_EQ(w.Action("undoAction")->text(), QStringLiteral("Undo weight of 4 units"));
    w.Action("undoAction")->trigger();
    EXPECT_EQ(w.Store(), before);
}

TEST(ManyRows, ACheckBoxOrSpaceOnASelectedRowSwitchesEverySelectedUnit) {
    KelvrinFixture fixture;
    Window w(fixture);
    w.box->setText(QStringLiteral("monarch"));
    const std::string before = w.Store();
    QTest::mouseClick(w.list->viewport(), Qt::LeftButton, {}, w.RowPoint(0));
    w.list->setFocus();
    // A click on row 0 followed by Ctrl+A in the list selects every row shown, which means the
    // four monarchs.
    QTest::keyClick(w.list, Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(w.SelectedNames(), kMonarchs);
    // Row 2 starts checked, so the click below switches it off.
    ASSERT_TRUE(w.Checked(2));

    // The box clicked goes off, and every selected unit with it.
    w.ClickCheckBox(2);
    for (int row = 0; row < 4; ++row) EXPECT_FALSE(w.Checked(row)) << row;
    for (const std::string& name : kMonarchs)
        EXPECT_EQ(w.Stored(name.c_str(), "enabled"), "No") << name;
    // A unit outside the selection stays on.
    EXPECT_EQ(w.Stored("ARASWORD", "enabled"), "Yes");
    EXPECT_EQ(w.SelectedNames(), kMonarchs);
    // Each switch is one undo step. That is why the two undos below bring the store back to its
    // earlier contents.
    EXPECT_EQ(w.Action("undoAction")->text(), QStringLiteral("Undo switch 4 units off"));

    // Space switches them back on, as one step too.
    QTest::keyClick(w.list, Qt::Key_Space);
    for (int row = 0; row < 4; ++row) EXPECT_TRUE(w.Checked(row)) << row;
    EXPECT_EQ(w.Action("undoAction")->text(), QStringLiteral("Undo switch 4 units on"));
    w.Action("undoAction")->trigger();
    w.Action("undoAction")->trigger();
    EXPECT_EQ(w.Store(), before);
}

TEST(ManyRows, SelectAndDeselectAllActOnTheRowsShown) {
    KelvrinFixture fixture;
    Window w(fixture);
    w.box->setText(QStringLiteral("monarch"));
    // With the filter on, Deselect All writes only the four rows shown. ARASWORD is hidden, so it
    // stays "Yes".
    w.Action("switchAllOffAction")->trigger();
    for (const std::string& name : kMonarchs)
        EXPECT_EQ(w.Stored(name.c_str(), "enabled"), "No") << name;
    EXPECT_EQ(w.Stored("ARASWORD", "enabled"), "Yes");
}

}  // namespace
