// kelvrin-cli demo DIR: writes a demo TA:Kingdoms installation and a Kelvrin program folder
// beside it.

#include "tools/kelvrin/Cli.h"
#include "tools/kelvrin/demo/TakDemo.h"

namespace kelvrin::cli {

int CmdDemo(const Args& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1 || args[0].empty()) {
        err << "usage: kelvrin-cli demo DIR\n";
        return 1;
    }
    const std::string& dir = args[0];
    std::string error;
    if (!demo::WriteDemoInstallation(dir, error)) return ::cli::Fail(err, dir, error);
    const demo::DemoPaths paths = demo::PathsOf(dir);
    out << "TA:Kingdoms directory: " << paths.takDirectory << '\n';
    out << "program folder: " << paths.programFolder << " (a scan is due)\n";
    return 0;
}

}  // namespace kelvrin::cli
