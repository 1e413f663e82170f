#pragma once

#include "common/gui/AboutBox.h"

namespace vuz::shell {

// The about box: the program's icon, name and version, its maker, and the credits in a
// text box that can be scrolled and selected but not changed. Shown modally.
class AboutBox : public common::gui::AboutBox {
    Q_OBJECT

public:
    explicit AboutBox(QWidget* owner);

    // The credits shown in the credits box.
    static QString Credits();
};

}  // namespace vuz::shell
