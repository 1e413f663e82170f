// Finding game installations in generated home folders: Wine prefixes, Steam libraries,
// Proton prefixes, links, unreadable folders, and homes full of unrelated folders.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "common/GameSearch.h"
#include "tests/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using common::FindGames;
using common::FoundGame;
using common::GameSearchLimits;
using common::GameSearchPlaces;
using common::GameSearchResult;
using common::WineDrive;
using testsupport::TempDir;

// The test game: a folder holding "game.dat", any case.
bool IsTestGame(const std::vector<std::string>& names) {
    // PutGame writes "GAME.DAT" by default while this compares only with lower case, so the tests
    // pass only if FindGames hands over the folder's names folded to lower case.
    return std::find(names.begin(), names.end(), "game.dat") != names.end();
}

// Makes `folder` (relative to `root`) a game folder; its path.
std::string PutGame(const fs::path& root, const std::string& folder,
                    const std::string& file = "GAME.DAT") {
    // Creates every missing folder of the chain, then the marker file inside the last one.
    fs::create_directories(root / folder);
    testsupport::writeFile(root / folder / file, "x");
    return (root / folder).string();
}

GameSearchPlaces HomePlaces(const fs::path& home) {
    // Only Home and DataHome (".local/share" below it) are set; every other place keeps its
    // default, so only places derived from the home folder are searched.
    GameSearchPlaces places;
    places.Home = home.string();
    places.DataHome = (home / ".local/share").string();
    return places;
}

std::vector<std::string> Folders(const GameSearchResult& result) {
    std::vector<std::string> folders;
    // Keeps the order in which FindGames reports the games, which several tests compare.
    for (const FoundGame& game : result.Games) folders.push_back(game.Folder);
    return folders;
}

TEST(GameSearch, FindsTheGameInAWinePrefixWhateverTheCaseOfItsFolders) {
    TempDir home;
    const std::string game =
        PutGame(home.path(), ".wine/drive_c/PROGRAM FILES (x86)/cavedog/Total Annihilation");
    // An unrelated system folder beside the game must not be reported.
    fs::create_directories(home.path() / ".wine/drive_c/windows/system32");

    const GameSearchResult result = FindGames(HomePlaces(home.path()), IsTestGame);
    ASSERT_EQ(result.Games.size(), 1u);
    // The source names the prefix with the home folder shortened to "~".
    EXPECT_EQ(result.Games[0], (FoundGame{game, "Wine prefix ~/.wine"}));
    EXPECT_FALSE(result.Cut);
}

// How deep below which folder of a prefix's drive C a game is found.
struct DepthCase {
    const char* folder;
    bool found;
};

class GameSearchDepth : public testing::TestWithParam<DepthCase> {};

// Below an install folder such as "Program Files" the game is found four levels down ("a/b/c/TA")
// but not five; below other folders one level only, and "windows", "users" and "Program
// Files/Common Files" are not searched at all.
TEST_P(GameSearchDepth, GoesFourDeepBelowInstallFoldersAndOneBelowOthers) {
    TempDir home;
    PutGame(home.path(), std::string(".wine/drive_c/") + GetParam().folder);
    const GameSearchResult result = FindGames(HomePlaces(home.path()), IsTestGame);
    EXPECT_EQ(result.Games.size(), GetParam().found ? 1u : 0u) << GetParam().folder;
}

INSTANTIATE_TEST_SUITE_P(
    Folders, GameSearchDepth,
    testing::Values(DepthCase{"Program Files/a/b/c/TA", true},
                    DepthCase{"Program Files/a/b/c/d/TA", false},
                    DepthCase{"gog games/Total Annihilation", true}, DepthCase{"Games/TA", true},
                    DepthCase{"Program Files", true}, DepthCase{"CAVEDOG/TOTALA", true},
                    DepthCase{"CAVEDOG/x/TOTALA", false}, DepthCase{"TA", true},
                    DepthCase{"windows/TA", false}, DepthCase{"users/me/TA", false},
                    DepthCase{"Program Files/Common Files/TA", false}));

