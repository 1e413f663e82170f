// The main window after a scan of the demo, driven through its real controls: tree
// clicks, row clicks with and without a picture, check boxes, header clicks, the weight
// and limit dialog, Select All, the AI text commands, the preview, the profile exchange,
// a tiny window and the end of the program.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTest>
#include <QToolTip>
#include <QTreeView>
#include <QTreeWidget>
#include <filesystem>

#include "common/Files.h"
#include "common/MessageText.h"
#include "common/ProfileStore.h"
#include "common/WeightBoxes.h"
#include "common/gui/Cp1252.h"
#include "common/gui/WindowUnits.h"
#include "kelvrin/catalogue/ProgramFiles.h"
#include "kelvrin/profile/AiText.h"
#include "kelvrin/profile/ProfileStore.h"
#include "kelvrin/shell/AboutBox.h"
#include "kelvrin/shell/WeightDialog.h"
#include "kelvrin/shell/tests/KelvrinTestSupport.h"
#include "tools/kelvrin/demo/TakDemo.h"

namespace {

namespace fs = std::filesystem;
using kelvrin::shell::MainWindow;
using kelvrin::shell::WeightDialog;
using kelvrintest::AnswerModal;
using kelvrintest::Find;
using kelvrintest::KelvrinFixture;

// Starts the program through the fixture and keeps references to the window, its unit list and its
// tree. The fixture must outlive this struct.
struct Window {
    explicit Window(KelvrinFixture& shell) : fixture(shell), window(shell.Start()) {
        list = Find<QTreeView>(&window, "unitList");
        tree = Find<QTreeWidget>(&window, "unitTree");
    }

    QAction* Action(const char* name) { return Find<QAction>(&window, name); }
    QString Panel(const char* name) { return Find<QLabel>(&window, name)->text(); }

    // Searches the rows the list shows now. If the name is absent it records a failure and returns
    // -1, and a caller that goes on with -1 gets an invalid index.
    int RowOf(const QString& name) {
        for (int row = 0; row < list->model()->rowCount(); ++row)
            if (list->model()->index(row, 0).data().toString() == name) return row;
        ADD_FAILURE() << "no row " << name.toStdString();
        return -1;
    }
    // The display text of one cell. In these tests column 2 holds the side, 3 the category, 4 the
    // weight, 5 the limit and 6 the build chance.
    QString Cell(int row, int column) {
        return list->model()->index(row, column).data().toString();
    }
    bool Checked(int row) {
        return list->model()->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    }
    QPoint RowPoint(int row) {
        list->scrollTo(list->model()->index(row, 0));
        return list->visualRect(list->model()->index(row, 1)).center();
    }
    // Scrolls the row into view before RowPoint computes where to click.
    void ClickRow(int row) {
        list->scrollTo(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowPoint(row));
    }
    void ClickCheckBox(int row) {
        const QModelIndex index = list->model()->index(row, 0);
        list->scrollTo(index);
        const QRect rect = list->visualRect(index);
        // The check box sits at the left of the first cell.
        const QPoint box(rect.left() + rect.height() / 2 + 2, rect.center().y());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box);
    }
    QTreeWidgetItem* Node(const QString& text) {
        const QList<QTreeWidgetItem*> found =
            tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        // Records a failure and returns null, so callers have to check the result before using it.
        if (found.isEmpty()) {
            ADD_FAILURE() << "no node " << text.toStdString();
            return nullptr;
        }
        return found.first();
    }
    void ClickNode(const QString& text) {
        QTreeWidgetItem* item = Node(text);
        // ASSERT_NE returns from this void method when the node was not found, so no click is
        // sent.
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(item).center());
    }
    // Opens the weight and limit dialog with the right button over `row` and answers it.
    bool Dialog(int row, const std::function<void(WeightDialog&)>& answer) {
        // The press and the release are sent separately over the row. The second lambda answers
        // the dialog, and the flag AnswerModal returns is asserted by every caller.
        return AnswerModal<WeightDialog>(
            [&] {
                QTest::mousePress(list->viewport(), Qt::RightButton, {}, RowPoint(row));
                QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, RowPoint(row));
            },
            answer);
    }
    // A new store object on each call, so the value is the one written to the program folder by
    // then.
    std::string Stored(const char* section, const char* key) {
        return kelvrin::ProfileStore(fixture.ProgramFolder()).Read(section, key);
    }

    KelvrinFixture& fixture;
    MainWindow& window;
    QTreeView* list = nullptr;
    QTreeWidget* tree = nullptr;
};

TEST(MainWindow, OpensWithTheTreeTheFirstUnitAndReadyPanels) {
    KelvrinFixture fixture;
    Window w(fixture);
    ASSERT_EQ(w.tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = w.tree->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("TA:Kingdoms"));
    // The root node is already expanded when the window opens, which puts the side nodes on
    // screen.
    EXPECT_TRUE(root->isExpanded());
    EXPECT_FALSE(root->icon(0).isNull());
    QStringList sides;
    for (int i = 0; i < root->childCount(); ++i) sides << root->child(i)->text(0);
    EXPECT_TRUE(sides.contains(QStringLiteral("Aramon")));
    EXPECT_TRUE(sides.contains(QStringLiteral("Zhon")));
    // The demo's Monster side gets no node of its own.
    EXPECT_FALSE(sides.contains(QStringLiteral("Monster")));
    // Each of the four sides has a picture of its own, the others the plain side picture.
    const QImage aramon = w.Node(QStringLiteral("Aramon"))->icon(0).pixmap(23, 22).toImage();
    const QImage taros = w.Node(QStringLiteral("Taros"))->icon(0).pixmap(23, 22).toImage();
    // The two side pictures are compared at 23 by 22 pixels. They differ, so each side has its own
    // picture.
    EXPECT_NE(aramon, taros);
    // The first row was shown: its picture at its own size, caption, panels.
    auto* picture = Find<QLabel>(&w.window, "unitPicture");
    EXPECT_FALSE(picture->pixmap().isNull());
    // The picture label takes exactly the size of its pixmap.
    EXPECT_EQ(picture->size(), picture->pixmap().size());
    EXPECT_FALSE(Find<QLabel>(&w.window, "pictureNotFoundLabel")->isVisible());
    const kelvrin::UnitRow& first = w.window.Rows().Row(0);
    EXPECT_EQ(Find<QLabel>(&w.window, "unitNameLabel")->text(),
              common::gui::FromCp1252(first.Callname));
    EXPECT_EQ(w.Panel("statusPanel"), common::gui::FromCp1252(first.Text));
    // After the first row is shown, the count panel uses the "Unit K of N" form with K starting at
    // 1.
    EXPECT_EQ(w.Panel("countPanel"),
              QStringLiteral("Unit 1 of %1").arg(w.list->model()->rowCount()));
    // No shortcut keys anywhere, but for undo and redo, which the original had not.
    for (QAction* action : w.window.findChildren<QAction*>()) {
        if (action->objectName() == QStringLiteral("undoAction") ||
            action->objectName() == QStringLiteral("redoAction"))
            continue;
        EXPECT_TRUE(action->shortcut().isEmpty()) << action->text().toStdString();
    }
}

