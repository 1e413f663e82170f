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
    if (!SetSize(layout.ListView1.width, outerWidth - layout.TreeView1.width - 500)) return false;
    if (!SetSize(layout.ListView1.height, outerHeight - 900 - statusHeight)) return false;
    layout.Picture3.top = outerHeight - 2100 - statusHeight;
    layout.Picture3.height = kFramedHeight;
    if (!SetSize(layout.TreeView1.height, outerHeight - kFramedHeight - 1000 - statusHeight))
        return false;
    // Worked out in halves of a unit, then rounded to a whole unit (halves to even).
    layout.Picture1.top = static_cast<int>(common::RoundHalfEven(
        layout.Picture3.top + kFramedHeight / 2.0 - layout.Picture1.height / 2.0));
    layout.Label1.top = layout.Picture1.top - 235;
    layout.Picture2.width = layout.ListView1.width;
    layout.Picture2.height = layout.ListView1.height;
    if (!SetSize(layout.Text1.width, layout.Picture2.width - layout.Text1.left)) return false;
    if (!SetSize(layout.Text1.height, layout.Picture2.height - layout.Text1.top)) return false;
    return true;
}

}  // namespace kelvrin::shell
