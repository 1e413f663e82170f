#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/WeightBoxes.h"
#include "vuz/profile/CategoryListModel.h"
#include "vuz/profile/UnitListModel.h"

// What the two weights and limits dialogs show and do, without the windows: the unit dialog (one
// unit of the unit list) and the category dialog (one row of the category list). Each has a weight
// slider in hundredths of a weight, a limit slider in whole steps, a text box beside each, OK and
// Cancel. The windows fill their controls from the values below, ask the box helpers
// (common/WeightBoxes.h) when a slider moves or a limit box is typed in, and hand the boxes' texts
// back when they close.
namespace vuz {

using common::LimitSliderPosition;
using common::LimitTextOfSlider;
using common::LimitTextRefusal;
using common::NormaliseLimitText;
using common::SliderRange;
using common::WeightSliderPosition;
using common::WeightTextOfSlider;
using common::WeightTextRefusal;

// The unit dialog's weight and limit sliders.
inline constexpr SliderRange kUnitWeightSlider{0, 1000};
inline constexpr SliderRange kUnitLimitSlider{0, 50};
// The category dialog's weight and limit sliders.
inline constexpr SliderRange kCategoryWeightSlider{0, 1000};
inline constexpr SliderRange kCategoryLimitSlider{0, 100};

inline constexpr std::string_view kCategoryDialogCaption = "Weights and Limits";
// Between the unit's name and its Callname in the unit dialog's caption.
inline constexpr std::string_view kUnitDialogCaptionSeparator = " -- ";

// What a dialog shows when it opens. A slider without a position stays at its starting
// position (the low end of its range).
struct WeightDialogValues {
    std::string Caption;
    std::string Label;  // the category dialog's caption above the sliders: the category's name
    std::string WeightText;
    std::string LimitText;
    std::optional<int> WeightSlider;
    std::optional<int> LimitSlider;
    // The dialog is for several units: a box left empty keeps each unit's own value, so
    // OK takes an empty box.
    bool EmptyKeepsOwn = false;
};

// The unit dialog for the unit list's selected row (open it only when
// UnitListModel::CanOpenUnitDialog()): caption "NAME -- Callname", the row's weight and
// limit texts, the sliders placed by them. Filled in order; the first step that fails
// leaves the rest: a weight the weight slider cannot take leaves both sliders unplaced.
// The unit picture is the window's business.
WeightDialogValues UnitDialogValues(const UnitListModel& units);

// Everything that follows the unit dialog: OK (`ok`) writes the weight and limit texts as
// they stand into the selected row's section; then the dialog's own unit toggle and the
// second toggle of the list's right-button handling run. The two toggles leave the unit
// on or off as it was, with "disabled" now written explicitly and the defaults of an empty
// weight or limit, the list refreshed with the new values and build chances, and the same
// row selected. Cancel writes no weight or limit but runs both toggles all the same.
void FinishUnitDialog(UnitListModel& units, bool ok, std::string_view weight,
                      std::string_view limit);

// The unit dialog for several rows of the unit list at once: caption "N units", each box
// the text all the rows hold (empty when they differ), each slider placed by its box's
// text when it can be, on its own; EmptyKeepsOwn set. No picture.
WeightDialogValues UnitDialogValues(const UnitListModel& units, const std::vector<size_t>& rows);

// The unit dialog's close for several rows: OK writes the boxes' texts into each row's
// section, an empty box keeping each unit's own value, and leaves each unit on or off as
// it was (UnitListModel::WriteRowsValues); Cancel changes nothing.
void FinishUnitDialog(UnitListModel& units, const std::vector<size_t>& rows, bool ok,
                      std::string_view weight, std::string_view limit);

// The category dialog for the category list's selected row: caption "Weights and Limits",
// the row's weight and limit texts, each slider placed on its own (one that cannot be
// placed does not stop the other), the caption the row's text. Without a selected row: empty
// boxes, an empty label and unplaced sliders.
WeightDialogValues CategoryDialogValues(const CategoryListModel& categories);

// The category dialog's close: OK writes the texts as they stand into the selected row's
// section, rereads the category list and keeps the row selected; Cancel does nothing.
// False when nothing was written (Cancel, no selected row, a store that cannot be written).
bool FinishCategoryDialog(CategoryListModel& categories, bool ok, std::string_view weight,
                          std::string_view limit);

}  // namespace vuz
