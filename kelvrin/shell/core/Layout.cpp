#include "kelvrin/shell/core/Layout.h"

#include "common/Text.h"

namespace kelvrin::shell {

bool ArrangeMainWindow(MainWindowLayout& layout, int outerWidth, int outerHeight,
                       int statusHeight) {
    constexpr int kFramedHeight = 1335;
    // A size that would be negative stops the rules there: the steps before it stay.
    common::ResizeSteps steps(common::NegativeSizes::StopTheRules);
    steps.Size(layout.UnitListView.width, outerWidth - layout.UnitTreeView.width - 500);
    steps.Size(layout.UnitListView.height, outerHeight - 900 - statusHeight);
    steps.Place(layout.UnitPictureFrame.top, outerHeight - 2100 - statusHeight);
    steps.Size(layout.UnitPictureFrame.height, kFramedHeight);
    steps.Size(layout.UnitTreeView.height, outerHeight - kFramedHeight - 1000 - statusHeight);
    // Worked out in halves of a unit, then rounded to a whole unit (halves to even).
    steps.Place(
        layout.UnitPicture.top,
        static_cast<int>(common::RoundHalfEven(layout.UnitPictureFrame.top + kFramedHeight / 2.0 -
                                               layout.UnitPicture.height / 2.0)));
    steps.Place(layout.UnitNameLabel.top, layout.UnitPicture.top - 235);
    steps.Size(layout.PreviewPane.width, layout.UnitListView.width);
    steps.Size(layout.PreviewPane.height, layout.UnitListView.height);
    steps.Size(layout.PreviewText.width, layout.PreviewPane.width - layout.PreviewText.left);
    steps.Size(layout.PreviewText.height, layout.PreviewPane.height - layout.PreviewText.top);
    return steps.AllApplied();
}

}  // namespace kelvrin::shell
