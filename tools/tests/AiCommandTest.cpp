// vuz-cli ai on the demo installation: the AI text "Save AI" writes right after startup.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "common/Files.h"
#include "common/MessageText.h"
#include "common/Platform.h"
#include "common/Text.h"
#include "tests/TestSupport.h"
#include "tools/Cli.h"
#include "tools/tests/CliTestSupport.h"
#include "vuz/profile/ProfileStore.h"

namespace cli {
namespace {

using testsupport::crLfLines;

// The exact stderr line expected when units that are off still carry a weight or limit, ending in
// a newline.
const std::string kWarning =
    "You have disabled units, but stll assigned them weights and limits. They will be set to 0 "
    "in the AI profile\n";

class AiCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // --no-profile leaves only what the demo writes, so each test starts without a modder's
        // profile until SetUpProfile adds one.
        const Result demo = RunCli({"demo", root.path().string(), "--no-profile"});
        ASSERT_EQ(demo.status, 0) << demo.err;
    }

    // Runs `vuz-cli ai OUT ARGS...`; the file's bytes in `text` ("" when none).
    Result Ai(const std::vector<std::string>& options, std::string& text,
              const std::string& name = "ai.txt") {
        // The output goes into the temporary root; a second name lets a later run avoid
        // overwriting the first file.
        const std::string out = root.file(name);
        Args args{"ai", out};
        args.insert(args.end(), options.begin(), options.end());
        const Result r = RunCli(args);
        // text is left empty when no file was written, so a failed run shows as "".
        text = common::FileExists(out) ? testsupport::readFile(out) : "";
        return r;
    }

    // As the program names it: the host's separator throughout.
    std::string StorePath() const { return common::JoinPath(root.file("vuz"), "ov.ini"); }

    // The profile a modder has set up: a few units and two categories on, two units off
    // that still carry a weight.
    void SetUpProfile() {
        // Writes through the same folder that VUZ_HOME names, so the tool reads these values.
        vuz::ProfileStore store(root.file("vuz"));
        auto unit = [&](const char* name, const char* disabled, const char* weight,
                        const char* limit) {
            // A null state writes no disabled key at all, which is how CORGRUB is stored.
            if (disabled) store.Write(name, "disabled", disabled);
            store.Write(name, "weight", weight);
            store.Write(name, "limit", limit);
        };
        unit("ARMCOM", "no", "2", "1");
        unit("CorWisp", "no", "0.5", "3");
        unit("NOVCOM", "no", "3", "1");   // novacorps.ufo
        unit("ARMJACK", "no", "1", "1");  // extrabots.xufo, a switched-off archive
        unit("ArmFlea", "yes", "5", "2");
        unit("CORGRUB", nullptr, "7", "2");
        unit("Arm", "no", "10", "5");
        unit("SHIP", "no", "1", "2");
    }

    testsupport::TempDir root;
    // Declared after root because its value comes from root.file.
    testsupport::ScopedEnv home{"VUZ_HOME", root.file("vuz")};
};

TEST_F(AiCommandTest, AFreshDemoGivesTheEmptyTextAndTheStoreItsDefaults) {
    std::string text;
    const Result r = Ai({}, text);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // An empty profile still gives every heading with its blank lines, in CRLF lines.
    EXPECT_EQ(text, crLfLines({"//Dravik by Quellhart", "", "//Special --->", "", "", "",
                               "//Limits --->", "", "", "", "//--->Weights", "", ""},
                              true));

    // What startup writes: the categories' defaults in their load order, then every
    // listed unit's weight and limit, without a state.
    std::vector<std::string> sections;
    // Collects the section headers in file order.
    for (const std::string& line : common::SplitLines(testsupport::readFile(StorePath())))
        if (!line.empty() && line.front() == '[') sections.push_back(line);
    // More than 17 headers are required so the 17-element prefix below stays in range.
    ASSERT_GT(sections.size(), 17u);
    // First tapath, then the 15 category sections, then ARMBULL as the first unit section.
    EXPECT_EQ(
        std::vector<std::string>(sections.begin(), sections.begin() + 17),
        (std::vector<std::string>{"[tapath]", "[Cnstr]", "[ship]", "[Kbot]", "[Plant]", "[Energy]",
                                  "[Water]", "[Tank]", "[Metal]", "[Vtol]", "[Fort]", "[Arm]",
                                  "[Core]", "[Level1]", "[Level2]", "[Special]", "[ARMBULL]"}));
    vuz::ProfileStore store(root.file("vuz"));
    EXPECT_EQ(store.Read("Level2", "disabled"), "yes");
    // Concatenating the two values gives "00" only when both weight and limit are 0.
    EXPECT_EQ(store.Read("ArmFlea", "weight") + store.Read("ArmFlea", "limit"), "00");
    EXPECT_EQ(store.Read("ARMZEPH", "limit"), "0");  // from the switched-off archive
    // Startup writes no disabled key for a unit.
    EXPECT_EQ(store.Read("ArmFlea", "disabled"), "");

    // A second run finds everything in place: the same text, the store unchanged.
    const std::string storeBefore = testsupport::readFile(StorePath());
    std::string again;
    // Written to a second file so that the first output is kept for comparison.
    ASSERT_EQ(Ai({}, again, "again.txt").status, 0);
    EXPECT_EQ(again, text);
    EXPECT_EQ(testsupport::readFile(StorePath()), storeBefore);
}

