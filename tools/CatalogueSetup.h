#pragma once

#include <ostream>
#include <string>

#include "tools/Cli.h"
#include "vuz/catalogue/Catalogue.h"

namespace cli {

// Takes `--game-dir DIR` out of `args`; false (with a message) when DIR is missing.
bool TakeGameDirOption(Args& args, std::string& gameDir, std::ostream& err);

// The program folder (VUZ_HOME, or the executable's folder) and the game directory
// (`gameDir`, or else the profile store's) set in `catalogue`, as the program's startup
// reads them; a given `gameDir` is not stored. False with a message when no game
// directory is known or it is not a folder.
bool SetUpFolders(const std::string& gameDir, vuz::Catalogue& catalogue, std::ostream& err);

// Scans the installation as the program's startup does: program folder from VUZ_HOME (or
// the executable's folder), game directory from `gameDir` or else from the profile store.
// False with a message when no game directory is known or it is not a folder; a folder
// without any archive is named on `err`.
bool ScanForCli(const std::string& gameDir, vuz::Catalogue& catalogue, std::ostream& err);

}  // namespace cli