TEST(MainWindow, MenusCarryTheirCaptions) {
    KelvrinFixture fixture;
    Window w(fixture);
    const std::pair<const char*, const char*> entries[] = {
        {"chooseGameDirectoryAction", "Select TA:Kingdoms Directory"},
        {"rescanGameDirectoryAction", "&ScanTA:K Directory..."},
        {"importAiTextAction", "&Import AI"},
        {"saveAiAction", "Save AI"},
        {"checkAiTextFileAction", "Check AI Text..."},
        {"exitProgramAction", "&Exit..."},
        {"switchAllOnAction", "Select All Untis..."},
        {"switchAllOffAction", "Deselect All Untis"},
        {"togglePreviewAction", "Preview AI "},
        {"importProfileAction", "&Import Profile..."},
        {"exportProfileAction", "&Export Profile..."},
        {"showAboutAction", "&About"}};
    // The captions are compared text for text, with the & mnemonics and spaces included.
    for (const auto& [name, caption] : entries)
        EXPECT_EQ(w.Action(name)->text(), QString::fromLatin1(caption)) << name;
    for (const auto& [name, caption] :
         {std::pair{"fileMenu", "&File"}, std::pair{"unitsMenu", "&Units"},
          std::pair{"profilesMenu", "&Profiles"}, std::pair{"helpMenu", "&Help"}})
        EXPECT_EQ(Find<QMenu>(&w.window, name)->title(), QString::fromLatin1(caption)) << name;
}

// After every fill no column is narrower than its design, its header or its widest cell
// (the side's full name, not "ARAMONA..."); a cell the user narrowed shows its whole text
// as a tooltip.
TEST(MainWindow, ListColumnsFitTheirCellsAndClippedCellsShowTheirText) {
    KelvrinFixture fixture;
    Window w(fixture);
    // With room for them all, no column gives way.
    w.window.resize(1600, 700);
    QCoreApplication::processEvents();
    // One design width per column, seven in all, checked again after a refill.
    const std::vector<int> designed{1440, 1800, 900, 1800, 720, 600, 1080};
    guitest::ExpectColumnsFit(w.list, designed);
    w.ClickNode(QStringLiteral("Aramon"));
    guitest::ExpectColumnsFit(w.list, designed);

    // A drag of a column's edge narrows it: its cells show their text as a tooltip.
    QHeaderView* header = w.list->header();
    // The press on the section's right edge and the release around resizeSection make the header
    // see a drag, as if the user had narrowed column 1.
    const QPoint edge(header->sectionViewportPosition(1) + header->sectionSize(1) - 1,
                      header->height() / 2);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, edge);
    header->resizeSection(1, 8);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, edge);
    const QModelIndex cell = w.list->model()->index(0, 1);
    // After the narrowing, a cell in that column reports its whole text as its tooltip.
    EXPECT_EQ(guitest::ToolTipOf(w.list, cell), cell.data().toString());
    QToolTip::hideText();
}

TEST(MainWindow, TreeClicksNarrowTheListAndSetThePanels) {
    KelvrinFixture fixture;
    Window w(fixture);
    const int all = w.list->model()->rowCount();
    const QString pictureCaption = Find<QLabel>(&w.window, "unitNameLabel")->text();
    w.ClickNode(QStringLiteral("Taros"));
    // A side node narrows the list to that side's units. The rows are fewer than before, and there
    // is at least one.
    const int taros = w.list->model()->rowCount();
    ASSERT_GT(taros, 0);
    EXPECT_LT(taros, all);
    for (int row = 0; row < taros; ++row) EXPECT_EQ(w.Cell(row, 2), QStringLiteral("Taros"));
    EXPECT_EQ(w.Panel("statusPanel"), QStringLiteral("Taros"));
    // After a node click, the count panel uses the "N Items" form instead of "Unit K of N".
    EXPECT_EQ(w.Panel("countPanel"), QStringLiteral("%1 Items").arg(taros));
    // The picture stays as it was.
    EXPECT_EQ(Find<QLabel>(&w.window, "unitNameLabel")->text(), pictureCaption);

    // The category node has to be expanded into view first, because visualItemRect of a hidden
    // item gives nothing to click.
    w.Node(QStringLiteral("Taros"))->setExpanded(true);
    w.ClickNode(QStringLiteral("TAR MELEE ATTACK"));
    ASSERT_GT(w.list->model()->rowCount(), 0);
    for (int row = 0; row < w.list->model()->rowCount(); ++row)
        EXPECT_EQ(w.Cell(row, 3), QStringLiteral("TAR MELEE ATTACK"));
    // A category's first panel is its side's.
    EXPECT_EQ(w.Panel("statusPanel"), QStringLiteral("Taros"));

    // A click on the root brings back every row.
    w.ClickNode(QStringLiteral("TA:Kingdoms"));
    EXPECT_EQ(w.list->model()->rowCount(), all);
}

TEST(MainWindow, ARowWithoutPictureShowsNotFoundAndKeepsTheStatusBar) {
    KelvrinFixture fixture;
    Window w(fixture);
    // Both rows are found before the picture file is removed, so their positions do not depend on
    // that removal.
    const int tarimp = w.RowOf(QStringLiteral("TARIMP"));
    const int verpike = w.RowOf(QStringLiteral("VERPIKE"));
    w.ClickRow(tarimp);
    EXPECT_EQ(w.Panel("statusPanel"), QStringLiteral("TARIMP"));
    EXPECT_EQ(w.Panel("countPanel"),
              QStringLiteral("Unit %1 of %2").arg(tarimp + 1).arg(w.list->model()->rowCount()));
    EXPECT_FALSE(Find<QLabel>(&w.window, "pictureNotFoundLabel")->isVisible());

    // Removes only verpike.jpg from the picture folder, so VERPIKE has no picture when it is
    // clicked.
    for (const auto& entry :
         fs::directory_iterator(kelvrin::BuildPicFolder(fixture.ProgramFolder())))
        if (entry.path().filename().string() == "verpike.jpg") fs::remove(entry.path());
    w.ClickRow(verpike);
    auto* notFoundLabel = Find<QLabel>(&w.window, "pictureNotFoundLabel");
    EXPECT_TRUE(notFoundLabel->isVisible());
    EXPECT_EQ(notFoundLabel->text(), QStringLiteral("Unit Pic Not Found!"));
    EXPECT_TRUE(Find<QLabel>(&w.window, "unitPicture")->pixmap().isNull());
    EXPECT_EQ(Find<QLabel>(&w.window, "unitNameLabel")->text(), QStringLiteral("Pikeman"));
    // The status panel still names TARIMP, the row shown before. A row without a picture does not
    // change it.
    EXPECT_EQ(w.Panel("statusPanel"), QStringLiteral("TARIMP"));
}

