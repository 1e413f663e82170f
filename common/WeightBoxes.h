#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The weight and limit boxes of both programs' weight dialogs, without the windows: a
// weight slider in hundredths of a weight and a limit slider in whole steps, each with a
// text box beside it. Each program sets its own slider ranges and decides what its dialog
// shows; these are the conversions between a slider's position and its box's text.
namespace common {

struct SliderRange {
    int Min = 0;
    int Max = 0;
};

// The text of a weight slider at `position`: the decimal text of position x 0.01 with at
// most 15 significant digits (125 -> "1.25", 100 -> "1", 7 -> "0.07", 0 -> "0").
std::string WeightTextOfSlider(int position);
// The text of a limit slider at `position`: the position in decimal.
std::string LimitTextOfSlider(int position);

// Where a weight slider goes for a weight text: the weight x 100, nearest whole number
// (halves to even). None when the text is not a number or the position lies outside the
// slider's range: the slider stays where it is.
std::optional<int> WeightSliderPosition(std::string_view weight, SliderRange range);
// Where a limit slider goes for a limit text: its nearest whole number (halves to even);
// none when the text is not a number or the position lies outside the range.
std::optional<int> LimitSliderPosition(std::string_view limit, SliderRange range);

// A limit box after the user typed in it: the nearest whole number (halves to even) in
// plain decimal, so "12.5" gives "12", "3.5" gives "4", "007" gives "7" and " 7" gives "7".
// A text that is not a number (empty, "-", letters), or whose whole number lies outside
// -32768..32767, comes back as typed, so the user can go on typing. Normalising a
// normalised text changes nothing. Weight boxes are not normalised.
std::string NormaliseLimitText(std::string_view typed);

// OK refuses a box whose text the game could not read in the AI text: what the user is
// told, naming the box; empty when the text may be stored. A weight must read as a number
// (0, 0.25, 1.5, 12), a limit as a whole number (0, 3, 40).
std::string WeightTextRefusal(std::string_view weight);
std::string LimitTextRefusal(std::string_view limit);

// The weight dialogs opened for several units at once. A box starts with the text every
// one of the units holds, and empty when they differ (or there are none); a box left empty
// keeps each unit's own value, so OK refuses nothing in an empty box.
std::string SharedBoxText(const std::vector<std::string_view>& texts);
// The dialog's caption for `count` units: "12 units".
std::string ManyUnitsCaption(size_t count);

}  // namespace common
