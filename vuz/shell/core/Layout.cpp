/*
 * Applies the main window's resize rules to a MainWindowLayout. The picture group's tops are
 * derived from the inner height first, and the tree, unit list and category list sizes are then
 * worked out from them.
 */
#include "vuz/shell/core/Layout.h"

namespace vuz::shell {

void ArrangeMainWindow(MainWindowLayout& layout, int innerHeight, int innerWidth,
                       int statusHeight) {
    // Each size stands alone: one that would be negative keeps its value, the rest apply.
    common::ResizeSteps steps(common::NegativeSizes::KeepThatSize);
    // With an inner height of 6000, a status bar of 315 and a frame of 1695, the top is 3490. The
    // picture then sits at 3590, the label at 5285, and the tree's height becomes 3490 − 360 − 300
    // = 2830.
    layout.UnitPictureFrame.top = innerHeight - statusHeight - layout.UnitPictureFrame.height - 500;
    layout.UnitPictureBackground.top = layout.UnitPictureFrame.top;
    layout.UnitPicture.top = layout.UnitPictureFrame.top + 100;
    layout.UnitNameLabel.top = layout.UnitPictureFrame.top + layout.UnitPictureFrame.height + 100;
    steps.Size(layout.UnitTreeView.height,
               layout.UnitPictureFrame.top - layout.UnitTreeView.top - 300);
    steps.Size(layout.UnitListView.height,
               innerHeight - layout.UnitListView.top - statusHeight - 300);
    steps.Size(layout.UnitListView.width, innerWidth - layout.UnitListView.left - 300);
    steps.Size(layout.CategoryListView.width, layout.UnitListView.width);
    steps.Size(layout.CategoryListView.height, layout.UnitListView.height);
}

}  // namespace vuz::shell
