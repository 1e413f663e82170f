/*
 * Turns the weight texts of the listed rows into build chance texts and a window caption, in two
 * passes. The first pass parses and sums every weight. The second divides each weight by that sum
 * and keeps a rounded 32-bit running total of the chances, which together with the rounded total
 * weight makes the title. A failure in either pass returns at once with the failing row, the cells
 * made so far and no title.
 */
#include "vuz/profile/BuildChance.h"

#include <cmath>
#include <cstdint>

#include "common/Text.h"
#include "vuz/profile/Names.h"

namespace vuz {

namespace {

// These bound the running total of chances, which must fit a 32-bit signed whole number, and the
// total weight the title can show, which must fit a 16-bit one.
constexpr double kLongMin = -2147483648.0;
constexpr double kLongMax = 2147483647.0;
constexpr double kIntegerMin = -32768.0;
constexpr double kIntegerMax = 32767.0;

// Keeps at most four characters, so "66.6666" becomes "66.6" and "100" stays as it is.
std::string FirstFour(std::string text) {
    if (text.size() > 4) text.resize(4);
    return text;
}

}  // namespace

std::string ChanceText(double chance) {
    return common::DecimalText(common::LeadingNumber(FirstFour(common::DecimalText(chance))));
}

BuildChanceResult CalculateBuildChances(const std::vector<std::string_view>& weights) {
    BuildChanceResult result;

    // Because this pass only parses and sums, a text that is not a number fails before any cell
    // exists, and Cells stays empty.
    double totalWeight = 0;
    for (size_t row = 0; row < weights.size(); ++row) {
        if (weights[row].empty()) continue;
        double weight = 0;
        if (!common::ParseNumber(weights[row], weight)) {
            result.FailedRow = row;
            return result;
        }
        totalWeight += weight;
        if (!std::isfinite(totalWeight)) {  // the sum overflows a double
            result.FailedRow = row;
            return result;
        }
    }

    result.Cells.reserve(weights.size());
    int32_t chanceTotal = 0;
    for (size_t row = 0; row < weights.size(); ++row) {
        const std::string_view text = weights[row];
        if (text.empty() || text == "0") {
            result.Cells.emplace_back("0%");
            continue;
        }
        if (totalWeight == 0) {  // weights such as 0.0, or 5 and -5
            result.FailedRow = row;
            return result;
        }
        double weight = 0;
        // The return value is not needed, because every non-empty text already parsed in the first
        // pass.
        common::ParseNumber(text, weight);  // a number: the first pass read it
        // With weights "1" and "2" the total is 3. Row 0 gives 33.33..., shown as "33.3%", with a
        // running total of 33. Row 1 gives 66.66..., shown as "66.6%", and round(33 + 66.67) =
        // 100, so the title reads 100.
        const double chance = weight / totalWeight * 100;
        if (!std::isfinite(chance)) {
            result.FailedRow = row;
            return result;
        }
        const double sum = common::RoundHalfEven(static_cast<double>(chanceTotal) + chance);
        if (sum < kLongMin || sum > kLongMax) {
            result.FailedRow = row;
            return result;
        }
        chanceTotal = static_cast<int32_t>(sum);
        result.Cells.push_back(ChanceText(chance) + "%");
    }

    const double roundedWeight = common::RoundHalfEven(totalWeight);
    if (roundedWeight < kIntegerMin || roundedWeight > kIntegerMax) return result;
    result.HasTitle = true;
    result.Title.reserve(80);
    result.Title.append(kProgramTitle);
    result.Title.append(" (Total Build Percentage = ");
    result.Title.append(FirstFour(std::to_string(chanceTotal)));
    result.Title.append("%)  (Total Weight=");
    result.Title.append(std::to_string(static_cast<int>(roundedWeight)));
    result.Title.append(")");
    return result;
}

}  // namespace vuz
