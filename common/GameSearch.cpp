#include "common/GameSearch.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

#include "common/Files.h"
#include "common/Platform.h"
#include "common/SteamLibraryFolders.h"
#include "common/StoredPaths.h"
#include "common/Text.h"

namespace common {

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// How deep the search goes below the folders where installers put games, and below
// anything else on a drive or in a Steam library's "common".
constexpr int kInstallFolderDepth = 4;
constexpr int kOtherFolderDepth = 1;
constexpr int kSteamGameDepth = 1;
// Of a folder holding prefixes (~/Games), the most sub-folders looked at for one.
constexpr size_t kMaxPrefixesPerCollection = 300;

// The folders of a drive where installers put games, in lower case.
bool IsInstallFolder(std::string_view lowerName) {
    return lowerName == "program files" || lowerName == "program files (x86)" ||
           lowerName == "gog games" || lowerName == "games";
}

// The system's own folders of a drive: large, and never where a game is installed.
bool IsSystemFolder(std::string_view lowerName) {
    return lowerName == "windows" || lowerName == "users" || lowerName == "programdata" ||
           lowerName == "$recycle.bin" || lowerName == "system volume information";
}

// Folders Windows (and Wine in each prefix) puts in "Program Files": never a game, and
// searching them would spend the budget on every prefix.
bool IsWindowsComponent(std::string_view lowerName) {
    static constexpr std::string_view kNames[] = {
        "common files",    "internet explorer",    "windows media player", "windows nt",
        "microsoft.net",   "windowspowershell",    "windows defender",     "windows mail",
        "windows sidebar", "windows photo viewer", "reference assemblies", "msbuild"};
    return std::find(std::begin(kNames), std::end(kNames), lowerName) != std::end(kNames);
}

// Sorts names without regard to case, each name lowered once.
void SortNoCase(std::vector<std::string>& names) {
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(names.size());
    for (std::string& name : names) keyed.emplace_back(ToLower(name), std::move(name));
    std::sort(keyed.begin(), keyed.end());
    for (size_t i = 0; i < names.size(); ++i) names[i] = std::move(keyed[i].second);
}

// The folder as one text to compare by: the same folder reached through links or with
// "." and ".." gives the same text. Falls back to the path itself, also without `probe`
// (the disk is not asked: the search's time is spent).
std::string Identity(const std::string& path, bool probe = true) {
    std::error_code ec = std::make_error_code(std::errc::timed_out);
    fs::path canonical;
    if (probe) canonical = fs::canonical(platform::ToPath(path), ec);
    std::string identity =
        platform::PathText(ec ? platform::ToPath(path).lexically_normal() : canonical);
    if (platform::FileSystemIgnoresCase()) identity = ToLower(identity);
    return identity;
}

// `folder` joined with each part of `parts` ("steamapps/common"), with the host separator.
std::string JoinParts(std::string folder, std::string_view parts) {
    size_t start = 0;
    while (start <= parts.size()) {
        const size_t slash = std::min(parts.find('/', start), parts.size());
        folder = JoinPath(folder, parts.substr(start, slash - start));
        start = slash + 1;
    }
    return folder;
}

// A folder waiting to be listed: how deep it lies below the folder its search started
// from, and how deep that search goes.
struct Pending {
    std::string Folder;
    int Level = 0;
    int Depth = 0;
};

// What one folder holds: its sub-folders (not links to folders) and the names of its
// ordinary files.
struct Listing {
    std::vector<std::string> Folders;  // names, sorted without regard to case
    std::vector<std::string> Files;    // names in lower case
};

class Search {
public:
    Search(const GameSearchPlaces& places, GameFolderTest isGameFolder,
           const GameSearchLimits& limits)
        : places_(places),
          isGameFolder_(isGameFolder),
          limits_(limits),
          deadline_(Clock::now() + limits.MaxTime) {}

