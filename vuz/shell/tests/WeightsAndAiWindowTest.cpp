// The category list, the two weights and limits dialogs and the AI text commands driven in
// the real windows: right-button dialogs answered through their controls, "Save AI"
// answered through the prompts, the preview window read back. The texts' own rules are
// tested without a window in vuz/profile.

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <functional>

#include "common/Files.h"
#include "common/gui/Cp1252.h"
#include "common/gui/WindowUnits.h"
#include "vuz/profile/AiText.h"
#include "vuz/profile/ProfileStore.h"
#include "vuz/shell/AiPreviewWindow.h"
#include "vuz/shell/WeightDialog.h"
#include "vuz/shell/tests/ShellTestSupport.h"

namespace {

using shelltest::Find;
using shelltest::ShellFixture;
using vuz::shell::MainWindow;

// Runs `answer` on the modal dialog of type T that `open` brings up, then returns whether
// one came up at all. `answer` must close it.
template <typename T>
bool AnswerModal(const std::function<void()>& open, const std::function<void(T&)>& answer) {
    // `seen` and `answer` are captured by reference, so the timer has to fire before this function
    // returns. A zero-delay single shot runs on the next event-loop pass. When `open` runs a modal
    // dialog, that pass happens inside the dialog's own loop, so the callback finds the dialog as
    // the active modal widget.
    bool seen = false;
    QTimer::singleShot(0, [&] {
        // qobject_cast yields null both when no modal widget is up and when one of another type
        // is. In either case `answer` is skipped and `seen` stays false, which callers check with
        // EXPECT_TRUE or EXPECT_FALSE.
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        seen = true;
        answer(*dialog);
    });
    open();
    // A dialog that never opened leaves the timer pending: let it run now.
    QCoreApplication::processEvents();
    // After `answer` has closed the dialog, no modal widget may remain. This catches a dialog that
    // opened a second one, or that came up after the timer had already run.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    return seen;
}

// Pastes `text` over the whole box, as one change of its text.
void PasteInto(QLineEdit* box, const QString& text) {
    // The clipboard is shared by the whole process, so each call replaces what the previous one
    // left there.
    QApplication::clipboard()->setText(text);
    box->setFocus();
    // Focus and a full selection make paste() replace the old text instead of inserting at the
    // cursor. Unlike setText, paste() goes through the line edit's editing path, so the handlers
    // that react to user edits run.
    box->selectAll();
    box->paste();
}

// A real mouse click, so the button's clicked signal fires as it would for a user.
void Click(QWidget* parent, const char* button) {
    QTest::mouseClick(Find<QPushButton>(parent, button), Qt::LeftButton);
}

// Test harness around the main window that the fixture starts. It caches the unit list, the
// category list and the unit tree, all looked up by object name.
struct Window {
    // Members initialise in declaration order, so `fixture` and `window` are set before the body
    // runs the Find lookups on `window`.
    explicit Window(ShellFixture& shell) : fixture(shell), window(shell.Start()) {
        list = Find<QTreeView>(&window, "unitList");
        categories = Find<QTreeView>(&window, "categoryList");
        tree = Find<QTreeWidget>(&window, "unitTree");
        // Fatal mode aborts the test as soon as the category model breaks a model rule. The check
        // covers every change made while this Window lives.
        tester = std::make_unique<QAbstractItemModelTester>(
            categories->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    QAction* Action(const char* name) { return Find<QAction>(&window, name); }

    // Linear scan of column 0 by exact text. It returns -1 with a recorded failure, so callers
    // guard the result with ASSERT_GE before using it as a row.
    int RowOf(const char* name) {
        for (int row = 0; row < list->model()->rowCount(); ++row)
            if (list->model()->index(row, 0).data().toString() == QString::fromLatin1(name))
                return row;
        // The failure is recorded but does not stop the test; the -1 return is what callers must
        // act on.
        ADD_FAILURE() << "no row " << name;
        return -1;
    }

    // Column 1 is used so the click lands inside a cell rather than on the tree's expand area in
    // column 0.
    QPoint Centre(QTreeView* view, int row) {
        const QModelIndex index = view->model()->index(row, 1);
        // Without scrolling first, a row below the visible area would give a rect outside the
        // viewport, and the click would miss.
        view->scrollTo(index);
        return view->visualRect(index).center();
    }

    // Selects a unit row with the left button, then releases the right button over it.
    void RightClickUnit(int row) {
        // The left click makes the row current first. The unit dialog opens for the selected row,
        // and with none selected nothing opens, as the key test at the end shows.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, Centre(list, row));
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, Centre(list, row));
    }

    // trigger() flips the checked state, so the check keeps repeated calls from hiding the list
    // again.
    void ShowCategories() {
        if (!Action("toggleCategoriesAction")->isChecked())
            Action("toggleCategoriesAction")->trigger();
    }

    // A right-button press on a category row (the list shows first).
    void RightClickCategory(int row) {
        // No left click here: in the category list the right press itself chooses the row under
        // it.
        ShowCategories();
        QTest::mouseClick(categories->viewport(), Qt::RightButton, {}, Centre(categories, row));
    }

    // Column 0 holds the name, column 1 the weight and column 2 the limit. For example, Ship's
    // 1.25 and 4 read back from columns 1 and 2.
    QString CategoryCell(int row, int column) {
        return categories->model()->index(row, column).data().toString();
    }

    // "Save AI" answered with `path`; the file's bytes afterwards ("" when none).
    std::string SaveAi(const std::string& path) {
        // The answer is queued before the trigger because the save prompt takes it during
        // trigger(). An empty path acts as a cancelled prompt.
        fixture.prompts.saveAnswers.push_back(path);
        Action("saveAiAction")->trigger();
        // An existing but empty file also reads back as "", the same as no file.
        return common::FileExists(path) ? testsupport::readFile(path) : std::string();
    }

    // Each test declares the fixture before the Window, so this reference outlives the Window.
    ShellFixture& fixture;
    MainWindow& window;
    QTreeView* list = nullptr;
    QTreeView* categories = nullptr;
    QTreeWidget* tree = nullptr;
    // Owned here, so the model checks stop when the Window is destroyed.
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// Overwrites the whole store with a path section for the fixture's game folder plus the given
// sections, all with CRLF line ends. It must run before the Window is built, because startup reads
// the store.
void SeedStore(ShellFixture& fixture, const std::string& sections) {
    testsupport::writeFile(fixture.StorePath(),
                           "[tapath]\r\ntadir=" + fixture.GameDirectory() + "\r\n" + sections);
}

// With no category sections, startup writes one for each category, turned off with weight 0. The
// reads below pass "ship" for the row named "Ship", which relies on section lookup ignoring case.
TEST(CategoryWindow, AFreshStoreShowsFifteenOffCategoriesBehindTheUnitList) {
    ShellFixture fixture;
    Window w(fixture);
    EXPECT_FALSE(w.categories->isVisible());
    ASSERT_EQ(w.categories->model()->rowCount(), 15);
    EXPECT_EQ(w.CategoryCell(0, 0), QStringLiteral("Arm"));
    EXPECT_EQ(w.CategoryCell(3, 0), QStringLiteral("Ship"));
    EXPECT_EQ(w.CategoryCell(14, 0), QStringLiteral("Level2"));
    for (int row = 0; row < 15; ++row) {
        EXPECT_EQ(w.CategoryCell(row, 1), QStringLiteral("0"));
        EXPECT_EQ(w.CategoryCell(row, 2), QStringLiteral("0"));
        EXPECT_EQ(w.window.Categories().Row(static_cast<size_t>(row)).Mark, vuz::RowMark::Off);
    }
    vuz::ProfileStore store(fixture.ProgramFolder());
    EXPECT_EQ(store.Read("ship", "disabled"), "yes");
    EXPECT_EQ(store.Read("Level2", "weight"), "0");
    // One inch per column.
    EXPECT_EQ(w.categories->columnWidth(2), common::gui::UnitsToPixelsX(w.categories, 1440));
}

TEST(CategoryWindow, TheViewSwitchSwapsTheListsAndKeepsTheirRows) {
    ShellFixture fixture;
    Window w(fixture);
    // Clicking the first child of the root fills the unit list, so the row comparison below has
    // rows to compare.
    QTreeWidgetItem* arm = w.tree->topLevelItem(0)->child(0);
    ASSERT_NE(arm, nullptr);
    QTest::mouseClick(w.tree->viewport(), Qt::LeftButton, {}, w.tree->visualItemRect(arm).center());
    const auto rows = w.window.Rows().Rows();

    w.Action("toggleCategoriesAction")->trigger();
    EXPECT_TRUE(w.Action("toggleCategoriesAction")->isChecked());
    EXPECT_TRUE(w.categories->isVisible());
    EXPECT_FALSE(w.list->isVisible());
    // The category list takes the unit list's place and size rather than opening beside it.
    EXPECT_EQ(w.categories->size(), w.list->size());

    w.Action("toggleCategoriesAction")->trigger();
    EXPECT_FALSE(w.Action("toggleCategoriesAction")->isChecked());
    EXPECT_FALSE(w.categories->isVisible());
    EXPECT_TRUE(w.list->isVisible());
    // The rows are compared one by one with the earlier copy, showing that the switch back did not
    // rebuild or refilter the unit list.
    EXPECT_EQ(w.window.Rows().Rows().size(), rows.size());
    for (size_t row = 0; row < rows.size(); ++row)
        EXPECT_EQ(w.window.Rows().Row(row).Text, rows[row].Text);
}

TEST(CategoryWindow, ADoubleClickSwitchesACategoryOnAndTheAiTextCarriesIt) {
    ShellFixture fixture;
    Window w(fixture);
    w.ShowCategories();
    // The single click makes row 0 current before the double-click toggles it from Off to On. The
    // current index is still row 0 afterwards.
    QTest::mouseClick(w.categories->viewport(), Qt::LeftButton, {}, w.Centre(w.categories, 0));
    QTest::mouseDClick(w.categories->viewport(), Qt::LeftButton, {}, w.Centre(w.categories, 0));
    EXPECT_EQ(w.window.Categories().Row(0).Mark, vuz::RowMark::On);
    EXPECT_EQ(vuz::ProfileStore(fixture.ProgramFolder()).Read("Arm", "disabled"), "no");
    EXPECT_EQ(w.categories->currentIndex().row(), 0);

    const std::string text = w.SaveAi(fixture.TempFile("ai.txt"));
    // An On category with weight 0 and limit 0 is written between the Special and Limits headers.
    // "limit" is followed by two spaces so its name lines up with the one after "weight".
    EXPECT_NE(text.find("//Special --->\r\n\r\n\r\nlimit  Arm 0\r\nweight Arm 0\r\n\r\n//Limits"),
              std::string::npos)
        << text;
}

TEST(CategoryWindow, TheDialogOnShipWritesItsOneSectionAndKeepsTheRowSelected) {
    ShellFixture fixture;
    // The seeded section is named in lower case and is not disabled, so Ship (row 3) starts On.
    SeedStore(fixture, "[ship]\r\nweight=1.5\r\nlimit=12\r\ndisabled=no\r\n");
    Window w(fixture);
    EXPECT_EQ(w.window.Categories().Row(3).Mark, vuz::RowMark::On);
    w.ShowCategories();
    QTest::mouseClick(w.categories->viewport(), Qt::LeftButton, {}, w.Centre(w.categories, 3));

    const bool seen = AnswerModal<vuz::shell::CategoryWeightDialog>(
        [&] { w.RightClickCategory(3); },
        [](vuz::shell::CategoryWeightDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Weights and Limits"));
            EXPECT_EQ(Find<QLabel>(&dialog, "captionLabel")->text(), QStringLiteral("Ship"));
            EXPECT_EQ(dialog.WeightBox()->text(), QStringLiteral("1.5"));
            EXPECT_EQ(dialog.LimitBox()->text(), QStringLiteral("12"));
            // The weight slider counts hundredths: 1.5 sits at 150, and 125 below writes "1.25"
            // into the box.
            EXPECT_EQ(Find<QSlider>(&dialog, "weightSlider")->value(), 150);  // weight
            EXPECT_EQ(Find<QSlider>(&dialog, "limitSlider")->value(), 12);    // limit
            EXPECT_EQ(Find<QSlider>(&dialog, "limitSlider")->maximum(), 100);
            EXPECT_EQ(dialog.size(), common::gui::PixelSize(&dialog, 4110, 2295));
            // Moving the weight slider writes its decimal text; typing a limit normalises.
            Find<QSlider>(&dialog, "weightSlider")->setValue(125);
            // The limit box rounds a half to the even whole number. Here 3.5 becomes 4, while in
            // the unit dialog 2.5 becomes 2.
            PasteInto(dialog.LimitBox(), QStringLiteral("3.5"));
            EXPECT_EQ(dialog.LimitBox()->text(), QStringLiteral("4"));
            Click(&dialog, "okButton");
        });
    EXPECT_TRUE(seen);
    // "Ship" and "ship" both reach the one seeded section, because the lookup ignores case.
    vuz::ProfileStore store(fixture.ProgramFolder());
    EXPECT_EQ(store.Read("Ship", "weight"), "1.25");
    EXPECT_EQ(store.Read("ship", "limit"), "4");
    EXPECT_EQ(w.CategoryCell(3, 1), QStringLiteral("1.25"));
    EXPECT_EQ(w.CategoryCell(3, 2), QStringLiteral("4"));
    EXPECT_EQ(w.window.Categories().SelectedRow(), 3u);
    EXPECT_EQ(w.categories->currentIndex().row(), 3);
    // One section: the file names it once, as startup wrote it.
    const std::string file = testsupport::readFile(fixture.StorePath());
    // The lower-case [ship] header stays the only one. The dialog wrote its values into that
    // existing section instead of adding [Ship].
    EXPECT_EQ(file.find("[Ship]"), std::string::npos);
}

TEST(CategoryWindow, CancelWritesNothingAndNoRowOpensNoDialog) {
    ShellFixture fixture;
    Window w(fixture);
    const std::string before = testsupport::readFile(fixture.StorePath());
    // No row chosen yet, and the press below the rows chooses none: nothing opens.
    w.ShowCategories();
    // A point three pixels above the viewport's bottom edge. The assertion makes sure it really
    // lies below the last row.
    const QPoint below(10, w.categories->viewport()->height() - 3);
    ASSERT_FALSE(w.categories->indexAt(below).isValid());
    // No row is current yet, so no dialog opens; AnswerModal lets its pending timer run and
    // returns false.
    EXPECT_FALSE(AnswerModal<vuz::shell::CategoryWeightDialog>(
        [&] { QTest::mouseClick(w.categories->viewport(), Qt::RightButton, {}, below); },
        [](vuz::shell::CategoryWeightDialog& dialog) { dialog.reject(); }));
    const bool seen = AnswerModal<vuz::shell::CategoryWeightDialog>(
        [&] { w.RightClickCategory(5); },  // the press chooses the row under it
        [](vuz::shell::CategoryWeightDialog& dialog) {
            dialog.WeightBox()->setText(QStringLiteral("9"));
            // The system's close request is refused: only the buttons close the dialog.
            dialog.close();
            EXPECT_TRUE(dialog.isVisible());
            Click(&dialog, "cancelButton");
        });
    EXPECT_TRUE(seen);
    // Byte-for-byte equal, so cancelling wrote nothing, not even a rewrite of the same values.
    EXPECT_EQ(testsupport::readFile(fixture.StorePath()), before);
}

TEST(UnitDialogWindow, OkWritesTheBoxesAndKeepsTheUnitsState) {
    struct Case {
        const char* disabled;
        vuz::RowMark mark;
    };
    // Each case gets a fresh fixture and store, so the first case's writes cannot leak into the
    // second.
    for (const Case& c : {Case{"no", vuz::RowMark::On}, Case{"yes", vuz::RowMark::Off}}) {
        SCOPED_TRACE(c.disabled);
        ShellFixture fixture;
        SeedStore(fixture, std::string("[ARMHOP]\r\nweight=1.5\r\nlimit=3\r\ndisabled=") +
                               c.disabled +
                               "\r\n[ARMFLEA]\r\nweight=2\r\nlimit=1\r\ndisabled=no\r\n");
        Window w(fixture);
        const int row = w.RowOf("ARMHOP");
        ASSERT_GE(row, 0);
        const bool seen = AnswerModal<vuz::shell::UnitWeightDialog>(
            [&] { w.RightClickUnit(row); },
            [](vuz::shell::UnitWeightDialog& dialog) {
                EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ARMHOP -- Hopper"));
                EXPECT_EQ(Find<QSlider>(&dialog, "weightSlider")->value(), 150);
                EXPECT_EQ(Find<QSlider>(&dialog, "limitSlider")->value(), 3);
                // The unit dialog's limit slider tops out at 50, against 100 in the category
                // dialog.
                EXPECT_EQ(Find<QSlider>(&dialog, "limitSlider")->maximum(), 50);
                EXPECT_EQ(dialog.size(), common::gui::PixelSize(&dialog, 6150, 2295));
                QSlider* weight = Find<QSlider>(&dialog, "weightSlider");
                weight->setFocus();
                // One Right step moves the slider by one hundredth: 150 becomes 151, shown as
                // "1.51".
                QTest::keyClick(weight, Qt::Key_Right);
                EXPECT_EQ(dialog.WeightBox()->text(), QStringLiteral("1.51"));
                PasteInto(dialog.LimitBox(), QStringLiteral("2.5"));
                EXPECT_EQ(dialog.LimitBox()->text(), QStringLiteral("2"));
                Click(&dialog, "okButton");
            });
        EXPECT_TRUE(seen);
        vuz::ProfileStore store(fixture.ProgramFolder());
        EXPECT_EQ(store.Read("ARMHOP", "weight"), "1.51");
        EXPECT_EQ(store.Read("ARMHOP", "limit"), "2");
        // OK writes weight and limit but leaves `disabled` as seeded, so an off unit stays off.
        EXPECT_EQ(store.Read("ARMHOP", "disabled"), c.disabled);
        const vuz::UnitRow& shown = w.window.Rows().Row(static_cast<size_t>(row));
        EXPECT_EQ(shown.Mark, c.mark);
        EXPECT_EQ(shown.Weight, "1.51");
        EXPECT_EQ(w.window.Rows().SelectedRow(), static_cast<size_t>(row));
        EXPECT_EQ(w.list->currentIndex().row(), row);
        // The chances follow the new weight: 1.51 of 3.51 (off rows count too).
        EXPECT_EQ(shown.BuildChance, "43%");
    }
}

TEST(UnitDialogWindow, CancelWritesOnlyTheUnitsStateExplicitly) {
    ShellFixture fixture;
    // No `disabled` key is seeded; the Read below shows startup leaves it absent rather than
    // filling it in.
    SeedStore(fixture, "[ARMHOP]\r\nweight=12\r\nlimit=7\r\n");
    Window w(fixture);
    const int row = w.RowOf("ARMHOP");
    ASSERT_GE(row, 0);
    vuz::ProfileStore store(fixture.ProgramFolder());
    // Startup leaves a missing "disabled" missing; the row shows off.
    ASSERT_EQ(store.Read("ARMHOP", "disabled"), "");
    const bool seen = AnswerModal<vuz::shell::UnitWeightDialog>(
        [&] { w.RightClickUnit(row); },
        [](vuz::shell::UnitWeightDialog& dialog) {
            // 12 lies beyond the weight slider: neither slider is placed.
            EXPECT_EQ(dialog.WeightBox()->text(), QStringLiteral("12"));
            EXPECT_EQ(dialog.LimitBox()->text(), QStringLiteral("7"));
            // A box value the slider cannot show leaves that slider at 0. The weight slider ends
            // at 10, and 12 is beyond it.
            EXPECT_EQ(Find<QSlider>(&dialog, "weightSlider")->value(), 0);
            EXPECT_EQ(Find<QSlider>(&dialog, "limitSlider")->value(), 0);
            dialog.WeightBox()->setText(QStringLiteral("3"));
            Click(&dialog, "cancelButton");
        });
    EXPECT_TRUE(seen);
    EXPECT_EQ(store.Read("ARMHOP", "weight"), "12");
    EXPECT_EQ(store.Read("ARMHOP", "limit"), "7");
    // Cancel still writes "yes" for the row's Off state, even though the weight and limit edits
    // are discarded.
    EXPECT_EQ(store.Read("ARMHOP", "disabled"), "yes");
    EXPECT_EQ(w.window.Rows().Row(static_cast<size_t>(row)).Mark, vuz::RowMark::Off);
}

TEST(AiWindow, SaveAiWarnsOnceWritesTheRowsAndRemembersTheName) {
    ShellFixture fixture;
    // Two units are off, but the single message below shows the warning is given once per save,
    // not once per unit.
    SeedStore(fixture,
              "[ARMHOP]\r\nweight=5\r\nlimit=1\r\ndisabled=yes\r\n"
              "[CORCK]\r\nweight=5\r\nlimit=1\r\ndisabled=yes\r\n"
              "[ARMFLEA]\r\nweight=1.5\r\nlimit=2\r\ndisabled=no\r\n");
    Window w(fixture);
    // A side node is listed; the command lists the root again.
    QTreeWidgetItem* core = w.tree->topLevelItem(0)->child(1);
    QTest::mouseClick(w.tree->viewport(), Qt::LeftButton, {},
                      w.tree->visualItemRect(core).center());

    const std::string path = fixture.TempFile("first.txt");
    const std::string text = w.SaveAi(path);
    ASSERT_EQ(fixture.prompts.messages.size(), 1u);
    EXPECT_EQ(fixture.prompts.messages[0].text, std::string(vuz::kOffUnitsWarning));
    EXPECT_EQ(fixture.prompts.messages[0].title, "Dravik");
    ASSERT_EQ(fixture.prompts.saveRequests.size(), 1u);
    const common::FileDialogRequest& request = fixture.prompts.saveRequests[0];
    // The title is matched with its trailing space exactly as the command passes it.
    EXPECT_EQ(request.title, "Save AI ");
    EXPECT_EQ(request.fileName, "default.txt");
    EXPECT_EQ(request.filter, "*.txt");
    EXPECT_EQ(request.defaultExt, "txt");
    EXPECT_EQ(w.window.Tree().Selected(), 0u);
    EXPECT_EQ(text.substr(0, 23), "//Dravik by Quellhart\r\n");
    EXPECT_NE(text.find("\r\nlimit ArmFlea 2\r\n"), std::string::npos);
    // Off units do not appear anywhere in the saved text.
    EXPECT_EQ(text.find("ARMHOP"), std::string::npos);
    // 22 is the length of the expected tail, two CRLFs included, so the file ends with the last
    // weight line.
    EXPECT_EQ(text.substr(text.size() - 22), "\r\nweight ArmFlea 1.5\r\n");

    // Cancelling the second time proposes the first name and leaves the file alone.
    fixture.prompts.messages.clear();
    // An empty answer cancels the prompt. The second request's proposed name is the path saved the
    // first time.
    EXPECT_EQ(w.SaveAi(""), "");
    EXPECT_EQ(fixture.prompts.saveRequests.at(1).fileName, path);
    EXPECT_EQ(testsupport::readFile(path), text);
}

TEST(AiWindow, AFileThatCannotBeWrittenIsNamedAndNothingElseChanges) {
    ShellFixture fixture;
    Window w(fixture);
    // The folder does not exist, so the write fails.
    const std::string path = fixture.TempFile("missing-folder/ai.txt");
    const std::string before = testsupport::readFile(fixture.StorePath());
    EXPECT_EQ(w.SaveAi(path), "");
    ASSERT_EQ(fixture.prompts.messages.size(), 1u);
    // Named with the host's separators, as every path in a message.
    EXPECT_EQ(fixture.prompts.messages[0].text.rfind(
                  "The AI file " + common::gui::PathFromQString(QString::fromUtf8(path.c_str())) +
                      " could not be written: ",
                  0),
              0u);
    // A failed write changes neither the store nor leaves a file behind.
    EXPECT_EQ(testsupport::readFile(fixture.StorePath()), before);
    EXPECT_FALSE(common::FileExists(path));
}

// A path beyond ASCII in a failure message reaches the box decoded once, with the host's
// separators: "zoë", not "zoÃ«".
TEST(AiWindow, TheFailureMessageShowsAPathBeyondAsciiAsItIs) {
    ShellFixture fixture;
    Window w(fixture);
    const std::string path = fixture.TempFile(
        "zo\xc3\xab/Gr\xc3\xb6\xc3\x9f"
        "e \xce\xa9/ai.txt");
    EXPECT_EQ(w.SaveAi(path), "");
    ASSERT_EQ(fixture.prompts.messages.size(), 1u);
    // `shown` is the QString the message box received, so the check sees how the path was decoded,
    // not the raw bytes.
    const QString shown = fixture.prompts.messages[0].shown;
    const QString expected = QStringLiteral("The AI file ") +
                             QDir::toNativeSeparators(QString::fromUtf8(path.c_str())) +
                             QStringLiteral(" could not be written: ");
    EXPECT_TRUE(shown.startsWith(expected)) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("zo\u00c3"))) << shown.toStdString();
}

TEST(AiWindow, ThePreviewShowsTheCurrentValuesInAFixedPitchBox) {
    ShellFixture fixture;
    SeedStore(fixture, "[ARMFLEA]\r\nweight=2\r\nlimit=4\r\ndisabled=no\r\n");
    Window w(fixture);
    // A change behind the window's back shows: the preview refreshes the list first.
    vuz::ProfileStore(fixture.ProgramFolder()).Write("ARMFLEA", "weight", "7");
    // Taken before the preview and compared after it, proving the preview writes no file.
    const auto before = shelltest::Snapshot(fixture.Folder());
    QString shown;
    const bool seen = AnswerModal<vuz::shell::AiPreviewWindow>(
        [&] { w.Action("previewAiAction")->trigger(); },
        [&](vuz::shell::AiPreviewWindow& preview) {
            EXPECT_EQ(preview.windowTitle(), QStringLiteral("Preview"));
            EXPECT_EQ(preview.size(), common::gui::PixelSize(&preview, 6240, 7425));
            EXPECT_TRUE(QFontInfo(preview.PreviewText()->font()).fixedPitch());
            shown = preview.PreviewText()->toPlainText();
            preview.close();  // refused: there is no close box
            EXPECT_TRUE(preview.isVisible());
            Click(&preview, "closeButton");
        });
    EXPECT_TRUE(seen);
    // The preview uses bare LF line ends where the saved file uses CRLF, and it has no trailing
    // newline.
    EXPECT_TRUE(shown.startsWith(
        QStringLiteral("//Dravik by Quellhart\n\n//Limits--->\n\n\nlimit  ArmFlea 4\n")))
        << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("//Weights --->\n\n\nweight ArmFlea 7")))
        << shown.toStdString();
    EXPECT_EQ(shelltest::Snapshot(fixture.Folder()), before);
    EXPECT_TRUE(fixture.prompts.messages.empty());
}