TEST(MainWindow, CheckBoxesHeadersAndSelectAllRecomputingEveryChance) {
    KelvrinFixture fixture;
    Window w(fixture);
    kelvrin::ProfileStore store(fixture.ProgramFolder());
    // Both weights are written before the tree click, so the refill reads them. ARASWORD's chance
    // is 1 of 1+3, which gives 25%.
    ASSERT_TRUE(store.Write("ARASWORD", "weight", "1"));
    ASSERT_TRUE(store.Write("TARIMP", "weight", "3"));
    w.ClickNode(QStringLiteral("TA:Kingdoms"));
    int sword = w.RowOf(QStringLiteral("ARASWORD"));
    EXPECT_EQ(w.Cell(sword, 6), QStringLiteral("25%"));

    // The user's click on a box writes "enabled" and recomputes.
    w.ClickCheckBox(sword);
    EXPECT_FALSE(w.Checked(sword));
    EXPECT_EQ(w.Stored("ARASWORD", "enabled"), "No");
    // With ARASWORD off, TARIMP holds all the remaining weight: 3 of 3, which gives 100%. The
    // caption totals 3.
    EXPECT_EQ(w.Cell(w.RowOf(QStringLiteral("TARIMP")), 6), QStringLiteral("100%"));
    const QString caption = w.window.windowTitle();
    EXPECT_EQ(caption, QStringLiteral(
                           "TA:Kingdoms Dravik Beta-- (Total Weight= 3 , Total Percent = 100% )"));

    // Select All: every box on, every chance recomputed, none left blank.
    w.Action("switchAllOnAction")->trigger();
    for (int row = 0; row < w.list->model()->rowCount(); ++row) {
        EXPECT_TRUE(w.Checked(row));
        EXPECT_FALSE(w.Cell(row, 6).isEmpty()) << w.Cell(row, 0).toStdString();
    }
    EXPECT_EQ(w.Stored("ARASWORD", "enabled"), "Yes");
    // With every unit on, the total is 1+3=4. ARASWORD then has 1/4=25% and TARIMP 3/4=75%.
    EXPECT_EQ(
        w.window.windowTitle(),
        QStringLiteral("TA:Kingdoms Dravik Beta-- (Total Weight= 4 , Total Percent = 100% )"));
    EXPECT_EQ(w.Cell(w.RowOf(QStringLiteral("ARASWORD")), 6), QStringLiteral("25%"));
    EXPECT_EQ(w.Cell(w.RowOf(QStringLiteral("TARIMP")), 6), QStringLiteral("75%"));
    w.Action("switchAllOffAction")->trigger();
    for (int row = 0; row < w.list->model()->rowCount(); ++row) EXPECT_FALSE(w.Checked(row));
    EXPECT_EQ(w.Stored("TARIMP", "enabled"), "No");

    // Header clicks flip the direction every time.
    QHeaderView* header = w.list->header();
    // The first click on the column 0 header sorts descending.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
    EXPECT_TRUE(w.window.Rows().SortDescending());
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    // A click on another column, column 2, also flips the direction, back to ascending, and makes
    // column 2 the sort column.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
    EXPECT_FALSE(w.window.Rows().SortDescending());
    EXPECT_EQ(w.window.Rows().SortColumn(), 2u);
}

// Goes through the clipboard and selects all first, so the pasted text replaces the box's whole
// content without key-by-key typing.
void PasteInto(QLineEdit* box, const QString& text) {
    QApplication::clipboard()->setText(text);
    box->setFocus();
    box->selectAll();
    box->paste();
}

TEST(WeightDialog, OkStoresTheBoxesAndCancelNothing) {
    KelvrinFixture fixture;
    Window w(fixture);
    const int row = w.RowOf(QStringLiteral("ARASWORD"));
    bool seen = w.Dialog(row, [&](WeightDialog& dialog) {
        // The dialog has no window frame. Dragging it is checked in its own test.
        EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
        // The patch archive's copy of the unit, scanned last, is the one listed.
        EXPECT_EQ(Find<QLabel>(&dialog, "captionLabel")->text(),
                  QStringLiteral("Swordsman Veteran"));
        EXPECT_FALSE(Find<QLabel>(&dialog, "unitPicture")->pixmap().isNull());
        // The weight slider counts hundredths up to 1500. End gives 1500/100 = "15", and one step
        // left gives 1499, shown as "14.99".
        EXPECT_EQ(dialog.WeightSlider()->maximum(), 1500);
        EXPECT_EQ(dialog.LimitSlider()->maximum(), 100);
        // Sliders by keyboard.
        dialog.WeightSlider()->setFocus();
        QTest::keyClick(dialog.WeightSlider(), Qt::Key_End);
        EXPECT_EQ(dialog.WeightBox()->text(), QStringLiteral("15"));
        QTest::keyClick(dialog.WeightSlider(), Qt::Key_Left);
        EXPECT_EQ(dialog.WeightBox()->text(), QStringLiteral("14.99"));
        EXPECT_EQ(dialog.WeightSlider()->toolTip(), QStringLiteral("14.99"));
        // The limit slider moves in whole steps up to 100, so one step right from 0 shows "1".
        QTest::keyClick(dialog.LimitSlider(), Qt::Key_Right);
        EXPECT_EQ(dialog.LimitBox()->text(), QStringLiteral("1"));
        // The limit box keeps what is typed or pasted; OK takes it to its whole number.
        dialog.LimitBox()->clear();
        QTest::keyClicks(dialog.LimitBox(), QStringLiteral("007"));
        EXPECT_EQ(dialog.LimitBox()->text(), QStringLiteral("007"));
        // A pasted "3.5" is kept as it is. OK turns it into 4, since halves go to the even number.
        PasteInto(dialog.LimitBox(), QStringLiteral("3.5"));
        EXPECT_EQ(dialog.LimitBox()->text(), QStringLiteral("3.5"));
        QTest::mouseClick(Find<QPushButton>(&dialog, "okButton"), Qt::LeftButton);
    });
    EXPECT_TRUE(seen);
    EXPECT_EQ(w.Stored("ARASWORD", "weight"), "14.99");
    EXPECT_EQ(w.Stored("ARASWORD", "limit"), "4");
    EXPECT_EQ(w.Cell(w.RowOf(QStringLiteral("ARASWORD")), 4), QStringLiteral("14.99"));
    // ARASWORD carries all the weight after this OK, so its chance is 100%.
    EXPECT_EQ(w.Cell(w.RowOf(QStringLiteral("ARASWORD")), 6), QStringLiteral("100%"));

    seen = w.Dialog(w.RowOf(QStringLiteral("ARASWORD")), [&](WeightDialog& dialog) {
        // Reopening sets both sliders from the stored values: 14.99 becomes 1499, and the limit 4
        // stays 4.
        EXPECT_EQ(dialog.WeightSlider()->value(), 1499);
        EXPECT_EQ(dialog.LimitSlider()->value(), 4);
        PasteInto(dialog.WeightBox(), QStringLiteral("9"));
        // Cancel drops the pasted 9, and the stored weight stays 14.99.
        QTest::mouseClick(Find<QPushButton>(&dialog, "cancelButton"), Qt::LeftButton);
    });
    EXPECT_TRUE(seen);
    EXPECT_EQ(w.Stored("ARASWORD", "weight"), "14.99");
}

