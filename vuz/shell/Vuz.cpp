#include "vuz/shell/Vuz.h"

#include <QApplication>
#include <QFile>

#include "common/gui/QtPrompts.h"
#include "common/gui/SharedLook.h"
#include "vuz/shell/FrmDirectory.h"
#include "vuz/shell/FrmMain.h"

namespace vuz::shell {

int RunVuz() {
    common::gui::UseDesignFont();

    common::gui::QtPrompts prompts;
    FrmDirectoryChooser chooser(prompts);
    FrmMain main(prompts, chooser);
    prompts.SetOwner(&main);
    // File names as the system spells them.
    std::vector<std::string> args;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i)
        args.push_back(QFile::encodeName(arguments[i]).toStdString());
    main.SetCommandLine(std::move(args));
    if (!main.Load()) return 0;
    return QApplication::exec();
}

}  // namespace vuz::shell
