// The tree and the unit list of the main window driven with the mouse and the menus: what
// each click lists, what the toggles and Edit commands write, the view filters and the
// header sort. The row model's own rules are tested without a window in vuz/profile.

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSlider>
#include <QStatusBar>
#include <QTest>
#include <QToolTip>
#include <QTreeView>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "common/Files.h"
#include "common/Platform.h"
#include "common/Text.h"
#include "common/gui/Cp1252.h"
#include "common/gui/WindowUnits.h"
#include "tools/demo/DemoInstallation.h"
#include "vuz/profile/ProfileStore.h"
#include "vuz/shell/WeightDialog.h"
#include "vuz/shell/tests/ShellTestSupport.h"

namespace {

using shelltest::Find;
using shelltest::ShellFixture;
using vuz::shell::MainWindow;

struct Window {
    explicit Window(ShellFixture& fixture) : window(fixture.Start()) {
        tree = Find<QTreeWidget>(&window, "unitTree");
        list = Find<QTreeView>(&window, "unitList");
        // Fails the test at the first inconsistency of the list's model.
        tester = std::make_unique<QAbstractItemModelTester>(
            list->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    // The tree item reached from the root through these texts.
    QTreeWidgetItem* Node(std::initializer_list<const char*> path) {
        QTreeWidgetItem* item = tree->topLevelItem(0);
        for (const char* text : path) {
            QTreeWidgetItem* next = nullptr;
            for (int i = 0; item != nullptr && i < item->childCount(); ++i)
                if (item->child(i)->text(0) == QString::fromLatin1(text)) next = item->child(i);
            item = next;
        }
        if (item == nullptr) ADD_FAILURE() << "no such tree node";
        return item;
    }

    void ClickNode(QTreeWidgetItem* item) {
        if (item == nullptr) return;
        for (QTreeWidgetItem* parent = item->parent(); parent; parent = parent->parent())
            parent->setExpanded(true);
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(item).center());
    }

    // A double-click as the mouse makes it: a click, then the second press.
    void DoubleClickRow(int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCenter(row));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, RowCenter(row));
    }

    QPoint RowCenter(int row) {
        const QModelIndex index = list->model()->index(row, 1);
        list->scrollTo(index);
        return list->visualRect(index).center();
    }

    // The shown row whose first cell is `name`; -1 when none.
    int RowOf(const char* name) {
        QAbstractItemModel* model = list->model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data().toString() == QString::fromLatin1(name)) return row;
        return -1;
    }

    // Sides and classes of the listed units.
    std::set<std::string> ListedSides() {
        std::set<std::string> sides;
        for (size_t row = 0; row < window.Rows().RowCount(); ++row)
            sides.insert(window.Rows().UnitOf(row)->Side.str());
        return sides;
    }
    std::set<std::string> ListedNames() {
        std::set<std::string> names;
        for (const vuz::UnitRow& row : window.Rows().Rows()) names.insert(row.Text);
        return names;
    }

    QAction* Action(const char* name) { return Find<QAction>(&window, name); }

    MainWindow& window;
    QTreeWidget* tree = nullptr;
    QTreeView* list = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// The demo units matching a test on their side, class and archive.
template <typename Test>
std::set<std::string> DemoUnits(Test test) {
    std::set<std::string> names;
    for (const demo::DemoUnit& unit : demo::Units())
        if (test(unit)) names.insert(unit.unitName);
    return names;
}

