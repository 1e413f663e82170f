#include "vuz/shell/core/Layout.h"

#include "common/Text.h"

namespace vuz::shell {

namespace {

int Convert(int value, double factor) {
    return static_cast<int>(common::RoundHalfEven(static_cast<double>(value) * factor));
}

// A width or height takes the new value unless it is negative.
void SetSize(int& size, int value) {
    if (value >= 0) size = value;
}

}  // namespace

int UnitsToPixels(int units, double dpi) {
    return Convert(units, dpi / kUnitsPerInch);
}

int PixelsToUnits(int pixels, double dpi) {
    if (dpi <= 0) return 0;
    return Convert(pixels, kUnitsPerInch / dpi);
}

void ArrangeMainWindow(MainWindowLayout& layout, int innerHeight, int innerWidth,
                       int statusHeight) {
    layout.Picview.top = innerHeight - statusHeight - layout.Picview.height - 500;
    layout.Shape1.top = layout.Picview.top;
    layout.PicUnit.top = layout.Picview.top + 100;
    layout.LblUnitname.top = layout.Picview.top + layout.Picview.height + 100;
    SetSize(layout.TreeUnits.height, layout.Picview.top - layout.TreeUnits.top - 300);
    SetSize(layout.ListUnits.height, innerHeight - layout.ListUnits.top - statusHeight - 300);
    SetSize(layout.ListUnits.width, innerWidth - layout.ListUnits.left - 300);
    SetSize(layout.ListView1.width, layout.ListUnits.width);
    SetSize(layout.ListView1.height, layout.ListUnits.height);
}

}  // namespace vuz::shell
