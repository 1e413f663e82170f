/*
 * Tests for ResolveProgramHome, which picks the folder a program keeps its files in, creates it
 * and seeds it with the delivered files. Each test gives it a HomeHost with stubbed environment,
 * per-user folder and writability probe, lays out a temporary tree, then checks the chosen folder,
 * its source, the seeded names and the problem text. The parameter table covers the order of
 * choice: the variable first, then a writable portable executable folder, else the per-user folder
 * seeded from the installed share folder or from beside the executable. Other tests cover a
 * blocked per-user folder, a missing delivered file, programs with no delivered files, the share
 * path, the description line and the real writability probe.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "common/Files.h"
#include "common/Platform.h"
#include "common/ProgramHome.h"
#include "tests/TestSupport.h"

namespace common {
namespace {

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

// The files Vuz is expected to seed. home.seeded is compared to this vector with EXPECT_EQ, so the
// table also expects seeding in this order.
const std::vector<std::string> kVuzFiles = {"palette.dat", "armZORVunit.fbi", "corZORVunit.fbi"};

// Delivered text differs from a user's own text ("the user's " + name), so a check can tell a
// seeded copy from a kept one.
std::string Delivered(const std::string& name) {
    return "delivered " + name;
}

// Where the executable is and what lies around it.
enum class Layout {
    Installed,  // PREFIX/bin/vuz with PREFIX/share/vellumark/vuz holding the delivered files
    Portable,   // FOLDER/vuz with the delivered files beside it
    Bare,       // an executable with nothing delivered anywhere
};

// One row of the table. userFiles are written into the per-user folder before resolving;
// expectedSeeded lists only the names the resolver must copy, not the ones it keeps.
struct Case {
    const char* title;
    Layout layout;
    bool variableSet;
    bool executableFolderWritable;
    std::vector<std::string> userFiles;  // already in the per-user folder before the start
    HomeSource expectedSource;
    std::vector<std::string> expectedSeeded;
};

// Lets gtest name a failing row by its title instead of dumping the struct's bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.title;
}

class ProgramHomeTable : public ::testing::TestWithParam<Case> {};

TEST_P(ProgramHomeTable, ResolvesCreatesAndSeeds) {
    const Case& c = GetParam();
    TempDir dir;
    const fs::path prefix = dir.path() / "prefix";
    fs::path executableFolder;
    switch (c.layout) {
        case Layout::Installed:
            executableFolder = prefix / "bin";
            fs::create_directories(executableFolder);
            fs::create_directories(prefix / "share" / "vellumark" / "vuz");
            for (const auto& name : kVuzFiles)
                writeFile(prefix / "share" / "vellumark" / "vuz" / name, Delivered(name));
            break;
        case Layout::Portable:
            executableFolder = dir.path() / "portable";
            fs::create_directories(executableFolder);
            for (const auto& name : kVuzFiles) writeFile(executableFolder / name, Delivered(name));
            break;
        case Layout::Bare:
            executableFolder = dir.path() / "bare";
            fs::create_directories(executableFolder);
            break;
    }
    // The per-user folder is created only when userFiles is non-empty, so its absence after a
    // Variable or ExecutableFolder case shows the resolver did not create it.
    const fs::path perUser = dir.path() / "data" / "vellumark" / "vuz";
    for (const auto& name : c.userFiles) {
        fs::create_directories(perUser);
        writeFile(perUser / name, "the user's " + name);
    }
    // Never created. The stub returns it with a trailing "/", and the Variable case expects
    // home.folder without it, so the resolver must drop the trailing separator.
    const fs::path named = dir.path() / "named";

    HomeHost host;
    // Each stub also checks its argument: only VUZ_HOME is read, the per-user folder is asked for
    // "Vuz", and only the executable folder is probed for writability.
    host.getEnv = [&](const char* variable) {
        EXPECT_STREQ(variable, "VUZ_HOME");
        return c.variableSet ? named.string() + "/" : std::string();
    };
    host.executableFolder = executableFolder.string();
    host.perUserFolder = [&](const std::string& program) {
        EXPECT_EQ(program, "Vuz");
        return perUser.string();
    };
    host.folderWritable = [&](const std::string& folder) {
        EXPECT_EQ(folder, executableFolder.string());
        return c.executableFolderWritable;
    };

    const ProgramHome home = ResolveProgramHome(HomeProgramFor("VUZ_HOME"), host);

    EXPECT_EQ(home.source, c.expectedSource);
    EXPECT_EQ(home.seeded, c.expectedSeeded);
    switch (c.expectedSource) {
        case HomeSource::Variable:
            EXPECT_EQ(home.folder, named.string());
            EXPECT_FALSE(fs::exists(named)) << "a named folder is taken as it is";
            EXPECT_FALSE(fs::exists(perUser));
            break;
        case HomeSource::ExecutableFolder:
            EXPECT_EQ(home.folder, executableFolder.string());
            EXPECT_FALSE(fs::exists(perUser));
            break;
        case HomeSource::PerUser:
            EXPECT_EQ(home.folder, perUser.string());
            ASSERT_TRUE(fs::is_directory(perUser));
            EXPECT_TRUE(home.problem.empty()) << home.problem;
            for (const auto& name : kVuzFiles) {
                // A file the user already had must keep its own text; every other delivered file
                // must carry the delivered text.
                const bool users =
                    std::find(c.userFiles.begin(), c.userFiles.end(), name) != c.userFiles.end();
                EXPECT_EQ(readFile(perUser / name), users ? "the user's " + name : Delivered(name))
                    << name;
            }
            break;
    }
    // Nothing beside the seeded files: no temporary left in the per-user folder.
    if (fs::exists(perUser)) {
        size_t files = 0;
        for (const auto& entry : fs::directory_iterator(perUser)) {
            ++files;
            (void)entry;
        }
        // Every PerUser row ends with exactly the three delivered files present, seeded or kept,
        // so any further entry is a leftover.
        EXPECT_EQ(files, kVuzFiles.size());
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Resolution, ProgramHomeTable, ::testing::Values(
    Case{"variable wins over a writable folder", Layout::Portable, true, true, {},
         HomeSource::Variable, {}},
    Case{"variable wins over an installed copy", Layout::Installed, true, false, {},
         HomeSource::Variable, {}},
    Case{"writable portable copy keeps its own folder", Layout::Portable, false, true, {},
         HomeSource::ExecutableFolder, {}},
    Case{"unwritable installed copy seeds from share", Layout::Installed, false, false, {},
         HomeSource::PerUser, kVuzFiles},
    Case{"writable bin of an installed copy still uses the user's folder", Layout::Installed,
         false, true, {}, HomeSource::PerUser, kVuzFiles},
    Case{"unwritable portable copy seeds from beside the executable", Layout::Portable, false,
         false, {}, HomeSource::PerUser, kVuzFiles},
    Case{"seeding keeps the files the user has", Layout::Installed, false, false,
         {"palette.dat", "corZORVunit.fbi"}, HomeSource::PerUser, {"armZORVunit.fbi"}},
    Case{"nothing left to seed", Layout::Installed, false, false, kVuzFiles, HomeSource::PerUser,
         {}}),
    [](const ::testing::TestParamInfo<Case>& param) {
        // The title becomes the test's name with each character that is not a letter or digit
        // turned into "_", e.g. "nothing left to seed" becomes "nothing_left_to_seed". The
        // unsigned char cast keeps isalnum defined for bytes above 127.
        std::string name;
        for (const char* p = param.param.title; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });
// clang-format on

HomeHost UnwritableHost(const fs::path& executableFolder, const fs::path& perUser) {
    // No variable and every folder reported unwritable, so resolution goes past the executable
    // folder to the fixed per-user path.
    HomeHost host;
    host.getEnv = [](const char*) { return std::string(); };
    host.executableFolder = executableFolder.string();
    host.perUserFolder = [perUser](const std::string&) { return perUser.string(); };
    host.folderWritable = [](const std::string&) { return false; };
    return host;
}

TEST(ProgramHomeTest, AFileInTheWayOfThePerUserFolderFallsBackToTheExecutablesFolder) {
    TempDir dir;
    fs::create_directories(dir.path() / "bin");
    // A plain file named "data" stands where the per-user folder's parent must be, so creating
    // data/vuz fails. The resolver then falls back to the executable folder and names the failed
    // path in problem.
    writeFile(dir.path() / "data", "not a folder");
    const ProgramHome home =
        ResolveProgramHome(HomeProgramFor("VUZ_HOME"),
                           UnwritableHost(dir.path() / "bin", dir.path() / "data" / "vuz"));
    EXPECT_EQ(home.folder, (dir.path() / "bin").string());
    EXPECT_EQ(home.source, HomeSource::ExecutableFolder);
    EXPECT_NE(home.problem.find((dir.path() / "data" / "vuz").string()), std::string::npos)
        << home.problem;
}

TEST(ProgramHomeTest, AMissingDeliveredFileIsReportedAndTheRestSeeded) {
    TempDir dir;
    fs::create_directories(dir.path() / "bin");
    // Only palette.dat is delivered, so seeded holds that one name while the missing .fbi files
    // are named in problem.
    writeFile(dir.path() / "bin" / "palette.dat", "palette");
    const fs::path perUser = dir.path() / "data" / "vuz";
    const ProgramHome home =
        ResolveProgramHome(HomeProgramFor("VUZ_HOME"), UnwritableHost(dir.path() / "bin", perUser));
    EXPECT_EQ(home.source, HomeSource::PerUser);
    EXPECT_EQ(home.seeded, std::vector<std::string>{"palette.dat"});
    EXPECT_EQ(readFile(perUser / "palette.dat"), "palette");
    EXPECT_NE(home.problem.find("armZORVunit.fbi"), std::string::npos) << home.problem;
}

TEST(ProgramHomeTest, KelvrinExpectsNoDeliveredFile) {
    TempDir dir;
    fs::create_directories(dir.path() / "bin");
    const fs::path perUser = dir.path() / "data" / "kelvrin";
    // Kelvrin has no delivered files: its per-user folder is made, nothing is seeded, and no
    // problem is reported.
    const HomeProgram kelvrin = HomeProgramFor("KELVRIN_HOME");
    EXPECT_EQ(kelvrin.name, "Kelvrin");
    const ProgramHome home =
        ResolveProgramHome(kelvrin, UnwritableHost(dir.path() / "bin", perUser));
    EXPECT_EQ(home.folder, perUser.string());
    EXPECT_TRUE(fs::is_directory(perUser));
    EXPECT_TRUE(home.seeded.empty());
    EXPECT_TRUE(home.problem.empty()) << home.problem;
}

TEST(ProgramHomeTest, OtherVariablesNameTheirProgramAfterThemselves) {
    // For an unknown variable the name is the variable without "_HOME", and nothing is delivered.
    EXPECT_EQ(HomeProgramFor("VUZ_TEST_HOME").name, "VUZ_TEST");
    EXPECT_TRUE(HomeProgramFor("VUZ_TEST_HOME").deliveredFiles.empty());
}

TEST(ProgramHomeTest, TheInstalledShareFolderIsBesideBin) {
    // The bin folder is given with a trailing separator. The share folder is found beside it as
    // share/vellumark/ followed by the lowercased program name, so "Vuz" becomes "vuz".
    const std::string share = InstalledShareFolder(
        (fs::path("usr") / "bin").string() + std::string(1, platform::kPathSeparator), "Vuz");
    EXPECT_EQ(share, (fs::path("usr") / "share" / "vellumark" / "vuz").string());
}

TEST(ProgramHomeTest, TheDescriptionNamesFolderAndReason) {
    const HomeProgram vuz = HomeProgramFor("VUZ_HOME");
    ProgramHome home;
    home.folder = "/home/ann/.local/share/vellumark/vuz";
    home.source = HomeSource::PerUser;
    // Even for a PerUser home the line names VUZ_HOME; for a Variable home it says "from
    // VUZ_HOME".
    const std::string line = DescribeProgramHome(home, vuz);
    EXPECT_NE(line.find("program folder: /home/ann/.local/share/vellumark/vuz"), std::string::npos);
    EXPECT_NE(line.find("VUZ_HOME"), std::string::npos);
    home.source = HomeSource::Variable;
    EXPECT_NE(DescribeProgramHome(home, vuz).find("from VUZ_HOME"), std::string::npos);
}

TEST(ProgramHomeTest, TheRealProbeTellsAWritableFolderAndLeavesNothing) {
    TempDir dir;
    const HomeHost host = RealHomeHost();
    // Whatever the real probe does to test the folder must leave it empty afterwards; a folder
    // that does not exist reports unwritable.
    EXPECT_TRUE(host.folderWritable(dir.path().string()));
    EXPECT_TRUE(fs::is_empty(dir.path()));
    EXPECT_FALSE(host.folderWritable((dir.path() / "missing").string()));
}

}  // namespace
}  // namespace common