TEST(WeightDialog, AWeightAboveFifteenStopsThePreparationAtTheSlider) {
    KelvrinFixture fixture;
    Window w(fixture);
    // 20 lies above the slider's 15, and the refill from the tree click reads it.
    ASSERT_TRUE(kelvrin::ProfileStore(fixture.ProgramFolder()).Write("ARASWORD", "weight", "20"));
    w.ClickNode(QStringLiteral("TA:Kingdoms"));
    const bool seen = w.Dialog(w.RowOf(QStringLiteral("ARASWORD")), [&](WeightDialog& dialog) {
        EXPECT_EQ(dialog.WeightBox()->text(), QStringLiteral("20"));
        EXPECT_EQ(dialog.LimitBox()->text(), QStringLiteral("0"));
        // The preparation stops at the slider. The weight box shows the stored 20, but the slider
        // stays at 0 and the picture and caption stay empty.
        EXPECT_EQ(dialog.WeightSlider()->value(), 0);
        EXPECT_TRUE(Find<QLabel>(&dialog, "unitPicture")->pixmap().isNull());
        EXPECT_EQ(Find<QLabel>(&dialog, "captionLabel")->text(), QString());
        QTest::mouseClick(Find<QPushButton>(&dialog, "okButton"), Qt::LeftButton);
    });
    EXPECT_TRUE(seen);
    // OK stores the boxes' texts, so 20 and the limit 0 are kept.
    EXPECT_EQ(w.Stored("ARASWORD", "weight"), "20");
    EXPECT_EQ(w.Stored("ARASWORD", "limit"), "0");
}

// -1 ("no limit" to the game) and 99999 lie beyond the limit slider: the unit is shown as
// any other, the slider at its nearest end, the box holding the stored value.
TEST(WeightDialog, ALimitBeyondTheSliderShowsTheUnitWithTheSliderAtItsEnd) {
    KelvrinFixture fixture;
    Window w(fixture);
    // -1 puts the slider at its low end (0), and 99999 at its high end (100). The stored text is
    // written before each pass and read back on the refill.
    for (const auto& [limit, end] : {std::pair<const char*, int>{"-1", 0}, {"99999", 100}}) {
        SCOPED_TRACE(limit);
        ASSERT_TRUE(
            kelvrin::ProfileStore(fixture.ProgramFolder()).Write("ARASWORD", "limit", limit));
        w.ClickNode(QStringLiteral("TA:Kingdoms"));
        const int row = w.RowOf(QStringLiteral("ARASWORD"));
        w.ClickRow(row);
        const bool seen = w.Dialog(row, [&](WeightDialog& dialog) {
            EXPECT_EQ(Find<QLabel>(&dialog, "captionLabel")->text(),
                      QStringLiteral("Swordsman Veteran"));
            EXPECT_FALSE(Find<QLabel>(&dialog, "unitPicture")->pixmap().isNull());
            EXPECT_EQ(dialog.LimitSlider()->value(), end);
            EXPECT_EQ(dialog.LimitBox()->text(), QString::fromLatin1(limit));
            QTest::mouseClick(Find<QPushButton>(&dialog, "cancelButton"), Qt::LeftButton);
        });
        EXPECT_TRUE(seen);
        // Cancel leaves the out-of-range limit in the store unchanged.
        EXPECT_EQ(w.Stored("ARASWORD", "limit"), limit);
    }
}

TEST(WeightDialog, APressOnItsSurfaceDragsIt) {
    KelvrinFixture fixture;
    Window w(fixture);
    const bool seen = w.Dialog(w.RowOf(QStringLiteral("ARASWORD")), [&](WeightDialog& dialog) {
        const QPoint start = dialog.pos();
        auto* frame = Find<QWidget>(&dialog, "unitPictureFrame");
        QTest::mousePress(frame, Qt::LeftButton, {}, QPoint(5, 5));
        // When the platform's own window move took over the drag, the move cannot be measured
        // here, and only the release and Cancel follow.
        if (!dialog.SystemMoveUsed()) {
            // The move goes from (5,5) to (25,35) inside the frame, with its global position
            // mapped from the frame. The dialog must then move by (20,30).
            QMouseEvent move(QEvent::MouseMove, QPointF(25, 35),
                             frame->mapToGlobal(QPointF(25, 35)), Qt::LeftButton, Qt::LeftButton,
                             {});
            QApplication::sendEvent(&dialog, &move);
            EXPECT_EQ(dialog.pos(), start + QPoint(20, 30));
        }
        QTest::mouseRelease(frame, Qt::LeftButton, {}, QPoint(25, 35));
        QTest::mouseClick(Find<QPushButton>(&dialog, "cancelButton"), Qt::LeftButton);
    });
    EXPECT_TRUE(seen);
}

// The limit box never rewrites what is being typed: "2.5" typed key by key stays "2.5"
// with the caret after the 5, and OK stores its whole number by the rule (halves to even).
// The dialog opens with the focus in the weight box, its text selected.
TEST(WeightDialog, TypedKeysStayAsTypedAndOkAppliesTheLimitRule) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    for (const Case& c :
         {Case{"2.5", "2"}, Case{"3.5", "4"}, Case{"007", "7"}, Case{" 12", "12"}}) {
        SCOPED_TRACE(c.typed);
        KelvrinFixture fixture;
        Window w(fixture);
        fixture.prompts.messages.clear();
        const bool seen = w.Dialog(w.RowOf(QStringLiteral("ARASWORD")), [&](WeightDialog& dialog) {
            EXPECT_EQ(dialog.focusWidget(), dialog.WeightBox());
            // The weight box opens holding "0", all of it selected, so the typing below replaces
            // it.
            EXPECT_EQ(dialog.WeightBox()->selectedText(), QStringLiteral("0"));
            // Typing replaces the selected weight.
            QTest::keyClicks(dialog.WeightBox(), QStringLiteral("1.5"));
            EXPECT_EQ(dialog.WeightBox()->text(), QStringLiteral("1.5"));
            dialog.LimitBox()->setFocus();
            dialog.LimitBox()->selectAll();
            QTest::keyClicks(dialog.LimitBox(), QString::fromLatin1(c.typed));
            EXPECT_EQ(dialog.LimitBox()->text(), QString::fromLatin1(c.typed));
            EXPECT_EQ(dialog.LimitBox()->cursorPosition(),
                      static_cast<int>(std::string(c.typed).size()));
            // Return in the limit box works as OK.
            QTest::keyClick(dialog.LimitBox(), Qt::Key_Return);
        });
        EXPECT_TRUE(seen);
        EXPECT_EQ(w.Stored("ARASWORD", "weight"), "1.5");
        EXPECT_EQ(w.Stored("ARASWORD", "limit"), c.stored);
        EXPECT_EQ(w.Cell(w.RowOf(QStringLiteral("ARASWORD")), 5), QString::fromLatin1(c.stored));
        // Accepting these texts shows no message.
        EXPECT_TRUE(fixture.prompts.messages.empty());
    }
}

