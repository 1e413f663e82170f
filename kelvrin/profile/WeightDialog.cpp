#include "kelvrin/profile/WeightDialog.h"

namespace kelvrin {

WeightDialogValues WeightDialogValuesOf(std::string_view weight, std::string_view limit,
                                        std::string_view callname) {
    WeightDialogValues values;
    values.Text1 = std::string(weight);
    values.Text2 = NormaliseLimitText(limit);
    values.Slider1 = common::WeightSliderPosition(weight, kWeightSlider);
    if (!values.Slider1) return values;
    values.Slider2 = common::LimitSliderPosition(limit, kLimitSlider);
    if (!values.Slider2) return values;
    values.ShowPicture = true;
    values.Label1 = std::string(callname);
    return values;
}

}  // namespace kelvrin
