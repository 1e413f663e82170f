// vuz-cli find-games run in-process on a generated home folder.

#include <gtest/gtest.h>

#include <filesystem>

#include "common/Platform.h"
#include "tests/TestSupport.h"
#include "tools/tests/CliTestSupport.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

// Makes `folder` and puts an empty TOTALA1.HPI in it. In these tests a folder holding that file is
// enough to be reported as an installation, whatever the file contains.
void PutGame(const fs::path& folder) {
    fs::create_directories(folder);
    testsupport::writeFile(folder / "TOTALA1.HPI", "");
}

TEST(FindGamesCommand, PrintsEachInstallationWithWhereItWasFoundTheStoredFolderFirst) {
    // The Wine and Steam paths below are those of a Linux home, so hosts whose separator is not
    // '/' skip the test.
    if (common::platform::kPathSeparator != '/')
        GTEST_SKIP() << "a Linux home folder (Wine prefixes, Steam under ~/.local/share)";
    TempDir root;
    const fs::path home = root.path() / "home";
    const fs::path program = root.path() / "vuz";
    testsupport::ScopedEnv homeVar("HOME", home.string());
    // XDG_DATA_HOME and WINEPREFIX are set empty so that the only places searched are the defaults
    // under HOME, the ones the labels "~/.wine" and "~/.local/share/Steam" in the expected output
    // name.
    testsupport::ScopedEnv data("XDG_DATA_HOME", "");
    testsupport::ScopedEnv prefix("WINEPREFIX", "");
    // The program folder, where ov.ini is read to find the stored game folder.
    testsupport::ScopedEnv vuzHome("VUZ_HOME", program.string());
    const fs::path stored = root.path() / "stored" / "TA";
    const fs::path wine = home / ".wine/drive_c/Program Files (x86)/Cavedog/Total Annihilation";
    const fs::path steam = home / ".local/share/Steam/steamapps/common/Total Annihilation";
    PutGame(stored);
    PutGame(wine);
    PutGame(steam);
    fs::create_directories(program);
    // The stored folder is written with a trailing slash and CRLF line ends, yet the expected line
    // prints it without the slash. The command therefore reports it trimmed.
    testsupport::writeFile(program / "ov.ini", "[tapath]\r\ntadir=" + stored.string() + "/\r\n");

    const cli::Result result = cli::RunCli({"find-games"});
    EXPECT_EQ(result.status, 0) << result.err;
    // One line per installation: the path, a tab, then where it was found. The stored folder comes
    // first, then the Wine prefix, then the Steam library.
    EXPECT_EQ(result.out, stored.string() + "\tstored folder\n" + wine.string() +
                              "\tWine prefix ~/.wine\n" + steam.string() +
                              "\tSteam library ~/.local/share/Steam\n");
}

TEST(FindGamesCommand, NothingFoundPrintsNothingAndArgumentsAreRefused) {
    TempDir root;
    testsupport::ScopedEnv homeVar("HOME", root.path().string());
    testsupport::ScopedEnv data("XDG_DATA_HOME", "");
    testsupport::ScopedEnv prefix("WINEPREFIX", "");
    // VUZ_HOME holds no ov.ini and HOME holds no game, so no source yields a folder.
    testsupport::ScopedEnv vuzHome("VUZ_HOME", root.path().string());
    const cli::Result none = cli::RunCli({"find-games"});
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out, "");
    // Any argument after find-games is refused with status 1 and the usage line on standard error.
    const cli::Result extra = cli::RunCli({"find-games", "x"});
    EXPECT_EQ(extra.status, 1);
    EXPECT_EQ(extra.err, "usage: vuz-cli find-games\n");
}

}  // namespace
