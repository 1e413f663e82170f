#include "kelvrin/profile/WeightDialog.h"

#include <algorithm>

#include "common/Text.h"

namespace kelvrin {

namespace {

// The limit slider's place for a limit text: at its nearest end for a number beyond it.
std::optional<int> LimitSliderPlace(std::string_view limit) {
    std::optional<int> position = common::LimitSliderPosition(limit, kLimitSlider);
    double number = 0;
    if (!position && common::ParseNumber(limit, number))
        position = number < kLimitSlider.Min ? kLimitSlider.Min : kLimitSlider.Max;
    return position;
}

}  // namespace

WeightDialogValues WeightDialogValuesOfMany(const std::vector<std::string_view>& weights,
                                            const std::vector<std::string_view>& limits) {
    WeightDialogValues values;
    values.EmptyKeepsOwn = true;
    values.WeightText = common::SharedBoxText(weights);
    const std::string limit = common::SharedBoxText(limits);
    values.LimitText = NormaliseLimitText(limit);
    if (!values.WeightText.empty())
        values.WeightSlider = common::WeightSliderPosition(values.WeightText, kWeightSlider);
    if (!limit.empty()) values.LimitSlider = LimitSliderPlace(limit);
    values.Caption = common::ManyUnitsCaption(std::max(weights.size(), limits.size()));
    return values;
}

WeightDialogValues WeightDialogValuesOf(std::string_view weight, std::string_view limit,
                                        std::string_view callname) {
    WeightDialogValues values;
    values.WeightText = std::string(weight);
    values.LimitText = NormaliseLimitText(limit);
    values.WeightSlider = common::WeightSliderPosition(weight, kWeightSlider);
    if (!values.WeightSlider) return values;
    // A limit beyond the slider (-1, "no limit" to the game; 99999) puts it at its
    // nearest end; the box keeps the stored value and the unit is shown as any other.
    values.LimitSlider = LimitSliderPlace(limit);
    if (!values.LimitSlider) return values;
    values.ShowPicture = true;
    values.Caption = std::string(callname);
    return values;
}

}  // namespace kelvrin
