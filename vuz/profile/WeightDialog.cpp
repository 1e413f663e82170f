/*
 * Builds what the unit and category weight dialogs show when they open, and applies what they
 * return when they close, reading and writing through the unit and category list models. Each
 * opener reads the selected row, or a given set of rows, copies the weight and limit texts, and
 * places each slider with the shared box helpers. Each closer writes only on OK. The single-unit
 * close writes first and then toggles the unit twice, on OK and on Cancel alike.
 */
#include "vuz/profile/WeightDialog.h"

namespace vuz {

WeightDialogValues UnitDialogValues(const UnitListModel& units) {
    WeightDialogValues values;
    const size_t selected = units.SelectedRow();
    // A selected index past the end means no row is selected. Every text stays empty and both
    // sliders stay unplaced.
    if (selected >= units.RowCount()) return values;
    const UnitRow& row = units.Row(selected);
    values.Caption = row.Text;
    values.Caption += kUnitDialogCaptionSeparator;
    values.Caption += row.Callname;
    values.WeightText = row.Weight;
    values.LimitText = row.Limit;
    values.WeightSlider = WeightSliderPosition(row.Weight, kUnitWeightSlider);
    // A weight that is not a number, or lies outside 0..1000, stops here, so the limit slider is
    // left unplaced too.
    if (!values.WeightSlider) return values;
    values.LimitSlider = LimitSliderPosition(row.Limit, kUnitLimitSlider);
    return values;
}

void FinishUnitDialog(UnitListModel& units, bool ok, std::string_view weight,
                      std::string_view limit) {
    if (ok) units.WriteSelectedUnitValues(weight, limit);
    units.ToggleSelectedUnit();  // the dialog's own toggle, on OK and on Cancel
    // Both calls are needed: with only one, the unit would end up with its on/off state flipped.
    units.ToggleSelectedUnit();  // the list's right-button handling, after the dialog
}

WeightDialogValues UnitDialogValues(const UnitListModel& units, const std::vector<size_t>& rows) {
    WeightDialogValues values;
    values.EmptyKeepsOwn = true;
    values.Caption = common::ManyUnitsCaption(rows.size());
    std::vector<std::string_view> weights;
    std::vector<std::string_view> limits;
    for (const size_t row : rows) {
        // Indexes past the end are skipped and add nothing to either box.
        if (row >= units.RowCount()) continue;
        weights.push_back(units.Row(row).Weight);
        limits.push_back(units.Row(row).Limit);
    }
    values.WeightText = common::SharedBoxText(weights);
    values.LimitText = common::SharedBoxText(limits);
    // An empty box means the rows disagree, so that slider stays at the low end of its range.
    if (!values.WeightText.empty())
        values.WeightSlider = WeightSliderPosition(values.WeightText, kUnitWeightSlider);
    if (!values.LimitText.empty())
        values.LimitSlider = LimitSliderPosition(values.LimitText, kUnitLimitSlider);
    return values;
}

void FinishUnitDialog(UnitListModel& units, const std::vector<size_t>& rows, bool ok,
                      std::string_view weight, std::string_view limit) {
    // Unlike the single-unit close, no toggles run here.
    if (ok) units.WriteRowsValues(rows, weight, limit);
}

WeightDialogValues CategoryDialogValues(const CategoryListModel& categories) {
    WeightDialogValues values;
    values.Caption = kCategoryDialogCaption;
    const size_t selected = categories.SelectedRow();
    // The caption is set before this check, so it shows even when no row is selected.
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
    // Returns true only when the model reports a write and has recorded no write error.
    return written && categories.LastWriteError().empty();
}

}  // namespace vuz
