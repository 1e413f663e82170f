#pragma once

#include <vector>

// Where a main window goes on the screens, without the windows: the size of its first
// start, wide enough for its list's texts, and a place kept from an earlier run brought
// onto the screens there are now. Pixels throughout; a window's place is its outer one,
// frame included.
namespace common {

struct ScreenRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// The place of a main window at its first start. `design` is the window at its design
// size where the system put it; the list in it lacks `widthLacking` pixels to show every
// column's widest text in full (0 or less: nothing lacks). The window widens by that much
// as far as the screen's `available` area allows, and is moved left as far as needed to
// keep its right edge on that area. It never becomes smaller than designed, even on an
// area smaller than that.
ScreenRect FirstStartPlace(const ScreenRect& design, int widthLacking, const ScreenRect& available);

// A kept place made visible on the screens' `available` areas (the first is the primary
// screen's): the area the window overlaps most, or the primary one when it overlaps none
// (a monitor that is gone). A window larger than that area is made as large as it, and
// the window is moved as little as needed to lie wholly on it. A window already wholly on
// one area stays as it is.
ScreenRect VisiblePlace(const ScreenRect& kept, const std::vector<ScreenRect>& available);

}  // namespace common
