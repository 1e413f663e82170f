#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Finding a game's installations where players have them: Wine prefixes (~/.wine,
// $WINEPREFIX, Lutris', Bottles', PlayOnLinux's and winetricks' prefixes, Steam's Proton
// prefixes), Steam libraries, GOG's records and the fixed drives on Windows, and the folder
// stored last time. Each program gives the test that tells its game's folder.
namespace common {

// One installation found.
struct FoundGame {
    std::string Folder;  // the game's folder
    std::string Where;  // where it was found: "Wine prefix ~/.wine", "Steam library /data/x", "GOG"

    friend bool operator==(const FoundGame&, const FoundGame&) = default;
};

// One drive of a Wine prefix (its link in "dosdevices").
struct WineDrive {
    std::string Letter;  // upper case with its colon: "C:"
    std::string Folder;  // the folder the drive's link names
    std::string Prefix;  // the prefix, home shortened to "~": "~/.wine"

    friend bool operator==(const WineDrive&, const WineDrive&) = default;
};

struct GameSearchResult {
    std::vector<FoundGame> Games;       // in the order of the places searched
    std::vector<WineDrive> WineDrives;  // of every prefix searched, in the same order
    size_t FoldersVisited = 0;          // folders listed
    bool Cut = false;                   // the folder or time budget ran out
};

// Whether a folder is the game's, from the names of the ordinary files directly in it, in
// lower case.
using GameFolderTest = bool (*)(const std::vector<std::string>& lowerCaseFileNames);

// Where to search.
struct GameSearchPlaces {
    std::string Home;                       // home folder: ~/.wine, ~/.steam, ~/Games...
    std::string DataHome;                   // $XDG_DATA_HOME or ~/.local/share
    std::string WinePrefix;                 // $WINEPREFIX
    std::vector<std::string> SteamFolders;  // Steam's folders the host records
    std::vector<std::string> GogFolders;    // games' folders GOG's installer recorded
    std::vector<std::string> DriveRoots;    // roots of the fixed drives ("C:\")
    std::string StoredFolder;               // the game folder stored last time
};

// How much the search may do. Every listing of a folder counts, in the whole search and in
// the place searched (a prefix, a Steam library, a drive); a folder with more entries than
// the limit is read only that far.
struct GameSearchLimits {
    size_t MaxFolders = 4000;
    size_t MaxFoldersPerPlace = 1000;
    size_t MaxEntriesPerFolder = 20000;
    std::chrono::milliseconds MaxTime{1500};
};

// The places of this host: home from HOME (USERPROFILE on Windows), XDG_DATA_HOME,
// WINEPREFIX and the host's records (platform::ReadRecordedGameFolders).
GameSearchPlaces HostGameSearchPlaces(std::string storedFolder);

// Searches the places in this order: the stored folder; $WINEPREFIX and ~/.wine; every
// Steam library (from each Steam folder's "steamapps/libraryfolders.vdf") with its
// "steamapps/common/*" and one folder below each; the prefixes of Lutris (~/Games/*),
// Bottles, PlayOnLinux and winetricks; GOG's folders and one below; the fixed drives; and
// last the Steam libraries' Proton prefixes "steamapps/compatdata/*/pfx". Each place is
// searched level by level. In a prefix's "drive_c" and on a drive,
// "Program Files", "Program Files (x86)", "GOG Games" and "Games" (names in any case) are
// searched four folders deep, the drive's other folders one deep ("windows", "users" and
// "ProgramData" not at all). Links to folders are never followed inside a searched tree;
// folders that cannot be read are passed over. A game folder is not searched below. Each
// installation comes once, where it was found first.
GameSearchResult FindGames(const GameSearchPlaces& places, GameFolderTest isGameFolder,
                           const GameSearchLimits& limits = {});

// `path` with the home folder at its start written "~" ("~/.wine"); unchanged outside
// home, and on hosts whose paths use `\`.
std::string ShortenHome(std::string_view path, std::string_view home);

}  // namespace common
