#include "kelvrin/profile/WeightDialog.h"

#include "common/Text.h"

namespace kelvrin {

WeightDialogValues WeightDialogValuesOf(std::string_view weight, std::string_view limit,
                                        std::string_view callname) {
    WeightDialogValues values;
    values.Text1 = std::string(weight);
    values.Text2 = NormaliseLimitText(limit);
    values.Slider1 = common::WeightSliderPosition(weight, kWeightSlider);
    if (!values.Slider1) return values;
    values.Slider2 = common::LimitSliderPosition(limit, kLimitSlider);
    double number = 0;
    if (!values.Slider2) {
        if (!common::ParseNumber(limit, number)) return values;
        // A limit beyond the slider (-1, "no limit" to the game; 99999) puts it at its
        // nearest end; the box keeps the stored value and the unit is shown as any other.
        values.Slider2 = number < kLimitSlider.Min ? kLimitSlider.Min : kLimitSlider.Max;
    }
    values.ShowPicture = true;
    values.Label1 = std::string(callname);
    return values;
}

}  // namespace kelvrin