TEST(AiWindow, AnImportRereadsTheCategories) {
    ShellFixture fixture;
    Window w(fixture);
    const std::string profile = fixture.TempFile("profile.vuz");
    testsupport::writeFile(profile, "[Arm]\r\nweight=4\r\nlimit=9\r\ndisabled=no\r\n");
    // The queued yes answers the confirmation, and the queued path answers the open prompt; both
    // are used in that order by the trigger.
    fixture.prompts.yesNoAnswers.push_back(true);
    fixture.prompts.openAnswers.push_back(profile);
    w.Action("importProfileAction")->trigger();
    EXPECT_EQ(w.CategoryCell(0, 1), QStringLiteral("4"));
    EXPECT_EQ(w.CategoryCell(0, 2), QStringLiteral("9"));
    EXPECT_EQ(w.window.Categories().Row(0).Mark, vuz::RowMark::On);
    // Categories the imported profile does not name keep their previous state; Ship, at row 1 here
    // in the same list, stays Off.
    EXPECT_EQ(w.window.Categories().Row(1).Mark, vuz::RowMark::Off);
}

// OK refuses a weight that is no number and a limit that is no whole number, naming the
// box; the dialog stays open until the boxes hold what the game can read.
TEST(UnitDialogWindow, OkRefusesTextsTheGameCannotReadAndStaysOpen) {
    ShellFixture fixture;
    SeedStore(fixture, "[ARMHOP]\r\nweight=1.5\r\nlimit=3\r\ndisabled=no\r\n");
    Window w(fixture);
    const int row = w.RowOf("ARMHOP");
    ASSERT_GE(row, 0);
    std::vector<std::string> told;
    const bool seen = AnswerModal<vuz::shell::UnitWeightDialog>(
        [&] { w.RightClickUnit(row); },
        [&](vuz::shell::UnitWeightDialog& dialog) {
            PasteInto(dialog.WeightBox(), QStringLiteral("heavy"));
            PasteInto(dialog.LimitBox(), QStringLiteral("abc"));
            // Only the first bad box is refused per press, weight before limit. So this press
            // reports the weight and moves focus there.
            Click(&dialog, "okButton");
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.focusWidget(), dialog.WeightBox());
            PasteInto(dialog.WeightBox(), QStringLiteral("2.5"));
            // Enter is OK too.
            QTest::keyClick(dialog.WeightBox(), Qt::Key_Return);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.focusWidget(), dialog.LimitBox());
            PasteInto(dialog.LimitBox(), QStringLiteral("4"));
            // The messages are collected before the final OK, so `told` holds only the two
            // refusals.
            for (const auto& shown : fixture.prompts.messages) told.push_back(shown.text);
            Click(&dialog, "okButton");
        });
    EXPECT_TRUE(seen);
    EXPECT_EQ(told, (std::vector<std::string>{vuz::WeightTextRefusal("heavy"),
                                              vuz::LimitTextRefusal("abc")}));
    EXPECT_NE(told[0].find("Weight"), std::string::npos);
    EXPECT_NE(told[1].find("Limit"), std::string::npos);
    vuz::ProfileStore store(fixture.ProgramFolder());
    EXPECT_EQ(store.Read("ARMHOP", "weight"), "2.5");
    EXPECT_EQ(store.Read("ARMHOP", "limit"), "4");
    // The refused text never reached the store, so the saved AI text does not contain it.
    EXPECT_EQ(w.SaveAi(fixture.TempFile("ai.txt")).find("abc"), std::string::npos);
}

