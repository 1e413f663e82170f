#include "common/gui/KeyboardFocus.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QSlider>
#include <QString>

namespace common::gui {

void ShowKeyboardFocus(QWidget* control) {
    // Selected by the control's object name, so the sheet reaches no child of it.
    const QString name = QStringLiteral("#") + control->objectName();
    if (qobject_cast<QAbstractItemView*>(control) != nullptr) {
        // A list keeps a plain frame of the same width without the focus.
        control->setStyleSheet(name + QStringLiteral(" { border: 2px solid palette(mid); } ") +
                               name +
                               QStringLiteral(":focus { border: 2px solid palette(highlight); }"));
        return;
    }
    // A slider lies on the window's background: no frame without the focus.
    control->setStyleSheet(name + QStringLiteral(" { border: 2px solid transparent; } ") + name +
                           QStringLiteral(":focus { border: 2px solid palette(highlight); }"));
}

ListKey ListKeyOf(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers =
        key.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    if (key.key() == Qt::Key_Space && modifiers == Qt::NoModifier) return ListKey::Toggle;
    if ((key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && modifiers == Qt::NoModifier)
        return ListKey::Dialog;
    if (key.key() == Qt::Key_Menu && modifiers == Qt::NoModifier) return ListKey::Dialog;
    if (key.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier) return ListKey::Dialog;
    return ListKey::None;
}

}  // namespace common::gui
