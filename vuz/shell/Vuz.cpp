#include "vuz/shell/Vuz.h"

#include <QApplication>

#include "common/gui/Cp1252.h"
#include "common/gui/QtPrompts.h"
#include "common/gui/SharedLook.h"
#include "vuz/shell/DirectoryChooser.h"
#include "vuz/shell/MainWindow.h"

namespace vuz::shell {

int RunVuz() {
    common::gui::UseDesignFont();

    common::gui::QtPrompts prompts;
    DialogFolderAsker chooser(prompts);
    MainWindow main(prompts, chooser);
    prompts.SetOwner(&main);
    // The arguments as the toolkit read them (on Windows from the UTF-16 command line),
    // handed on as the core's UTF-8 paths.
    std::vector<std::string> args;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i)
        args.push_back(common::gui::PathFromQString(arguments[i]));
    main.SetCommandLine(std::move(args));
    if (!main.Load()) return 0;
    return QApplication::exec();
}

}  // namespace vuz::shell
