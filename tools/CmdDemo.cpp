// vuz-cli demo: writes a demo game installation and a Vuz program folder beside it.

#include "common/Files.h"
#include "tools/Cli.h"
#include "tools/demo/DemoInstallation.h"

namespace cli {

int CmdDemo(const Args& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1 || args[0].empty()) {
        err << "usage: vuz-cli demo DIR\n";
        return 1;
    }
    const std::string& dir = args[0];
    const demo::DemoPaths paths = demo::PathsOf(dir);
    const bool storeExisted = common::FileExists(paths.store);
    std::string error;
    if (!demo::WriteDemoInstallation(dir, error)) return Fail(err, dir, error);
    out << "game directory: " << paths.gameDirectory << '\n';
    out << "program folder: " << paths.programFolder
        << (storeExisted ? " (its ov.ini was kept)" : "") << '\n';
    return 0;
}

}  // namespace cli
