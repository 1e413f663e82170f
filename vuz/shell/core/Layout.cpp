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
    layout.UnitPictureFrame.top = innerHeight - statusHeight - layout.UnitPictureFrame.height - 500;
    layout.UnitPictureBackground.top = layout.UnitPictureFrame.top;
    layout.UnitPicture.top = layout.UnitPictureFrame.top + 100;
    layout.UnitNameLabel.top = layout.UnitPictureFrame.top + layout.UnitPictureFrame.height + 100;
    SetSize(layout.UnitTreeView.height,
            layout.UnitPictureFrame.top - layout.UnitTreeView.top - 300);
    SetSize(layout.UnitListView.height, innerHeight - layout.UnitListView.top - statusHeight - 300);
    SetSize(layout.UnitListView.width, innerWidth - layout.UnitListView.left - 300);
    SetSize(layout.CategoryListView.width, layout.UnitListView.width);
    SetSize(layout.CategoryListView.height, layout.UnitListView.height);
}

}  // namespace vuz::shell
