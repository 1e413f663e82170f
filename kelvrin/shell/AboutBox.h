#pragma once

#include <QUrl>

#include "common/gui/AboutBox.h"

namespace kelvrin::shell {

using common::gui::DesktopLinkOpener;
using common::gui::LinkOpener;

// The about box: the program's name "TAK Dravik" and version "V 1.2", its picture, the
// credits in a dark text box that scrolls but cannot be changed, two links (the project's
// web page, and "Support" for mail), and "OK", which answers Enter and Esc. Not modal;
// centred on its owner; closes with it.
class AboutBox : public common::gui::AboutBox {
    Q_OBJECT

public:
    // The project's addresses the links open.
    static QUrl WebAddress();
    static QUrl MailAddress();
    // The credits text.
    static QString Credits();

    AboutBox(QWidget* owner, LinkOpener opener);
};

}  // namespace kelvrin::shell
