#include <gtest/gtest.h>

#include <filesystem>

#include "common/Files.h"
#include "kelvrin/catalogue/ProgramFiles.h"
#include "kelvrin/catalogue/Settings.h"
#include "tests/TestSupport.h"

namespace fs = std::filesystem;

namespace {

using testsupport::TempDir;

TEST(ProgramFiles, ProgramFolderFollowsKelvrinHome) {
    TempDir dir;
    testsupport::ScopedEnv home("KELVRIN_HOME", dir.path().string());
    EXPECT_EQ(kelvrin::ProgramFolder(), dir.path().string());
    EXPECT_EQ(kelvrin::SettingsPath(kelvrin::ProgramFolder()), dir.file("ai.dat"));
    EXPECT_EQ(kelvrin::StorePath(kelvrin::ProgramFolder()), dir.file("tmpai.dat"));
}

TEST(ProgramFiles, CreatesTheExtractionTree) {
    TempDir dir;
    const std::string pf = dir.path().string();
    ASSERT_TRUE(kelvrin::CreateExtractionTree(pf));
    EXPECT_TRUE(fs::is_directory(dir.path() / "profiles" / "units"));
    EXPECT_TRUE(fs::is_directory(dir.path() / "profiles" / "anims" / "buildpic"));
    EXPECT_EQ(kelvrin::UnitsFolder(pf), (dir.path() / "profiles" / "units").string());
    EXPECT_EQ(kelvrin::BuildPicFolder(pf),
              (dir.path() / "profiles" / "anims" / "buildpic").string());
    // A second run finds everything and changes nothing.
    ASSERT_TRUE(kelvrin::CreateExtractionTree(pf));
}

// A tree made on a host that ignores case ("Profiles/Units") is used as it is: no twin
// folders are made beside it, and the helpers name the existing folders.
TEST(ProgramFiles, ExistingFoldersAreFoundWithoutCase) {
    TempDir dir;
    const std::string pf = dir.path().string();
    fs::create_directories(dir.path() / "Profiles" / "Units");
    fs::create_directories(dir.path() / "Profiles" / "ANIMS" / "BuildPic");
    testsupport::writeFile(dir.path() / "AI.DAT", "[TAKPath]\r\nTAKDir=/games/tak\r\n");
    ASSERT_TRUE(kelvrin::CreateExtractionTree(pf));

    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 2u);  // Profiles and AI.DAT only
    EXPECT_EQ(kelvrin::UnitsFolder(pf), (dir.path() / "Profiles" / "Units").string());
    EXPECT_EQ(kelvrin::BuildPicFolder(pf),
              (dir.path() / "Profiles" / "ANIMS" / "BuildPic").string());
    EXPECT_EQ(kelvrin::SettingsPath(pf), dir.file("AI.DAT"));
    EXPECT_EQ(kelvrin::ReadTakDir(pf), "/games/tak");
}

TEST(ProgramFiles, MissingFoldersAreMadeInsideExistingOnes) {
    TempDir dir;
    fs::create_directories(dir.path() / "PROFILES");
    ASSERT_TRUE(kelvrin::CreateExtractionTree(dir.path().string()));
    EXPECT_TRUE(fs::is_directory(dir.path() / "PROFILES" / "units"));
    EXPECT_TRUE(fs::is_directory(dir.path() / "PROFILES" / "anims" / "buildpic"));
}

TEST(ProgramFiles, UnwritableProgramFolderReportsTheFolder) {
    TempDir dir;
    // A file where the program folder should be: nothing can be made below it.
    testsupport::writeFile(dir.path() / "blocked", "x");
    std::string error;
    EXPECT_FALSE(kelvrin::CreateExtractionTree(dir.file("blocked"), &error));
    EXPECT_NE(error.find("profiles"), std::string::npos);
}

}  // namespace
