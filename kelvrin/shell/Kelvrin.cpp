#include "kelvrin/shell/Kelvrin.h"

#include <QApplication>
#include <QFont>

#include "common/gui/QtPrompts.h"
#include "kelvrin/shell/Form1.h"

namespace kelvrin::shell {

int RunKelvrin() {
    // The windows are laid out for the small dialog font of their design.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    QApplication::setFont(font);
    // The main window closes for every scan while the progress window takes over; the
    // program ends only when the worker says so.
    QApplication::setQuitOnLastWindowClosed(false);

    common::gui::QtPrompts prompts;
    Form1 worker(prompts, DesktopLinkOpener());
    worker.Form_Load();
    if (worker.Ended()) return 0;
    return QApplication::exec();
}

}  // namespace kelvrin::shell
