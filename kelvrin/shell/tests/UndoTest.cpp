// Undo and redo of the profile's changes in Kelvrin's main window: each kind of operation
// taken back and done again, the store's bytes compared; a change made outside refused.

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <functional>
#include <string>
#include <vector>

#include "common/Files.h"
#include "common/MessageText.h"
#include "common/UndoHistory.h"
#include "common/gui/Cp1252.h"
#include "kelvrin/shell/WeightDialog.h"
#include "kelvrin/shell/tests/KelvrinTestSupport.h"

namespace {

using kelvrin::shell::MainWindow;
using kelvrin::shell::WeightDialog;
using kelvrintest::AnswerModal;
using kelvrintest::Find;
using kelvrintest::KelvrinFixture;

// Wraps the fixture's started main window and its "unitList" tree view. The helpers drive the list
// by mouse, as a user would, and read the store's bytes, so a test compares whole states of the
// file.
struct Window {
    explicit Window(KelvrinFixture& shell) : fixture(shell), window(shell.Start()) {
        list = Find<QTreeView>(&window, "unitList");
    }
    QAction* Action(const char* name) { return Find<QAction>(&window, name); }
    // Reads the file anew on each call, so a comparison sees what is on disk at that moment,
    // including what another program wrote; readFile throws when the file cannot be read.
    std::string Store() const {
        return testsupport::readFile(common::JoinPath(fixture.ProgramFolder(), "tmpai.dat"));
    }
    // Searches column 0 for the exact text. With no match it records a non-fatal failure and
    // returns 0, so the test goes on acting on the first row.
    int RowOf(const char* name) {
        for (int row = 0; row < list->model()->rowCount(); ++row)
            if (list->model()->index(row, 0).data().toString() == QString::fromLatin1(name))
                return row;
        ADD_FAILURE() << "no row " << name;
        return 0;
    }
    // Scrolls first, so the rectangle is that of a row in view; the point is the centre of the
    // row's column 1.
    QPoint RowPoint(int row) {
        list->scrollTo(list->model()->index(row, 0));
        return list->visualRect(list->model()->index(row, 1)).center();
    }
    // Clicks at half the row's height plus 2 pixels in from column 0's left edge, at the row's
    // vertical centre: for a 20-pixel row starting at x 0 that is x 12.
    void ClickCheckBox(const char* name) {
        const QModelIndex index = list->model()->index(RowOf(name), 0);
        list->scrollTo(index);
        const QRect rect = list->visualRect(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QPoint(rect.left() + rect.height() / 2 + 2, rect.center().y()));
    }
    // AnswerModal runs the first function, whose right press and release on the row opens the
    // WeightDialog. It then runs the second on that dialog, which types the weight and presses OK;
    // the EXPECT_TRUE checks AnswerModal's result.
    void Dialog(const char* name, const char* weight) {
        const int row = RowOf(name);
        EXPECT_TRUE(AnswerModal<WeightDialog>(
            [&] {
                QTest::mousePress(list->viewport(), Qt::RightButton, {}, RowPoint(row));
                QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, RowPoint(row));
            },
            [&](WeightDialog& dialog) {
                dialog.WeightBox()->setText(QString::fromLatin1(weight));
                QTest::mouseClick(Find<QPushButton>(&dialog, "okButton"), Qt::LeftButton);
            }));
    }
    std::string UndoText() { return Action("undoAction")->text().toStdString(); }

    KelvrinFixture& fixture;
    MainWindow& window;
    QTreeView* list = nullptr;
};

