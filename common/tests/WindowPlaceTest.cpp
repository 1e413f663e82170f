// A main window's first-start size from what its list lacks, and a kept place brought onto
// the screens there are now.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "common/WindowPlace.h"

namespace common {

// gtest finds this PrintTo in ScreenRect's namespace and uses it to show rects as "left,top
// widthxheight" when a test fails.
void PrintTo(const ScreenRect& r, std::ostream* out) {
    *out << r.Left << ',' << r.Top << ' ' << r.Width << 'x' << r.Height;
}

namespace {

// lacking is the extra width in pixels that the list needs. available is the screen area in which
// the window must fit.
struct FirstStart {
    const char* what;
    ScreenRect design;
    int lacking;
    ScreenRect available;
    ScreenRect expected;
};

class FirstStartPlaceTest : public ::testing::TestWithParam<FirstStart> {};

TEST_P(FirstStartPlaceTest, WidensAsFarAsTheScreenAllowsAndNeverBelowTheDesign) {
    const FirstStart& c = GetParam();
    EXPECT_EQ(FirstStartPlace(c.design, c.lacking, c.available), c.expected) << c.what;
}

// Traced: "moved left" has 1200 + 900 = 2100, past 1920, so left becomes 1920 - 900 = 1020.
// "capped" has 688 + 5000, which is cut to 1024 with left at 0. "second screen" gives 688 + 400 =
// 1088, and its right edge at 3088 stays within 1920 + 1280 = 3200. "tiny area" keeps the 688
// design width although it exceeds 320.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstStartPlaceTest,
    ::testing::Values(FirstStart{"nothing lacks: the design size where the system put it",
                                 {40, 30, 688, 495},
                                 0,
                                 {0, 0, 1920, 1040},
                                 {40, 30, 688, 495}},
                      FirstStart{"a list that lacks room widens the window by that much",
                                 {40, 30, 688, 495},
                                 212,
                                 {0, 0, 1920, 1040},
                                 {40, 30, 900, 495}},
                      FirstStart{"moved left to keep its right edge on the screen",
                                 {1200, 30, 688, 495},
                                 212,
                                 {0, 0, 1920, 1040},
                                 {1020, 30, 900, 495}},
                      FirstStart{"capped at the available width, from its left edge",
                                 {40, 30, 688, 495},
                                 5000,
                                 {0, 0, 1024, 740},
                                 {0, 30, 1024, 495}},
                      FirstStart{"a second screen to the right: its own area",
                                 {2000, 30, 688, 495},
                                 400,
                                 {1920, 0, 1280, 1000},
                                 {2000, 30, 1088, 495}},
                      FirstStart{"a tiny area caps nothing below the design size",
                                 {0, 0, 688, 495},
                                 300,
                                 {0, 0, 320, 240},
                                 {0, 0, 688, 495}}));

// kept is the saved place. available lists the screens' areas, and the cases treat the first one
// as the primary screen.
struct Kept {
    const char* what;
    ScreenRect kept;
    std::vector<ScreenRect> available;
    ScreenRect expected;
};

class VisiblePlaceTest : public ::testing::TestWithParam<Kept> {};

TEST_P(VisiblePlaceTest, BringsTheWindowWhollyOntoOneScreen) {
    const Kept& c = GetParam();
    EXPECT_EQ(VisiblePlace(c.kept, c.available), c.expected) << c.what;
}

// The right screen sits at x = 1920 and is shorter than the primary, 984 against 1040.
const ScreenRect kPrimary{0, 0, 1920, 1040};
const ScreenRect kRight{1920, 0, 1280, 984};

// Traced: "across two screens" spans 1700 to 2600, overlapping the primary by 220 and the right
// screen by 680, so it moves to x = 1920. "gone" goes to 1920 - 900 = 1020 and keeps top 200.
// "larger" is cut to 1280x984. With no screens the place is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, VisiblePlaceTest,
    ::testing::Values(
        Kept{"wholly on the primary screen: kept",
             {100, 80, 900, 600},
             {kPrimary, kRight},
             {100, 80, 900, 600}},
        Kept{"wholly on the second screen: kept",
             {2000, 100, 900, 600},
             {kPrimary, kRight},
             {2000, 100, 900, 600}},
        Kept{"on a monitor that is gone: onto the primary screen",
             {3500, 200, 900, 600},
             {kPrimary},
             {1020, 200, 900, 600}},
        Kept{"left of every screen: onto the primary screen's left edge",
             {-2500, -300, 900, 600},
             {kPrimary, kRight},
             {0, 0, 900, 600}},
        Kept{"across two screens: onto the one it overlaps most",
             {1700, 100, 900, 600},
             {kPrimary, kRight},
             {1920, 100, 900, 600}},
        Kept{"larger than its screen: as large as the area",
             {1920, 0, 2560, 1400},
             {kPrimary, kRight},
             {1920, 0, 1280, 984}},
        Kept{"no screen known: kept", {5000, 5000, 900, 600}, {}, {5000, 5000, 900, 600}}));

}  // namespace
}  // namespace common
