#pragma once

#include <optional>
#include <string>
#include <string_view>

// What the weight and limit dialog (Form4) shows and does, without the window: a weight
// slider in hundredths of a weight with its text box Text1, a limit slider in whole steps
// with its text box Text2, the unit's picture and "Unit Callname", OK and Cancel. The
// window fills its controls from WeightDialogValues, asks these helpers when a slider
// moves or Text2 changes, and hands the boxes' texts to UnitListModel::Form4_OK.
namespace kelvrin {

struct SliderRange {
    int Min = 0;
    int Max = 0;
};

inline constexpr SliderRange kWeightSlider{0, 1500};  // Slider1: weight x 100
inline constexpr SliderRange kLimitSlider{0, 100};    // Slider2: the limit
inline constexpr std::string_view kWeightLabel = "Weight:";
inline constexpr std::string_view kLimitLabel = "Limit:";

// Text1 (and the slider's tip) for Slider1 at `position`: position x 0.01 as decimal
// text with at most 15 significant digits (150 -> "1.5", 7 -> "0.07", 1200 -> "12").
std::string WeightTextOfSlider(int position);
// Text2 for Slider2 at `position`: the position as a whole number.
std::string LimitTextOfSlider(int position);

// Text2 whenever its text changes: the nearest whole number (halves to even) when the
// text is a number whose whole number lies in -32768..32767 ("2.5" -> "2", "3.5" -> "4",
// "007" -> "7", " 7" -> "7"). Any other text (empty, "-", letters, a number out of that
// range) comes back as it is, so the user can go on typing; OK then stores it as it
// stands, as it stores any text of Text1. Normalising a normalised text changes nothing.
std::string NormaliseLimitText(std::string_view text);

// What the dialog shows when it opens for a row. Prepared in order, stopping at the
// first step that fails: Text1 and Text2 are always set (Text2 normalised); Slider1 gets
// the weight x 100 rounded (halves to even) when that is a number within 0..1500, else
// preparation stops; Slider2 likewise with the limit within 0..100; then the picture is
// copied (ShowPicture) and Label1 set. A weight above 15 therefore leaves both sliders,
// the picture and Label1 unset.
struct WeightDialogValues {
    std::string Text1;
    std::string Text2;
    std::optional<int> Slider1;
    std::optional<int> Slider2;
    bool ShowPicture = false;  // copy the main window's unit picture into Picture1
    std::string Label1;        // the row's "Unit Callname"
};

WeightDialogValues WeightDialogValuesOf(std::string_view weight, std::string_view limit,
                                        std::string_view callname);

}  // namespace kelvrin