// The units menu holds five entries: Switch All Off at index 1, a separator at 2, Undo and Redo at
// 3 and 4. Entry 0 is not checked. Both undo entries start disabled because nothing has been done
// yet.
TEST(KelvrinUndo, EntriesFollowTheUnitsMenusOwn) {
    KelvrinFixture fixture;
    Window w(fixture);
    const QList<QAction*> entries = Find<QMenu>(&w.window, "unitsMenu")->actions();
    ASSERT_EQ(entries.size(), 5);
    EXPECT_EQ(entries[1]->objectName(), QStringLiteral("switchAllOffAction"));
    EXPECT_TRUE(entries[2]->isSeparator());
    EXPECT_EQ(entries[3]->objectName(), QStringLiteral("undoAction"));
    EXPECT_EQ(entries[4]->objectName(), QStringLiteral("redoAction"));
    EXPECT_FALSE(entries[3]->isEnabled());
    EXPECT_FALSE(entries[4]->isEnabled());
    EXPECT_EQ(entries[3]->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    EXPECT_EQ(entries[4]->shortcuts().size(), 2);
}

TEST(KelvrinUndo, EveryKindOfOperationIsOneStep) {
    KelvrinFixture fixture;
    Window w(fixture);
    const std::string profile = fixture.TempFile("p.vuz");
    // A profile with the single section ARASWORD, weight 8; the last step imports it.
    testsupport::writeFile(profile, "[ARASWORD]\r\nweight=8\r\nlimit=1\r\nenabled=Yes\r\n");
    const std::string text = fixture.TempFile("ai.txt");
    testsupport::writeFile(text, "limit  TARIMP 3\r\nweight TARIMP 6\r\n");
    struct Step {
        const char* caption;
        std::function<void()> run;
    };
    // Each step's caption must equal what the undo entry names, since the entry's text is checked
    // as "Undo " plus the caption.
    const std::vector<Step> steps = {
        {"switch ARASWORD off", [&] { w.ClickCheckBox("ARASWORD"); }},
        {"weight of ARASWORD", [&] { w.Dialog("ARASWORD", "2.5"); }},
        {"Deselect All Units", [&] { w.Action("switchAllOffAction")->trigger(); }},
        {"Select All Units", [&] { w.Action("switchAllOnAction")->trigger(); }},
        {"Import AI",
         [&] {
             // The AI import asks a Yes/No question, answered Yes, before it asks for the file.
             fixture.prompts.yesNoAnswers.push_back(true);
             fixture.prompts.openAnswers.push_back(text);
             w.Action("importAiTextAction")->trigger();
         }},
        {"Import Profile",
         [&] {
             fixture.prompts.openAnswers.push_back(profile);
             w.Action("importProfileAction")->trigger();
         }},
    };
    // stores[0] is the store before any step and stores[i] the store after step i, so undoing step
    // i must give back stores[i - 1].
    std::vector<std::string> stores{w.Store()};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.caption);
        step.run();
        // Each step must change the bytes; otherwise the undo comparisons below would pass without
        // anything being taken back.
        EXPECT_NE(w.Store(), stores.back());
        EXPECT_EQ(w.UndoText(), std::string("Undo ") + step.caption);
        stores.push_back(w.Store());
    }
    // Undoes from the last step down: the first undo takes back Import Profile and must leave
    // stores[5], the sixth leaves stores[0].
    for (size_t i = steps.size(); i > 0; --i) {
        SCOPED_TRACE(steps[i - 1].caption);
        w.Action("undoAction")->trigger();
        EXPECT_EQ(w.Store(), stores[i - 1]);
    }
    EXPECT_FALSE(w.Action("undoAction")->isEnabled());
    // The list shows the store as it was: ARASWORD's box on again.
    EXPECT_EQ(w.list->model()->index(w.RowOf("ARASWORD"), 0).data(Qt::CheckStateRole).toInt(),
              Qt::Checked);
    // Redoes forward, from stores[1] to stores[6], ending on the imported profile.
    for (size_t i = 1; i <= steps.size(); ++i) {
        w.Action("redoAction")->trigger();
        EXPECT_EQ(w.Store(), stores[i]);
    }
    // Column 4 of ARASWORD shows the weight 8 that the redone profile import set.
    EXPECT_EQ(w.list->model()->index(w.RowOf("ARASWORD"), 4).data().toString(),
              QStringLiteral("8"));
}

// Another program writes while the user picks the file: undo gives back the store as that
// program left it, not as it was before.
TEST(KelvrinUndo, AChangeMadeWhileAnImportDialogIsOpenIsNotTakenBackByUndo) {
    KelvrinFixture fixture;
    Window w(fixture);
    const std::string path = common::JoinPath(fixture.ProgramFolder(), "tmpai.dat");
    const std::string profile = fixture.TempFile("p.vuz");
    testsupport::writeFile(profile, "[ARASWORD]\r\nweight=8\r\nlimit=1\r\nenabled=Yes\r\n");
    const std::string text = fixture.TempFile("ai.txt");
    testsupport::writeFile(text, "limit  TARIMP 3\r\nweight TARIMP 6\r\n");
    struct Import {
        const char* caption;
        const char* action;
        std::string file;
        bool asks;
    };
    for (const Import& import : {Import{"Import AI", "importAiTextAction", text, true},
                                 Import{"Import Profile", "importProfileAction", profile, false}}) {
        SCOPED_TRACE(import.caption);
        // Appends a section named after the action, so the outside bytes differ between the two
        // rounds; the second round starts from the store the first round's undo left.
        const std::string outside = w.Store() + "[mine" + import.action + "]\r\nweight=1\r\n";
        // Writes to the store while the open dialog is shown. The hook is cleared right after the
        // action, so later actions do not write again.
        fixture.prompts.whileOpenDialogShown = [&] { testsupport::writeFile(path, outside); };
        if (import.asks) fixture.prompts.yesNoAnswers.push_back(true);
        fixture.prompts.openAnswers.push_back(import.file);
        w.Action(import.action)->trigger();
        fixture.prompts.whileOpenDialogShown = nullptr;
        ASSERT_EQ(w.UndoText(), std::string("Undo ") + import.caption);
        w.Action("undoAction")->trigger();
        EXPECT_EQ(w.Store(), outside);
    }
}

// After Switch All Off, another writer appends a section. Undo must then leave the file as that
// writer left it and show the refusal message for that path.
TEST(KelvrinUndo, ChangeMadeOutsideIsToldAndKept) {
    KelvrinFixture fixture;
    Window w(fixture);
    w.Action("switchAllOffAction")->trigger();
    const std::string path = common::JoinPath(fixture.ProgramFolder(), "tmpai.dat");
    const std::string outside = w.Store() + "[mine]\r\nweight=1\r\n";
    testsupport::writeFile(path, outside);
    w.Action("undoAction")->trigger();
    EXPECT_EQ(w.Store(), outside);
    // Checked first because back() on an empty vector is undefined.
    ASSERT_FALSE(fixture.prompts.messages.empty());
    EXPECT_EQ(fixture.prompts.messages.back().text,
              common::PlainMessage(common::UndoRefusedText(path, false)));
}

}  // namespace
