// vuz-cli check-ai on the demo installation: the text the program saves says nothing, a
// hand-edited one is told a finding a line as FILE:LINE: TEXT, and a file that cannot be
// read is status 2.

#include <gtest/gtest.h>

#include <string>

#include "tests/TestSupport.h"
#include "tools/Cli.h"
#include "tools/tests/CliTestSupport.h"

namespace cli {
namespace {

class CheckAiCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The demo's own profile: weights, limits, units off and two categories on.
        const Result demo = RunCli({"demo", root.path().string()});
        ASSERT_EQ(demo.status, 0) << demo.err;
    }

    testsupport::TempDir root;
    testsupport::ScopedEnv home{"VUZ_HOME", root.file("vuz")};
};

TEST_F(CheckAiCommandTest, TheSavedTextAndThePreviewSayNothing) {
    for (const Args& save :
         {Args{"ai", root.file("saved.txt")}, Args{"ai", root.file("saved.txt"), "--preview"},
          Args{"ai", root.file("saved.txt"), "--no-cavedog"}}) {
        const Result saved = RunCli(save);
        ASSERT_EQ(saved.status, 0) << saved.err;
        const Result r = RunCli({"check-ai", root.file("saved.txt")});
        EXPECT_EQ(r.status, 0) << save.back();
        EXPECT_EQ(r.out, "") << save.back();
        EXPECT_EQ(r.err, "") << save.back();
    }
}

TEST_F(CheckAiCommandTest, AHandEditedTextIsToldAFindingALine) {
    const std::string file = root.file("edited.txt");
    testsupport::writeFile(file,
                           "//Dravik by Quellhart\r\n"
                           "limit ARMCOM 1\r\n"
                           "weight ARMCMO 2\r\n"
                           "weight armcom 3\r\n"
                           "weight ARMCOM 4\r\n"
                           "limit  Cnstr -1\r\n"
                           "weight CORCOM 1.5 // the commander\r\n"
                           "weight CORCOM\r\n"
                           "limit ZZTOP 2\r\n");
    const Result r = RunCli({"check-ai", file});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, file +
                         ":3: unknown: ARMCMO is no unit and no category; did you mean ARMCOM?\n" +
                         file + ":5: again: a second weight for ARMCOM (the first is on line 4)\n" +
                         file + ":6: range: the limit -1 of Cnstr is below 0\n" + file +
                         ":8: unreadable: not \"weight NAME VALUE\" or \"limit NAME VALUE\"\n" +
                         file + ":9: unknown: ZZTOP is no unit and no category\n");
}

TEST_F(CheckAiCommandTest, AFileThatCannotBeReadIsStatusTwo) {
    const Result missing = RunCli({"check-ai", root.file("missing.txt")});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err.rfind(root.file("missing.txt") + ": ", 0), 0u) << missing.err;

    const Result folder = RunCli({"check-ai", root.path().string()});
    EXPECT_EQ(folder.status, 2);
    EXPECT_EQ(folder.out, "");

    const Result usage = RunCli({"check-ai"});
    EXPECT_EQ(usage.status, 2);
    EXPECT_EQ(usage.err, "usage: vuz-cli check-ai FILE [--game-dir DIR]\n");
}

TEST_F(CheckAiCommandTest, NamesComeFromTheGameDirectoryGiven) {
    // Another folder without archives knows no unit: every unit line is unknown there, but
    // the categories are the program's own.
    const std::string file = root.file("one.txt");
    testsupport::writeFile(file, "weight ARMCOM 1\r\nweight Arm 1\r\n");
    EXPECT_EQ(RunCli({"check-ai", file}).status, 0);
    std::filesystem::create_directories(root.file("empty"));
    const Result r = RunCli({"check-ai", file, "--game-dir", root.file("empty")});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, file + ":1: unknown: ARMCOM is no unit and no category\n");
}

}  // namespace
}  // namespace cli
