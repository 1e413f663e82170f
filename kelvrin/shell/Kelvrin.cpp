#include "kelvrin/shell/Kelvrin.h"

#include <QApplication>

#include "common/gui/QtPrompts.h"
#include "common/gui/SharedLook.h"
#include "kelvrin/shell/StartupWorker.h"

namespace kelvrin::shell {

int RunKelvrin() {
    common::gui::UseDesignFont();
    // The main window closes for every scan while the progress window takes over; the
    // program ends only when the worker says so.
    QApplication::setQuitOnLastWindowClosed(false);

    common::gui::QtPrompts prompts;
    StartupWorker worker(prompts, DesktopLinkOpener());
    worker.StartProgram();
    if (worker.Ended()) return 0;
    return QApplication::exec();
}

}  // namespace kelvrin::shell
