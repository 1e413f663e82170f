#pragma once

#include <optional>
#include <string>

// The build chance of a checked unit: its weight's share, in per cent, of the total
// weight of the checked units, cut after its fourth character, and the main window's
// caption that sums them up. Numbers are written and read with "." whatever the locale.
namespace kelvrin {

// The shown chance as a number: the decimal text (15 significant digits) of
// weight / total x 100, cut to its first four characters and read back (2/3 -> 66.6,
// 1/7 -> 14.2, 1/19 -> 5.26, below 0.01 -> 0). None when it cannot be worked out: a total
// of 0, or a result that is not a finite number.
std::optional<double> CutChance(double weight, double total);

// The "Build Chance" cell of a chance: its decimal text followed by "%".
std::string ChanceCell(double chance);

// "TA:Kingdoms Dravik Beta-- (Total Weight= T , Total Percent = P% )" with T and P as
// decimal texts.
std::string CaptionText(double totalWeight, double totalPercent);

}  // namespace kelvrin