TEST_F(AiCommandTest, WritesTheUnitsAndCategoriesThatAreOnAndWarnsOnce) {
    SetUpProfile();
    std::string text;
    const Result r = Ai({}, text);
    ASSERT_EQ(r.status, 0) << r.err;
    // One warning line, although two units are off with weights.
    EXPECT_EQ(r.err, kWarning);
    EXPECT_EQ(r.out, "");
    // Categories that are on go in the Special part, limit then weight. Units that are on go in
    // the Limits and Weights parts in the same order. ArmFlea and CORGRUB, both off, appear
    // nowhere.
    EXPECT_EQ(text, crLfLines({"//Dravik by Quellhart",
                               "",
                               "//Special --->",
                               "",
                               "",
                               "limit  Arm 5",
                               "weight Arm 10",
                               "limit  Ship 2",
                               "weight Ship 1",
                               "",
                               "//Limits --->",
                               "",
                               "",
                               "limit ARMCOM 1",
                               "limit CorWisp 3",
                               "limit NOVCOM 1",
                               "limit ARMJACK 1",
                               "",
                               "//--->Weights",
                               "",
                               "",
                               "weight ARMCOM 2",
                               "weight CorWisp 0.5",
                               "weight NOVCOM 3",
                               "weight ARMJACK 1"},
                              true));
}

TEST_F(AiCommandTest, ThePreviewIsTheWindowsTextWithoutAWarning) {
    SetUpProfile();
    std::string text;
    const Result r = Ai({"--preview"}, text);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The preview orders Limits, Special, Weights, with its own headings and two spaces after
    // limit everywhere.
    EXPECT_EQ(text, crLfLines({"//Dravik by Quellhart",
                               "",
                               "//Limits--->",
                               "",
                               "",
                               "limit  ARMCOM 1",
                               "limit  CorWisp 3",
                               "limit  NOVCOM 1",
                               "limit  ARMJACK 1",
                               "",
                               "//Special --->",
                               "",
                               "",
                               "limit  Arm 5",
                               "weight Arm 10",
                               "limit  Ship 2",
                               "weight Ship 1",
                               "",
                               "//Weights --->",
                               "",
                               "",
                               "weight ARMCOM 2",
                               "weight CorWisp 0.5",
                               "weight NOVCOM 3",
                               "weight ARMJACK 1"},
                              false));
}

TEST_F(AiCommandTest, TheFilterOptionsUntickTheViewFilters) {
    SetUpProfile();
    struct Case {
        std::vector<std::string> options;
        std::string limits;  // the Limits section up to the Weights heading
        std::string err;     // the warning comes only when an off unit with a weight is listed
    };
    // --no-third-party drops NOVCOM and ARMJACK but keeps the warning. --no-cavedog drops ARMCOM
    // and CorWisp along with the warning. Both together leave the Limits part empty.
    const std::vector<Case> cases = {
        {{"--no-third-party"},
         "//Limits --->\r\n\r\n\r\nlimit ARMCOM 1\r\nlimit CorWisp 3\r\n\r\n",
         kWarning},
        {{"--no-cavedog"},
         "//Limits --->\r\n\r\n\r\nlimit NOVCOM 1\r\nlimit ARMJACK 1\r\n\r\n",
         ""},
        {{"--no-cavedog", "--no-third-party"}, "//Limits --->\r\n\r\n\r\n\r\n", ""},
    };
    for (const Case& c : cases) {
        std::string text;
        const Result r = Ai(c.options, text);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, c.err) << c.options.size();
        const size_t start = text.find("//Limits --->");
        ASSERT_NE(start, std::string::npos);
        // Compares the text from the Limits heading up to the Weights heading.
        EXPECT_EQ(text.substr(start, text.find("//--->Weights") - start), c.limits)
            << c.options.size();
    }
}

