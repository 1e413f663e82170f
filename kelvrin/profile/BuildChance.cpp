/*
 * Turns a unit's weight into its shown build chance and formats the chance cell and the window
 * caption from decimal texts.
 */
#include "kelvrin/profile/BuildChance.h"

#include <cmath>

#include "common/Text.h"
#include "kelvrin/profile/Names.h"

namespace kelvrin {

std::optional<double> CutChance(double weight, double total) {
    // A zero total gives no chance instead of a division.
    if (total == 0) return std::nullopt;
    const double chance = weight / total * 100;
    if (!std::isfinite(chance)) return std::nullopt;
    std::string text = common::DecimalText(chance);
    // Cutting truncates rather than rounds: 66.666... becomes "66.6", while "100" stays whole.
    if (text.size() > 4) text.resize(4);
    // The cut text of a decimal text is a number ("-0." included) but for a lone "-".
    double cut = 0;
    if (!common::ParseNumber(text, cut)) return std::nullopt;
    return cut;
}

std::string ChanceCell(double chance) {
    std::string cell = common::DecimalText(chance);
    cell += '%';
    return cell;
}

std::string CaptionText(double totalWeight, double totalPercent) {
    std::string caption(kCaptionStart);
    caption += common::DecimalText(totalWeight);
    caption += kCaptionMiddle;
    caption += common::DecimalText(totalPercent);
    caption += kCaptionEnd;
    return caption;
}

}  // namespace kelvrin