TEST(GameSearch, FindsTheGameInASteamLibraryListedInLibraryFolders) {
    TempDir root;
    const fs::path home = root.path() / "home";
    const fs::path library = root.path() / "data" / "SteamLibrary";
    // Another game folder without the marker file must not be reported.
    fs::create_directories(home / ".local/share/Steam/steamapps/common/Other Game");
    // The library list names the default library and a second one outside the home folder; only
    // the second holds the game, and its label carries that library's path.
    testsupport::writeFile(
        home / ".local/share/Steam/steamapps/libraryfolders.vdf",
        "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" +
            (home / ".local/share/Steam").string() + "\"\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" +
            library.string() +
            "\"\n\t\t\"apps\"\n\t\t{\n\t\t\t\"298030\"\t\t\"1\"\n\t\t}\n\t}\n}\n");
    const std::string game = PutGame(library, "steamapps/common/Total Annihilation");

    const GameSearchResult result = FindGames(HomePlaces(home), IsTestGame);
    ASSERT_EQ(result.Games.size(), 1u);
    EXPECT_EQ(result.Games[0], (FoundGame{game, "Steam library " + library.string()}));
}

// Libraries as older or hand-made lists name them: relative to the list's own folder (not
// to the current directory), and in Windows-1252 (the byte E8 for "è") where the folder's
// name on disk is UTF-8.
TEST(GameSearch, ReadsRelativeAndWindows1252LibraryFolders) {
    TempDir root;
    const fs::path home = root.path() / "home";
    const fs::path steam = home / ".local/share/Steam";
    fs::create_directories(steam / "steamapps");
    // The relative entry resolves from the list's folder: from home/.local/share/Steam/steamapps
    // five ".." steps reach the temporary root, giving root/data/Near.
    const std::string relativeGame = PutGame(root.path(), "data/Near/steamapps/common/TA");
    const std::string accentedGame =
        PutGame(root.path(), "data/Mod\xc3\xa8les/steamapps/common/TA");
    testsupport::writeFile(
        steam / "steamapps/libraryfolders.vdf",
        "\"libraryfolders\"\n{\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"../../../../../data/"
        "Near\"\n\t}\n\t\"2\"\n\t{\n\t\t\"path\"\t\t\"" +
            (root.path() / "data").string() + "/Mod\xe8les\"\n\t}\n}\n");

    const GameSearchResult result = FindGames(HomePlaces(home), IsTestGame);
    // Games come in the order their libraries are listed: the relative one, then the re-encoded
    // one.
    EXPECT_EQ(Folders(result), (std::vector<std::string>{relativeGame, accentedGame}));
}

// Looks at the disk besides listings (whether a prefix is there, a drive's link, where a
// link leads) count against the time too: once it is spent, nothing more is asked, so a
// drive that answers slowly cannot hold the search beyond its time.
TEST(GameSearch, ASpentTimeLooksAtNothingMore) {
    TempDir home;
    const fs::path prefix = home.path() / ".wine";
    PutGame(prefix, "drive_c/Games/Total Annihilation");
    fs::create_directories(prefix / "dosdevices");
    fs::create_directory_symlink("../drive_c", prefix / "dosdevices/c:");
    GameSearchLimits limits;
    // A time of zero is spent before the first look, so nothing is visited, no game is found and
    // no drive link is read.
    limits.MaxTime = std::chrono::milliseconds(0);

    const GameSearchResult result = FindGames(HomePlaces(home.path()), IsTestGame, limits);
    EXPECT_TRUE(result.Cut);
    EXPECT_EQ(result.FoldersVisited, 0u);
    EXPECT_TRUE(result.Games.empty());
    EXPECT_TRUE(result.WineDrives.empty()) << "the prefix's drive links were read";
}

