#include "kelvrin/shell/core/Layout.h"

#include "common/Text.h"

namespace kelvrin::shell {

namespace {

// One size assignment of the rules: false, and nothing set, for a negative value.
bool SetSize(int& size, int value) {
    if (value < 0) return false;
    size = value;
    return true;
}

}  // namespace

bool ArrangeMainWindow(MainWindowLayout& layout, int outerWidth, int outerHeight,
                       int statusHeight) {
    constexpr int kFramedHeight = 1335;
    if (!SetSize(layout.UnitList.width, outerWidth - layout.UnitTree.width - 500)) return false;
    if (!SetSize(layout.UnitList.height, outerHeight - 900 - statusHeight)) return false;
    layout.UnitPictureFrame.top = outerHeight - 2100 - statusHeight;
    layout.UnitPictureFrame.height = kFramedHeight;
    if (!SetSize(layout.UnitTree.height, outerHeight - kFramedHeight - 1000 - statusHeight))
        return false;
    // Worked out in halves of a unit, then rounded to a whole unit (halves to even).
    layout.UnitPicture.top = static_cast<int>(common::RoundHalfEven(
        layout.UnitPictureFrame.top + kFramedHeight / 2.0 - layout.UnitPicture.height / 2.0));
    layout.UnitNameLabel.top = layout.UnitPicture.top - 235;
    layout.PreviewPane.width = layout.UnitList.width;
    layout.PreviewPane.height = layout.UnitList.height;
    if (!SetSize(layout.PreviewText.width, layout.PreviewPane.width - layout.PreviewText.left))
        return false;
    if (!SetSize(layout.PreviewText.height, layout.PreviewPane.height - layout.PreviewText.top))
        return false;
    return true;
}

}  // namespace kelvrin::shell
