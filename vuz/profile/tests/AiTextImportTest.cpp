// What the window tells after an AI text import, and the guarded read of the file the user
// chose. How the lines are read is common/AiTextLines' (its tests are there).

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/TestSupport.h"
#include "vuz/profile/AiTextImport.h"

namespace vuz {
namespace {

TEST(AiTextImportSummary, CountsAndNamesTheFirstHundredSkippedLines) {
    AiTextImportReport report;
    report.LinesRead = 4;
    for (size_t line = 1; line <= 102; ++line) report.Skipped.Add(line, "x");
    const std::string text = AiTextImportSummary(report);
    EXPECT_TRUE(
        text.starts_with("4 lines were imported.\r\n\r\n102 lines were skipped:\r\nline "
                         "1: x\r\nline 2: x\r\n"))
        << text;
    EXPECT_TRUE(text.ends_with("\r\nline 100: x\r\n... and 2 more lines were skipped")) << text;

    AiTextImportReport none;
    none.Skipped.Add(3, "bad");
    EXPECT_EQ(AiTextImportSummary(none),
              "0 lines were imported. The profile is unchanged.\r\n\r\n1 line was skipped:\r\n"
              "line 3: bad");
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
