#include "tools/Cli.h"

#include <functional>
#include <map>

#include "common/ProgramHome.h"

namespace cli {

namespace {

const char* const kUsage =
    "usage: vuz-cli COMMAND ...\n"
    "  hpi list ARCHIVE\n"
    "  hpi extract ARCHIVE INNER_PATH OUT_FILE\n"
    "  hpi create OUT_ARCHIVE SOURCE_DIR [--compress zlib|lz77|none]\n"
    "  catalogue [--game-dir DIR]\n"
    "  save-list ARCHIVE_FILE_NAME OUT_FILE [--game-dir DIR]\n"
    "  demo DIR\n"
    "  ai OUT_FILE [--game-dir DIR] [--preview] [--no-cavedog] [--no-third-party]\n"
    "  schema apply FILE.uls [--game-dir DIR]\n"
    "  schema export FILE.uls [--game-dir DIR]\n";

}  // namespace

int Run(const Args& args, std::ostream& out, std::ostream& err) {
    using Command = std::function<int(const Args&, std::ostream&, std::ostream&)>;
    // One command a line.
    // clang-format off
    static const std::map<std::string, Command> commands = {
        {"hpi", CmdHpi},
        {"catalogue", CmdCatalogue},
        {"save-list", CmdSaveList},
        {"demo", CmdDemo},
        {"ai", CmdAi},
        {"schema", CmdSchema},
    };
    // clang-format on
    if (args.empty()) {
        err << kUsage;
        return 1;
    }
    if (args[0] == "--help" || args[0] == "-h") {
        // The usage and where the tool keeps the program's files.
        const common::HomeProgram program = common::HomeProgramFor("VUZ_HOME");
        const common::ProgramHome home = common::CurrentProgramHome("VUZ_HOME");
        out << kUsage << common::DescribeProgramHome(home, program) << '\n';
        return 0;
    }
    const auto it = commands.find(args[0]);
    if (it == commands.end()) {
        err << "vuz-cli: unknown command '" << args[0] << "'\n" << kUsage;
        return 1;
    }
    return it->second(Args(args.begin() + 1, args.end()), out, err);
}

}  // namespace cli
