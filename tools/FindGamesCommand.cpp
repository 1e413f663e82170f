// vuz-cli find-games: the Total Annihilation installations on this machine.

#include "common/Files.h"
#include "common/StoredPaths.h"
#include "common/ini/IniFile.h"
#include "tools/Cli.h"
#include "vuz/catalogue/Installations.h"

namespace cli {

// One installation a line: its folder, a tab, where it was found. The game directory the
// profile store holds is searched first. Nothing found prints nothing; the status is 0.
int FindGamesCommand(const Args& args, std::ostream& out, std::ostream& err) {
    if (!args.empty()) {
        err << "usage: vuz-cli find-games\n";
        return 1;
    }
    const std::string programFolder = common::ProgramFolder("VUZ_HOME");
    ini::IniFile store(common::JoinPath(programFolder, "ov.ini"));
    const common::GameSearchResult found =
        vuz::FindInstallations(common::PathFromStore(store.read("tapath", "tadir")));
    for (const common::FoundGame& game : found.Games)
        out << game.Folder << '\t' << game.Where << '\n';
    return 0;
}

}  // namespace cli
