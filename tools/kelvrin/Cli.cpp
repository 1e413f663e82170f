#include "tools/kelvrin/Cli.h"

#include <map>
#include <string>

#include "common/ProgramHome.h"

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
    if (args[0] == "--help" || args[0] == "-h") {
        // The usage and where the tool keeps the program's files.
        const common::HomeProgram program = common::HomeProgramFor("KELVRIN_HOME");
        const common::ProgramHome home = common::CurrentProgramHome("KELVRIN_HOME");
        out << kUsage << common::DescribeProgramHome(home, program) << '\n';
        return 0;
    }
    const auto it = commands.find(args[0]);
    if (it == commands.end()) {
        err << "kelvrin-cli: unknown command '" << args[0] << "'\n" << kUsage;
        return 1;
    }
    return it->second(Args(args.begin() + 1, args.end()), out, err);
}

}  // namespace kelvrin::cli
