// vuz-cli and kelvrin-cli started as programs, as a user starts them (under Wine in a
// build for Windows): arguments beyond ASCII reach them whole, on Windows through the
// UTF-16 command line, and what they print reaches standard output byte for byte, with
// no line ends added; twelve of them changing one profile together each see their change
// kept.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "common/Platform.h"
#include "kelvrin/profile/ProfileStore.h"
#include "tests/TestSupport.h"
#include "tools/demo/DemoInstallation.h"
#include "tools/kelvrin/Cli.h"
#include "tools/kelvrin/demo/TakDemo.h"
#include "tools/tests/CliTestSupport.h"
#include "vuz/profile/ProfileStore.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

// "Übung Ω" in UTF-8: "Ω" is in no Western code page, so a program that took its
// arguments in the system's code page would get "?" there.
const std::string kFolderName =
    "\xC3\x9C"
    "bung \xCE\xA9";

struct Ran {
    int status;
    std::string out;  // the bytes of its standard output
};

// Starts the built program at `program` with `args`, its output going to a file of `dir`.
Ran Start(const char* program, const cli::Args& args, const TempDir& dir) {
    const std::string path = common::platform::PathText(fs::path(program).make_preferred());
    const std::string output = dir.file("stdout.bin");
    const int status = common::platform::RunProgram(path, args, output);
    return {status, testsupport::readFile(common::platform::ToPath(output))};
}

TEST(VuzCliProgram, AFolderNamedBeyondAsciiArrivesWholeAndTheOutputIsItsBytes) {
    TempDir dir;
    const std::string target = dir.file(kFolderName);
    const Ran written = Start(VUZ_CLI_PATH, {"demo", target}, dir);
    ASSERT_EQ(written.status, 0);
    const demo::DemoPaths paths = demo::PathsOf(target);
    // Line ends as written: LF alone.
    EXPECT_EQ(written.out, "game directory: " + paths.gameDirectory +
                               "\nprogram folder: " + paths.programFolder + "\n");
    EXPECT_EQ(testsupport::namesIn(dir.path()).count(kFolderName), 1u);
    EXPECT_TRUE(fs::is_regular_file(common::platform::ToPath(paths.store)));

    // The catalogue of that installation, with the program folder in the environment:
    // the same bytes as the command run in this process.
    const testsupport::ScopedEnv home("VUZ_HOME", paths.programFolder);
    const cli::Args catalogue{"catalogue", "--game-dir", paths.gameDirectory};
    const Ran listed = Start(VUZ_CLI_PATH, catalogue, dir);
    const cli::Result expected = cli::RunCli(catalogue);
    ASSERT_EQ(expected.status, 0) << expected.err;
    EXPECT_EQ(listed.status, 0);
    EXPECT_FALSE(expected.out.empty());
    EXPECT_EQ(listed.out, expected.out);
}

TEST(KelvrinCliProgram, AFolderNamedBeyondAsciiArrivesWholeAndTheOutputIsItsBytes) {
    TempDir dir;
    const std::string target = dir.file(kFolderName);
    const Ran written = Start(KELVRIN_CLI_PATH, {"demo", target}, dir);
    ASSERT_EQ(written.status, 0);
    const kelvrin::demo::DemoPaths paths = kelvrin::demo::PathsOf(target);
    EXPECT_EQ(testsupport::namesIn(dir.path()).count(kFolderName), 1u);
    ASSERT_TRUE(fs::is_directory(common::platform::ToPath(paths.programFolder)));

    // The scan and the unit list, each the same bytes as the command run in this process;
    // the list's lines end in LF alone.
    const testsupport::ScopedEnv home("KELVRIN_HOME", paths.programFolder);
    const Ran scanned = Start(KELVRIN_CLI_PATH, {"scan"}, dir);
    EXPECT_EQ(scanned.status, 0);
    const Ran units = Start(KELVRIN_CLI_PATH, {"units"}, dir);
    const cli::Result expected = cli::RunTool(kelvrin::cli::Run, {"units"});
    ASSERT_EQ(expected.status, 0) << expected.err;
    EXPECT_EQ(units.status, 0);
    EXPECT_EQ(units.out, expected.out);
    EXPECT_NE(units.out.find('\n'), std::string::npos);
    EXPECT_EQ(units.out.find('\r'), std::string::npos);
}

