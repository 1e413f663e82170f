// vuz-cli check-ai FILE [--game-dir DIR]: reads FILE as Total Annihilation reads it against
// the installation the program knows and prints one finding a line, `FILE:LINE: TEXT`. The
// status is 0 when there is nothing to say, 1 when there are findings and 2 when the check
// could not be made (the file cannot be read, no installation).

#include "common/AiTextCheck.h"
#include "tools/CatalogueSetup.h"
#include "tools/Cli.h"
#include "vuz/profile/AiTextImport.h"

namespace cli {

int CheckAiCommand(const Args& arguments, std::ostream& out, std::ostream& err) {
    constexpr int kNotChecked = 2;
    Args args = arguments;
    std::string gameDir;
    if (!TakeGameDirOption(args, gameDir, err)) return kNotChecked;
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
        err << "usage: vuz-cli check-ai FILE [--game-dir DIR]\n";
        return kNotChecked;
    }
    const std::string& file = args[0];
    std::string bytes;
    std::string error;
    if (!vuz::ReadChosenAiText(file, bytes, error)) {
        Fail(err, file, error);
        return kNotChecked;
    }
    vuz::Catalogue catalogue;
    if (!ScanForCli(gameDir, catalogue, err)) return kNotChecked;
    const std::vector<common::AiFinding> findings =
        common::CheckAiText(bytes, vuz::kAiCheckRules, vuz::AiTextNames(catalogue));
    for (const common::AiFinding& finding : findings)
        out << common::AiFindingLine(file, finding) << '\n';
    return findings.empty() ? 0 : 1;
}

}  // namespace cli
