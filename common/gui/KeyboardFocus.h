#pragma once

class QKeyEvent;
class QWidget;

namespace common::gui {

// Draws a frame in the highlight colour around a control while it has the keyboard focus,
// so a keyboard user sees where keys go: trees, lists and sliders, whose own drawing does
// not tell it (a list shows its selected row the same with or without the focus). The
// frame's room is kept while the control has no focus, so nothing moves. The control
// needs an object name: the frame's style is tied to it, so no child of it takes it.
void ShowKeyboardFocus(QWidget* control);

// What a key pressed in a report list does instead of the list's own handling: Space does
// what a double-click does (Toggle); Enter, the Menu key and Shift+F10 open what the right
// button opens (Dialog).
enum class ListKey { None, Toggle, Dialog };
ListKey ListKeyOf(const QKeyEvent& key);

}  // namespace common::gui
