/*
 * Runs kelvrin-cli by handing its arguments, a table from subcommand name to handler function, the
 * program name, the usage text and the name KELVRIN_HOME to the shared RunCommand, whose status it
 * returns.
 */
#include "tools/kelvrin/Cli.h"

namespace kelvrin::cli {

namespace {

// One line per subcommand with its arguments; keep it in step with the command table in Run.
const char* const kUsage =
    "usage: kelvrin-cli COMMAND ...\n"
    "  demo DIR\n"
    "  scan [--tak-dir DIR]\n"
    "  units [--node TEXT]\n"
    "  tree\n"
    "  ai OUT_FILE [--node TEXT]\n"
    "  import-ai FILE\n"
    "  check-ai FILE\n"
    "  profile export FILE\n"
    "  profile import FILE\n"
    "  set [UNIT...] [--node TEXT]... [--weight W] [--limit L] [--on|--off]\n"
    "  find-games\n";

}  // namespace

// The table is static, so it is built once, on the first call.
int Run(const Args& args, std::ostream& out, std::ostream& err) {
    // One command a line.
    // clang-format off
    static const ::cli::CommandTable commands = {
        {"demo", DemoCommand},
        {"scan", ScanCommand},
        {"units", UnitsCommand},
        {"tree", TreeCommand},
        {"ai", AiCommand},
        {"import-ai", ImportAiCommand},
        {"check-ai", CheckAiCommand},
        {"profile", ProfileCommand},
        {"set", SetCommand},
        {"find-games", FindGamesCommand},
    };
    // clang-format on
    return ::cli::RunCommand(args, commands, "kelvrin-cli", kUsage, "KELVRIN_HOME", out, err);
}

}  // namespace kelvrin::cli
