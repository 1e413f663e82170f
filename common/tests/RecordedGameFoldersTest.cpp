// Windows only (run under Wine): the registry entries of Steam and GOG written here with
// `reg add`, read back as the host's records, and the search finding the games they name.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "common/GameSearch.h"
#include "common/Platform.h"
#include "tests/TestSupport.h"

namespace {

namespace fs = std::filesystem;

bool IsTestGame(const std::vector<std::string>& names) {
    return std::find(names.begin(), names.end(), "totala1.hpi") != names.end();
}

void PutGame(const fs::path& folder) {
    fs::create_directories(folder);
    testsupport::writeFile(folder / "TotalA1.hpi", "");
}

int Reg(const std::string& arguments) {
    return std::system(("reg " + arguments + " >NUL 2>&1").c_str());
}

bool Holds(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

TEST(RecordedGameFolders, SteamAndGogRegistryEntriesAreSearched) {
    testsupport::TempDir dir;
    const std::string steam = (dir.path() / "Steam").string();
    const std::string gog = (dir.path() / "GOG Games" / "Total Annihilation").string();
    PutGame(fs::path(steam) / "steamapps" / "common" / "Total Annihilation");
    PutGame(gog);
    const std::string steamKey = "\"HKCU\\Software\\Valve\\Steam\"";
    const std::string gogKey = "\"HKLM\\SOFTWARE\\GOG.com\\Games\\1207658679\"";
    ASSERT_EQ(Reg("add " + steamKey + " /v SteamPath /t REG_SZ /d \"" + steam + "\" /f"), 0);
    ASSERT_EQ(Reg("add " + gogKey + " /v path /t REG_SZ /d \"" + gog + "\" /f"), 0);

    const common::platform::RecordedGameFolders records =
        common::platform::ReadRecordedGameFolders();
    EXPECT_TRUE(Holds(records.SteamFolders, steam));
    EXPECT_TRUE(Holds(records.GogFolders, gog));
    EXPECT_TRUE(Holds(records.DriveRoots, "C:\\"));

    common::GameSearchPlaces places = common::HostGameSearchPlaces({});
    places.DriveRoots.clear();  // the test's own folders only
    const common::GameSearchResult result = common::FindGames(places, IsTestGame);
    const std::vector<common::FoundGame> expected{
        {(fs::path(steam) / "steamapps" / "common" / "Total Annihilation").string(),
         "Steam library " + steam},
        {gog, "GOG"}};
    EXPECT_EQ(result.Games, expected);

    Reg("delete " + steamKey + " /v SteamPath /f");
    Reg("delete " + gogKey + " /f");
}

// A GOG path of type REG_EXPAND_SZ names the folder its variables expand to; a game's key
// named beyond 255 characters (listed first) does not end the listing of those after it.
TEST(RecordedGameFolders, ExpandedPathsAndLongKeyNamesAreRead) {
    testsupport::TempDir dir;
    const std::string gog = (dir.path() / "GOG Games" / "TA").string();
    PutGame(gog);
    const std::string base = "\"HKCU\\Software\\GOG.com\\Games\\";
    // 256 characters: one more than the usual limit, the most Wine's registry takes.
    const std::string longKey = base + "0" + std::string(255, 'a') + "\"";
    const std::string key = base + "1207658679\"";
    // The variable is set after `reg add`, so the command line keeps "%VUZ_TEST_GOG%".
    ASSERT_EQ(Reg("add " + longKey + " /v path /t REG_SZ /d \"C:\\nowhere\" /f"), 0);
    ASSERT_EQ(Reg("add " + key + " /v path /t REG_EXPAND_SZ /d \"%VUZ_TEST_GOG%\\TA\" /f"), 0);
    {
        testsupport::ScopedEnv variable("VUZ_TEST_GOG", (dir.path() / "GOG Games").string());
        const common::platform::RecordedGameFolders records =
            common::platform::ReadRecordedGameFolders();
        EXPECT_TRUE(Holds(records.GogFolders, gog));
        EXPECT_TRUE(Holds(records.GogFolders, "C:\\nowhere"));
    }
    Reg("delete " + longKey + " /f");
    Reg("delete " + key + " /f");
}

}  // namespace