// OK refuses a weight that is no number and a limit that is no whole number, naming the
// box; the dialog stays open with the focus on that box until the texts can be read.
TEST(WeightDialog, OkRefusesTextsTheGameCannotReadAndStaysOpen) {
    KelvrinFixture fixture;
    Window w(fixture);
    fixture.prompts.messages.clear();
    std::vector<std::string> told;
    const bool seen = w.Dialog(w.RowOf(QStringLiteral("ARASWORD")), [&](WeightDialog& dialog) {
        // Both boxes are unreadable at the first OK. The weight is checked first, so its refusal
        // comes first and the focus goes to the weight box.
        PasteInto(dialog.WeightBox(), QStringLiteral("abc"));
        PasteInto(dialog.LimitBox(), QStringLiteral("12abc"));
        QTest::mouseClick(Find<QPushButton>(&dialog, "okButton"), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.focusWidget(), dialog.WeightBox());
        // With a readable weight, the limit "12abc" is refused next, and the focus moves to the
        // limit box.
        PasteInto(dialog.WeightBox(), QStringLiteral("2"));
        QTest::mouseClick(Find<QPushButton>(&dialog, "okButton"), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.focusWidget(), dialog.LimitBox());
        PasteInto(dialog.LimitBox(), QStringLiteral("abc"));
        QTest::mouseClick(Find<QPushButton>(&dialog, "okButton"), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        // The messages are copied before the last OK, so the list holds exactly the three
        // refusals.
        for (const auto& shown : fixture.prompts.messages) told.push_back(shown.text);
        PasteInto(dialog.LimitBox(), QStringLiteral("9"));
        QTest::mouseClick(Find<QPushButton>(&dialog, "okButton"), Qt::LeftButton);
    });
    EXPECT_TRUE(seen);
    EXPECT_EQ(told, (std::vector<std::string>{common::WeightTextRefusal("abc"),
                                              common::LimitTextRefusal("12abc"),
                                              common::LimitTextRefusal("abc")}));
    EXPECT_NE(told[0].find("Weight"), std::string::npos);
    EXPECT_NE(told[1].find("Limit"), std::string::npos);
    // The values stored are the texts accepted at the last OK.
    EXPECT_EQ(w.Stored("ARASWORD", "weight"), "2");
    EXPECT_EQ(w.Stored("ARASWORD", "limit"), "9");
}

// Enter, the Menu key and Shift+F10 on a row open its dialog; arrow keys in the tree do
// what a click on the node does.
TEST(MainWindow, KeysOpenTheDialogAndMoveThroughTheTree) {
    KelvrinFixture fixture;
    Window w(fixture);
    const int row = w.RowOf(QStringLiteral("ARASWORD"));
    w.ClickRow(row);
    w.list->setFocus();
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    // Each of the four keys opens the dialog for the current row. The dialog is rejected each
    // time, so nothing is stored.
    for (const Key key : {Key{Qt::Key_Return, {}}, Key{Qt::Key_Enter, Qt::KeypadModifier},
                          Key{Qt::Key_Menu, {}}, Key{Qt::Key_F10, Qt::ShiftModifier}}) {
        QString label;
        EXPECT_TRUE(
            AnswerModal<WeightDialog>([&] { QTest::keyClick(w.list, key.key, key.modifiers); },
                                      [&](WeightDialog& dialog) {
                                          label = Find<QLabel>(&dialog, "captionLabel")->text();
                                          dialog.reject();
                                      }))
            << key.key;
        EXPECT_EQ(label, QStringLiteral("Swordsman Veteran"));
    }

    const int all = w.list->model()->rowCount();
    w.tree->setFocus();
    // Down from the root moves to the next node, a side, and acts like a click on it: the list
    // narrows to that side and the status panel names it.
    w.tree->setCurrentItem(w.Node(QStringLiteral("TA:Kingdoms")));
    QTest::keyClick(w.tree, Qt::Key_Down);
    const QString node = w.tree->currentItem()->text(0);
    EXPECT_NE(node, QStringLiteral("TA:Kingdoms"));
    EXPECT_EQ(w.Panel("statusPanel"), node);
    EXPECT_LT(w.list->model()->rowCount(), all);
    for (int r = 0; r < w.list->model()->rowCount(); ++r) EXPECT_EQ(w.Cell(r, 2), node);
    // Up returns to the root, and every row is listed again.
    QTest::keyClick(w.tree, Qt::Key_Up);
    EXPECT_EQ(w.list->model()->rowCount(), all);
}

// At the design size all seven columns lie inside the list: the text columns give way,
// the numbers and the build chance keep room for their texts and headers.
TEST(MainWindow, AllColumnsAreInViewAtTheDesignSize) {
    KelvrinFixture fixture;
    Window w(fixture);
    QHeaderView* header = w.list->header();
    // The viewport's width is the room every column's span has to fit inside.
    const int room = w.list->viewport()->width();
    ASSERT_EQ(header->count(), 7);
    for (int column = 0; column < 7; ++column) {
        EXPECT_GE(header->sectionViewportPosition(column), 0) << column;
        EXPECT_LE(header->sectionViewportPosition(column) + header->sectionSize(column), room)
            << column;
    }
    // Columns 4 to 6 stay at least as wide as their header's hint and their widest cell's hint.
    for (int column : {4, 5, 6}) {
        EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column)) << column;
        const QAbstractItemView* cells = w.list;
        EXPECT_GE(header->sectionSize(column), cells->sizeHintForColumn(column)) << column;
    }
    // A clipped text cell shows its whole text as a tooltip.
    const QModelIndex cell = w.list->model()->index(0, 1);
    // The tooltip is only expected when the cell's text really is wider than its column.
    if (w.list->sizeHintForIndex(cell).width() > header->sectionSize(1)) {
        EXPECT_EQ(guitest::ToolTipOf(w.list, cell), cell.data().toString());
    }
    QToolTip::hideText();
    // A width the user drags is kept, also after a refill.
    const QPoint edge(header->sectionViewportPosition(0) + header->sectionSize(0) - 1,
                      header->height() / 2);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, edge);
    header->resizeSection(0, 30);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, edge);
    w.ClickNode(QStringLiteral("Aramon"));
    EXPECT_EQ(header->sectionSize(0), 30);
}