// A value typed into a box moves its slider when the slider can show it; the box keeps
// what was typed.
TEST(UnitDialogWindow, TypingMovesTheSliderWithinItsRange) {
    struct Typed {
        bool weight;
        const char* text;
        int slider;       // where the slider is afterwards
        const char* box;  // what the box shows
    };
    // Traced in order: 2.25 moves the weight slider to 225, while 12 and "x" leave it there. 0.5
    // moves it to 50. On the limit, 7 moves it to 7 and 160 (above 100) leaves it. 2.5 is rounded
    // to 2 in the box and on the slider, while -1 stays in the box with the slider at 2.
    const Typed steps[] = {
        {true, "2.25", 225, "2.25"}, {true, "12", 225, "12"},  // beyond 10: stays
        {true, "x", 225, "x"},       {true, "0.5", 50, "0.5"}, {false, "7", 7, "7"},
        {false, "160", 7, "160"},    {false, "2.5", 2, "2"},   {false, "-1", 2, "-1"},
    };
    ShellFixture fixture;
    SeedStore(fixture, "[ARMHOP]\r\nweight=1.5\r\nlimit=3\r\ndisabled=no\r\n");
    Window w(fixture);
    // Row 0 is a category. The seeded unit section only makes sure the store has content beyond
    // the path section.
    const bool seen = AnswerModal<vuz::shell::CategoryWeightDialog>(
        [&] { w.RightClickCategory(0); },
        [&](vuz::shell::CategoryWeightDialog& dialog) {
            QSlider* weight = Find<QSlider>(&dialog, "weightSlider");
            QSlider* limit = Find<QSlider>(&dialog, "limitSlider");
            for (const Typed& step : steps) {
                QLineEdit* box = step.weight ? dialog.WeightBox() : dialog.LimitBox();
                PasteInto(box, QString::fromLatin1(step.text));
                EXPECT_EQ((step.weight ? weight : limit)->value(), step.slider) << step.text;
                EXPECT_EQ(box->text(), QString::fromLatin1(step.box)) << step.text;
            }
            Click(&dialog, "cancelButton");
        });
    EXPECT_TRUE(seen);
}

