// vuz-cli demo DIR [--no-profile]: writes a demo game installation and a Vuz program folder
// beside it, whose new profile store holds a profile a player might have made (with
// --no-profile, only the game directory).

#include "common/Files.h"
#include "tools/Cli.h"
#include "tools/demo/DemoInstallation.h"

namespace cli {

int DemoCommand(const Args& arguments, std::ostream& out, std::ostream& err) {
    Args args = arguments;
    const bool bare = TakeFlag(args, "--no-profile");
    if (args.size() != 1 || args[0].empty()) {
        err << "usage: vuz-cli demo DIR [--no-profile]\n";
        return 1;
    }
    const std::string& dir = args[0];
    const demo::DemoPaths paths = demo::PathsOf(dir);
    const bool storeExisted = common::FileExists(paths.store);
    std::string error;
    if (!demo::WriteDemoInstallation(dir, error)) return Fail(err, dir, error);
    if (!storeExisted && !bare) {
        std::string store;
        std::string reason;
        if (!common::ReadFileBytes(paths.store, store, &reason) ||
            !common::WriteFileAtomic(paths.store, store + demo::DemoProfileSections(), &reason))
            return Fail(err, paths.store, reason);
    }
    out << "game directory: " << paths.gameDirectory << '\n';
    out << "program folder: " << paths.programFolder
        << (storeExisted ? " (its ov.ini was kept)" : "") << '\n';
    return 0;
}

}  // namespace cli
