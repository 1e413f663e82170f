// Which folders are TA:Kingdoms installations, and finding one under a home folder.

#include <gtest/gtest.h>

#include <filesystem>

#include "common/Platform.h"
#include "kelvrin/catalogue/Installations.h"
#include "tests/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// One row of the table below: the file names a folder holds, and whether IsKingdomsFolder must
// accept them.
struct FolderCase {
    Names files;
    bool kingdoms;
};

class KingdomsFolder : public testing::TestWithParam<FolderCase> {};

// IsKingdomsFolder gets only the list of names, so each row is checked without any folder on disk.
TEST_P(KingdomsFolder, NeedsTheMainArchiveAndAnotherOfTheGames) {
    EXPECT_EQ(kelvrin::IsKingdomsFolder(GetParam().files), GetParam().kingdoms);
}

// The rows show the rule. "data.hpi" alone is refused, and so is any set without it. It passes
// beside one other archive of the game, but not beside an unrelated archive such as "mymod.ufo".
INSTANTIATE_TEST_SUITE_P(
    Folders, KingdomsFolder,
    testing::Values(FolderCase{{"data.hpi", "english.hpi", "kingdoms.exe"}, true},
                    FolderCase{{"terrain.hpi", "data.hpi"}, true},
                    FolderCase{{"data.hpi", "ipdata.hpi"}, true},
                    FolderCase{{"data.hpi"}, false},  // a name other games use
                    FolderCase{{"english.hpi", "maps.hpi"}, false},
                    FolderCase{{"data.hpi", "mymod.ufo"}, false},
                    FolderCase{{"totala1.hpi"}, false}, FolderCase{{}, false}));

TEST(Installations, FindsTheGameInASteamLibraryUnderTheHomeFolder) {
    if (common::platform::kPathSeparator != '/')
        GTEST_SKIP() << "a Linux home folder (Wine prefixes, Steam under ~/.local/share)";
    testsupport::TempDir home;
    // HOME points at the temporary folder, and the two other variables are emptied, so the search
    // looks only where this test has made folders.
    testsupport::ScopedEnv homeVar("HOME", home.path().string());
    testsupport::ScopedEnv data("XDG_DATA_HOME", "");
    testsupport::ScopedEnv prefix("WINEPREFIX", "");
    const fs::path game = home.path() / ".local/share/Steam/steamapps/common/TA Kingdoms";
    fs::create_directories(game);
    // The archive names are upper and mixed case, so the search must match them without regard to
    // case.
    testsupport::writeFile(game / "DATA.HPI", "");
    testsupport::writeFile(game / "Sections.hpi", "");
    // A folder of another game, holding only "totala1.hpi" (refused by the table above), must not
    // appear among the results.
    const fs::path ta = home.path() / ".local/share/Steam/steamapps/common/Total Annihilation";
    fs::create_directories(ta);
    testsupport::writeFile(ta / "totala1.hpi", "");

    const common::GameSearchResult result = kelvrin::FindInstallations("");
    // The only result is the game folder, with a description naming the library under the home
    // folder.
    EXPECT_EQ(
        result.Games,
        (std::vector<common::FoundGame>{{game.string(), "Steam library ~/.local/share/Steam"}}));
}

}  // namespace