TEST(UnitListWindow, TreeClicksNarrowTheList) {
    ShellFixture fixture;
    Window w(fixture);

    w.ClickNode(w.Node({"Arm"}));
    EXPECT_EQ(w.ListedNames(), DemoUnits([](const demo::DemoUnit& u) { return u.side == "ARM"; }));
    EXPECT_EQ(w.window.Rows().LastNodeKey(), "ARM");

    // A class of one side only, though the other side has a class of that name too.
    w.ClickNode(w.Node({"Core", "Kbot"}));
    EXPECT_EQ(w.ListedNames(), DemoUnits([](const demo::DemoUnit& u) {
                  return u.side == "CORE" && u.unitClass == "KBOT";
              }));
    EXPECT_EQ(w.ListedSides(), (std::set<std::string>{"CORE"}));

    w.ClickNode(w.tree->topLevelItem(0));
    EXPECT_EQ(w.ListedNames(), DemoUnits([](const demo::DemoUnit&) { return true; }));
    // Refills keep every column at its designed width at least.
    const int widths[] = {1000, 1400, 2000, 600, 600, 900};
    for (int column = 0; column < 6; ++column)
        EXPECT_GE(w.list->header()->sectionSize(column),
                  common::gui::UnitsToPixelsX(w.list, widths[column]));
    // Every refresh leaves the chances computed for what is listed.
    EXPECT_EQ(w.window.windowTitle(),
              QStringLiteral("Dravik (Total Build Percentage = 0%)  (Total Weight=0)"));
}

TEST(UnitListWindow, KeyboardMovesInTheTreeNarrowTheListToo) {
    ShellFixture fixture;
    Window w(fixture);
    w.tree->setFocus();
    w.tree->topLevelItem(0)->setExpanded(true);
    QTest::keyClick(w.tree, Qt::Key_Down);
    EXPECT_EQ(w.tree->currentItem(), w.Node({"Arm"}));
    EXPECT_EQ(w.ListedSides(), (std::set<std::string>{"ARM"}));
}

TEST(UnitListWindow, ARowClickShowsItsUnit) {
    ShellFixture fixture;
    Window w(fixture);
    const int row = w.RowOf("CORCOM");
    ASSERT_GE(row, 0);
    QTest::mouseClick(w.list->viewport(), Qt::LeftButton, {}, w.RowCenter(row));
    EXPECT_EQ(w.window.UnitCatalogue().CurrentUnit->Name, "CORCOM");
    EXPECT_EQ(Find<QLabel>(&w.window, "unitNameLabel")->text(), QStringLiteral("Core Commander"));
    EXPECT_EQ(Find<QLabel>(&w.window, "unitNamePanel")->text(), QStringLiteral("CORCOM"));
    EXPECT_EQ(w.list->currentIndex().row(), row);
}

// The picture box shows the unit's build picture in the game palette, unscaled, centred
// across the box and touching its top; selecting another unit replaces it.
void ExpectPicturesInTheGamePalette(Window& w) {
    auto* picture = Find<QLabel>(&w.window, "unitPicture");
    const auto& palette = demo::GamePalette();
    for (const char* name : {"CORCOM", "ARMHOP"}) {
        SCOPED_TRACE(name);
        const int row = w.RowOf(name);
        ASSERT_GE(row, 0);
        QTest::mouseClick(w.list->viewport(), Qt::LeftButton, {}, w.RowCenter(row));
        const demo::DemoUnit* unit = nullptr;
        for (const demo::DemoUnit& candidate : demo::Units())
            if (candidate.unitName == name) unit = &candidate;
        ASSERT_NE(unit, nullptr);
        const std::string indices = demo::DrawUnitPicture(*unit);
        const QImage shown = picture->pixmap().toImage();
        const int box = picture->contentsRect().width();
        ASSERT_EQ(shown.width(), box);
        const int left = box / 2 - 48;  // a 96-wide picture in a box of even width
        for (int y = 0; y < 96; y += 7) {
            for (int x = 0; x < 96; x += 5) {
                const auto index = static_cast<uint8_t>(indices[static_cast<size_t>(y * 96 + x)]);
                const QRgb expected =
                    qRgb(palette[index * 3u], palette[index * 3u + 1], palette[index * 3u + 2]);
                ASSERT_EQ(shown.pixel(left + x, y), expected) << x << ", " << y;
            }
        }
    }
}

