// Where the main window opens: at the first start wide enough for every text of its list,
// later where the user left it, always on the screens there are now.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QSettings>
#include <QTreeView>
#include <memory>
#include <utility>
#include <vector>

#include "common/gui/ListColumns.h"
#include "common/gui/WindowPlacement.h"
#include "common/gui/WindowUnits.h"
#include "kelvrin/shell/core/Layout.h"
#include "kelvrin/shell/tests/KelvrinTestSupport.h"

namespace {

using kelvrin::shell::MainWindow;
using kelvrintest::Find;
using kelvrintest::KelvrinFixture;

std::unique_ptr<QSettings> Settings() {
    return common::gui::OpenUserSettings(QStringLiteral("Kelvrin"));
}

QRect Available() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Closes the program's main window as the user does and starts the program again.
MainWindow& Restart(KelvrinFixture& fixture, MainWindow& window) {
    window.close();
    QCoreApplication::processEvents();
    return fixture.Start();
}

// The demo's list needs more room than the tests' screen (800 pixels wide) has: the window
// widens as far as the screen allows and stays on it.
TEST(Placement, TheFirstStartWidensTheWindowForTheListAsFarAsTheScreenAllows) {
    KelvrinFixture fixture;
    MainWindow& window = fixture.Start();
    const QSize design = common::gui::PixelSize(&window, kelvrin::shell::kMainWindowDesign.width,
                                                kelvrin::shell::kMainWindowDesign.height);
    ASSERT_LT(design.width(), Available().width());
    EXPECT_EQ(window.frameGeometry().width(), Available().width());
    EXPECT_EQ(window.frameGeometry().height(), design.height());
    EXPECT_TRUE(Available().contains(window.frameGeometry()));

    // Within a screen wide enough, no "ara…": every column as wide as its header and widest
    // cell, and all of them in the list's view.
    auto* list = Find<QTreeView>(&window, "unitList");
    common::gui::WidenForColumns(&window, list, *list->findChild<common::gui::ListColumns*>(),
                                 QRect(0, 0, 2400, 1200));
    QCoreApplication::processEvents();
    guitest::ExpectColumnsFit(list, {1440, 1800, 900, 1800, 720, 600, 1080});
    int total = 0;
    for (int column = 0; column < list->header()->count(); ++column)
        total += list->columnWidth(column);
    EXPECT_LE(total, list->viewport()->width());
    EXPECT_EQ(window.frameGeometry().height(), design.height());
}

TEST(Placement, ThePlaceTheUserLeavesIsKeptForTheNextStart) {
    KelvrinFixture fixture;
    MainWindow& first = fixture.Start();
    first.setGeometry(40, 30, 620, 410);
    const QRect left = first.frameGeometry();
    const std::vector<std::pair<const char*, int>> kept{
        {"Startup/Left", common::gui::PixelsToUnitsX(&first, left.x())},
        {"Startup/Top", common::gui::PixelsToUnitsY(&first, left.y())},
        {"Startup/Width", common::gui::PixelsToUnitsX(&first, left.width())},
        {"Startup/Height", common::gui::PixelsToUnitsY(&first, left.height())}};
    MainWindow& second = Restart(fixture, first);
    EXPECT_EQ(second.frameGeometry(), left);
    for (const auto& [key, value] : kept) EXPECT_EQ(Settings()->value(key).toInt(), value) << key;
    EXPECT_EQ(Settings()->value("Startup/WindowState").toInt(), 0);

    // Left maximised: it opens maximised; the normal place is kept beneath.
    second.showMaximized();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Restart(fixture, second).isMaximized());
    for (const auto& [key, value] : kept) EXPECT_EQ(Settings()->value(key).toInt(), value) << key;
    EXPECT_EQ(Settings()->value("Startup/WindowState").toInt(), 2);
}

TEST(Placement, APlaceOnAScreenThatIsGoneComesBackOntoTheScreen) {
    KelvrinFixture fixture;
    MainWindow& first = fixture.Start();
    first.close();
    QCoreApplication::processEvents();
    // Kept on a monitor far right of this one, and larger than this screen.
    const std::unique_ptr<QSettings> settings = Settings();
    settings->setValue("Startup/Left", "60000");
    settings->setValue("Startup/Top", "-9000");
    settings->setValue("Startup/Width", "7500");
    settings->setValue("Startup/Height", "60000");
    settings->sync();
    MainWindow& window = fixture.Start();
    EXPECT_TRUE(Available().contains(window.frameGeometry()));
    EXPECT_EQ(window.frameGeometry().width(), common::gui::UnitsToPixelsX(&window, 7500));
    EXPECT_EQ(window.frameGeometry().height(), Available().height());
}

}  // namespace
