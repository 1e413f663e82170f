#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/WeightBoxes.h"

// What the weight and limit dialog (WeightDialog window) shows and does, without the
// window: a weight slider in hundredths of a weight with its weight box, a limit slider in
// whole steps with its limit box, the unit's picture and "Unit Callname", OK and Cancel.
// The window fills its controls from WeightDialogValues, asks the box helpers
// (common/WeightBoxes.h) when a slider moves or the limit box changes, and hands the
// boxes' texts to UnitListModel::ApplyWeightDialog.
namespace kelvrin {

using common::LimitTextOfSlider;
using common::NormaliseLimitText;
using common::SliderRange;
using common::WeightTextOfSlider;

inline constexpr SliderRange kWeightSlider{0, 1500};  // weight x 100
inline constexpr SliderRange kLimitSlider{0, 100};    // the limit
inline constexpr std::string_view kWeightLabel = "Weight:";
inline constexpr std::string_view kLimitLabel = "Limit:";

// The weight box (and the slider's tip) follows the weight slider by WeightTextOfSlider
// (150 -> "1.5"), the limit box follows the limit slider by LimitTextOfSlider, and the
// limit box is normalised by NormaliseLimitText whenever its text changes ("2.5" -> "2",
// "-" stays); OK then stores either box's text as it stands.

// What the dialog shows when it opens for a row. Prepared in order, stopping at the first
// step that fails: WeightText and LimitText are always set (LimitText normalised);
// WeightSlider gets the weight x 100 rounded (halves to even) when that is a number within
// 0..1500, else preparation stops; LimitSlider gets the limit rounded the same way, at the
// slider's nearest end when the limit lies beyond it (-1, which the game reads as "no
// limit", or 99999), and preparation stops only when the limit is no number; then the
// picture is copied (ShowPicture) and Caption set. A weight above 15 therefore leaves both
// sliders, the picture and Caption unset.
struct WeightDialogValues {
    std::string WeightText;
    std::string LimitText;
    std::optional<int> WeightSlider;
    std::optional<int> LimitSlider;
    bool ShowPicture = false;  // copy the main window's unit picture into the dialog
    std::string Caption;       // the row's "Unit Callname"
    // The dialog is for several units: a box left empty keeps each unit's own value, so
    // "OK" takes an empty box.
    bool EmptyKeepsOwn = false;
};

WeightDialogValues WeightDialogValuesOf(std::string_view weight, std::string_view limit,
                                        std::string_view callname);

// What the dialog shows for several units at once, given their weights and limits: each
// box the text all of them hold (empty when they differ; LimitText normalised), each slider
// placed by its box's text on its own (the limit slider at its nearest end for a limit
// beyond it), no picture, Caption "N units", EmptyKeepsOwn set.
WeightDialogValues WeightDialogValuesOfMany(const std::vector<std::string_view>& weights,
                                            const std::vector<std::string_view>& limits);

}  // namespace kelvrin