// The first cell of the first `count` lines of a unit listing: unit names.
std::vector<std::string> FirstNames(const std::string& listing, size_t count) {
    std::vector<std::string> names;
    size_t at = 0;
    while (names.size() < count && at < listing.size()) {
        const size_t end = listing.find('\n', at);
        const std::string line = listing.substr(at, end - at);
        if (line == "--") break;
        names.push_back(line.substr(0, line.find('\t')));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return names;
}

// Starts `program set NAME --weight 10+i` for every name at once and waits for all; their
// exit statuses.
std::vector<int> SetTogether(const char* program, const std::vector<std::string>& names) {
    const std::string path = common::platform::PathText(fs::path(program).make_preferred());
    std::vector<int> statuses(names.size(), -1);
    std::vector<std::thread> runs;
    for (size_t i = 0; i < names.size(); ++i)
        runs.emplace_back([&, i] {
            statuses[i] = common::platform::RunProgram(
                path, {"set", names[i], "--weight", std::to_string(10 + i)}, "");
        });
    for (std::thread& run : runs) run.join();
    return statuses;
}

constexpr size_t kTogether = 12;

TEST(VuzCliProgram, TwelveSetsStartedTogetherOnTwelveUnitsAllLand) {
    TempDir dir;
    const demo::DemoPaths paths = demo::PathsOf(dir.file("demo"));
    ASSERT_EQ(cli::RunCli({"demo", dir.file("demo"), "--no-profile"}).status, 0);
    const testsupport::ScopedEnv home("VUZ_HOME", paths.programFolder);
    const cli::Result units = cli::RunCli({"units"});
    ASSERT_EQ(units.status, 0) << units.err;
    const std::vector<std::string> names = FirstNames(units.out, kTogether);
    ASSERT_EQ(names.size(), kTogether);

    const std::vector<int> statuses = SetTogether(VUZ_CLI_PATH, names);
    vuz::ProfileStore store(paths.programFolder);
    for (size_t i = 0; i < kTogether; ++i) {
        EXPECT_EQ(statuses[i], 0) << names[i];
        EXPECT_EQ(store.Read(names[i], "weight"), std::to_string(10 + i)) << names[i];
    }
}

TEST(KelvrinCliProgram, TwelveSetsStartedTogetherOnTwelveUnitsAllLand) {
    TempDir dir;
    const kelvrin::demo::DemoPaths paths = kelvrin::demo::PathsOf(dir.file("demo"));
    ASSERT_EQ(cli::RunTool(kelvrin::cli::Run, {"demo", dir.file("demo")}).status, 0);
    const testsupport::ScopedEnv home("KELVRIN_HOME", paths.programFolder);
    ASSERT_EQ(cli::RunTool(kelvrin::cli::Run, {"scan"}).status, 0);
    const cli::Result units = cli::RunTool(kelvrin::cli::Run, {"units"});
    ASSERT_EQ(units.status, 0) << units.err;
    const std::vector<std::string> names = FirstNames(units.out, kTogether);
    ASSERT_EQ(names.size(), kTogether);

    const std::vector<int> statuses = SetTogether(KELVRIN_CLI_PATH, names);
    kelvrin::ProfileStore store(paths.programFolder);
    for (size_t i = 0; i < kTogether; ++i) {
        EXPECT_EQ(statuses[i], 0) << names[i];
        EXPECT_EQ(store.Read(names[i], "weight"), std::to_string(10 + i)) << names[i];
    }
}

}  // namespace
