#include "kelvrin/profile/WeightDialog.h"

#include "common/Text.h"

namespace kelvrin {

namespace {

constexpr double kLimitBoxMin = -32768;
constexpr double kLimitBoxMax = 32767;

// The nearest whole number of `text` x `scale` when it is a number and lies in the range.
std::optional<int> Position(std::string_view text, double scale, SliderRange range) {
    double value = 0;
    if (!common::ParseNumber(text, value)) return std::nullopt;
    const double position = common::RoundHalfEven(value * scale);
    if (!(position >= range.Min && position <= range.Max)) return std::nullopt;
    return static_cast<int>(position);
}

}  // namespace

std::string WeightTextOfSlider(int position) {
    return common::DecimalText(position * 0.01);
}

std::string LimitTextOfSlider(int position) {
    return std::to_string(position);
}

std::string NormaliseLimitText(std::string_view text) {
    double value = 0;
    if (!common::ParseNumber(text, value)) return std::string(text);
    const double whole = common::RoundHalfEven(value);
    if (!(whole >= kLimitBoxMin && whole <= kLimitBoxMax)) return std::string(text);
    return std::to_string(static_cast<int>(whole));
}

WeightDialogValues WeightDialogValuesOf(std::string_view weight, std::string_view limit,
                                        std::string_view callname) {
    WeightDialogValues values;
    values.Text1 = std::string(weight);
    values.Text2 = NormaliseLimitText(limit);
    values.Slider1 = Position(weight, 100, kWeightSlider);
    if (!values.Slider1) return values;
    values.Slider2 = Position(limit, 1, kLimitSlider);
    if (!values.Slider2) return values;
    values.ShowPicture = true;
    values.Label1 = std::string(callname);
    return values;
}

}  // namespace kelvrin
