// Which folders are Total Annihilation installations, and finding one under a home folder.

#include <gtest/gtest.h>

#include <filesystem>

#include "common/Platform.h"
#include "tests/TestSupport.h"
#include "vuz/catalogue/Installations.h"

namespace {

namespace fs = std::filesystem;

TEST(Installations, AFolderWithTheMainArchiveIsTheGame) {
    EXPECT_TRUE(vuz::IsTotalAnnihilationFolder({"readme.txt", "totala1.hpi"}));
    EXPECT_FALSE(vuz::IsTotalAnnihilationFolder({"totala2.hpi", "totala.exe"}));
    EXPECT_FALSE(vuz::IsTotalAnnihilationFolder({"totala1.hpi.bak"}));
    EXPECT_FALSE(vuz::IsTotalAnnihilationFolder({}));
}

TEST(Installations, FindsTheGameUnderTheHomeFolderInAnyCase) {
    if (common::platform::kPathSeparator != '/')
        GTEST_SKIP() << "a Linux home folder (Wine prefixes, Steam under ~/.local/share)";
    testsupport::TempDir home;
    testsupport::ScopedEnv homeVar("HOME", home.path().string());
    testsupport::ScopedEnv data("XDG_DATA_HOME", "");
    testsupport::ScopedEnv prefix("WINEPREFIX", "");
    const fs::path game = home.path() / ".wine/drive_c/Program Files/Cavedog/TA";
    fs::create_directories(game);
    testsupport::writeFile(game / "TotalA1.HPI", "");
    fs::create_directories(home.path() / ".wine/drive_c/Program Files/Cavedog/Other");
    testsupport::writeFile(home.path() / ".wine/drive_c/Program Files/Cavedog/Other/data.hpi", "");

    const common::GameSearchResult result = vuz::FindInstallations("");
    EXPECT_EQ(result.Games,
              (std::vector<common::FoundGame>{{game.string(), "Wine prefix ~/.wine"}}));
}

}  // namespace