// A click on the row already selected shows its picture, caption and place again, after
// a tree click, Select All, a check box or the dialog moved what is shown.
TEST(MainWindow, AClickOnTheSelectedRowShowsIt) {
    KelvrinFixture fixture;
    Window w(fixture);
    const QString other = QStringLiteral("TARIMP");
    // True when the caption, the status panel and the count panel all show the given row. The
    // caption and status texts are taken from the row's Cp1252 fields.
    auto shows = [&](int row) {
        const kelvrin::UnitRow& unit = w.window.Rows().Row(static_cast<size_t>(row));
        return Find<QLabel>(&w.window, "unitNameLabel")->text() ==
                   common::gui::FromCp1252(unit.Callname) &&
               w.Panel("statusPanel") == common::gui::FromCp1252(unit.Text) &&
               w.Panel("countPanel") ==
                   QStringLiteral("Unit %1 of %2").arg(row + 1).arg(w.list->model()->rowCount());
    };
    // Select All highlights the first row while another one is pictured.
    w.ClickRow(w.RowOf(other));
    // Select All makes row 0 current while TARIMP is still pictured, so row 0 is highlighted but
    // not shown.
    w.Action("switchAllOnAction")->trigger();
    ASSERT_EQ(w.list->currentIndex().row(), 0);
    ASSERT_FALSE(shows(0));
    // A click on the row that is already current shows it again.
    w.ClickRow(0);
    EXPECT_TRUE(shows(0));
    // A tree click refills the list and leaves the picture as it was.
    w.ClickNode(QStringLiteral("Aramon"));
    const int highlighted = w.list->currentIndex().row();
    ASSERT_GE(highlighted, 0);
    w.ClickRow(highlighted);
    EXPECT_TRUE(shows(highlighted));
}

// "Unit Pic Not Found!" can be read whenever it shows, also before any picture was shown.
TEST(MainWindow, PictureNotFoundIsReadable) {
    KelvrinFixture fixture;
    // The first start makes the program folder's picture folder. Its files are then removed, so
    // the second start has no picture for any row.
    fixture.Start();
    for (const auto& entry :
         fs::directory_iterator(kelvrin::BuildPicFolder(fixture.ProgramFolder())))
        fs::remove(entry.path());
    // A second Start replaces the worker. The window it returns is the one checked here.
    MainWindow& window = fixture.Start();
    auto* notFoundLabel = Find<QLabel>(&window, "pictureNotFoundLabel");
    EXPECT_TRUE(notFoundLabel->isVisible());
    EXPECT_EQ(Find<QLabel>(&window, "unitNameLabel")->text(),
              QStringLiteral("No Picture to Display"));
    const QFontMetrics metrics(notFoundLabel->font());
    // Each word fits on a line of the label's width, and the label is tall enough for the whole
    // wrapped text.
    for (const QString& word : {QStringLiteral("Unit Pic"), QStringLiteral("Found!")})
        EXPECT_GT(notFoundLabel->width(), metrics.horizontalAdvance(word)) << word.toStdString();
    EXPECT_GE(notFoundLabel->height(), notFoundLabel->heightForWidth(notFoundLabel->width()));
    // The label covers the same rectangle as the picture label.
    EXPECT_EQ(notFoundLabel->geometry(), Find<QLabel>(&window, "unitPicture")->rect());
}

// A store that cannot be written (here tmpai.dat made read-only) is told once per
// operation, naming the file and why, and the rows and caption show what it holds.
TEST(MainWindow, AStoreThatCannotBeWrittenIsToldAndTheListShowsWhatItHolds) {
    KelvrinFixture fixture;
    Window w(fixture);
    kelvrin::ProfileStore store(fixture.ProgramFolder());
    // Written before the tree click so the refill shows weight 1. The store is made read-only only
    // after that.
    ASSERT_TRUE(store.Write("ARASWORD", "weight", "1"));
    w.ClickNode(QStringLiteral("TA:Kingdoms"));
    const std::string before = testsupport::readFile(store.Path());
    const QString caption = w.window.windowTitle();
    fs::permissions(store.Path(), fs::perms::owner_read | fs::perms::group_read);
    // The expected text names the store's path and the system's message for permission denied.
    const std::string told = common::PlainMessage(
        common::StoreWriteFailure("cannot write " + store.Path() + ": " +
                                  std::make_error_code(std::errc::permission_denied).message()));
    fixture.prompts.messages.clear();

    // A check box: one message, the box and the caption as the store holds them.
    const int sword = w.RowOf(QStringLiteral("ARASWORD"));
    w.ClickCheckBox(sword);
    ASSERT_EQ(fixture.prompts.messages.size(), 1u);
    EXPECT_EQ(fixture.prompts.messages[0].title, "TAK Dravik");
    EXPECT_EQ(fixture.prompts.messages[0].text, told);
    // Nothing could be written, so the box stays checked and the caption stays as before.
    EXPECT_TRUE(w.Checked(w.RowOf(QStringLiteral("ARASWORD"))));
    EXPECT_EQ(w.window.windowTitle(), caption);

    // Deselect All: one message for every row it wrote.
    w.Action("switchAllOffAction")->trigger();
    // Deselect All adds one message, and every box stays checked because the store did not change.
    ASSERT_EQ(fixture.prompts.messages.size(), 2u);
    for (int row = 0; row < w.list->model()->rowCount(); ++row) EXPECT_TRUE(w.Checked(row));

    // The dialog's OK: one message, the dialog stays open.
    bool stayedOpen = false;
    EXPECT_TRUE(w.Dialog(w.RowOf(QStringLiteral("ARASWORD")), [&](WeightDialog& dialog) {
        PasteInto(dialog.WeightBox(), QStringLiteral("5"));
        QTest::mouseClick(Find<QPushButton>(&dialog, "okButton"), Qt::LeftButton);
        // Read after the failed OK: the dialog is still open. It is then closed by reject.
        stayedOpen = dialog.isVisible();
        dialog.reject();
    }));
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(fixture.prompts.messages.size(), 3u);
    EXPECT_EQ(fixture.prompts.messages[2].text, told);
    EXPECT_EQ(w.Cell(w.RowOf(QStringLiteral("ARASWORD")), 4), QStringLiteral("1"));

    // Import AI and Import Profile: one message each, the store as it was.
    const std::string incoming = fixture.TempFile("in.txt");
    testsupport::writeFile(incoming, "weight ARASWORD 7\r\n");
    // The first answer confirms the reset question, and the second chooses the file.
    fixture.prompts.yesNoAnswers.push_back(true);
    fixture.prompts.openAnswers.push_back(incoming);
    w.Action("importAiTextAction")->trigger();
    ASSERT_EQ(fixture.prompts.messages.size(), 4u);
    EXPECT_EQ(fixture.prompts.messages[3].text, told);
    const std::string profile = fixture.TempFile("p.vuz");
    testsupport::writeFile(profile, "[ARASWORD]\r\nweight=8\r\n");
    fixture.prompts.openAnswers.push_back(profile);
    w.Action("importProfileAction")->trigger();
    ASSERT_EQ(fixture.prompts.messages.size(), 5u);
    EXPECT_EQ(fixture.prompts.messages[4].text, told);
    // Neither import changed the store's bytes, and the list still shows weight 1.
    EXPECT_EQ(testsupport::readFile(store.Path()), before);
    EXPECT_EQ(w.Cell(w.RowOf(QStringLiteral("ARASWORD")), 4), QStringLiteral("1"));

    // Export into a folder that does not exist: the file and the reason are named.
    const std::string nowhere = common::JoinPath(fixture.TempFile("missing-folder"), "mine");
    fixture.prompts.saveAnswers.push_back(nowhere);
    w.Action("exportProfileAction")->trigger();
    ASSERT_EQ(fixture.prompts.messages.size(), 6u);
    // rfind with position 0 only matches at the start, so this checks that the text begins with
    // the prefix.
    EXPECT_EQ(fixture.prompts.messages[5].text.rfind("The profile was not exported: ", 0), 0u);
    EXPECT_NE(fixture.prompts.messages[5].text.find(nowhere), std::string::npos);
    // Gives the owner full rights again before the fixture is destroyed.
    fs::permissions(store.Path(), fs::perms::owner_all);
}

