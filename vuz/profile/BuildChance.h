#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// The build chance of a listed unit: its weight's share, in per cent, of the total weight
// of the listed units, and the title that sums them up.
namespace vuz {

struct BuildChanceResult {
    static constexpr size_t kNone = std::numeric_limits<size_t>::max();

    // The build chance texts ("12.5%") of the first rows, in row order. When the
    // calculation failed part-way there are fewer than rows: the rest keep their text.
    std::vector<std::string> Cells;
    // The row at which the calculation failed; kNone when no row failed.
    size_t FailedRow = kNone;
    // Set when the calculation ran to its end; then Title is the main window's caption.
    bool HasTitle = false;
    std::string Title;
};

// The chances of rows with these weight texts, in this order.
//  - Total weight: the sum of the rows' weights; empty texts count as nothing. A text
//    that is not a number fails at once (no row changes).
//  - A row with an empty weight or exactly "0" gets "0%". Any other gets weight / total
//    x 100, shown as its decimal text cut after the fourth character, read back and
//    written again (66.6666... shows 66.6, 10.05 shows 10), then "%". A total of 0 fails
//    at the first such row (weights 0.0, or 5 and -5).
//  - The running total of chances is a 32-bit whole number: after each row it becomes the
//    nearest whole number to itself plus the chance (halves to even); leaving the 32-bit
//    range fails at that row.
//  - Title: "Dravik (Total Build Percentage = ", the first four characters of the running
//    total, "%)  (Total Weight=", the total weight rounded (halves to even), ")". A rounded
//    total weight outside -32768 to 32767 cannot be shown: every row is done, no title.
BuildChanceResult CalculateBuildChances(const std::vector<std::string_view>& weights);

// The shown form of one chance, without "%": its decimal text cut after the fourth
// character, read back as a number and written again as decimal text.
std::string ChanceText(double chance);

}  // namespace vuz
