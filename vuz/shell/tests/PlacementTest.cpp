// The main window's placement from the user's settings store, and its resize rules.

#include <gtest/gtest.h>

#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTreeView>
#include <QTreeWidget>
#include <string_view>
#include <utility>
#include <vector>

#include "common/gui/Cp1252.h"
#include "common/gui/ListColumns.h"
#include "common/gui/WindowPlacement.h"
#include "common/gui/WindowUnits.h"
#include "vuz/shell/UserSettings.h"
#include "vuz/shell/tests/ShellTestSupport.h"

namespace {

using shelltest::Find;
using shelltest::ShellFixture;
using vuz::shell::MainWindow;

void Store(const std::map<QString, QString>& values) {
    const std::unique_ptr<QSettings> settings = vuz::shell::OpenUserSettings();
    for (const auto& [key, value] : values) settings->setValue(key, value);
    settings->sync();
}

TEST(Placement, TheSettingsStoreIsVellumarksAndHoldsStartupAndLocations) {
    ShellFixture fixture;
    Store({{"Startup/Left", "15"}, {"Locations/UnitViewPath", "viewer"}});
    const std::unique_ptr<QSettings> settings = vuz::shell::OpenUserSettings();
    EXPECT_EQ(settings->applicationName(), QStringLiteral("Vellumark"));
    EXPECT_EQ(settings->childGroups(), (QStringList{"Locations", "Startup"}));
}

// Left and Top are layout units turned into the window's position in pixels, Width and Height the
// outer frame's size; a width of 9000.5 is expected to give the same frame as 9000.
TEST(Placement, AStoredPlacementIsUsed) {
    ShellFixture fixture;
    Store({{"Startup/Left", "1500"},
           {"Startup/Top", "3000"},
           {"Startup/Width", "9000.5"},
           {"Startup/Height", "6000"},
           {"Startup/WindowState", "0"},
           {"Locations/UnitViewPath", "/opt/viewer/view.exe"}});
    MainWindow& window = fixture.Start();
    EXPECT_EQ(window.pos(), QPoint(common::gui::UnitsToPixelsX(&window, 1500),
                                   common::gui::UnitsToPixelsY(&window, 3000)));
    EXPECT_EQ(window.frameGeometry().size(), common::gui::PixelSize(&window, 9000, 6000));
    EXPECT_EQ(window.windowState(), Qt::WindowNoState);
    // A path from the settings store is the core's: the host's separators.
    EXPECT_EQ(window.UnitViewPath(),
              common::gui::PathFromQString(QStringLiteral("/opt/viewer/view.exe")));
}

// With nothing stored the outer frame takes the design size of 11625 by 6600 layout units, the
// window is not maximised and no viewer path is set.
TEST(Placement, NoStoredPlacementKeepsTheDesignSize) {
    ShellFixture fixture;
    MainWindow& window = fixture.Start();
    EXPECT_EQ(window.frameGeometry().size(), common::gui::PixelSize(&window, 11625, 6600));
    EXPECT_EQ(window.UnitViewPath(), "");
    EXPECT_EQ(window.windowState(), Qt::WindowNoState);
}

TEST(Placement, AStoredStateOfTwoOpensMaximised) {
    ShellFixture fixture;
    Store({{"Startup/WindowState", "2"}});
    EXPECT_TRUE(fixture.Start().isMaximized());
}

// Keys are applied in order: Width, read before the state, still takes effect, while the refused
// state 7 leaves the window normal and the viewer path, read after it, stays empty although it was
// stored.
TEST(Placement, AStateTheWindowRefusesEndsTheLoadThere) {
    ShellFixture fixture;
    Store({{"Startup/Width", "9000"},
           {"Startup/WindowState", "7"},
           {"Locations/UnitViewPath", "viewer"}});
    MainWindow& window = fixture.Start();
    EXPECT_EQ(window.frameGeometry().width(), common::gui::UnitsToPixelsX(&window, 9000));
    EXPECT_EQ(window.windowState(), Qt::WindowNoState);
    EXPECT_EQ(window.UnitViewPath(), "");
    EXPECT_TRUE(window.isVisible());
}

// At the first start the window grows wider than the design when the stored column widths need it,
// but never past the screen's available width, and its height stays the design height.
TEST(Placement, TheFirstStartWidensTheWindowUntilTheListShowsEveryColumn) {
    ShellFixture fixture;
    // A column the user dragged wide: the list needs more room than the design gives, more
    // than the tests' screen (800 pixels wide) has.
    Store({{"Startup/ListUnitsColumns", "9000"}});
    MainWindow& window = fixture.Start();
    auto* list = Find<QTreeView>(&window, "unitList");
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize design = common::gui::PixelSize(&window, 11625, 6600);
    // The design alone fits the screen, so a frame exactly as wide as the screen can only come
    // from the widening.
    ASSERT_LT(design.width(), available.width());
    EXPECT_EQ(window.frameGeometry().width(), available.width());
    EXPECT_EQ(window.frameGeometry().height(), design.height());
    EXPECT_TRUE(available.contains(window.frameGeometry()));

    // Within a screen wide enough, every column is in the list's view.
    common::gui::WidenForColumns(&window, list, *list->findChild<common::gui::ListColumns*>(),
                                 QRect(0, 0, 2400, 1200));
    // Lets the layout resize the list to the new window width before its viewport is measured.
    QApplication::processEvents();
    // The sum of all column widths must fit in the viewport, so no column lies past the right
    // edge.
    int total = 0;
    for (int column = 0; column < list->header()->count(); ++column)
        total += list->columnWidth(column);
    EXPECT_LE(total, list->viewport()->width());
    // The dragged column keeps its stored 9000 units: room is made by widening the window, not by
    // narrowing the column.
    EXPECT_EQ(list->columnWidth(0), common::gui::UnitsToPixelsX(list, 9000));
    EXPECT_EQ(window.frameGeometry().height(), design.height());
}

TEST(Placement, ThePlaceTheUserLeavesIsWrittenOnExitAndUsedAtTheNextStart) {
    ShellFixture fixture;
    MainWindow& first = fixture.Start();
    // setGeometry places the client area; the frame read back includes the decorations, and it is
    // the frame that the stored keys must hold.
    first.setGeometry(60, 45, 660, 420);
    const QRect left = first.frameGeometry();
    first.close();
    QApplication::processEvents();
    // The outer place in layout units, in the keys the start reads.
    const std::vector<std::pair<const char*, int>> kept{
        {"Startup/Left", common::gui::PixelsToUnitsX(&first, left.x())},
        {"Startup/Top", common::gui::PixelsToUnitsY(&first, left.y())},
        {"Startup/Width", common::gui::PixelsToUnitsX(&first, left.width())},
        {"Startup/Height", common::gui::PixelsToUnitsY(&first, left.height())},
        {"Startup/WindowState", 0}};
    for (const auto& [key, value] : kept)
        EXPECT_EQ(vuz::shell::OpenUserSettings()->value(key).toInt(), value) << key;
    // A second window from the same fixture must come back at exactly the frame the first was left
    // at.
    MainWindow& second = fixture.Start();
    EXPECT_EQ(second.frameGeometry(), left);

    // Left maximised: it opens maximised; the normal place is kept beneath.
    second.showMaximized();
    QApplication::processEvents();
    second.close();
    QApplication::processEvents();
    // After closing maximised only the state changes to 2; position and size keep the normal
    // values from the first window.
    for (const auto& [key, value] : kept)
        EXPECT_EQ(vuz::shell::OpenUserSettings()->value(key).toInt(),
                  std::string_view(key) == "Startup/WindowState" ? 2 : value)
            << key;
    EXPECT_TRUE(fixture.Start().isMaximized());
}

// Left 60000 and Top -9000 lie off this screen and Height 60000 is taller than it: the frame is
// moved onto the available area, the width of 9000 units is kept and the height is cut to the
// available height.
TEST(Placement, APlaceOnAScreenThatIsGoneComesBackOntoTheScreen) {
    ShellFixture fixture;
    // Kept on a monitor far right of this one, and taller than this screen.
    Store({{"Startup/Left", "60000"},
           {"Startup/Top", "-9000"},
           {"Startup/Width", "9000"},
           {"Startup/Height", "60000"}});
    MainWindow& window = fixture.Start();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(available.contains(window.frameGeometry()));
    EXPECT_EQ(window.frameGeometry().width(), common::gui::UnitsToPixelsX(&window, 9000));
    EXPECT_EQ(window.frameGeometry().height(), available.height());
}

// Each unreadable number, and a height of 0, leaves the design size; a state that is no number
// leaves the window normal but, unlike the refused state 7, does not stop the viewer path from
// being read.
TEST(Placement, ValuesThatAreNoNumbersLeaveTheDesign) {
    ShellFixture fixture;
    Store({{"Startup/Left", "left"},
           {"Startup/Top", ""},
           {"Startup/Width", "wide"},
           {"Startup/Height", "0"},
           {"Startup/WindowState", "normal"},
           {"Locations/UnitViewPath", "viewer"}});
    MainWindow& window = fixture.Start();
    EXPECT_EQ(window.frameGeometry().size(), common::gui::PixelSize(&window, 11625, 6600));
    EXPECT_EQ(window.windowState(), Qt::WindowNoState);
    EXPECT_EQ(window.UnitViewPath(), "viewer");
}

// For each size the margins are checked in layout units with a tolerance of 15, allowing for
// rounding in the pixel to unit conversions.
TEST(Placement, ResizingKeepsThePictureGroupAtTheBottomAndTheListFillingTheRest) {
    ShellFixture fixture;
    MainWindow& window = fixture.Start();
    auto* list = Find<QTreeView>(&window, "unitList");
    auto* tree = Find<QTreeWidget>(&window, "unitTree");
    auto* label = Find<QLabel>(&window, "unitNameLabel");
    auto* frame = Find<QFrame>(&window, "unitPictureFrame");
    auto* categories = Find<QTreeView>(&window, "categoryList");
    QWidget* client = window.centralWidget();
    const int status = window.statusBar()->height();

    for (const QSize size : {QSize(1000, 700), QSize(640, 480), QSize(900, 520)}) {
        SCOPED_TRACE(size.width());
        window.resize(size);
        QApplication::processEvents();
        // In layout units: the list ends 300 from the right and from the status bar.
        const int bottom = common::gui::PixelsToUnitsY(&window, client->height());
        // right() is the last pixel column inside the list, so the client width minus right minus
        // one counts the pixels between the list and the client's right edge.
        EXPECT_NEAR(
            common::gui::PixelsToUnitsX(&window, client->width() - list->geometry().right() - 1),
            300, 15);
        EXPECT_NEAR(bottom - common::gui::PixelsToUnitsY(&window, list->geometry().bottom() + 1),
                    300, 15);
        // The frame ends 500 above the status bar, the name label 100 below the frame.
        EXPECT_NEAR(bottom - common::gui::PixelsToUnitsY(&window, frame->geometry().bottom() + 1),
                    500, 15);
        EXPECT_NEAR(
            common::gui::PixelsToUnitsY(&window, label->y() - frame->geometry().bottom() - 1), 100,
            15);
        EXPECT_NEAR(
            common::gui::PixelsToUnitsY(&window, frame->y() - tree->geometry().bottom() - 1), 300,
            15);
        EXPECT_EQ(categories->size(), list->size());
        // The tree and the list keep fixed left edges, 240 and 2520 units, whatever the width.
        EXPECT_EQ(tree->x(), common::gui::UnitsToPixelsX(&window, 240));
        EXPECT_EQ(list->x(), common::gui::UnitsToPixelsX(&window, 2520));
        EXPECT_GT(status, 0);
    }
}

}  // namespace