// Space on a unit is the double-click; Enter, the Menu key and Shift+F10 open the dialog
// the right button opens, in the unit list and in the category list.
TEST(UnitListWindow, KeysDoWhatTheMouseDoes) {
    ShellFixture fixture;
    SeedStore(fixture, "[ARMHOP]\r\nweight=1.5\r\nlimit=3\r\ndisabled=no\r\n");
    Window w(fixture);
    const int row = w.RowOf("ARMHOP");
    ASSERT_GE(row, 0);
    QTest::mouseClick(w.list->viewport(), Qt::LeftButton, {}, w.Centre(w.list, row));
    w.list->setFocus();
    vuz::ProfileStore store(fixture.ProgramFolder());
    // Space toggles the selected unit like a double-click: the seeded "no" becomes "yes", and the
    // second Space restores "no".
    QTest::keyClick(w.list, Qt::Key_Space);
    EXPECT_EQ(store.Read("ARMHOP", "disabled"), "yes");
    EXPECT_EQ(w.window.Rows().SelectedRow(), static_cast<size_t>(row));
    QTest::keyClick(w.list, Qt::Key_Space);
    EXPECT_EQ(store.Read("ARMHOP", "disabled"), "no");

    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    // The keypad Enter carries the keypad modifier, as a real keypad key would.
    for (const Key key : {Key{Qt::Key_Return, {}}, Key{Qt::Key_Enter, Qt::KeypadModifier},
                          Key{Qt::Key_Menu, {}}, Key{Qt::Key_F10, Qt::ShiftModifier}}) {
        QString caption;
        EXPECT_TRUE(AnswerModal<vuz::shell::UnitWeightDialog>(
            [&] { QTest::keyClick(w.list, key.key, key.modifiers); },
            [&](vuz::shell::UnitWeightDialog& dialog) {
                caption = dialog.windowTitle();
                Click(&dialog, "cancelButton");
            }))
            << key.key;
        EXPECT_EQ(caption, QStringLiteral("ARMHOP -- Hopper"));
        EXPECT_EQ(store.Read("ARMHOP", "disabled"), "no");  // state kept, as by the mouse
    }
    // Without a selected row nothing opens.
    w.window.Rows().SelectRow(vuz::UnitListModel::kNoRow);
    EXPECT_FALSE(AnswerModal<vuz::shell::UnitWeightDialog>(
        [&] { QTest::keyClick(w.list, Qt::Key_Return); },
        [](vuz::shell::UnitWeightDialog& dialog) { dialog.reject(); }));

    w.ShowCategories();
    QTest::mouseClick(w.categories->viewport(), Qt::LeftButton, {}, w.Centre(w.categories, 3));
    w.categories->setFocus();
    // Ship has no seeded section, so startup turned it off; Space turns it on.
    QTest::keyClick(w.categories, Qt::Key_Space);
    EXPECT_EQ(store.Read("Ship", "disabled"), "no");
    // The category list is checked with the same keys except the keypad Enter.
    for (const Key key :
         {Key{Qt::Key_Return, {}}, Key{Qt::Key_Menu, {}}, Key{Qt::Key_F10, Qt::ShiftModifier}}) {
        QString label;
        EXPECT_TRUE(AnswerModal<vuz::shell::CategoryWeightDialog>(
            [&] { QTest::keyClick(w.categories, key.key, key.modifiers); },
            [&](vuz::shell::CategoryWeightDialog& dialog) {
                label = Find<QLabel>(&dialog, "captionLabel")->text();
                Click(&dialog, "cancelButton");
            }))
            << key.key;
        EXPECT_EQ(label, QStringLiteral("Ship"));
    }
}

}  // namespace