TEST(UnitListWindow, ARowClickShowsTheUnitsPictureInTheGamePalette) {
    ShellFixture fixture;
    Window w(fixture);
    ExpectPicturesInTheGamePalette(w);
    EXPECT_EQ(w.window.statusBar()->currentMessage(), QString());
}

// A program folder whose "palette.dat" is missing, or empty as older versions made it: the
// pictures keep the game's colours from the palette built into the program, the status bar
// says why once, and the folder is left as it was.
TEST(UnitListWindow, AMissingOrEmptyPaletteGivesTheBuiltInOneAndSaysSo) {
    for (const bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "empty" : "missing");
        ShellFixture fixture;
        const std::filesystem::path file =
            common::platform::ToPath(common::JoinPath(fixture.ProgramFolder(), "palette.dat"));
        std::filesystem::remove(file);
        if (empty) testsupport::writeFile(file, "");
        Window w(fixture);
        EXPECT_EQ(w.window.statusBar()->currentMessage(),
                  QStringLiteral("The program folder's palette.dat is missing or damaged: unit "
                                 "pictures are shown in the game palette built into Vuz."));
        ExpectPicturesInTheGamePalette(w);
        EXPECT_EQ(std::filesystem::exists(file), empty);
        if (empty) {
            EXPECT_EQ(testsupport::readFile(file), "");
        }
    }
}

// A unit whose archive can no longer be read still shows its name; the picture box is
// left empty, and no scratch file appears anywhere.
TEST(UnitListWindow, AUnitWithoutAReadablePictureLeavesTheBoxEmpty) {
    ShellFixture fixture;
    Window w(fixture);
    auto* picture = Find<QLabel>(&w.window, "unitPicture");
    QTest::mouseClick(w.list->viewport(), Qt::LeftButton, {}, w.RowCenter(w.RowOf("ARMHOP")));
    ASSERT_FALSE(picture->pixmap().isNull());

    const vuz::UnitPtr corcom = w.window.Rows().UnitOf(static_cast<size_t>(w.RowOf("CORCOM")));
    ASSERT_TRUE(corcom);
    testsupport::writeFile(corcom->HPI->Filename, "no longer an archive");
    const auto before = shelltest::Snapshot(fixture.Folder());
    const auto cwd = shelltest::FileNames(std::filesystem::current_path().string());
    QTest::mouseClick(w.list->viewport(), Qt::LeftButton, {}, w.RowCenter(w.RowOf("CORCOM")));
    EXPECT_TRUE(picture->pixmap().isNull());
    EXPECT_EQ(Find<QLabel>(&w.window, "unitNameLabel")->text(), QStringLiteral("Core Commander"));
    EXPECT_EQ(Find<QLabel>(&w.window, "unitNamePanel")->text(), QStringLiteral("CORCOM"));
    EXPECT_EQ(shelltest::Snapshot(fixture.Folder()), before);
    EXPECT_EQ(shelltest::FileNames(std::filesystem::current_path().string()), cwd);
}

TEST(UnitListWindow, DoubleClicksToggleTheUnitAndKeepTheRowSelected) {
    ShellFixture fixture;
    Window w(fixture);
    vuz::ProfileStore store(fixture.ProgramFolder());
    const int row = w.RowOf("ARMHOP");
    ASSERT_GE(row, 0);
    EXPECT_EQ(w.window.Rows().Row(static_cast<size_t>(row)).Mark, vuz::RowMark::Off);

    w.DoubleClickRow(row);
    EXPECT_EQ(store.Read("ARMHOP", "disabled"), "no");
    EXPECT_EQ(w.window.Rows().Row(static_cast<size_t>(row)).Mark, vuz::RowMark::On);
    EXPECT_EQ(w.window.Rows().SelectedRow(), static_cast<size_t>(row));
    EXPECT_EQ(w.list->currentIndex().row(), row);
    EXPECT_TRUE(w.list->selectionModel()->isRowSelected(row, QModelIndex()));
    EXPECT_EQ(w.list->selectionModel()->selectedRows().size(), 1);

    w.DoubleClickRow(row);
    EXPECT_EQ(store.Read("ARMHOP", "disabled"), "yes");
    EXPECT_EQ(w.window.Rows().Row(static_cast<size_t>(row)).Mark, vuz::RowMark::Off);
    EXPECT_EQ(w.list->currentIndex().row(), row);
}