// Unit files the listing skipped are counted in the status bar and named in its tooltip.
TEST(MainWindow, SkippedUnitFilesAreCountedAndNamed) {
    KelvrinFixture fixture;
    Window w(fixture);
    auto* notes = Find<QLabel>(&w.window, "notesPanel");
    EXPECT_FALSE(notes->isVisible());
    const std::string junk =
        (fs::path(kelvrin::UnitsFolder(fixture.ProgramFolder())) / "junk.fbi").string();
    // Exactly ten bytes are written as junk.fbi. The tree click's refill then counts that file as
    // skipped.
    testsupport::writeFile(junk, std::string("\x01\x02\xff binary", 10));
    w.ClickNode(QStringLiteral("TA:Kingdoms"));
    EXPECT_TRUE(notes->isVisible());
    EXPECT_TRUE(notes->text().contains(QStringLiteral("1 unit file(s) skipped")));
    EXPECT_TRUE(notes->toolTip().contains(QStringLiteral("junk.fbi")));
}

// Import AI tells the lines it skipped, as Vuz does, and refuses a file without a line it
// can read; a UTF-16 text (Notepad's "Unicode") is read.
TEST(AiText, ImportTellsTheSkippedLinesAndRefusesAFileWithoutOne) {
    KelvrinFixture fixture;
    Window w(fixture);
    kelvrin::ProfileStore store(fixture.ProgramFolder());
    // Two leading bytes, then a zero byte after each ASCII character, make the UTF-16 text the
    // comment above names. The second line's weight cannot be read.
    std::string utf16 = "\xFF\xFE";
    for (const char c : std::string_view("weight ARASWORD 6\r\nweight ARASWORD seven\r\n")) {
        utf16 += c;
        utf16 += '\0';
    }
    const std::string incoming = fixture.TempFile("unicode.txt");
    testsupport::writeFile(incoming, utf16);
    fixture.prompts.yesNoAnswers.push_back(true);
    fixture.prompts.openAnswers.push_back(incoming);
    w.Action("importAiTextAction")->trigger();
    EXPECT_EQ(w.Cell(w.RowOf(QStringLiteral("ARASWORD")), 4), QStringLiteral("6"));
    ASSERT_FALSE(fixture.prompts.messages.empty());
    // One line is imported and one is skipped. The skipped line is listed with its number, its
    // text and the reason.
    EXPECT_EQ(fixture.prompts.messages.back().text,
              "1 line was imported.\r\n\r\n1 line was skipped:\r\nline 2: weight ARASWORD seven "
              "(unreadable: the weight is no number)");

    const std::string junk = fixture.TempFile("junk.txt");
    // Neither line has the form the importer reads. The store and the weight shown stay as they
    // were.
    testsupport::writeFile(junk, "no AI here\r\nweight ARASWORD\r\n");
    const std::string before = testsupport::readFile(store.Path());
    const size_t told = fixture.prompts.messages.size();
    fixture.prompts.yesNoAnswers.push_back(true);
    fixture.prompts.openAnswers.push_back(junk);
    w.Action("importAiTextAction")->trigger();
    ASSERT_EQ(fixture.prompts.messages.size(), told + 1);
    EXPECT_EQ(fixture.prompts.messages.back().text,
              "Nothing was imported: " + junk +
                  ": no line could be read; the profile is unchanged\r\n\r\n2 lines were "
                  "skipped:\r\nline 1: no AI here (unreadable: not \"weight NAME VALUE\" or "
                  "\"limit NAME VALUE\")\r\nline 2: weight ARASWORD (unreadable: not \"weight NAME "
                  "VALUE\" or \"limit NAME VALUE\")");
    EXPECT_EQ(testsupport::readFile(store.Path()), before);
    EXPECT_EQ(w.Cell(w.RowOf(QStringLiteral("ARASWORD")), 4), QStringLiteral("6"));
}

