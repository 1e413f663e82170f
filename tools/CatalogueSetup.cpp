/*
 * Prepares a catalogue for the command-line subcommands. TakeGameDirOption pulls the game folder
 * out of the arguments. SetUpFolders fills in the catalogue's program folder and game directory.
 * ScanForCli runs SetUpFolders first and, only if it succeeds, scans the installation without any
 * progress output.
 */
#include "tools/CatalogueSetup.h"

#include "common/Files.h"
#include "common/StoredPaths.h"
#include "common/ini/IniFile.h"

namespace cli {

// Only the first `--game-dir` is taken, and any later one stays in `args` for the caller's own
// argument check. Without the option, `gameDir` is left as it was and the result is true.
bool TakeGameDirOption(Args& args, std::string& gameDir, std::ostream& err) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--game-dir") continue;
        if (i + 1 >= args.size()) {
            err << "vuz-cli: --game-dir needs a folder\n";
            return false;
        }
        gameDir = args[i + 1];
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        return true;
    }
    return true;
}

bool SetUpFolders(const std::string& gameDir, vuz::Catalogue& catalogue, std::ostream& err) {
    catalogue.ProgramFolder = common::ProgramFolder("VUZ_HOME");
    std::string directory = gameDir;
    if (directory.empty()) {
        // With no folder given, the game directory comes from the tadir key of the tapath section
        // in ov.ini in the program folder, passed through PathFromStore.
        ini::IniFile store(common::JoinPath(catalogue.ProgramFolder, "ov.ini"));
        directory = common::PathFromStore(store.read("tapath", "tadir"));
    }
    if (directory.empty()) {
        err << "vuz-cli: no game directory: give --game-dir DIR, or set tadir in "
            << common::JoinPath(catalogue.ProgramFolder, "ov.ini") << '\n';
        return false;
    }
    // A folder that is not there would give an empty catalogue that looks like a result.
    if (!common::FolderExists(directory)) {
        Fail(err, directory, "no such folder");
        return false;
    }
    // A trailing separator is added when missing, so later code can append file names directly.
    catalogue.TADirectory = common::WithTrailingSeparator(directory);
    return true;
}

bool ScanForCli(const std::string& gameDir, vuz::Catalogue& catalogue, std::ostream& err) {
    if (!SetUpFolders(gameDir, catalogue, err)) return false;
    vuz::QuietScanHost quiet;
    vuz::ScanInstallation(catalogue, quiet);
    // Said on stderr only: the output stays what it is for an installation without units.
    if (catalogue.Archives.empty() && catalogue.DroppedArchives.empty())
        err << catalogue.TADirectory << ": no archive found\n";
    return true;
}

}  // namespace cli