TEST(UnitListWindow, AToggleRecomputesTheChances) {
    ShellFixture fixture;
    testsupport::writeFile(fixture.StorePath(),
                           "[tapath]\r\ntadir=" + fixture.GameDirectory() +
                               "\r\n[ARMHOP]\r\nweight=1\r\n[ARMFLEA]\r\nweight=3\r\n");
    Window w(fixture);
    w.ClickNode(w.Node({"Arm", "Kbot"}));
    const int row = w.RowOf("ARMHOP");
    ASSERT_GE(row, 0);
    // Writing a weight behind the window's back shows at the next refresh.
    vuz::ProfileStore(fixture.ProgramFolder()).Write("ARMHOP", "weight", "3");
    w.DoubleClickRow(row);
    EXPECT_EQ(w.list->model()->index(row, 5).data().toString(), QStringLiteral("50%"));
    EXPECT_EQ(w.window.windowTitle(),
              QStringLiteral("Dravik (Total Build Percentage = 100%)  (Total Weight=6)"));
}

TEST(UnitListWindow, SelectAndDeselectAllOnASideNodeLeaveTheOtherSideAlone) {
    ShellFixture fixture;
    testsupport::writeFile(
        fixture.StorePath(),
        "[tapath]\r\ntadir=" + fixture.GameDirectory() +
            "\r\n[CORCOM]\r\nweight=4\r\nlimit=2\r\n[ARMCOM]\r\nweight=7\r\nlimit=1\r\n");
    Window w(fixture);
    vuz::ProfileStore store(fixture.ProgramFolder());
    const std::set<std::string> arm =
        DemoUnits([](const demo::DemoUnit& u) { return u.side == "ARM"; });

    w.ClickNode(w.Node({"Arm"}));
    w.Action("switchAllOnAction")->trigger();
    for (const std::string& name : arm) {
        SCOPED_TRACE(name);
        EXPECT_EQ(store.Read(name, "disabled"), "no");
        EXPECT_EQ(store.Read(name, "weight"), "0");
        EXPECT_EQ(store.Read(name, "limit"), "0");
    }
    for (const vuz::UnitRow& row : w.window.Rows().Rows()) EXPECT_EQ(row.Mark, vuz::RowMark::On);
    EXPECT_EQ(store.Read("CORCOM", "weight"), "4");
    EXPECT_EQ(store.Read("CORCOM", "limit"), "2");
    EXPECT_EQ(store.Read("CORCOM", "disabled"), "");
    EXPECT_EQ(store.Read("NOVCOM", "disabled"), "");

    // The same menu opens over the tree on the right button's release.
    QTest::mouseRelease(w.tree->viewport(), Qt::RightButton, {},
                        w.tree->visualItemRect(w.Node({"Arm"})).center());
    auto* popup = Find<QMenu>(&w.window, "editMenu");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(w.tree->currentItem(), w.Node({"Arm"}));
    popup->close();

    w.Action("switchAllOffAction")->trigger();
    for (const std::string& name : arm) EXPECT_EQ(store.Read(name, "disabled"), "yes");
    for (const vuz::UnitRow& row : w.window.Rows().Rows()) EXPECT_EQ(row.Mark, vuz::RowMark::Off);
    EXPECT_EQ(store.Read("CORCOM", "disabled"), "");
    EXPECT_EQ(store.Read("CORCOM", "weight"), "4");
}

