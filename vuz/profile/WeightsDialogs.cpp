/*
 * Builds what the unit and category weight dialogs show when they open, and applies their result
 * over the unit and category list models. The openers copy the selected row's texts and place the
 * sliders with the position helpers. The unit close writes on OK, then double-clicks the list
 * twice, on OK and on Cancel alike.
 */
#include "vuz/profile/WeightsDialogs.h"

namespace vuz {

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
    // A weight the slider cannot take stops here, so the limit slider is left unplaced as well.
    if (!values.WeightSlider) return values;
    values.LimitSlider = LimitSliderPosition(row.Limit, kUnitLimitSlider);
    return values;
}

void FinishUnitDialog(UnitListModel& units, bool ok, std::string_view weight,
                      std::string_view limit) {
    if (ok) units.WriteSelectedUnitValues(weight, limit);
    units.ListUnits_DblClick();  // the dialog's own toggle, on OK and on Cancel
    // The second double-click undoes the first one's on/off change.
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
    // The two sliders are placed independently: an unplaceable limit does not block the weight.
    values.LimitSlider = LimitSliderPosition(row.Limit, kCategoryLimitSlider);
    values.Label = row.Text;
    return values;
}

bool FinishCategoryDialog(CategoryListModel& categories, bool ok, std::string_view weight,
                          std::string_view limit) {
    if (!ok) return false;
    const bool written = categories.ApplyCategoryDialog(weight, limit);
    // Returns true only when the model wrote the values and recorded no write error.
    return written && categories.LastWriteError().empty();
}

}  // namespace vuz
