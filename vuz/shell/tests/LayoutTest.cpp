// Layout units and the main window's resize rules, without a window.

#include <gtest/gtest.h>

#include <ostream>

#include "vuz/shell/core/Layout.h"

namespace {

using vuz::shell::ArrangeMainWindow;
using vuz::shell::MainWindowLayout;
using vuz::shell::PixelsToUnits;
using vuz::shell::UnitsToPixels;

struct Conversion {
    int units;
    double dpi;
    int pixels;
};

void PrintTo(const Conversion& c, std::ostream* out) {
    *out << c.units << "@" << c.dpi;
}

class UnitsToPixelsTest : public ::testing::TestWithParam<Conversion> {};

TEST_P(UnitsToPixelsTest, RoundsToTheNearestPixel) {
    EXPECT_EQ(UnitsToPixels(GetParam().units, GetParam().dpi), GetParam().pixels);
}

// The list's column widths at 96 dpi as the window shows them, then other screens.
INSTANTIATE_TEST_SUITE_P(Widths, UnitsToPixelsTest,
                         ::testing::Values(Conversion{1000, 96, 67}, Conversion{1400, 96, 93},
                                           Conversion{2000, 96, 133}, Conversion{600, 96, 40},
                                           Conversion{900, 96, 60}, Conversion{15, 96, 1},
                                           Conversion{1000, 144, 100}, Conversion{1000, 120, 83},
                                           Conversion{-300, 96, -20}, Conversion{0, 96, 0},
                                           // 7.5 pixels: the half goes to the even 8.
                                           Conversion{1800, 6, 8}));

TEST(PixelsToUnits, IsTheInverseAtWholePixels) {
    EXPECT_EQ(PixelsToUnits(1, 96), 15);
    EXPECT_EQ(PixelsToUnits(775, 96), 11625);
    EXPECT_EQ(PixelsToUnits(100, 144), 1000);
    EXPECT_EQ(PixelsToUnits(10, 0), 0);
}

TEST(ArrangeMainWindow, KeepsThePictureGroupAtTheBottomAndFillsWithTheList) {
    MainWindowLayout layout;
    ArrangeMainWindow(layout, 9000, 15000, 315);
    // Picture frame 500 units above the status bar, the rest of the group with it.
    EXPECT_EQ(layout.UnitPictureFrame.top, 9000 - 315 - 1695 - 500);
    EXPECT_EQ(layout.UnitPictureBackground.top, layout.UnitPictureFrame.top);
    EXPECT_EQ(layout.UnitPicture.top, layout.UnitPictureFrame.top + 100);
    EXPECT_EQ(layout.UnitNameLabel.top, layout.UnitPictureFrame.top + 1695 + 100);
    // The tree down to 300 above the frame, the list to 300 from the right and bottom.
    EXPECT_EQ(layout.UnitTreeView.height, layout.UnitPictureFrame.top - 360 - 300);
    EXPECT_EQ(layout.UnitListView.height, 9000 - 480 - 315 - 300);
    EXPECT_EQ(layout.UnitListView.width, 15000 - 2520 - 300);
    EXPECT_EQ(layout.CategoryListView.width, layout.UnitListView.width);
    EXPECT_EQ(layout.CategoryListView.height, layout.UnitListView.height);
    // Left edges and the group's widths never change.
    const MainWindowLayout design;
    EXPECT_EQ(layout.UnitTreeView.left, design.UnitTreeView.left);
    EXPECT_EQ(layout.UnitTreeView.width, design.UnitTreeView.width);
    EXPECT_EQ(layout.UnitListView.left, design.UnitListView.left);
    EXPECT_EQ(layout.UnitPictureFrame.width, design.UnitPictureFrame.width);
    EXPECT_EQ(layout.UnitNameLabel.left, design.UnitNameLabel.left);
}

TEST(ArrangeMainWindow, ATinyWindowKeepsSizesThatWouldBeNegative) {
    MainWindowLayout layout;
    ArrangeMainWindow(layout, 9000, 15000, 315);
    const MainWindowLayout before = layout;
    ArrangeMainWindow(layout, 1200, 1000, 315);
    // Tops follow even when negative; negative heights and widths are skipped.
    EXPECT_EQ(layout.UnitPictureFrame.top, 1200 - 315 - 1695 - 500);
    EXPECT_EQ(layout.UnitNameLabel.top, layout.UnitPictureFrame.top + 1795);
    EXPECT_EQ(layout.UnitTreeView.height, before.UnitTreeView.height);
    EXPECT_EQ(layout.UnitListView.width, before.UnitListView.width);
    EXPECT_EQ(layout.UnitListView.height, 1200 - 480 - 315 - 300);
    EXPECT_EQ(layout.CategoryListView.width, before.CategoryListView.width);
    EXPECT_EQ(layout.CategoryListView.height, layout.UnitListView.height);
}

TEST(ArrangeMainWindow, ASizeOfExactlyZeroIsTaken) {
    MainWindowLayout layout;
    ArrangeMainWindow(layout, 9000, 2520 + 300, 315);
    EXPECT_EQ(layout.UnitListView.width, 0);
    EXPECT_EQ(layout.CategoryListView.width, 0);
}

}  // namespace
