// The unit lists' filter box without the windows: which rows a typed text leaves shown,
// where each row stands among them, and the row count the status bar shows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/RowFilter.h"
#include "common/Text.h"

namespace {

struct MatchCase {
    const char* cell;
    const char* typed;
    bool matches;
};

class ContainsNoCaseTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(ContainsNoCaseTest, TypedTextFoundAnywhereInTheCellWithoutRegardToCase) {
    const MatchCase& c = GetParam();
    common::RowFilter filter;
    filter.SetText(c.typed);
    EXPECT_EQ(filter.Matches(c.cell), c.matches) << c.cell << " / " << c.typed;
}

INSTANTIATE_TEST_SUITE_P(
    Cells, ContainsNoCaseTest,
    ::testing::Values(MatchCase{"ARMCOM", "armc", true}, MatchCase{"Commander", "MAND", true},
                      MatchCase{"Construction Kbot", "n kb", true},
                      MatchCase{"ARMCOM", "armcom ", false}, MatchCase{"ARM", "ARMCOM", false},
                      MatchCase{"", "a", false}, MatchCase{"anything", "", true},
                      // Windows-1252 letters beyond ASCII pair up too: É/é, Š/š, Ÿ/ÿ.
                      MatchCase{"Z\xC9LOTE", "z\xE9l", true},
                      MatchCase{"\x8A"
                                "ARK",
                                "\x9A"
                                "a",
                                true},
                      MatchCase{"\x9F", "\xFF", true},
                      // The multiplication sign has no case: it is not "÷".
                      MatchCase{"\xD7", "\xF7", false}, MatchCase{"aaab", "aab", true}));

// A list of rows with their searched cells (name, callname).
const std::vector<std::vector<std::string>> kRows{{"ARMCOM", "Commander"},
                                                  {"ARMPW", "Peewee"},
                                                  {"CORCOM", "Commander"},
                                                  {"ARMSOLAR", "Solar Collector"},
                                                  {"CORAK", "A.K."}};

common::RowFilter Filtered(std::string_view typed, bool matchable = true) {
    common::RowFilter filter;
    filter.SetText(typed, matchable);
    filter.Refresh(kRows.size(), [&filter](size_t row) {
        for (const std::string& cell : kRows[row])
            if (filter.Matches(cell)) return true;
        return false;
    });
    return filter;
}

TEST(RowFilter, ShownRowsKeepTheListsOrderAndMapBothWays) {
    const common::RowFilter filter = Filtered("com");
    EXPECT_TRUE(filter.Active());
    EXPECT_EQ(filter.ShownRows(), (std::vector<size_t>{0, 2}));
    EXPECT_EQ(filter.ShownCount(), 2u);
    EXPECT_EQ(filter.Total(), kRows.size());
    EXPECT_EQ(filter.RowAt(1), 2u);
    EXPECT_EQ(filter.RowAt(2), common::RowFilter::kNotShown);
    EXPECT_EQ(filter.ShownIndexOf(2), 1u);
    EXPECT_EQ(filter.ShownIndexOf(1), common::RowFilter::kNotShown);
    EXPECT_EQ(filter.ShownIndexOf(99), common::RowFilter::kNotShown);
    // Any searched cell counts: "collector" stands only in the callname of row 3.
    EXPECT_EQ(Filtered("collector").ShownRows(), (std::vector<size_t>{3}));
}

TEST(RowFilter, NoTextShowsEveryRowAndAnUnmatchableTextNone) {
    const common::RowFilter all = Filtered("");
    EXPECT_FALSE(all.Active());
    EXPECT_EQ(all.ShownRows(), (std::vector<size_t>{0, 1, 2, 3, 4}));
    for (size_t row = 0; row < kRows.size(); ++row) EXPECT_EQ(all.ShownIndexOf(row), row);
    // "?" stands in every cell of a list of question marks: a character outside
    // Windows-1252 typed as "?" must not find them.
    EXPECT_EQ(Filtered("?", false).ShownCount(), 0u);
    EXPECT_EQ(Filtered("zzz").ShownCount(), 0u);
}

TEST(RowFilter, RefreshFollowsAListThatChanged) {
    common::RowFilter filter = Filtered("arm");
    EXPECT_EQ(filter.ShownRows(), (std::vector<size_t>{0, 1, 3}));
    filter.Refresh(2, [](size_t row) { return row == 1; });
    EXPECT_EQ(filter.ShownRows(), (std::vector<size_t>{1}));
    EXPECT_EQ(filter.Total(), 2u);
    EXPECT_EQ(filter.ShownIndexOf(3), common::RowFilter::kNotShown);
}

TEST(RowFilter, RowCountText) {
    EXPECT_EQ(common::RowCountText(12, 340, true), "12 of 340 units");
    EXPECT_EQ(common::RowCountText(340, 340, false), "340 units");
    EXPECT_EQ(common::RowCountText(0, 1, true), "0 of 1 unit");
    EXPECT_EQ(common::RowCountText(0, 0, false), "0 units");
}

}  // namespace
