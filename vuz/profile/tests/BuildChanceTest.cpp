/*
 * Checks that CalculateBuildChances turns weight texts into one chance cell per row plus a title,
 * and that ChanceText cuts a chance to four characters. Table cases go through one parameterized
 * test that expects every row done and a title. Failure cases expect the run to stop at a given
 * row, with no title and only the cells of the rows before it. A last test covers totals that
 * finish every row but cannot be shown in the title.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "vuz/profile/BuildChance.h"

namespace vuz {
namespace {

// The views point into texts, so they are valid only while texts lives; each test keeps its case's
// weights alive across the call.
std::vector<std::string_view> Views(const std::vector<std::string>& texts) {
    return {texts.begin(), texts.end()};
}

// Rebuilds the expected title, with its two spaces between the parts, so each case gives only the
// two numbers.
std::string Title(const std::string& percentage, const std::string& weight) {
    return "Dravik (Total Build Percentage = " + percentage + "%)  (Total Weight=" + weight + ")";
}

// Weights as typed, the expected cells in row order, and the percentage and total weight the title
// should show.
struct ChanceCase {
    std::vector<std::string> weights;
    std::vector<std::string> cells;
    std::string percentage;
    std::string weight;
};

// Lets gtest name a failing case by its weights; gtest finds this overload through the case's
// namespace.
void PrintTo(const ChanceCase& c, std::ostream* os) {
    *os << "weights";
    for (const std::string& w : c.weights) *os << " '" << w << "'";
}

class BuildChanceTable : public ::testing::TestWithParam<ChanceCase> {};

// Each table case must finish every row (FailedRow is kNone). ASSERT stops the test before the
// title is compared when there is none.
TEST_P(BuildChanceTable, GivesTheCellsAndTheTitle) {
    const ChanceCase& c = GetParam();
    const BuildChanceResult result = CalculateBuildChances(Views(c.weights));
    EXPECT_EQ(result.Cells, c.cells);
    EXPECT_EQ(result.FailedRow, BuildChanceResult::kNone);
    ASSERT_TRUE(result.HasTitle);
    EXPECT_EQ(result.Title, Title(c.percentage, c.weight));
}

// Eight equal weights give 12.5% per row, yet the title total is 96, not 100. So each share
// becomes a whole number before it is added: 8 × 12 = 96. Three rows of 33.3% likewise give 99.
const std::vector<std::string> kEightOnes(8, "1");

INSTANTIATE_TEST_SUITE_P(
    Examples, BuildChanceTable,
    ::testing::Values(ChanceCase{{"1", "1", "1"}, {"33.3%", "33.3%", "33.3%"}, "99", "3"},
                      ChanceCase{kEightOnes, std::vector<std::string>(8, "12.5%"), "96", "8"},
                      ChanceCase{{"2", "1", "0", ""}, {"66.6%", "33.3%", "0%", "0%"}, "100", "3"},
                      ChanceCase{{"3", "5", "2"}, {"30%", "50%", "20%"}, "100", "10"},
                      ChanceCase{{"0.25", "0.25"}, {"50%", "50%"}, "100", "0"},
                      // All weights 0, as right after "Select All Units".
                      ChanceCase{{"0", "0", "0"}, {"0%", "0%", "0%"}, "0", "0"},
                      ChanceCase{{"10"}, {"100%"}, "100", "10"}, ChanceCase{{}, {}, "0", "0"},
                      // Cut, not rounded: 10.05 leaves 10.0, read back as 10.
                      ChanceCase{{"10.05", "89.95"}, {"10%", "89.9%"}, "100", "100"},
                      // A weight that is 0 but not the text "0" is computed like any other.
                      ChanceCase{{"0.0", "4"}, {"0%", "100%"}, "100", "4"},
                      // Negative weights: shares above 100 and below 0.
                      ChanceCase{{"10", "-5"}, {"200%", "-100%"}, "100", "5"},
                      ChanceCase{{"-1", "-2"}, {"33.3%", "66.6%"}, "100", "-3"},
                      // Chances past four characters are cut like any other text.
                      ChanceCase{{"100", "-99"}, {"1000%", "-990%"}, "100", "1"},
                      ChanceCase{{" 2 ", "2"}, {"50%", "50%"}, "100", "4"},
                      ChanceCase{{"32767"}, {"100%"}, "100", "32767"},
                      ChanceCase{{"-32768"}, {"100%"}, "100", "-32768"}));

TEST(BuildChanceTest, ChanceTextsAreCutAfterFourCharacters) {
    const struct {
        double chance;
        const char* text;
    } cases[] = {
        {200.0 / 3, "66.6"}, {50.0 / 9, "5.55"}, {100, "100"},     {12.5, "12.5"},
        {10.05, "10"},       {0.001, "0"},       {1234.5, "1234"}, {12345.6, "1234"},
        {-100.0 / 3, "-33"}, {-0.04, "0"},       {1.5012, "1.5"},  {0, "0"},
    };
    // Streaming the chance names the failing value, because the loop runs every case in one test.
    for (const auto& c : cases) EXPECT_EQ(ChanceText(c.chance), c.text) << c.chance;
}

// failedRow is the index of the weight that stops the run.
struct FailureCase {
    const char* what;
    std::vector<std::string> weights;
    size_t failedRow;
    std::vector<std::string> cells;  // the rows done before the failure
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.what;
}

class BuildChanceFailures : public ::testing::TestWithParam<FailureCase> {};

// A failure must leave no title and report its row, with cells for only the rows finished before
// it.
TEST_P(BuildChanceFailures, StopWhereTheyHappenWithoutATitle) {
    const FailureCase& c = GetParam();
    const BuildChanceResult result = CalculateBuildChances(Views(c.weights));
    EXPECT_FALSE(result.HasTitle) << c.what;
    EXPECT_EQ(result.FailedRow, c.failedRow) << c.what;
    EXPECT_EQ(result.Cells, c.cells) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Failures, BuildChanceFailures,
                         ::testing::Values(
                             // The total weight comes first: a bad text changes no row at all.
                             FailureCase{"not a number", {"1", "abc", "2"}, 1, {}},
                             FailureCase{"number with junk", {"1", "2x"}, 1, {}},
                             FailureCase{"too large for a double", {"1e400"}, 0, {}},
                             FailureCase{"total overflows", {"1e308", "1e308"}, 1, {}},
                             // A total of 0 fails at the first row that needs the division.
                             FailureCase{"0.0 only", {"0", "0.0"}, 1, {"0%"}},
                             FailureCase{"5 and -5", {"5", "-5"}, 0, {}},
                             // The running total of chances is a 32-bit whole number.
                             FailureCase{
                                 "running total overflows", {"1", "1e10", "-1e10"}, 1, {"100%"}}));

// The table shows that 32767 and -32768 still get a title. Here 32767.5 is not whole, and 40000
// and -32769 fall outside that range, so every cell is done but no title is set.
TEST(BuildChanceTest, ATotalWeightTheTitleCannotShowLeavesEveryRowDone) {
    for (const char* weight : {"32767.5", "40000", "-32769"}) {
        // The one-element braced list becomes the vector of string_view that CalculateBuildChances
        // takes.
        const BuildChanceResult result = CalculateBuildChances({weight});
        EXPECT_FALSE(result.HasTitle) << weight;
        EXPECT_EQ(result.FailedRow, BuildChanceResult::kNone) << weight;
        EXPECT_EQ(result.Cells, std::vector<std::string>{"100%"}) << weight;
    }
}

}  // namespace
}  // namespace vuz
