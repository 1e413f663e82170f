#pragma once

class QWidget;

namespace vuz::shell {

// Draws a frame in the highlight colour around a control while it has the keyboard focus,
// so a keyboard user sees where keys go: the tree, the lists and the sliders, whose own
// drawing does not tell it (a list shows its selected row the same with or without the
// focus). The frame's room is kept while the control has no focus, so nothing moves.
void ShowKeyboardFocus(QWidget* control);

}  // namespace vuz::shell
