#pragma once

#include "common/LayoutUnits.h"

// Window geometry of Vuz in layout units of 1/1440 inch, as the windows are designed, and
// the main window's resize rules.
namespace vuz::shell {

// The layout units both programs share.
using common::kUnitsPerInch;
using common::MainWindowDesign;
using common::PixelsToUnits;
using common::UnitRect;
using common::UnitsToPixels;

// The main window's outer size as designed, and its status bar's height.
inline constexpr common::MainWindowDesign kMainWindowDesign{11625, 6600, 315};

// The controls of the main window that its resize handler places, at their design places.
struct MainWindowLayout {
    UnitRect UnitTreeView{240, 360, 2115, 3615};
    UnitRect UnitListView{2520, 480, 8055, 5655};
    UnitRect CategoryListView{2520, 420, 5595, 5655};
    UnitRect UnitPictureBackground{360, 4080, 1935, 1695};
    UnitRect UnitPictureFrame{320, 4080, 1935, 1695};
    UnitRect UnitPicture{565, 4200, 1455, 1490};
    UnitRect UnitNameLabel{240, 5880, 2055, 255};

    friend bool operator==(const MainWindowLayout&, const MainWindowLayout&) = default;
};

// The resize rules of the main window for an inner height and width and a status bar
// height (all in layout units): the picture group (frame, grey rectangle, picture,
// name label) keeps to the bottom edge, the tree grows down to 300 units above it, the
// list fills the rest, and the category list takes the unit list's size. Left edges and
// the picture group's widths never change. Each assignment stands alone: a width or
// height that would be negative (a very small window) is skipped and that control keeps
// the value it had.
void ArrangeMainWindow(MainWindowLayout& layout, int innerHeight, int innerWidth, int statusHeight);

}  // namespace vuz::shell
