#include "common/gui/KeyboardFocus.h"

#include <QAbstractItemView>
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

}  // namespace common::gui
