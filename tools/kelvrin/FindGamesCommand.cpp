// kelvrin-cli find-games: the TA:Kingdoms installations on this machine.

#include "kelvrin/catalogue/Installations.h"
#include "kelvrin/catalogue/ProgramFiles.h"
#include "kelvrin/catalogue/Settings.h"
#include "tools/kelvrin/Cli.h"

namespace kelvrin::cli {

// One installation a line: its folder, a tab, where it was found. The "TAKDir" of
// "ai.dat" is searched first. Nothing found prints nothing; the status is 0.
int FindGamesCommand(const Args& args, std::ostream& out, std::ostream& err) {
    if (!args.empty()) {
        err << "usage: kelvrin-cli find-games\n";
        return 1;
    }
    const common::GameSearchResult found = FindInstallations(ReadTakDir(kelvrin::ProgramFolder()));
    for (const common::FoundGame& game : found.Games)
        out << game.Folder << '\t' << game.Where << '\n';
    return 0;
}

}  // namespace kelvrin::cli
