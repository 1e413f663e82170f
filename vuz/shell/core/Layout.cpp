#include "vuz/shell/core/Layout.h"

namespace vuz::shell {

namespace {

// A width or height takes the new value unless it is negative.
void SetSize(int& size, int value) {
    if (value >= 0) size = value;
}

}  // namespace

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