TEST(UnitListWindow, TheRightButtonOverTheTreeLeavesItsSelection) {
    ShellFixture fixture;
    Window w(fixture);
    w.tree->topLevelItem(0)->setExpanded(true);
    const size_t rows = w.window.Rows().RowCount();
    const QPoint core = w.tree->visualItemRect(w.Node({"Core"})).center();
    QTest::mousePress(w.tree->viewport(), Qt::RightButton, {}, core);
    auto* popup = Find<QMenu>(&w.window, "editMenu");
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->isVisible());
    QTest::mouseRelease(w.tree->viewport(), Qt::RightButton, {}, core);
    EXPECT_TRUE(popup->isVisible());
    popup->close();
    EXPECT_EQ(w.tree->currentItem(), w.tree->topLevelItem(0));
    EXPECT_EQ(w.window.Rows().RowCount(), rows);
}

TEST(UnitListWindow, BothViewFiltersOffEmptyTheList) {
    ShellFixture fixture;
    Window w(fixture);
    QAction* cavedog = w.Action("toggleCavedogUnitsAction");
    QAction* thirdParty = w.Action("toggleThirdPartyUnitsAction");
    ASSERT_TRUE(cavedog && thirdParty);
    EXPECT_TRUE(cavedog->isChecked());
    EXPECT_TRUE(thirdParty->isChecked());

    cavedog->trigger();
    EXPECT_FALSE(cavedog->isChecked());
    // Only the units of "*.ufo" archives, switched-off ones too.
    EXPECT_EQ(w.ListedNames(), DemoUnits([](const demo::DemoUnit& u) {
                  return common::EndsWithNoCase(u.archive, "ufo");
              }));
    thirdParty->trigger();
    EXPECT_FALSE(thirdParty->isChecked());
    EXPECT_EQ(w.window.Rows().RowCount(), 0u);
    EXPECT_EQ(w.list->model()->rowCount(), 0);

    cavedog->trigger();
    EXPECT_TRUE(cavedog->isChecked());
    EXPECT_EQ(w.ListedNames(), DemoUnits([](const demo::DemoUnit& u) {
                  return !common::EndsWithNoCase(u.archive, "ufo");
              }));
    // The stored values come back at the next click on the tree.
    EXPECT_EQ(w.list->model()->index(0, 3).data().toString(), QString());
    w.ClickNode(w.tree->topLevelItem(0));
    EXPECT_EQ(w.list->model()->index(0, 3).data().toString(), QStringLiteral("0"));
}

TEST(UnitListWindow, AHeaderClickSortsByThatColumnsText) {
    ShellFixture fixture;
    Window w(fixture);
    QHeaderView* header = w.list->header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    EXPECT_EQ(w.window.Rows().SortColumn(), 1u);
    EXPECT_TRUE(header->isSortIndicatorShown());
    EXPECT_EQ(header->sortIndicatorSection(), 1);
    QAbstractItemModel* model = w.list->model();
    ASSERT_GT(model->rowCount(), 1);
    for (int row = 1; row < model->rowCount(); ++row) {
        const std::string a = common::gui::ToCp1252(model->index(row - 1, 1).data().toString());
        const std::string b = common::gui::ToCp1252(model->index(row, 1).data().toString());
        EXPECT_FALSE(common::LessNoCase(b, a)) << a << " before " << b;
    }
    // The order stays through a refill.
    w.ClickNode(w.Node({"Core"}));
    for (int row = 1; row < model->rowCount(); ++row)
        EXPECT_LE(model->index(row - 1, 1)
                      .data()
                      .toString()
                      .compare(model->index(row, 1).data().toString(), Qt::CaseInsensitive),
                  0);
}

