// The main window's placement from the user's settings store, and its resize rules.

#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QSettings>
#include <QStatusBar>
#include <QTreeView>
#include <QTreeWidget>

#include "common/gui/Cp1252.h"
#include "common/gui/WindowUnits.h"
#include "vuz/shell/UserSettings.h"
#include "vuz/shell/tests/ShellTestSupport.h"

namespace {

using shelltest::Find;
using shelltest::ShellFixture;
using vuz::shell::FrmMain;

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

TEST(Placement, AStoredPlacementIsUsed) {
    ShellFixture fixture;
    Store({{"Startup/Left", "1500"},
           {"Startup/Top", "3000"},
           {"Startup/Width", "9000.5"},
           {"Startup/Height", "6000"},
           {"Startup/WindowState", "0"},
           {"Locations/UnitViewPath", "/opt/viewer/view.exe"}});
    FrmMain& window = fixture.Start();
    EXPECT_EQ(window.pos(), QPoint(common::gui::UnitsToPixelsX(&window, 1500),
                                   common::gui::UnitsToPixelsY(&window, 3000)));
    EXPECT_EQ(window.frameGeometry().size(), common::gui::PixelSize(&window, 9000, 6000));
    EXPECT_EQ(window.windowState(), Qt::WindowNoState);
    // A path from the settings store is the core's: the host's separators.
    EXPECT_EQ(window.UnitViewPath(),
              common::gui::PathFromQString(QStringLiteral("/opt/viewer/view.exe")));
}

TEST(Placement, NoStoredPlacementKeepsTheDesignSize) {
    ShellFixture fixture;
    FrmMain& window = fixture.Start();
    EXPECT_EQ(window.frameGeometry().size(), common::gui::PixelSize(&window, 11625, 6600));
    EXPECT_EQ(window.UnitViewPath(), "");
    EXPECT_EQ(window.windowState(), Qt::WindowNoState);
}

TEST(Placement, AStoredStateOfTwoOpensMaximised) {
    ShellFixture fixture;
    Store({{"Startup/WindowState", "2"}});
    EXPECT_TRUE(fixture.Start().isMaximized());
}

TEST(Placement, AStateTheWindowRefusesEndsTheLoadThere) {
    ShellFixture fixture;
    Store({{"Startup/Width", "9000"},
           {"Startup/WindowState", "7"},
           {"Locations/UnitViewPath", "viewer"}});
    FrmMain& window = fixture.Start();
    EXPECT_EQ(window.frameGeometry().width(), common::gui::UnitsToPixelsX(&window, 9000));
    EXPECT_EQ(window.windowState(), Qt::WindowNoState);
    EXPECT_EQ(window.UnitViewPath(), "");
    EXPECT_TRUE(window.isVisible());
}

TEST(Placement, ValuesThatAreNoNumbersLeaveTheDesign) {
    ShellFixture fixture;
    Store({{"Startup/Left", "left"},
           {"Startup/Top", ""},
           {"Startup/Width", "wide"},
           {"Startup/Height", "0"},
           {"Startup/WindowState", "normal"},
           {"Locations/UnitViewPath", "viewer"}});
    FrmMain& window = fixture.Start();
    EXPECT_EQ(window.frameGeometry().size(), common::gui::PixelSize(&window, 11625, 6600));
    EXPECT_EQ(window.windowState(), Qt::WindowNoState);
    EXPECT_EQ(window.UnitViewPath(), "viewer");
}

TEST(Placement, ResizingKeepsThePictureGroupAtTheBottomAndTheListFillingTheRest) {
    ShellFixture fixture;
    FrmMain& window = fixture.Start();
    auto* list = Find<QTreeView>(&window, "ListUnits");
    auto* tree = Find<QTreeWidget>(&window, "TreeUnits");
    auto* label = Find<QLabel>(&window, "LblUnitname");
    auto* frame = Find<QFrame>(&window, "Picview");
    auto* categories = Find<QTreeView>(&window, "ListView1");
    QWidget* client = window.centralWidget();
    const int status = window.statusBar()->height();

    for (const QSize size : {QSize(1000, 700), QSize(640, 480), QSize(900, 520)}) {
        SCOPED_TRACE(size.width());
        window.resize(size);
        QApplication::processEvents();
        // In layout units: the list ends 300 from the right and from the status bar.
        const int bottom = common::gui::PixelsToUnitsY(&window, client->height());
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
        EXPECT_EQ(tree->x(), common::gui::UnitsToPixelsX(&window, 240));
        EXPECT_EQ(list->x(), common::gui::UnitsToPixelsX(&window, 2520));
        EXPECT_GT(status, 0);
    }
}

}  // namespace
