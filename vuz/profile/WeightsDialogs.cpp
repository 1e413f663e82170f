#include "vuz/profile/WeightsDialogs.h"

#include <cmath>

#include "common/Text.h"

namespace vuz {

namespace {

constexpr double kLimitBoxMin = -32768;
constexpr double kLimitBoxMax = 32767;

// The nearest whole number of `value` x `scale` when it lies in the range.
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

std::optional<int> WeightSliderPosition(std::string_view weight, SliderRange range) {
    return Position(weight, 100, range);
}

std::optional<int> LimitSliderPosition(std::string_view limit, SliderRange range) {
    return Position(limit, 1, range);
}

std::string NormaliseLimitText(std::string_view typed) {
    double value = 0;
    if (!common::ParseNumber(typed, value)) return std::string(typed);
    const double whole = common::RoundHalfEven(value);
    if (!(whole >= kLimitBoxMin && whole <= kLimitBoxMax)) return std::string(typed);
    return std::to_string(static_cast<int>(whole));
}

std::string WeightTextRefusal(std::string_view weight) {
    double value = 0;
    if (common::ParseNumber(weight, value) && std::isfinite(value)) return {};
    return "The Weight box must hold a number, such as 0, 0.25 or 1.5.";
}

std::string LimitTextRefusal(std::string_view limit) {
    double value = 0;
    if (common::ParseNumber(limit, value) && std::isfinite(value) && std::floor(value) == value)
        return {};
    return "The Limit box must hold a whole number, such as 0, 3 or 10.";
}

WeightsDialogValues UnitDialogValues(const UnitListModel& units) {
    WeightsDialogValues values;
    const size_t selected = units.SelectedRow();
    if (selected >= units.RowCount()) return values;
    const UnitRow& row = units.Row(selected);
    values.Caption = row.Text;
    values.Caption += kUnitDialogCaptionSeparator;
    values.Caption += row.Callname;
    values.WeightText = row.Weight;
    values.LimitText = row.Limit;
    values.WeightSlider = WeightSliderPosition(row.Weight, kUnitWeightSlider);
    if (!values.WeightSlider) return values;
    values.LimitSlider = LimitSliderPosition(row.Limit, kUnitLimitSlider);
    return values;
}

void FinishUnitDialog(UnitListModel& units, bool ok, std::string_view weight,
                      std::string_view limit) {
    if (ok) units.WriteSelectedUnitValues(weight, limit);
    units.ListUnits_DblClick();  // the dialog's own toggle, on OK and on Cancel
    units.ListUnits_DblClick();  // the list's right-button handling, after the dialog
}

WeightsDialogValues CategoryDialogValues(const CategoryListModel& categories) {
    WeightsDialogValues values;
    values.Caption = kCategoryDialogCaption;
    const size_t selected = categories.SelectedRow();
    if (selected >= categories.RowCount()) return values;
    const CategoryRow& row = categories.Row(selected);
    values.WeightText = row.Weight;
    values.LimitText = row.Limit;
    values.WeightSlider = WeightSliderPosition(row.Weight, kCategoryWeightSlider);
    values.LimitSlider = LimitSliderPosition(row.Limit, kCategoryLimitSlider);
    values.Label = row.Text;
    return values;
}

bool FinishCategoryDialog(CategoryListModel& categories, bool ok, std::string_view weight,
                          std::string_view limit) {
    if (!ok) return false;
    const bool written = categories.ApplyCategoryDialog(weight, limit);
    return written && categories.LastWriteError().empty();
}

}  // namespace vuz