    GameSearchResult Run() {
        if (!places_.StoredFolder.empty()) {
            BeginPlace();
            // The stored folder ends in a separator; the others found do not.
            std::string stored = places_.StoredFolder;
            while (stored.size() > 1 && (stored.back() == '/' || stored.back() == '\\') &&
                   stored[stored.size() - 2] != ':')
                stored.pop_back();
            TestFolder(stored, "stored folder");
        }
        if (!places_.WinePrefix.empty()) SearchPrefix(places_.WinePrefix);
        if (!places_.Home.empty()) SearchPrefix(JoinPath(places_.Home, ".wine"));
        const std::vector<std::string> libraries = SteamLibraries();
        for (const std::string& library : libraries) SearchSteamGames(library);
        for (const std::string& collection : PrefixCollections()) SearchCollection(collection);
        for (const std::string& folder : places_.GogFolders) {
            BeginPlace();
            Walk({{folder, 0, kOtherFolderDepth}}, "GOG");
        }
        for (const std::string& root : places_.DriveRoots) {
            BeginPlace();
            SearchDrive(root, "Drive " + root);
        }
        // Proton's prefixes last: one a Windows game played through Steam, many of them,
        // and seldom one where a player installed a game of their own.
        for (const std::string& library : libraries) SearchProtonPrefixes(library);
        return std::move(result_);
    }

private:
    // Whether the whole search's folders or time are spent.
    bool TotalSpent() {
        if (result_.FoldersVisited < limits_.MaxFolders && Clock::now() < deadline_) return false;
        result_.Cut = true;
        return true;
    }

    // Each place (a prefix, a Steam library, a drive...) has a share of the folders of its
    // own, so one crowded place leaves the others theirs.
    void BeginPlace() { placeEnd_ = result_.FoldersVisited + limits_.MaxFoldersPerPlace; }

    bool Spent() {
        if (TotalSpent()) return true;
        if (result_.FoldersVisited < placeEnd_) return false;
        result_.Cut = true;
        return true;
    }

    // Lists one folder; false when the budget is spent or it cannot be read.
    bool List(const std::string& folder, Listing& listing) {
        if (Spent()) return false;
        ++result_.FoldersVisited;
        std::vector<platform::FolderEntry> entries;
        if (!platform::ListFolder(folder, entries, limits_.MaxEntriesPerFolder)) return false;
        for (platform::FolderEntry& entry : entries) {
            // A link to a folder is never followed: a symbolic link, and on Windows a
            // junction or any other reparse point (which the standard library there reads
            // as the folder itself). A link counts for what it names when that is a file.
            if (entry.folder) {
                if (!entry.link) listing.Folders.push_back(std::move(entry.name));
                continue;
            }
            if (entry.file) listing.Files.push_back(ToLower(entry.name));
        }
        SortNoCase(listing.Folders);
        return true;
    }

    // Adds `folder` as an installation unless it was found already.
    void AddGame(const std::string& folder, const std::string& where) {
        if (!gameFolders_.insert(Identity(folder, !TotalSpent())).second) return;
        result_.Games.push_back({folder, where});
    }

    // Tests `folder` alone, without going below it.
    void TestFolder(const std::string& folder, const std::string& where) {
        Listing listing;
        if (List(folder, listing) && isGameFolder_(listing.Files)) AddGame(folder, where);
    }

    // Searches the folders `pending` and those below each down to its depth, level by
    // level, so shallow installations come first and a spent budget leaves out the deepest
    // folders; a game folder is not searched below.
    void Walk(std::deque<Pending> pending, const std::string& where) {
        while (!pending.empty()) {
            Pending next = std::move(pending.front());
            pending.pop_front();
            Listing listing;
            if (!List(next.Folder, listing)) {
                if (Spent()) return;
                continue;
            }
            if (isGameFolder_(listing.Files)) {
                AddGame(next.Folder, where);
                continue;
            }
            if (next.Level >= next.Depth) continue;
            for (const std::string& name : listing.Folders) {
                // No more waiting than can still be listed.
                if (result_.FoldersVisited + pending.size() >= placeEnd_) {
                    result_.Cut = true;
                    break;
                }
                if (!IsWindowsComponent(ToLower(name)))
                    pending.push_back({JoinPath(next.Folder, name), next.Level + 1, next.Depth});
            }
        }
    }

    // A drive's root, a prefix's "drive_c": the installers' folders deep, the others
    // shallow, the system's not at all.
    void SearchDrive(const std::string& root, const std::string& where) {
        Listing listing;
        if (!List(root, listing)) return;
        if (isGameFolder_(listing.Files)) {
            AddGame(root, where);
            return;
        }
        std::deque<Pending> pending;
        for (const std::string& name : listing.Folders)
            if (IsInstallFolder(ToLower(name)))
                pending.push_back({JoinPath(root, name), 0, kInstallFolderDepth});
        for (const std::string& name : listing.Folders) {
            const std::string lower = ToLower(name);
            if (!IsInstallFolder(lower) && !IsSystemFolder(lower))
                pending.push_back({JoinPath(root, name), 0, kOtherFolderDepth});
        }
        Walk(std::move(pending), where);
    }