// After a fill no column is narrower than its designed width, its header, or its widest
// cell; the Name column shows whole names.
TEST(UnitListWindow, ColumnsFitTheirHeadersAndCells) {
    ShellFixture fixture;
    Window w(fixture);
    guitest::ExpectColumnsFit(w.list, {1000, 1400, 2000, 600, 600, 900});
    // The category list's columns stay one inch: everything fits.
    auto* categories = Find<QTreeView>(&w.window, "categoryList");
    EXPECT_EQ(categories->columnWidth(0), common::gui::UnitsToPixelsX(categories, 1440));
}

using guitest::ToolTipOf;

// The user narrows a column with the mouse: its clipped cells show their whole text as a
// tooltip, the width stays through later fills, and the next start shows it again.
TEST(UnitListWindow, ADraggedColumnKeepsItsWidthAndClippedCellsShowTheirText) {
    ShellFixture fixture;
    int narrow = 0;
    {
        Window w(fixture);
        const QModelIndex description = w.list->model()->index(0, 2);
        const QModelIndex name = w.list->model()->index(0, 0);
        EXPECT_EQ(ToolTipOf(w.list, description), QString());  // not clipped
        QHeaderView* header = w.list->header();
        narrow = header->sectionSize(2) / 3;
        // A drag of the column's edge: the press, the new width, the release.
        const QPoint edge(header->sectionViewportPosition(2) + header->sectionSize(2) - 1,
                          header->height() / 2);
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, edge);
        header->resizeSection(2, narrow);
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, edge - QPoint(40, 0));
        EXPECT_EQ(header->sectionSize(2), narrow);
        EXPECT_EQ(ToolTipOf(w.list, description), description.data().toString());
        EXPECT_EQ(ToolTipOf(w.list, name), QString());
        // A refill keeps the user's width.
        w.ClickNode(w.tree->topLevelItem(0)->child(0));
        EXPECT_EQ(w.list->columnWidth(2), narrow);
    }
    Window again(fixture);
    // Stored in layout units: back within a pixel.
    EXPECT_NEAR(again.list->columnWidth(2), narrow, 1);
    const QAbstractItemView* cells = again.list;
    EXPECT_GE(again.list->columnWidth(0), cells->sizeHintForColumn(0));
}

// The control with the keyboard focus shows it: its frame takes the highlight colour, and
// loses it with the focus. The tree, the unit list and the sliders of the dialogs.
TEST(UnitListWindow, TheKeyboardFocusIsVisible) {
    ShellFixture fixture;
    Window w(fixture);
    QApplication::setActiveWindow(&w.window);
    const QColor highlight = w.window.palette().color(QPalette::Highlight);
    // Whether the control's frame (its left edge, half way down) shows the highlight; a
    // frame drawn over a see-through background comes out a shade darker.
    auto framed = [&highlight](QWidget* control) {
        const QColor edge = control->grab().toImage().pixelColor(0, control->height() / 2);
        return std::abs(edge.red() - highlight.red()) + std::abs(edge.green() - highlight.green()) +
                   std::abs(edge.blue() - highlight.blue()) <
               48;
    };
    for (QWidget* control : std::initializer_list<QWidget*>{w.tree, w.list}) {
        control->setFocus();
        ASSERT_TRUE(control->hasFocus());
        EXPECT_TRUE(framed(control)) << control->objectName().toStdString();
        (control == w.tree ? static_cast<QWidget*>(w.list) : w.tree)->setFocus();
        EXPECT_FALSE(framed(control)) << control->objectName().toStdString();
    }
    vuz::shell::CategoryWeightDialog dialog(
        &w.window, vuz::CategoryDialogValues(w.window.Categories()), fixture.prompts);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    for (const char* name : {"limitSlider", "weightSlider"}) {
        auto* slider = Find<QSlider>(&dialog, name);
        slider->setFocus();
        ASSERT_TRUE(slider->hasFocus());
        EXPECT_TRUE(framed(slider)) << name;
        dialog.WeightBox()->setFocus();
        EXPECT_FALSE(framed(slider)) << name;
    }
    dialog.reject();
}

}  // namespace
