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
    EXPECT_EQ(layout.ListView1.width, 10320 - 3375 - 500);
    EXPECT_EQ(layout.ListView1.height, 7425 - 900 - 255);
    EXPECT_EQ(layout.Picture3.top, 7425 - 2100 - 255);
    EXPECT_EQ(layout.Picture3.height, 1335);
    EXPECT_EQ(layout.TreeView1.height, 7425 - 1335 - 1000 - 255);
    // 5070 + 667.5 - 390 = 5347.5, to the even 5348.
    EXPECT_EQ(layout.Picture1.top, 5348);
    EXPECT_EQ(layout.Label1.top, 5348 - 235);
    EXPECT_EQ(layout.Picture2.width, layout.ListView1.width);
    EXPECT_EQ(layout.Picture2.height, layout.ListView1.height);
    // The text box fits inside the pane from its own offset.
    EXPECT_EQ(layout.Text1.left + layout.Text1.width, layout.Picture2.width);
    EXPECT_EQ(layout.Text1.top + layout.Text1.height, layout.Picture2.height);
    // Left edges and the tree's width never change.
    EXPECT_EQ(layout.TreeView1.left, 120);
    EXPECT_EQ(layout.TreeView1.width, 3375);
    EXPECT_EQ(layout.ListView1.left, 3600);
    EXPECT_EQ(layout.Picture1.left, 1320);
}

TEST(MainWindowLayout, ThePictureIsCentredOnTheFramedAreasMiddleLine) {
    MainWindowLayout layout;
    layout.Picture1.height = 960;  // 64 pixels at 96 dpi
    ASSERT_TRUE(ArrangeMainWindow(layout, 12000, 9000, 255));
    const int framedMiddle2 = 2 * layout.Picture3.top + 1335;
    const int pictureMiddle2 = 2 * layout.Picture1.top + 960;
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
    EXPECT_EQ(layout.ListView1.width != design.ListView1.width, c.listWidthSet) << c.what;
    EXPECT_EQ(layout.ListView1.height != design.ListView1.height, c.listHeightSet) << c.what;
    EXPECT_EQ(layout.Picture3.top != design.Picture3.top, c.framedSet) << c.what;
    EXPECT_EQ(layout.TreeView1.height != design.TreeView1.height, c.treeHeightSet) << c.what;
    // Nothing after a failed step moves.
    if (!c.treeHeightSet) {
        EXPECT_EQ(layout.Picture1, design.Picture1);
        EXPECT_EQ(layout.Label1, design.Label1);
        EXPECT_EQ(layout.Picture2, design.Picture2);
        EXPECT_EQ(layout.Text1, design.Text1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, TinyWindow,
    ::testing::Values(TinyCase{"narrow and low", 1500, 900, false, false, false, false},
                      TinyCase{"wide but low", 10320, 900, true, false, false, false},
                      // High enough for the list, too low for the tree.
                      TinyCase{"wide, tree too low", 10320, 2400, true, true, true, false}));

}  // namespace