TEST(AiText, SaveImportAndPreview) {
    KelvrinFixture fixture;
    Window w(fixture);
    kelvrin::ProfileStore store(fixture.ProgramFolder());
    ASSERT_TRUE(store.Write("ARASWORD", "weight", "1.5"));
    ASSERT_TRUE(store.Write("ARASWORD", "limit", "5"));
    // All units off, then ARASWORD back on, so the saved AI lists only that unit.
    w.Action("switchAllOffAction")->trigger();
    w.ClickCheckBox(w.RowOf(QStringLiteral("ARASWORD")));

    // Save AI: the dialog as asked, then the file.
    const std::string saved = fixture.TempFile("profile-ai");
    fixture.prompts.saveAnswers.push_back(saved);
    w.Action("saveAiAction")->trigger();
    ASSERT_EQ(fixture.prompts.saveRequests.size(), 1u);
    EXPECT_EQ(fixture.prompts.saveRequests[0].title, "Save AI");
    EXPECT_EQ(fixture.prompts.saveRequests[0].filter, "Text (*.txt)|*.txt");
    // ".txt" is added to the chosen name. Limits come before weights in the file, each after its
    // own heading.
    EXPECT_EQ(testsupport::readFile(saved + ".txt"),
              "//TA:Kingdoms Dravik by Quellhart\r\n\r\n//Limits--->\r\n\r\n\r\nlimit  ARASWORD 5"
              "\r\n\r\n//Weights --->\r\n\r\n\r\nweight ARASWORD 1.5\r\n");
    // Cancelled: the empty message box.
    fixture.prompts.saveAnswers.push_back("");
    w.Action("saveAiAction")->trigger();
    ASSERT_FALSE(fixture.prompts.messages.empty());
    EXPECT_EQ(fixture.prompts.messages.back().text, "");

    // A file that cannot be written: a message names it.
    const std::string unwritable = common::JoinPath(fixture.TempFile("missing-folder"), "ai.txt");
    fixture.prompts.saveAnswers.push_back(unwritable);
    w.Action("saveAiAction")->trigger();
    EXPECT_NE(fixture.prompts.messages.back().text.find(unwritable), std::string::npos);
    EXPECT_FALSE(fs::exists(unwritable));

    // Import AI declined: no dialog, nothing changes.
    fixture.prompts.yesNoAnswers.push_back(false);
    w.Action("importAiTextAction")->trigger();
    EXPECT_TRUE(fixture.prompts.openRequests.empty());
    // Cleared so the import below can be shown to ask exactly one question.
    fixture.prompts.questions.clear();

    // Import AI: the question, the dialog, the reload.
    const std::string incoming = fixture.TempFile("in.txt");
    // Extra spaces between the fields are accepted.
    testsupport::writeFile(incoming, "weight   ARASWORD   7\r\nlimit ARASWORD 9\r\n");
    fixture.prompts.yesNoAnswers.push_back(true);
    fixture.prompts.openAnswers.push_back(incoming);
    w.Action("importAiTextAction")->trigger();
    ASSERT_EQ(fixture.prompts.questions.size(), 1u);
    EXPECT_EQ(fixture.prompts.questions[0].title, "Load AI");
    EXPECT_EQ(fixture.prompts.questions[0].text,
              "\r\nThis will reset your current profile, do you want to continue");
    EXPECT_EQ(fixture.prompts.openRequests.back().title, "Import AI TXT file");
    const int row = w.RowOf(QStringLiteral("ARASWORD"));
    EXPECT_EQ(w.Cell(row, 4), QStringLiteral("7"));
    EXPECT_EQ(w.Cell(row, 5), QStringLiteral("9"));

    // Preview: the list's place, the tree off, the check mark; and back.
    QAction* preview = w.Action("togglePreviewAction");
    preview->trigger();
    auto* pane = Find<QWidget>(&w.window, "previewPane");
    EXPECT_TRUE(pane->isVisible());
    EXPECT_FALSE(w.list->isVisible());
    EXPECT_FALSE(w.tree->isEnabled());
    EXPECT_TRUE(preview->isChecked());
    QString expected = common::gui::FromCp1252(kelvrin::AiText(w.window.Rows().Rows()));
    // The preview widget gives back "\n" line ends, so the expected text is changed to match.
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(Find<QPlainTextEdit>(&w.window, "previewText")->toPlainText(), expected);
    EXPECT_TRUE(expected.contains(QStringLiteral("weight ARASWORD 7")));
    preview->trigger();
    EXPECT_FALSE(pane->isVisible());
    EXPECT_TRUE(w.list->isVisible());
    EXPECT_TRUE(w.tree->isEnabled());
    EXPECT_FALSE(preview->isChecked());
}

TEST(Profile, ExportThenImportRestoresTheStoreByteForByte) {
    KelvrinFixture fixture;
    Window w(fixture);
    kelvrin::ProfileStore store(fixture.ProgramFolder());
    ASSERT_TRUE(store.Write("ARASWORD", "weight", "2"));
    ASSERT_TRUE(store.Write("TARIMP", "enabled", "No"));
    const std::string exported = fixture.TempFile("mine");
    fixture.prompts.saveAnswers.push_back(exported);
    w.Action("exportProfileAction")->trigger();
    EXPECT_EQ(fixture.prompts.saveRequests.back().title, "Export Profile");
    const std::string bytes = testsupport::readFile(store.Path());
    // The export adds ".vuz" and copies the store file byte for byte.
    EXPECT_EQ(testsupport::readFile(exported + ".vuz"), bytes);

    // The store is changed after the export, so the import has something to undo.
    ASSERT_TRUE(store.Write("ARASWORD", "weight", "11"));
    fixture.prompts.openAnswers.push_back(exported + ".vuz");
    w.Action("importProfileAction")->trigger();
    EXPECT_EQ(fixture.prompts.openRequests.back().title, "Import AI Profile");
    EXPECT_EQ(testsupport::readFile(store.Path()), bytes);
    EXPECT_EQ(w.Cell(w.RowOf(QStringLiteral("ARASWORD")), 4), QStringLiteral("2"));
    EXPECT_FALSE(w.Checked(w.RowOf(QStringLiteral("TARIMP"))));
}

TEST(MainWindow, ATinyWindowStillTilesItsBackground) {
    KelvrinFixture fixture;
    Window w(fixture);
    // A copy is taken, because the reference read after the resize points into the same window.
    const kelvrin::shell::MainWindowLayout before = w.window.Layout();
    const int listHeight = w.list->height();
    w.window.resize(60, 60);
    QCoreApplication::processEvents();
    // The list's height is the first size the rules cannot give: it and everything after
    // it stay as they were (the window keeps the width its menu bar needs).
    const kelvrin::shell::MainWindowLayout& after = w.window.Layout();
    EXPECT_EQ(after.UnitListView.height, before.UnitListView.height);
    EXPECT_EQ(w.list->height(), listHeight);
    EXPECT_EQ(after.UnitPictureFrame, before.UnitPictureFrame);
    EXPECT_EQ(after.UnitTreeView, before.UnitTreeView);
    EXPECT_EQ(after.UnitPicture, before.UnitPicture);
    EXPECT_EQ(after.PreviewPane, before.PreviewPane);
    // The background is a texture brush, so it still tiles at this size.
    EXPECT_EQ(w.window.palette().brush(QPalette::Window).style(), Qt::TexturePattern);
    EXPECT_TRUE(w.window.autoFillBackground());
}

TEST(MainWindow, ClosingItWhileTheAboutBoxIsOpenEndsTheProgram) {
    KelvrinFixture fixture;
    Window w(fixture);
    w.Action("showAboutAction")->trigger();
    auto* about = w.window.findChild<kelvrin::shell::AboutBox*>();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_FALSE(about->isModal());
    // QPointer becomes null if the about box is deleted, so the check below cannot touch a freed
    // widget.
    QPointer<QWidget> alive(about);
    w.window.close();
    QCoreApplication::processEvents();
    // Closing the main window ends the worker even though the non-modal about box is still open.
    EXPECT_TRUE(fixture.Worker().Ended());
    EXPECT_TRUE(alive.isNull() || !alive->isVisible());
    EXPECT_FALSE(w.window.isVisible());
}

TEST(MainWindow, ExitEndsTheProgram) {
    KelvrinFixture fixture;
    Window w(fixture);
    w.Action("exitProgramAction")->trigger();
    // Exit ends the worker, and no rescan is running afterwards.
    EXPECT_TRUE(fixture.Worker().Ended());
    EXPECT_FALSE(w.window.Rescanning());
}

}  // namespace
