#pragma once

#include "common/LayoutUnits.h"

// The main window of Kelvrin in layout units of 1/1440 inch: its controls at their design
// places and the rules that place them again whenever the window's size changes.
namespace kelvrin::shell {

using common::MainWindowDesign;
using common::UnitRect;

// The main window's outer size as designed, and its status bar's height.
inline constexpr common::MainWindowDesign kMainWindowDesign{10320, 7425, 255};

// The controls the resize rules place, at their design places (left, top, width,
// height). PreviewText lies inside PreviewPane, at a place relative to it.
struct MainWindowLayout {
    UnitRect UnitTreeView{120, 120, 3375, 5415};
    UnitRect UnitListView{3600, 120, 6255, 6975};
    UnitRect PreviewPane{3600, 120, 6255, 6975};
    UnitRect PreviewText{540, 420, 6255, 6975};
    UnitRect UnitPictureFrame{120, 5760, 3375, 1335};
    UnitRect UnitPicture{1320, 6120, 1020, 780};
    UnitRect UnitNameLabel{120, 5880, 3375, 255};

    friend bool operator==(const MainWindowLayout&, const MainWindowLayout&) = default;
};

// The resize rules for the window's outer width and height and the status bar's height
// (layout units), in this order: the list's width (W - tree width - 500) and height
// (H - 900 - S); the framed area's top (H - 2100 - S) and height (1335); the tree's height
// (H - 1335 - 1000 - S); the unit picture's top, centred on the framed area's middle line
// (framed top + 1335 / 2 - picture height / 2, rounded to a whole unit, halves to even);
// the picture caption 235 above the picture; the preview pane as large as the list, and
// its text box as large as the pane, less the text box's own offset inside it, so its
// scroll bar stays in sight.
//
// A step that would give a negative width or height (a window made very small) fails:
// it and every step after it are dropped, keeping their old values, and the result is
// false. The steps before it stay applied.
bool ArrangeMainWindow(MainWindowLayout& layout, int outerWidth, int outerHeight, int statusHeight);

}  // namespace kelvrin::shell
