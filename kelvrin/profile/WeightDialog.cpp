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
    values.Text1 = common::SharedBoxText(weights);
    const std::string limit = common::SharedBoxText(limits);
    values.Text2 = NormaliseLimitText(limit);
    if (!values.Text1.empty())
        values.Slider1 = common::WeightSliderPosition(values.Text1, kWeightSlider);
    if (!limit.empty()) values.Slider2 = LimitSliderPlace(limit);
    values.Label1 = common::ManyUnitsCaption(std::max(weights.size(), limits.size()));
    return values;
}

WeightDialogValues WeightDialogValuesOf(std::string_view weight, std::string_view limit,
                                        std::string_view callname) {
    WeightDialogValues values;
    values.Text1 = std::string(weight);
    values.Text2 = NormaliseLimitText(limit);
    values.Slider1 = common::WeightSliderPosition(weight, kWeightSlider);
    if (!values.Slider1) return values;
    // A limit beyond the slider (-1, "no limit" to the game; 99999) puts it at its
    // nearest end; the box keeps the stored value and the unit is shown as any other.
    values.Slider2 = LimitSliderPlace(limit);
    if (!values.Slider2) return values;
    values.ShowPicture = true;
    values.Label1 = std::string(callname);
    return values;
}

}  // namespace kelvrin