TEST(GameSearch, FindsTheGameInAProtonPrefixAndListsThePrefixDrives) {
    TempDir home;
    const fs::path pfx = home.path() / ".local/share/Steam/steamapps/compatdata/298030/pfx";
    const std::string game = PutGame(pfx, "drive_c/Games/Total Annihilation");
    fs::create_directories(pfx / "dosdevices");
    // Drive links of the prefix: c: relative to drive_c, z: to the root, "c::" to a device and d:
    // to a folder that does not exist.
    fs::create_directory_symlink("../drive_c", pfx / "dosdevices/c:");
    fs::create_directory_symlink("/", pfx / "dosdevices/z:");
    fs::create_symlink("/dev/null", pfx / "dosdevices/c::");                 // a raw device
    fs::create_directory_symlink("/no/such/folder", pfx / "dosdevices/d:");  // broken

    const GameSearchResult result = FindGames(HomePlaces(home.path()), IsTestGame);
    const std::string shortPrefix = "~/.local/share/Steam/steamapps/compatdata/298030/pfx";
    ASSERT_EQ(result.Games.size(), 1u);
    EXPECT_EQ(result.Games[0], (FoundGame{game, "Wine prefix " + shortPrefix}));
    // Only C: and Z: are reported, upper-case and with the canonical target; the device link and
    // the broken link are left out.
    EXPECT_EQ(result.WineDrives,
              (std::vector<WineDrive>{{"C:", fs::canonical(pfx / "drive_c").string(), shortPrefix},
                                      {"Z:", "/", shortPrefix}}));
}

TEST(GameSearch, AnInstallationReachedTwiceThroughLinksComesOnce) {
    TempDir home;
    const std::string game =
        PutGame(home.path(), ".local/share/Steam/steamapps/common/Total Annihilation");
    fs::create_directories(home.path() / ".steam");
    // The second place is a link to the first, so the same folder is reached twice yet reported
    // once.
    fs::create_directory_symlink(home.path() / ".local/share/Steam", home.path() / ".steam/steam");
    const GameSearchPlaces places = HomePlaces(home.path());

    const GameSearchResult result = FindGames(places, IsTestGame);
    EXPECT_EQ(Folders(result), std::vector<std::string>{game});
}

TEST(GameSearch, FollowsNoLinksInsideASearchedTree) {
    TempDir root;
    const fs::path home = root.path() / "home";
    const fs::path programs = home / ".wine/drive_c/Program Files";
    fs::create_directories(programs);
    // A loop back up the tree, and a link out of it to a game elsewhere.
    fs::create_directory_symlink("..", programs / "loop");
    PutGame(root.path(), "elsewhere/TA");
    fs::create_directory_symlink(root.path() / "elsewhere", programs / "outside");
    const std::string game = PutGame(programs, "Cavedog/TA");

    const GameSearchResult result = FindGames(HomePlaces(home), IsTestGame);
    EXPECT_EQ(Folders(result), std::vector<std::string>{game});
}

TEST(GameSearch, PassesOverAFolderItCannotRead) {
    TempDir home;
    const fs::path programs = home.path() / ".wine/drive_c/Program Files";
    PutGame(programs, "Locked/TA");
    const std::string game = PutGame(programs, "Open/TA");
    // No permission bits at all, so the folder cannot be listed and must be passed over.
    fs::permissions(programs / "Locked", fs::perms::none);

    // The administrator reads every folder: the search runs as nobody then.
    const bool asNobody = geteuid() == 0;
    // As administrator the search runs in a forked child that drops to uid 65534; otherwise it
    // runs in this process.
    const pid_t child = asNobody ? fork() : 0;
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Exit codes tell the parent what went wrong: 2 if the uid change failed, 1 for a wrong
        // result.
        if (asNobody && setuid(65534) != 0) _exit(2);
        const GameSearchResult result = FindGames(HomePlaces(home.path()), IsTestGame);
        const bool right = Folders(result) == std::vector<std::string>{game};
        if (asNobody) _exit(right ? 0 : 1);
        EXPECT_TRUE(right);
    } else {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1: wrong result, 2: could not become nobody";
    }
    // Permissions are given back so TempDir can remove the folder.
    fs::permissions(programs / "Locked", fs::perms::owner_all);
}

