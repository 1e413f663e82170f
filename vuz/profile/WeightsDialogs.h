#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "vuz/profile/CategoryListModel.h"
#include "vuz/profile/UnitListModel.h"

// What the two weights and limits dialogs show and do, without the windows: the unit
// dialog Form1 (one unit of the unit list) and the category dialog Form3 (one row of the
// category list). Each has a weight slider in hundredths of a weight, a limit slider in
// whole steps, a text box beside each, OK and Cancel. The windows fill their controls from
// the values below, ask these helpers when a slider moves or a limit box is typed in, and
// hand the boxes' texts back when they close.
namespace vuz {

struct SliderRange {
    int Min = 0;
    int Max = 0;
};

// Unit dialog: weight slider Slider1, limit slider Slider2.
inline constexpr SliderRange kUnitWeightSlider{0, 1000};
inline constexpr SliderRange kUnitLimitSlider{0, 50};
// Category dialog: weight slider Slider2, limit slider Slider1.
inline constexpr SliderRange kCategoryWeightSlider{0, 1000};
inline constexpr SliderRange kCategoryLimitSlider{0, 100};

inline constexpr std::string_view kCategoryDialogCaption = "Weights and Limits";
// Between the unit's name and its Callname in the unit dialog's caption.
inline constexpr std::string_view kUnitDialogCaptionSeparator = " -- ";

// The text of a weight slider at `position`: the decimal text of position x 0.01
// (125 -> "1.25", 100 -> "1", 7 -> "0.07", 0 -> "0").
std::string WeightTextOfSlider(int position);
// The text of a limit slider at `position`: the position in decimal.
std::string LimitTextOfSlider(int position);

// Where a weight slider goes for a weight text: the weight x 100, nearest whole number
// (halves to even). None when the text is not a number or the position lies outside the
// slider's range (a weight below 0 or above 10): the slider stays where it is.
std::optional<int> WeightSliderPosition(std::string_view weight, SliderRange range);
// Where a limit slider goes for a limit text: its nearest whole number (halves to even);
// none when the text is not a number or the position lies outside the range.
std::optional<int> LimitSliderPosition(std::string_view limit, SliderRange range);

// A limit box after the user typed in it: the nearest whole number (halves to even) in
// plain decimal, so "12.5" gives "12", "3.5" gives "4" and " 7" gives "7". A text that is
// not a number (empty, "-", letters), or whose whole number lies outside -32768..32767,
// comes back as typed. Normalising a normalised text changes nothing. Weight boxes are not
// normalised.
std::string NormaliseLimitText(std::string_view typed);

// OK refuses a box whose text the game could not read in the AI text: what the user is
// told, naming the box; empty when the text may be stored (as typed). A weight must read
// as a number (0, 0.25, 1.5, 12), a limit as a whole number (0, 3, 40).
std::string WeightTextRefusal(std::string_view weight);
std::string LimitTextRefusal(std::string_view limit);

// What a dialog shows when it opens. A slider without a position stays at its starting
// position (the low end of its range).
struct WeightsDialogValues {
    std::string Caption;
    std::string Label;  // the category dialog's Label1: the category's name
    std::string WeightText;
    std::string LimitText;
    std::optional<int> WeightSlider;
    std::optional<int> LimitSlider;
};

// The unit dialog for the unit list's selected row (open it only when
// UnitListModel::CanOpenUnitDialog()): caption "NAME -- Callname", the row's weight and
// limit texts, the sliders placed by them. Filled in order; the first step that fails
// leaves the rest: a weight the weight slider cannot take leaves both sliders unplaced.
// The unit picture is the window's business.
WeightsDialogValues UnitDialogValues(const UnitListModel& units);

// Everything that follows the unit dialog: OK (`ok`) writes the weight and limit texts as
// they stand into the selected row's section; then the dialog's own unit toggle and the
// second toggle of the list's right-button handling run. The two toggles leave the unit
// on or off as it was, with "disabled" now written explicitly and the defaults of an empty
// weight or limit, the list refreshed with the new values and build chances, and the same
// row selected. Cancel writes no weight or limit but runs both toggles all the same.
void FinishUnitDialog(UnitListModel& units, bool ok, std::string_view weight,
                      std::string_view limit);

// The category dialog for the category list's selected row: caption "Weights and Limits",
// the row's weight and limit texts, each slider placed on its own (one that cannot be
// placed does not stop the other), Label1 the row's text. Without a selected row: empty
// boxes, an empty label and unplaced sliders.
WeightsDialogValues CategoryDialogValues(const CategoryListModel& categories);

// The category dialog's close: OK writes the texts as they stand into the selected row's
// section, rereads the category list and keeps the row selected; Cancel does nothing.
// False when nothing was written (Cancel, no selected row, a store that cannot be written).
bool FinishCategoryDialog(CategoryListModel& categories, bool ok, std::string_view weight,
                          std::string_view limit);

}  // namespace vuz
