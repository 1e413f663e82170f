// The profile store and the build chances: LoadSettings, the check boxes, Select All and
// Deselect All, CalculatePercent and the weight and limit dialog.

#include <cmath>
#include <optional>

#include "common/Text.h"
#include "kelvrin/profile/BuildChance.h"
#include "kelvrin/profile/UnitListModel.h"

namespace kelvrin {

// The store is written even when the box already had that value.
void UnitListModel::SwitchUnit(size_t row, bool checked) {
    if (row >= rows_.size()) return;
    Operation operation(*this);
    UnitRow& unit = rows_[row];
    if (unit.Checked != checked) {
        unit.Checked = checked;
        CellsTouched();
    }
    selected_ = row;
    const size_t order = unit.Order;
    store_.Write(unit.Text, kEnabledKey, checked ? kEnabledYes : kEnabledNo);
    // CalculatePercent moves the selection to SavedIndex, so the row is found again by its Order.
    CalculatePercent();
    // The row may have moved when the list is sorted by the build chance.
    SetSelected(RowOfOrder(order));
}

void UnitListModel::LoadSettings() {
    Operation operation(*this);
    Busy busy(*this);
    // Taken before the loop below walks selected_ over every row. Example: selected row 2 gives
    // SavedIndex 3.
    if (selected_ < rows_.size()) savedIndex_ = selected_ + 1;
    for (size_t index = 0; index < rows_.size(); ++index) {
        selected_ = index;
        UnitRow& row = rows_[index];
        row.Weight = store_.ReadOrDefault(row.Text, kWeightKey, kDefaultNumber);
        row.Limit = store_.ReadOrDefault(row.Text, kLimitKey, kDefaultNumber);
        const std::string enabled = store_.ReadOrDefault(row.Text, kEnabledKey, kEnabledYes);
        // Compared exactly: "yes" or "Off" leave the box as it is.
        if (enabled == kEnabledYes)
            row.Checked = true;
        else if (enabled == kEnabledNo)
            row.Checked = false;
    }
    // With no rows, the selection stays as it was and no cell notice is sent.
    if (rows_.empty()) return;
    CellsTouched();
    // The weight or limit columns may now be out of order.
    ApplySort();
    selected_ = rows_.size() - 1;
}

void UnitListModel::SetAllChecked(bool checked) {
    std::vector<size_t> rows(rows_.size());
    for (size_t index = 0; index < rows.size(); ++index) rows[index] = index;
    SetAllChecked(checked, rows);
}

void UnitListModel::SetAllChecked(bool checked, const std::vector<size_t>& rows) {
    Operation operation(*this);
    size_t first = kNoRow;
    for (const size_t index : rows) {
        // Indices outside the list are passed over. When none is valid, first stays kNoRow and the
        // selection is cleared.
        if (index >= rows_.size()) continue;
        if (first == kNoRow) first = index;
        selected_ = index;
        rows_[index].Checked = checked;
        // This writes kEnabledKeyAll, not the kEnabledKey that SwitchUnit and CheckRows use.
        store_.Write(rows_[index].Text, kEnabledKeyAll, checked ? kEnabledYes : kEnabledNo);
    }
    // With an empty list, neither the chances nor the caption are computed.
    if (rows_.empty()) return;
    CellsTouched();
    // Every row's chance follows, so no row switched on shows a blank or an old chance.
    CalculatePercent();
    SetSelected(first);
}

void UnitListModel::CheckRows(const std::vector<size_t>& rows, bool checked) {
    Operation operation(*this);
    // 0 means that no row was selected.
    const size_t selectedOrder = selected_ < rows_.size() ? rows_[selected_].Order : 0;
    for (const size_t index : rows) {
        if (index >= rows_.size()) continue;
        UnitRow& unit = rows_[index];
        if (unit.Checked != checked) {
            unit.Checked = checked;
            CellsTouched();
        }
        store_.Write(unit.Text, kEnabledKey, checked ? kEnabledYes : kEnabledNo);
    }
    CalculatePercent();
    // The rows may have moved when the list is sorted by the build chance.
    if (selectedOrder != 0) SetSelected(RowOfOrder(selectedOrder));
}

void UnitListModel::SwitchAllOn() {
    SetAllChecked(true);
}

void UnitListModel::SwitchAllOff() {
    SetAllChecked(false);
}

// There are two passes. The first sums the weights of checked rows that parse and keep the total
// finite; the second gives each checked row its share through CutChance. Unchecked rows keep
// whatever chance text they had.
void UnitListModel::CalculatePercent() {
    Operation operation(*this);
    Busy busy(*this);
    double total = 0;
    for (size_t index = 0; index < rows_.size(); ++index) {
        selected_ = index;
        UnitRow& row = rows_[index];
        if (!row.Checked) continue;
        const std::string text = store_.ReadOrDefault(row.Text, kWeightKey, kDefaultNumber);
        double weight = 0;
        // A weight that would make the total infinite is left out and its row shows "0%".
        if (!common::ParseNumber(text, weight) || !std::isfinite(total + weight)) {
            row.BuildChance = "0%";
            continue;
        }
        total += weight;
    }
    double percent = 0;
    for (size_t index = 0; index < rows_.size(); ++index) {
        selected_ = index;
        UnitRow& row = rows_[index];
        if (!row.Checked) continue;
        double weight = 0;
        std::optional<double> chance;
        // Here the weight is read with Read rather than ReadOrDefault; a text that does not parse,
        // or no chance from CutChance, gives "0%".
        if (common::ParseNumber(store_.Read(row.Text, kWeightKey), weight))
            chance = CutChance(weight, total);
        if (!chance) {
            row.BuildChance = "0%";
            continue;
        }
        row.BuildChance = ChanceCell(*chance);
        percent += *chance;
    }
    if (!rows_.empty()) CellsTouched();
    SetCaption(CaptionText(total, percent));
    if (sortColumn_ == kColumnBuildChance) ApplySort();
    // Without a valid SavedIndex, the last row stays selected, as the loops left it.
    if (savedIndex_ >= 1 && savedIndex_ <= rows_.size()) selected_ = savedIndex_ - 1;
}

bool UnitListModel::CanOpenWeightDialog() const {
    return selected_ < rows_.size();
}

WeightDialogValues UnitListModel::WeightDialogOpen() const {
    if (selected_ >= rows_.size()) return {};
    const UnitRow& row = rows_[selected_];
    return WeightDialogValuesOf(row.Weight, row.Limit, row.Callname);
}

WeightDialogValues UnitListModel::WeightDialogOpen(const std::vector<size_t>& rows) const {
    std::vector<std::string_view> weights;
    std::vector<std::string_view> limits;
    for (const size_t index : rows) {
        if (index >= rows_.size()) continue;
        weights.push_back(rows_[index].Weight);
        limits.push_back(rows_[index].Limit);
    }
    return WeightDialogValuesOfMany(weights, limits);
}

bool UnitListModel::ApplyWeightDialog(const std::vector<size_t>& rows, std::string_view weightText,
                                      std::string_view limitText) {
    // Every index is checked before any write, so a bad list writes nothing.
    for (const size_t index : rows)
        if (index >= rows_.size()) return false;
    const size_t failures = writeFailures_;
    bool stored = true;
    {
        Operation operation(*this);
        for (const size_t index : rows) {
            const std::string& section = rows_[index].Text;
            // An empty box keeps the unit's own value.
            if (!weightText.empty())
                stored = store_.Write(section, kWeightKey, weightText) && stored;
            if (!limitText.empty()) stored = store_.Write(section, kLimitKey, limitText) && stored;
        }
    }
    // The first operation has ended by this point, so its batch has been written and any failure
    // counted.
    if (!stored || writeFailures_ != failures) return false;
    Operation operation(*this);
    LoadSettings();
    CalculatePercent();
    return true;
}

bool UnitListModel::ApplyWeightDialog(std::string_view weightText, std::string_view limitText) {
    if (selected_ >= rows_.size()) return false;
    const std::string section = rows_[selected_].Text;
    // Counted, not read from LastWriteError: whoever hears of a failure may run
    // operations of its own meanwhile.
    const size_t failures = writeFailures_;
    bool stored = false;
    {
        Operation operation(*this);
        // The && means "limit" is not written when the "weight" write fails.
        stored = store_.Write(section, kWeightKey, weightText) &&
                 store_.Write(section, kLimitKey, limitText);
    }
    if (!stored || writeFailures_ != failures) return false;
    // The reload runs in a second operation only after the values have been stored.
    Operation operation(*this);
    LoadSettings();
    CalculatePercent();
    return true;
}

}  // namespace kelvrin