    // A Wine prefix: its "drive_c", and its drives for the directory chooser.
    void SearchPrefix(const std::string& prefix) {
        // Every look at the disk counts against the time, not only the listings: on a
        // drive that answers slowly (a share gone away) the probes alone may take long.
        if (TotalSpent()) return;
        const std::string driveC = JoinPath(prefix, "drive_c");
        if (!FolderExists(driveC) || !prefixes_.insert(Identity(prefix)).second) return;
        const std::string shortName = ShortenHome(prefix, places_.Home);
        AddWineDrives(prefix, shortName);
        BeginPlace();
        SearchDrive(driveC, "Wine prefix " + shortName);
    }

    // The drive links "dosdevices/c:" and the others ("c::", raw devices, left out), each
    // once, with the folder it names.
    void AddWineDrives(const std::string& prefix, const std::string& shortName) {
        const std::string devices = JoinPath(prefix, "dosdevices");
        std::error_code ec;
        fs::directory_iterator it(platform::ToPath(devices), ec);
        if (ec) return;
        std::vector<WineDrive> drives;
        size_t entries = 0;
        for (; it != fs::directory_iterator() && ++entries <= 64; it.increment(ec)) {
            if (ec) break;
            const std::string name = platform::PathText(it->path().filename());
            if (name.size() != 2 || name[1] != ':' || !IsAsciiLetter(name[0])) continue;
            std::error_code linkEc;
            const fs::path target = fs::canonical(it->path(), linkEc);
            if (linkEc || !fs::is_directory(target, linkEc)) continue;
            const char letter = static_cast<char>(name[0] & ~0x20);
            drives.push_back({std::string{letter, ':'}, platform::PathText(target), shortName});
        }
        std::sort(drives.begin(), drives.end(),
                  [](const WineDrive& a, const WineDrive& b) { return a.Letter < b.Letter; });
        for (WineDrive& drive : drives) result_.WineDrives.push_back(std::move(drive));
    }

    static bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

    // A folder of prefixes: each sub-folder that is a prefix itself, or holds one as
    // "prefix" or "pfx".
    void SearchCollection(const std::string& collection) {
        Listing listing;
        BeginPlace();
        if (TotalSpent() || !FolderExists(collection) || !List(collection, listing)) return;
        size_t looked = 0;
        for (const std::string& name : listing.Folders) {
            if (++looked > kMaxPrefixesPerCollection || TotalSpent()) return;
            const std::string folder = JoinPath(collection, name);
            for (const char* inner : {"", "prefix", "pfx"}) {
                const std::string prefix = *inner ? JoinPath(folder, inner) : folder;
                if (TotalSpent()) return;
                if (FolderExists(JoinPath(prefix, "drive_c"))) {
                    SearchPrefix(prefix);
                    break;
                }
            }
        }
    }

    std::vector<std::string> PrefixCollections() const {
        std::vector<std::string> collections;
        const std::string& home = places_.Home;
        if (!home.empty()) collections.push_back(JoinPath(home, "Games"));  // Lutris
        if (!places_.DataHome.empty()) {
            collections.push_back(JoinParts(places_.DataHome, "bottles/bottles"));
            collections.push_back(JoinPath(places_.DataHome, "wineprefixes"));  // winetricks
        }
        if (!home.empty()) {
            collections.push_back(
                JoinParts(home, ".var/app/com.usebottles.bottles/data/bottles/bottles"));
            collections.push_back(JoinParts(home, ".PlayOnLinux/wineprefix"));
        }
        return collections;
    }

    // Steam's folders: the host's records, then where Steam lives on Linux (native, the
    // links in ~/.steam, the Flatpak).
    std::vector<std::string> SteamFolders() const {
        std::vector<std::string> folders = places_.SteamFolders;
        if (!places_.DataHome.empty()) folders.push_back(JoinPath(places_.DataHome, "Steam"));
        const std::string& home = places_.Home;
        if (!home.empty()) {
            folders.push_back(JoinParts(home, ".local/share/Steam"));
            folders.push_back(JoinParts(home, ".steam/steam"));
            folders.push_back(JoinParts(home, ".steam/root"));
            folders.push_back(
                JoinParts(home, ".var/app/com.valvesoftware.Steam/.local/share/Steam"));
        }
        return folders;
    }

