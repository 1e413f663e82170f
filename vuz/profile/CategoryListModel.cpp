/*
 * Keeps the fifteen category rows as a working copy of their store sections and tells a listener
 * what changed. Each public method opens an Operation scope. BeginOperation clears the change
 * flags and remembers the selection; the body sets reset_ or cellsChanged_ and keeps the first
 * value the store refused. EndOperation picks the error to report, flushes at most one reset or
 * cell event and a selection event, then sends WriteFailed. Row indexes equal indexes into
 * kCategories, which ReadValues and ReloadAfterImport rely on.
 */
#include "vuz/profile/CategoryListModel.h"

#include "common/ini/IniFile.h"

namespace vuz {

namespace {

const std::string kEmpty;

}  // namespace

const std::string& CategoryRow::Cell(size_t column) const {
    switch (column) {
        case kCategoryColumnName:
            return Text;
        case kCategoryColumnWeight:
            return Weight;
        case kCategoryColumnLimit:
            return Limit;
        default:
            return kEmpty;
    }
}

CategoryListModel::CategoryListModel(ProfileStore& store) : store_(store) {}

void CategoryListModel::SetEvents(CategoryListEvents* events) {
    events_ = events;
}

void CategoryListModel::BeginOperation() {
    refusedWrite_.clear();
    reset_ = false;
    cellsChanged_ = false;
    selectedAtStart_ = selected_;
}

void CategoryListModel::EndOperation(std::string writeError) {
    // A file that could not be written says more than a value the store refused.
    lastWriteError_ = writeError.empty() ? std::move(refusedWrite_) : std::move(writeError);
    refusedWrite_.clear();
    // Flushed before WriteFailed, so the listener already sees the rows the failed operation left.
    Flush();
    if (!lastWriteError_.empty() && events_) events_->WriteFailed(lastWriteError_);
}

void CategoryListModel::Flush() {
    // The flags are copied and cleared before any event is sent, so calls a listener makes start
    // from clear flags.
    const bool reset = reset_;
    const bool cells = cellsChanged_;
    // A reset counts as a selection change too, because AddSpecialListItems clears the selection.
    const bool selection = reset || selected_ != selectedAtStart_;
    reset_ = cellsChanged_ = false;
    if (!events_) return;
    if (reset)
        events_->RowsReset();
    else if (cells)
        events_->CellsChanged();
    if (selection) events_->SelectionChanged();
}

bool CategoryListModel::SelectRow(size_t row) {
    // Checked before the scope opens, so a refused row sends no events at all.
    if (row != kNoRow && row >= rows_.size()) return false;
    Operation operation(*this);
    selected_ = row;
    return true;
}

void CategoryListModel::BuildCategoryList() {
    Operation operation(*this);
    AddSpecialListItems();
    LoadSpecialStuff();
    LoadSpecialItemValues();
}

void CategoryListModel::AddSpecialListItems() {
    Operation operation(*this);
    // The about-to-reset event goes out once per operation, before the first clear; reset_ already
    // being set means it was sent.
    if (!reset_ && events_) events_->RowsAboutToBeReset();
    reset_ = true;
    rows_.clear();
    selected_ = kNoRow;
    for (const Category& category : kCategories) {
        CategoryRow& row = rows_.emplace_back();
        row.Text = category.Text;
    }
}

bool CategoryListModel::Write(std::string_view section, std::string_view key,
                              std::string_view value) {
    if (store_.Write(section, key, value)) return true;
    // Only the first refusal of an operation is kept.
    if (refusedWrite_.empty()) refusedWrite_ = store_.LastError();
    return false;
}

void CategoryListModel::WriteDefault(std::string_view section, std::string_view key,
                                     std::string_view value) {
    // A key that holds a value is never overwritten; an empty key and a missing key both get the
    // default.
    if (store_.Read(section, key).empty()) Write(section, key, value);
}

void CategoryListModel::LoadSpecialStuff() {
    Operation operation(*this);
    for (const size_t index : kCategoryLoadOrder) {
        const std::string_view section = kCategories[index].Section;
        WriteDefault(section, kWeightKey, "0");
        WriteDefault(section, kLimitKey, "0");
        WriteDefault(section, kDisabledKey, kDisabledYes);
    }
}

void CategoryListModel::ReadValues() {
    for (const size_t index : kCategoryLoadOrder) {
        // Rows that do not exist yet, as before AddSpecialListItems, are passed over.
        if (index >= rows_.size()) continue;
        const std::string_view section = kCategories[index].Section;
        CategoryRow& row = rows_[index];
        row.Weight = store_.Read(section, kWeightKey);
        row.Limit = store_.Read(section, kLimitKey);
        if (store_.Read(section, kDisabledKey) == kDisabledYes) row.Mark = RowMark::Off;
        cellsChanged_ = true;
    }
}

void CategoryListModel::LoadSpecialItemValues() {
    Operation operation(*this);
    ReadValues();
}

void CategoryListModel::ToggleSelectedCategory() {
    Operation operation(*this);
    if (selected_ >= rows_.size()) return;
    CategoryRow& row = rows_[selected_];
    const bool switchOff = row.Mark == RowMark::On;
    row.Mark = switchOff ? RowMark::Off : RowMark::On;
    cellsChanged_ = true;
    Write(row.Text, kDisabledKey, switchOff ? kDisabledYes : kDisabledNo);
}

bool CategoryListModel::ApplyCategoryDialog(std::string_view weight, std::string_view limit) {
    Operation operation(*this);
    const size_t remembered = selected_;
    if (remembered >= rows_.size()) return false;
    const std::string section = rows_[remembered].Text;
    // Both writes are tried even when the first is refused, and the reread then shows whatever the
    // store holds.
    const bool weightWritten = Write(section, kWeightKey, weight);
    const bool limitWritten = Write(section, kLimitKey, limit);
    ReadValues();
    selected_ = remembered;
    return weightWritten && limitWritten;
}

void CategoryListModel::ReloadAfterImport() {
    Operation operation(*this);
    // Defaults are written first, so a category the imported store lacks is written as off with 0
    // and 0, then read as off.
    LoadSpecialStuff();
    ReadValues();
    for (size_t index = 0; index < rows_.size() && index < kCategories.size(); ++index) {
        if (store_.Read(kCategories[index].Section, kDisabledKey) == kDisabledNo)
            rows_[index].Mark = RowMark::On;
    }
}

}  // namespace vuz