// The search of a home with 50,000 unrelated folders is timed in bench/game_search_bench;
// here a few hundred show the budget at work (each folder made costs time on a disk).
TEST(GameSearch, UnrelatedFoldersSpendTheBudgetAndNothingMore) {
    TempDir home;
    // Unrelated folders where the search looks (Lutris' ~/Games, a prefix's Program Files)
    // and where it does not (the home folder itself).
    for (int i = 0; i < 100; ++i) fs::create_directory(home.path() / ("d" + std::to_string(i)));
    fs::create_directories(home.path() / "Games");
    for (int i = 0; i < 100; ++i)
        fs::create_directory(home.path() / "Games" / ("g" + std::to_string(i)));
    const fs::path programs = home.path() / ".wine/drive_c/Program Files";
    // 10 folders with 15 each make 160 folders below the prefix's Program Files, more than the
    // budget of 100.
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 15; ++j)
            fs::create_directories(programs / ("p" + std::to_string(i)) / std::to_string(j));
    const std::string game =
        PutGame(home.path(), ".local/share/Steam/steamapps/common/Total Annihilation");

    GameSearchLimits limits;
    limits.MaxFolders = 100;
    const GameSearchResult cut = FindGames(HomePlaces(home.path()), IsTestGame, limits);
    // The count stops exactly at the budget, and the result is marked as cut.
    EXPECT_EQ(cut.FoldersVisited, limits.MaxFolders);
    EXPECT_TRUE(cut.Cut);
    // The prefix's folders spent the budget before the Steam library was reached.
    EXPECT_TRUE(cut.Games.empty());

    // With a budget that reaches it, the Steam library's game is found; the folders of
    // the home folder itself and of ~/Games (no prefixes) are not listed.
    limits.MaxFolders = 1000;
    const GameSearchResult whole = FindGames(HomePlaces(home.path()), IsTestGame, limits);
    EXPECT_EQ(Folders(whole), std::vector<std::string>{game});
    EXPECT_FALSE(whole.Cut);
    // Fewer than 200 folders visited shows that the 100 folders in the home folder and the 100 in
    // ~/Games were not listed.
    EXPECT_LT(whole.FoldersVisited, 200u);
}

TEST(GameSearch, ACrowdedPlaceLeavesTheOthersTheirShareAndShallowFoldersComeFirst) {
    TempDir home;
    const fs::path programs = home.path() / ".wine/drive_c/Program Files";
    // 110 folders in the prefix make it the crowded place.
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j)
            fs::create_directories(programs / ("p" + std::to_string(i)) / std::to_string(j));
    // Thirty other games before the game, each with folders of its own: tested level by
    // level, the game's folder comes before theirs.
    const fs::path common = home.path() / ".local/share/Steam/steamapps/common";
    // 30 game folders with 3 sub-folders each give 120 folders in the library; breadth-first, the
    // game's folder is tested on the first level, before any of those sub-folders.
    for (int i = 0; i < 30; ++i)
        for (int j = 0; j < 3; ++j)
            fs::create_directories(common / ("A game " + std::to_string(i)) / std::to_string(j));
    const std::string game = PutGame(common, "Total Annihilation");

    GameSearchLimits limits;
    limits.MaxFoldersPerPlace = 50;
    const GameSearchResult result = FindGames(HomePlaces(home.path()), IsTestGame, limits);
    EXPECT_EQ(Folders(result), std::vector<std::string>{game});
    EXPECT_TRUE(result.Cut);
    // With 50 folders per place, the prefix and the library together stay within 100.
    EXPECT_LE(result.FoldersVisited, 2 * limits.MaxFoldersPerPlace);
}