    // Every library once: each Steam folder is one, and its "libraryfolders.vdf" names
    // the others.
    std::vector<std::string> SteamLibraries() {
        std::vector<std::string> libraries;
        std::set<std::string> seen;
        auto add = [&](const std::string& library) {
            if (!TotalSpent() && FolderExists(JoinPath(library, "steamapps")) &&
                seen.insert(Identity(library)).second)
                libraries.push_back(library);
        };
        for (const std::string& steam : SteamFolders()) {
            if (TotalSpent()) break;
            if (!FolderExists(steam)) continue;
            add(steam);
            for (const char* list : {"steamapps/libraryfolders.vdf", "config/libraryfolders.vdf"}) {
                const std::string path = JoinParts(steam, list);
                std::string text;
                if (TotalSpent() || !ReadLimited(path, text)) continue;
                for (const std::string& named : ParseLibraryFolders(text))
                    add(LibraryFolder(path, named));
            }
        }
        return libraries;
    }

    // A library folder as "libraryfolders.vdf" at `listPath` names it: Steam writes UTF-8,
    // older lists the system's code page (read as Windows-1252); a relative one lies
    // below the list's own folder, not below the current directory.
    static std::string LibraryFolder(const std::string& listPath, const std::string& named) {
        const std::string folder = PathFromStore(named);
        if (folder.empty()) return folder;
        const fs::path path = platform::ToPath(folder);
        if (!path.is_relative()) return folder;
        return platform::PathText(
            (platform::ToPath(listPath).parent_path() / path).lexically_normal());
    }

    // A file of at most kMaxLibraryFoldersBytes; false when it is missing, unreadable or
    // larger.
    static bool ReadLimited(const std::string& path, std::string& text) {
        std::error_code ec;
        const auto size = fs::file_size(platform::ToPath(path), ec);
        if (ec || size > kMaxLibraryFoldersBytes) return false;
        return platform::ReadWholeFile(path, text) && text.size() <= kMaxLibraryFoldersBytes;
    }

    void SearchSteamGames(const std::string& library) {
        const std::string common = JoinParts(library, "steamapps/common");
        Listing games;
        BeginPlace();
        if (TotalSpent() || !FolderExists(common) || !List(common, games)) return;
        std::deque<Pending> pending;
        for (const std::string& name : games.Folders)
            pending.push_back({JoinPath(common, name), 0, kSteamGameDepth});
        Walk(std::move(pending), "Steam library " + ShortenHome(library, places_.Home));
    }

    void SearchProtonPrefixes(const std::string& library) {
        const std::string compat = JoinParts(library, "steamapps/compatdata");
        Listing apps;
        BeginPlace();
        if (TotalSpent() || !FolderExists(compat) || !List(compat, apps)) return;
        for (const std::string& app : apps.Folders) {
            if (TotalSpent()) return;
            SearchPrefix(JoinPath(JoinPath(compat, app), "pfx"));
        }
    }

    const GameSearchPlaces& places_;
    GameFolderTest isGameFolder_;
    GameSearchLimits limits_;
    Clock::time_point deadline_;
    size_t placeEnd_ = 0;
    GameSearchResult result_;
    std::set<std::string> gameFolders_;
    std::set<std::string> prefixes_;
};

}  // namespace

std::string ShortenHome(std::string_view path, std::string_view home) {
    if (platform::kPathSeparator != '/' || home.empty()) return std::string(path);
    while (home.size() > 1 && home.back() == '/') home.remove_suffix(1);
    if (home == "/") return std::string(path);
    if (path == home) return "~";
    if (path.size() > home.size() && path.starts_with(home) && path[home.size()] == '/')
        return "~" + std::string(path.substr(home.size()));
    return std::string(path);
}

GameSearchPlaces HostGameSearchPlaces(std::string storedFolder) {
    GameSearchPlaces places;
    places.Home = platform::HomeFolder();
    places.DataHome = platform::GetEnv("XDG_DATA_HOME");
    // XDG base directories: a relative value is ignored, as if it were unset.
    if (places.DataHome.empty() || places.DataHome.front() != '/')
        places.DataHome = JoinParts(places.Home, ".local/share");
    places.WinePrefix = platform::GetEnv("WINEPREFIX");
    platform::RecordedGameFolders records = platform::ReadRecordedGameFolders();
    places.SteamFolders = std::move(records.SteamFolders);
    places.GogFolders = std::move(records.GogFolders);
    places.DriveRoots = std::move(records.DriveRoots);
    places.StoredFolder = std::move(storedFolder);
    return places;
}

GameSearchResult FindGames(const GameSearchPlaces& places, GameFolderTest isGameFolder,
                           const GameSearchLimits& limits) {
    return Search(places, isGameFolder, limits).Run();
}

}  // namespace common
