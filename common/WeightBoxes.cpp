/*
 * Converts between slider positions and box texts for the weight boxes (hundredths) and limit
 * boxes (whole steps), and checks box texts before they are stored. Reading goes through
 * ParseNumber and rounding through RoundHalfEven. A text that is not a number or lies out of range
 * gives no position, or comes back unchanged.
 */
#include "common/WeightBoxes.h"

#include <cmath>

#include "common/Text.h"

namespace common {

namespace {

// Bounds for NormaliseLimitText; a whole number outside them is left as typed.
constexpr double kLimitBoxMin = -32768;
constexpr double kLimitBoxMax = 32767;

// The nearest whole number of `text` x `scale` when it is a number and lies in the range.
std::optional<int> Position(std::string_view text, double scale, SliderRange range) {
    double value = 0;
    if (!ParseNumber(text, value)) return std::nullopt;
    const double position = RoundHalfEven(value * scale);
    // The negated in-range test also refuses a NaN position, which fails both comparisons.
    // Example: "0.125" with scale 100 gives 12.5, which rounds to even 12.
    if (!(position >= range.Min && position <= range.Max)) return std::nullopt;
    return static_cast<int>(position);
}

}  // namespace

std::string WeightTextOfSlider(int position) {
    return DecimalText(position * 0.01);
}

std::string LimitTextOfSlider(int position) {
    return std::to_string(position);
}

std::optional<int> WeightSliderPosition(std::string_view weight, SliderRange range) {
    return Position(weight, 100, range);
}

std::optional<int> LimitSliderPosition(std::string_view limit, SliderRange range) {
    return Position(limit, 1, range);
}

std::string NormaliseLimitText(std::string_view typed) {
    double value = 0;
    if (!ParseNumber(typed, value)) return std::string(typed);
    const double whole = RoundHalfEven(value);
    // The same NaN-refusing test keeps the int cast within range.
    if (!(whole >= kLimitBoxMin && whole <= kLimitBoxMax)) return std::string(typed);
    return std::to_string(static_cast<int>(whole));
}

std::string WeightTextRefusal(std::string_view weight) {
    double value = 0;
    if (ParseNumber(weight, value) && std::isfinite(value)) return {};
    return "The Weight box must hold a number, such as 0, 0.25 or 1.5.";
}

std::string LimitTextRefusal(std::string_view limit) {
    double value = 0;
    // floor(value) == value accepts a whole number written with a fraction, such as "3.0".
    if (ParseNumber(limit, value) && std::isfinite(value) && std::floor(value) == value) return {};
    return "The Limit box must hold a whole number, such as 0, 3 or 10.";
}

std::string SharedBoxText(const std::vector<std::string_view>& texts) {
    if (texts.empty()) return {};
    // Any text that differs from the first gives an empty box; a single text comes back as it is.
    for (const std::string_view text : texts)
        if (text != texts.front()) return {};
    return std::string(texts.front());
}

std::string ManyUnitsCaption(size_t count) {
    return std::to_string(count) + " units";
}

}  // namespace common