TEST(GameSearch, SearchesTheStoredFolderTheEnvironmentsPrefixAndTheRecordedFolders) {
    TempDir root;
    const std::string stored = PutGame(root.path(), "stored");
    const std::string prefixGame = PutGame(root.path(), "prefix/drive_c/Program Files/TA");
    const std::string gog = PutGame(root.path(), "GOG Games/Total Annihilation");
    const std::string drive = PutGame(root.path(), "D/Games/TA");
    const std::string steam = PutGame(root.path(), "Steam/steamapps/common/TA");
    GameSearchPlaces places;
    places.StoredFolder = stored;
    places.WinePrefix = (root.path() / "prefix").string();
    places.GogFolders = {(root.path() / "GOG Games").string()};
    places.DriveRoots = {(root.path() / "D").string()};
    places.SteamFolders = {(root.path() / "Steam").string()};

    const GameSearchResult result = FindGames(places, IsTestGame);
    // Order and labels of the sources: stored folder, the environment's prefix, libraries, then
    // the recorded folders of the other two lists.
    EXPECT_EQ(result.Games,
              (std::vector<FoundGame>{{stored, "stored folder"},
                                      {prefixGame, "Wine prefix " + places.WinePrefix},
                                      {steam, "Steam library " + places.SteamFolders[0]},
                                      {gog, "GOG"},
                                      {drive, "Drive " + places.DriveRoots[0]}}));
}

TEST(GameSearch, FindsPrefixesOfLutrisBottlesAndPlayOnLinux) {
    TempDir home;
    const std::string lutris = PutGame(home.path(), "Games/total-annihilation/drive_c/TA");
    // A prefix one folder deeper below ~/Games is found too, and is listed before
    // "total-annihilation" in the expected order.
    const std::string lutrisInner = PutGame(home.path(), "Games/other/prefix/drive_c/Games/TA");
    const std::string bottles = PutGame(home.path(), ".local/share/bottles/bottles/TA/drive_c/TA");
    const std::string pol = PutGame(home.path(), ".PlayOnLinux/wineprefix/TA/drive_c/TA");

    const GameSearchResult result = FindGames(HomePlaces(home.path()), IsTestGame);
    EXPECT_EQ(result.Games,
              (std::vector<FoundGame>{{lutrisInner, "Wine prefix ~/Games/other/prefix"},
                                      {lutris, "Wine prefix ~/Games/total-annihilation"},
                                      {bottles, "Wine prefix ~/.local/share/bottles/bottles/TA"},
                                      {pol, "Wine prefix ~/.PlayOnLinux/wineprefix/TA"}}));
}

TEST(GameSearch, TheHostPlacesComeFromHomeAndTheEnvironment) {
    TempDir home;
    // The environment is overridden for this test only; ScopedEnv restores it when the scope ends.
    testsupport::ScopedEnv homeVar("HOME", home.path().string());
    testsupport::ScopedEnv data("XDG_DATA_HOME", (home.path() / "data").string());
    testsupport::ScopedEnv prefix("WINEPREFIX", (home.path() / "pfx").string());
    const std::string inData = PutGame(home.path(), "data/Steam/steamapps/common/TA");
    const std::string inPrefix = PutGame(home.path(), "pfx/drive_c/TA");

    const GameSearchPlaces places = common::HostGameSearchPlaces("/stored");
    EXPECT_EQ(places.Home, home.path().string());
    EXPECT_EQ(places.StoredFolder, "/stored");
    // No library folders come from a registry on this host; the data folder's library is still
    // searched through DataHome.
    EXPECT_TRUE(places.SteamFolders.empty());  // no registry here
    // The environment's prefix is reported before the library under the data folder.
    EXPECT_EQ(Folders(FindGames(places, IsTestGame)), (std::vector<std::string>{inPrefix, inData}));
}

TEST(GameSearch, ShortensTheHomeFolderToATilde) {
    EXPECT_EQ(common::ShortenHome("/home/me/.wine", "/home/me"), "~/.wine");
    // A trailing separator on the home folder is ignored.
    EXPECT_EQ(common::ShortenHome("/home/me/.wine", "/home/me/"), "~/.wine");
    // The home folder itself becomes "~" alone.
    EXPECT_EQ(common::ShortenHome("/home/me", "/home/me"), "~");
    // Only whole path components match, so "/home/meta" keeps its full path.
    EXPECT_EQ(common::ShortenHome("/home/meta/.wine", "/home/me"), "/home/meta/.wine");
    // A home of "/" shortens nothing.
    EXPECT_EQ(common::ShortenHome("/data/SteamLibrary", "/"), "/data/SteamLibrary");
}

}  // namespace
