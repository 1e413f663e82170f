// The lines of an AI text read back as the game reads them, and the guarded read of the
// file the user chose.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/TestSupport.h"
#include "vuz/profile/AiTextImport.h"

namespace vuz {
namespace {

struct LineCase {
    const char* text;
    bool read;  // a value line; else skipped (or passed over when `blank`)
    bool blank = false;
    bool weight = false;
    const char* name = "";
    const char* value = "";
};

class AiTextLineRules : public ::testing::TestWithParam<LineCase> {};

TEST_P(AiTextLineRules, LineIsReadAsTheGameReadsIt) {
    const LineCase& c = GetParam();
    const AiTextLines lines = ReadAiTextLines(c.text);
    if (c.blank) {
        EXPECT_TRUE(lines.Entries.empty());
        EXPECT_TRUE(lines.Skipped.empty());
        return;
    }
    if (!c.read) {
        ASSERT_EQ(lines.Skipped.size(), 1u);
        EXPECT_EQ(lines.Skipped[0].Line, 1u);
        EXPECT_EQ(lines.Skipped[0].Text, c.text);
        EXPECT_TRUE(lines.Entries.empty());
        return;
    }
    ASSERT_EQ(lines.Entries.size(), 1u);
    EXPECT_TRUE(lines.Skipped.empty());
    EXPECT_EQ(lines.Entries[0].IsWeight, c.weight);
    EXPECT_EQ(lines.Entries[0].Name, c.name);
    EXPECT_EQ(lines.Entries[0].Value, c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, AiTextLineRules,
    ::testing::Values(LineCase{"weight ARMCOM 1.5", true, false, true, "ARMCOM", "1.5"},
                      LineCase{"limit  ARMCOM 3", true, false, false, "ARMCOM", "3"},
                      LineCase{"\tWEIGHT\t\tarmcom   2 ", true, false, true, "armcom", "2"},
                      LineCase{"Limit ARMCOM 3 // the commander", true, false, false, "ARMCOM",
                               "3"},
                      LineCase{"weight ARMCOM -0.25", true, false, true, "ARMCOM", "-0.25"},
                      LineCase{"//Dravik by Quellhart", false, true}, LineCase{"   ", false, true},
                      LineCase{"\t// weight ARMCOM 1", false, true},
                      LineCase{"weight ARMCOM", false}, LineCase{"weight ARMCOM abc", false},
                      LineCase{"limit ARMCOM 2.5", false}, LineCase{"weight ARMCOM 1 2", false},
                      LineCase{"build ARMCOM 1", false}, LineCase{"weightARMCOM 1", false},
                      LineCase{"limit", false}));

TEST(AiTextLines, EveryLineEndCountsAndNumbersFollowTheText) {
    const AiTextLines lines =
        ReadAiTextLines("weight A 1\r\nlimit A 2\nbad\rweight B 3\r\n\r\nnonsense");
    ASSERT_EQ(lines.Entries.size(), 3u);
    EXPECT_EQ(lines.Entries[0].Line, 1u);
    EXPECT_EQ(lines.Entries[1].Line, 2u);
    EXPECT_EQ(lines.Entries[2].Line, 4u);
    EXPECT_EQ(lines.Entries[2].Name, "B");
    ASSERT_EQ(lines.Skipped.size(), 2u);
    EXPECT_EQ(lines.Skipped[0].Line, 3u);
    EXPECT_EQ(lines.Skipped[0].Text, "bad");
    EXPECT_EQ(lines.Skipped[1].Line, 6u);
}

TEST(AiTextImportSummary, CountsAndNamesTheFirstSkippedLines) {
    AiTextImportReport report;
    report.LinesRead = 4;
    for (size_t line = 1; line <= 12; ++line) report.Skipped.push_back({line, "x"});
    const std::string text = AiTextImportSummary(report, 2);
    EXPECT_EQ(text,
              "4 lines were imported.\r\n\r\n12 lines were skipped:\r\nline 1: x\r\nline 2: "
              "x\r\n...");
}

TEST(ReadChosenAiText, RefusesWhatIsNoOrdinaryFileOfSensibleSize) {
    testsupport::TempDir dir;
    std::string bytes;
    std::string error;
    EXPECT_FALSE(ReadChosenAiText(dir.path().string(), bytes, error));
    EXPECT_EQ(error, "not a file");
    const std::string big = dir.file("big.txt");
    testsupport::writeFile(big, std::string(kMaxAiTextSize + 1, 'x'));
    EXPECT_FALSE(ReadChosenAiText(big, bytes, error));
    EXPECT_EQ(error, "file too large");
    const std::string fine = dir.file("fine.txt");
    testsupport::writeFile(fine, "weight A 1\r\n");
    EXPECT_TRUE(ReadChosenAiText(fine, bytes, error));
    EXPECT_EQ(bytes, "weight A 1\r\n");
}

}  // namespace
}  // namespace vuz
