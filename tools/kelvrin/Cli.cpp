#include "tools/kelvrin/Cli.h"

#include <map>
#include <string>

namespace kelvrin::cli {

namespace {

const char* const kUsage =
    "usage: kelvrin-cli COMMAND ...\n"
    "  demo DIR\n"
    "  scan [--tak-dir DIR]\n"
    "  units [--node TEXT]\n"
    "  tree\n"
    "  ai OUT_FILE [--node TEXT]\n"
    "  import-ai FILE\n"
    "  profile export FILE\n"
    "  profile import FILE\n";

}  // namespace

int Run(const Args& args, std::ostream& out, std::ostream& err) {
    // One command a line.
    // clang-format off
    static const std::map<std::string, ::cli::CommandFunction> commands = {
        {"demo", CmdDemo},
        {"scan", CmdScan},
        {"units", CmdUnits},
        {"tree", CmdTree},
        {"ai", CmdAi},
        {"import-ai", CmdImportAi},
        {"profile", CmdProfile},
    };
    // clang-format on
    if (args.empty()) {
        err << kUsage;
        return 1;
    }
    const auto it = commands.find(args[0]);
    if (it == commands.end()) {
        err << "kelvrin-cli: unknown command '" << args[0] << "'\n" << kUsage;
        return 1;
    }
    return it->second(Args(args.begin() + 1, args.end()), out, err);
}

}  // namespace kelvrin::cli
