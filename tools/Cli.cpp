/*
 * Maps each vuz-cli subcommand name to its function and hands the arguments to RunCommand, which
 * picks the function by the first argument and prints kUsage when nothing matches or nothing is
 * given.
 */
#include "tools/Cli.h"

namespace cli {

namespace {

// Printed on errors, and with the program-home description for --help. Only Run's table decides
// which commands actually run, so this text and the table are kept in step by hand.
const char* const kUsage =
    "usage: vuz-cli COMMAND ...\n"
    "  hpi list ARCHIVE\n"
    "  hpi extract ARCHIVE INNER_PATH OUT_FILE\n"
    "  hpi create OUT_ARCHIVE SOURCE_DIR [--compress zlib|lz77|none]\n"
    "  catalogue [--game-dir DIR]\n"
    "  save-list ARCHIVE_FILE_NAME OUT_FILE [--game-dir DIR]\n"
    "  demo DIR [--no-profile]\n"
    "  ai OUT_FILE [--game-dir DIR] [--preview] [--no-cavedog] [--no-third-party]\n"
    "  schema apply FILE.uls [--game-dir DIR]\n"
    "  schema export FILE.uls [--game-dir DIR]\n"
    "  units [--game-dir DIR] [--node KEY]\n"
    "  set [UNIT...] [--node KEY]... [--weight W] [--limit L] [--on|--off] [--game-dir DIR]\n"
    "  category NAME [--weight W] [--limit L] [--on|--off]\n"
    "  import-ai FILE [--game-dir DIR] [--no-cavedog] [--no-third-party]\n"
    "  check-ai FILE [--game-dir DIR]\n"
    "  find-games\n";

}  // namespace

int Run(const Args& args, std::ostream& out, std::ostream& err) {
    // One command a line.
    // clang-format off
    static const CommandTable commands = {
        {"hpi", HpiCommand},
        {"catalogue", CatalogueCommand},
        {"save-list", SaveListCommand},
        {"demo", DemoCommand},
        {"ai", AiCommand},
        {"schema", SchemaCommand},
        {"units", UnitsCommand},
        {"set", SetCommand},
        {"category", CategoryCommand},
        {"import-ai", ImportAiCommand},
        {"check-ai", CheckAiCommand},
        {"find-games", FindGamesCommand},
    };
    // clang-format on
    return RunCommand(args, commands, "vuz-cli", kUsage, "VUZ_HOME", out, err);
}

}  // namespace cli
