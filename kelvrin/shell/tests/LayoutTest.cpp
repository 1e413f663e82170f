// The main window's resize rules, without a window.

#include <gtest/gtest.h>

#include <cstdlib>

#include "kelvrin/shell/core/Layout.h"

namespace {

using kelvrin::shell::ArrangeMainWindow;
using kelvrin::shell::MainWindowLayout;

TEST(MainWindowLayout, DesignSizeFollowsTheRules) {
    MainWindowLayout layout;
    ASSERT_TRUE(ArrangeMainWindow(layout, 10320, 7425, 255));
    EXPECT_EQ(layout.UnitListView.width, 10320 - 3375 - 500);
    EXPECT_EQ(layout.UnitListView.height, 7425 - 900 - 255);
    EXPECT_EQ(layout.UnitPictureFrame.top, 7425 - 2100 - 255);
    EXPECT_EQ(layout.UnitPictureFrame.height, 1335);
    EXPECT_EQ(layout.UnitTreeView.height, 7425 - 1335 - 1000 - 255);
    // 5070 + 667.5 - 390 = 5347.5, to the even 5348.
    EXPECT_EQ(layout.UnitPicture.top, 5348);
    EXPECT_EQ(layout.UnitNameLabel.top, 5348 - 235);
    EXPECT_EQ(layout.PreviewPane.width, layout.UnitListView.width);
    EXPECT_EQ(layout.PreviewPane.height, layout.UnitListView.height);
    // The text box fits inside the pane from its own offset.
    EXPECT_EQ(layout.PreviewText.left + layout.PreviewText.width, layout.PreviewPane.width);
    EXPECT_EQ(layout.PreviewText.top + layout.PreviewText.height, layout.PreviewPane.height);
    // Left edges and the tree's width never change.
    EXPECT_EQ(layout.UnitTreeView.left, 120);
    EXPECT_EQ(layout.UnitTreeView.width, 3375);
    EXPECT_EQ(layout.UnitListView.left, 3600);
    EXPECT_EQ(layout.UnitPicture.left, 1320);
}

TEST(MainWindowLayout, ThePictureIsCentredOnTheFramedAreasMiddleLine) {
    MainWindowLayout layout;
    layout.UnitPicture.height = 960;  // 64 pixels at 96 dpi
    ASSERT_TRUE(ArrangeMainWindow(layout, 12000, 9000, 255));
    const int framedMiddle2 = 2 * layout.UnitPictureFrame.top + 1335;
    const int pictureMiddle2 = 2 * layout.UnitPicture.top + 960;
    EXPECT_LE(std::abs(framedMiddle2 - pictureMiddle2), 1);
}

struct TinyCase {
    const char* what;
    int width;
    int height;
    bool listWidthSet;
    bool listHeightSet;
    bool framedSet;
    bool treeHeightSet;
};

class TinyWindow : public ::testing::TestWithParam<TinyCase> {};

// The sizes worked out before the first impossible one are applied, the rest stay.
TEST_P(TinyWindow, KeepsWhatCameAfterTheFirstImpossibleSize) {
    const TinyCase& c = GetParam();
    const MainWindowLayout design;
    MainWindowLayout layout;
    EXPECT_FALSE(ArrangeMainWindow(layout, c.width, c.height, 255));
    EXPECT_EQ(layout.UnitListView.width != design.UnitListView.width, c.listWidthSet) << c.what;
    EXPECT_EQ(layout.UnitListView.height != design.UnitListView.height, c.listHeightSet) << c.what;
    EXPECT_EQ(layout.UnitPictureFrame.top != design.UnitPictureFrame.top, c.framedSet) << c.what;
    EXPECT_EQ(layout.UnitTreeView.height != design.UnitTreeView.height, c.treeHeightSet) << c.what;
    // Nothing after a failed step moves.
    if (!c.treeHeightSet) {
        EXPECT_EQ(layout.UnitPicture, design.UnitPicture);
        EXPECT_EQ(layout.UnitNameLabel, design.UnitNameLabel);
        EXPECT_EQ(layout.PreviewPane, design.PreviewPane);
        EXPECT_EQ(layout.PreviewText, design.PreviewText);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, TinyWindow,
    ::testing::Values(TinyCase{"narrow and low", 1500, 900, false, false, false, false},
                      TinyCase{"wide but low", 10320, 900, true, false, false, false},
                      // High enough for the list, too low for the tree.
                      TinyCase{"wide, tree too low", 10320, 2400, true, true, true, false}));

}  // namespace