TEST_F(AiCommandTest, TheGameDirectoryCanBeGivenAndIsNotStored) {
    SetUpProfile();
    vuz::ProfileStore store(root.file("vuz"));
    // The real game folder is kept, then the store is pointed elsewhere, so only --game-dir can
    // find the units.
    const std::string stored = store.GameDirectory();
    // Point the store elsewhere: --game-dir wins, and the store keeps its value.
    store.SetGameDirectory(root.file("nowhere"));
    std::string text;
    const Result r = Ai({"--game-dir", stored}, text);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(text.find("\r\nlimit ARMCOM 1\r\n"), std::string::npos);
    // The option is not saved: the store still names the wrong folder.
    EXPECT_EQ(store.GameDirectory(), root.file("nowhere"));
}

TEST_F(AiCommandTest, AFileThatCannotBeWrittenFailsWithItsNameAndLeavesNothing) {
    // Three targets: one in a missing folder, one under a file, and an existing directory.
    const std::vector<std::string> targets = {root.file("missing/ai.txt"),
                                              root.file("vuz/ov.ini/ai.txt"), root.file("vuz")};
    for (const std::string& target : targets) {
        for (const bool preview : {false, true}) {
            Args args{"ai", target};
            if (preview) args.push_back("--preview");
            const Result r = RunCli(args);
            EXPECT_EQ(r.status, 1) << target;
            // As given, or with the host's separators where the message box's text is told.
            std::string named = target;
            // Message text may give the path with the host's separator in place of '/'.
            std::replace(named.begin(), named.end(), '/', common::platform::kPathSeparator);
            EXPECT_TRUE(r.err.find(target) != std::string::npos ||
                        r.err.find(named) != std::string::npos)
                << r.err;
        }
    }
    EXPECT_FALSE(common::FileExists(root.file("missing/ai.txt")));
    // The failed write did not disturb the existing directory.
    EXPECT_TRUE(std::filesystem::is_directory(root.file("vuz")));
}

TEST_F(AiCommandTest, BadArgumentsPrintTheUsage) {
    const std::string a = root.file("a.txt");
    // Cases: no output name, two names, an option in place of the name, an unknown option, and
    // --game-dir without a value.
    const std::vector<Args> cases = {
        {"ai"},
        {"ai", a, root.file("b.txt")},
        {"ai", "--preview"},
        {"ai", a, "--bogus"},
        {"ai", a, "--game-dir"},
    };
    for (const Args& args : cases) {
        const Result r = RunCli(args);
        EXPECT_EQ(r.status, 1) << args.size();
        EXPECT_FALSE(r.err.empty());
    }
    // No usage failure creates the output file.
    EXPECT_FALSE(common::FileExists(a));
}

TEST_F(AiCommandTest, WithoutAGameDirectoryTheCommandFails) {
    // An empty store holds no game directory.
    testsupport::writeFile(StorePath(), "");
    std::string text;
    const Result r = Ai({}, text);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("no game directory"), std::string::npos);
    EXPECT_EQ(text, "");
}

// A store that cannot be written (made read-only by the user): said once on stderr, with
// the file and the reason, and the status is 1; the AI text is written all the same and
// the store is left as it was.
TEST_F(AiCommandTest, AStoreThatCannotBeWrittenIsSaidAndFails) {
    // The demo's store names the game directory; ARMCOM on, with a weight.
    const std::string seeded =
        testsupport::readFile(StorePath()) + "[ARMCOM]\r\nweight=2\r\ndisabled=no\r\n";
    for (const bool preview : {false, true}) {
        SCOPED_TRACE(preview ? "preview" : "save");
        testsupport::writeFile(StorePath(), seeded);
        // Made read-only so that writing the store fails with permission denied.
        std::filesystem::permissions(StorePath(), std::filesystem::perms::owner_read);
        std::string text;
        const Result r =
            Ai(preview ? std::vector<std::string>{"--preview"} : std::vector<std::string>{}, text);
        EXPECT_EQ(r.status, 1);
        // The expected error is built from the same message helpers the program uses, with the
        // store path and the system's text for permission denied.
        const std::string expected =
            common::PlainMessage(vuz::StoreWriteFailure(
                "cannot write " + StorePath() + ": " +
                std::make_error_code(std::errc::permission_denied).message())) +
            "\n";
        EXPECT_EQ(r.err, expected);
        EXPECT_NE(text.find("ARMCOM"), std::string::npos);
        EXPECT_EQ(testsupport::readFile(StorePath()), seeded);
        // Write access is restored so the next pass can rewrite the store.
        std::filesystem::permissions(StorePath(), std::filesystem::perms::owner_all);
    }
}

}  // namespace
}  // namespace cli
