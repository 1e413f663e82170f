/*
 * Keeps the unit list for the tree's selected node: rows filled from the catalogue and filtered by
 * the view and the node. Each row's weight, limit and mark are read from the profile store under
 * the unit's Name, with an optional build chance column and the caption that sums it. Each public
 * method opens an Operation scope: BeginOperation starts the row change record and clears the
 * title flag, and EndOperation keeps the write error while Flush tells the row changes, the title
 * change and any failed write. Rows hold their unit's 1-based catalogue Position, so after a
 * refill or a sort a row is found again by Position, not by index.
 */
#include "vuz/profile/UnitListModel.h"

#include <algorithm>
#include <ctime>
#include <utility>

#include "common/Files.h"
#include "common/ProfileStore.h"
#include "common/StoreBackups.h"
#include "common/Text.h"
#include "common/ini/IniFile.h"
#include "vuz/profile/BuildChance.h"

namespace vuz {

namespace {

const std::string kEmpty;

constexpr std::string_view kImportQuestion =
    "This will overwrite your current profile, \r\nare you sure you want to continue ? ";
constexpr std::string_view kProfileExtension = "vuz";
constexpr std::string_view kProfilePattern = "*.vuz";

// The pattern serves as both the starting file name and the filter of the export and import
// dialogs.
common::FileDialogRequest ProfileDialog(std::string_view title) {
    common::FileDialogRequest request;
    request.title = title;
    request.fileName = kProfilePattern;
    request.filter = kProfilePattern;
    request.defaultExt = kProfileExtension;
    return request;
}

}  // namespace

const std::string& UnitRow::Cell(size_t column) const {
    switch (column) {
        case kColumnName:
            return Text;
        case kColumnCallname:
            return Callname;
        case kColumnDescription:
            return Description;
        case kColumnWeight:
            return Weight;
        case kColumnLimit:
            return Limit;
        case kColumnBuildChance:
            return BuildChance;
        default:
            return kEmpty;
    }
}

UnitListModel::UnitListModel(Catalogue& catalogue, UnitTree& tree, ProfileStore& store)
    : catalogue_(catalogue), tree_(tree), store_(store) {}

void UnitListModel::SetEvents(UnitListEvents* events) {
    events_ = events;
}

// Anything out of range, such as kNoRow from RowOfPosition, clears the selection.
void UnitListModel::SetSelected(size_t row) {
    selected_ = row < rows_.size() ? row : kNoRow;
}

void UnitListModel::SetTitle(std::string title) {
    // The flag is set only on a real change, so an equal title sends no TitleChanged.
    if (title == title_) return;
    title_ = std::move(title);
    titleChanged_ = true;
}

void UnitListModel::BeginOperation() {
    BeginRowChanges(selected_);
    titleChanged_ = false;
}

void UnitListModel::EndOperation(std::string writeError) {
    lastWriteError_ = std::move(writeError);
    Flush();
    if (!lastWriteError_.empty() && events_) events_->WriteFailed(lastWriteError_);
}

void UnitListModel::Flush() {
    const Taken rows = TakeRowChanges(selected_);
    const bool title = titleChanged_;
    titleChanged_ = false;
    TellRowChanges(rows);
    if (title && events_) events_->TitleChanged();
}

UnitPtr UnitListModel::UnitOf(size_t row) const {
    if (row >= rows_.size()) return nullptr;
    const size_t position = rows_[row].Position;
    // Positions are 1-based: 0, or a position past the catalogue's count, gives no unit.
    if (position == 0 || position > catalogue_.AllUnits.Count()) return nullptr;
    return catalogue_.AllUnits.Item(position);
}

size_t UnitListModel::RowOfPosition(size_t position) const {
    for (size_t row = 0; row < rows_.size(); ++row)
        if (rows_[row].Position == position) return row;
    return kNoRow;
}

bool UnitListModel::ApplySort() {
    // Returns true only when the rows were reordered, which callers use to decide whether to
    // recompute chances. Nothing happens without a sort column or with fewer than two rows.
    if (sortColumn_ == kNoColumn || rows_.size() < 2) return false;
    const size_t column = sortColumn_;
    auto less = [column](const UnitRow& a, const UnitRow& b) {
        return common::LessNoCase(a.Cell(column), b.Cell(column));
    };
    // An order that is already right sends no reset and keeps the selection.
    if (std::is_sorted(rows_.begin(), rows_.end(), less)) return false;
    BeginReset();
    // The selected unit is remembered by Position and found again after sorting; stable_sort keeps
    // rows with equal cells in their current order.
    const size_t selectedPosition = selected_ < rows_.size() ? rows_[selected_].Position : 0;
    std::stable_sort(rows_.begin(), rows_.end(), less);
    if (selectedPosition != 0) selected_ = RowOfPosition(selectedPosition);
    return true;
}

// --- Unit list ---

void UnitListModel::FillUnitList() {
    Operation operation(*this);
    Busy busy(*this);
    BeginReset();
    rows_.clear();
    selected_ = kNoRow;
    const size_t node = tree_.Selected();
    // Without a selected node the list stays empty, reset and unselected.
    if (node == UnitTree::kNoNode) return;

    const UnitList& units = catalogue_.AllUnits;
    // Room for every unit at once (the root lists all): grown step by step, the rows would
    // take up to twice their room, and both the old and the new at each step.
    rows_.reserve(units.Count());
    for (size_t position = 1; position <= units.Count(); ++position) {
        const UnitPtr& unit = units.Item(position);
        if (!unit || !PassesViewFilter(*unit, filter_)) continue;
        if (!NodeHoldsUnit(tree_, node, *unit)) continue;
        UnitRow& row = rows_.emplace_back();
        row.Key = units.KeyOf(position);
        row.Position = position;
        row.Text = unit->Name;
        row.Callname = unit->Callname;
        row.Description = unit->Description;
    }
    ApplySort();
}

void UnitListModel::ShowSelectedNode() {
    Operation operation(*this);
    const TreeNode* node = tree_.SelectedNode();
    if (!node) return;
    // Only a new node refills the list; the same node keeps its rows and just rereads values.
    // lastNodeKey_ is set after the fill.
    if (node->Key != lastNodeKey_) {
        FillUnitList();
        lastNodeKey_ = node->Key;
    }
    ReadStoredValues();
    CalculatePercent();
}

void UnitListModel::ShowBuildChance() {
    Operation operation(*this);
    Busy busy(*this);
    buildChanceShown_ = true;
    // The sixth column is added only once; a second call sees six columns and sends no reset.
    if (columnCount_ == kListColumns.size() - 1) {
        BeginReset();
        columnCount_ = kListColumns.size();
    }
    // Node 0 is selected and shown again, now with chances.
    tree_.Select(0);
    ShowSelectedNode();
}

bool UnitListModel::SelectRow(size_t row) {
    // Checked before the scope opens, so an out-of-range row sends no events.
    if (row != kNoRow && row >= rows_.size()) return false;
    Operation operation(*this);
    selected_ = row;
    return true;
}

UnitPtr UnitListModel::SelectUnit(size_t row) {
    if (!SelectRow(row)) return nullptr;
    // A row whose Position names no unit is still selected, but CurrentUnit keeps its old unit and
    // nullptr is returned.
    UnitPtr unit = UnitOf(row);
    if (unit) catalogue_.CurrentUnit = unit;
    return unit;
}

void UnitListModel::SortByColumn(size_t column) {
    // A column not yet shown is ignored, so the build chance column cannot be sorted while it is
    // hidden.
    if (column >= columnCount_) return;
    Operation operation(*this);
    sortColumn_ = column;
    // The running total of chances depends on the order: the title follows the rows.
    size_t stoppedAt = kNoRow;
    if (ApplySort() && buildChanceShown_) ComputeChances(stoppedAt);
}

bool UnitListModel::CanOpenUnitDialog() const {
    return selected_ < rows_.size() && !rows_[selected_].Text.empty();
}

bool UnitListModel::ToggleCavedogUnits() {
    filter_.ShowCavedogUnits = !filter_.ShowCavedogUnits;
    // The refill clears the selection and rebuilds the rows under the new filter.
    FillUnitList();
    return filter_.ShowCavedogUnits;
}

bool UnitListModel::ToggleThirdPartyUnits() {
    filter_.ShowThirdPartyUnits = !filter_.ShowThirdPartyUnits;
    FillUnitList();
    return filter_.ShowThirdPartyUnits;
}

// --- Profile store and rows ---

void UnitListModel::ReadStoredValues() {
    Operation operation(*this);
    for (UnitRow& row : rows_) {
        const std::string disabled = store_.Read(row.Text, kDisabledKey);
        // An empty value or "yes" means off; "no" means on and leaves the mark unchanged. Any
        // other text skips the row, whose weight and limit cells keep their old text.
        const bool off = disabled.empty() || disabled == kDisabledYes;
        if (!off && disabled != kDisabledNo) continue;  // a value of neither kind
        if (off) row.Mark = RowMark::Off;
        // ReadOrDefault writes "0" to an empty key, so showing a row can write to the store.
        row.Weight = store_.ReadOrDefault(row.Text, kWeightKey);
        row.Limit = store_.ReadOrDefault(row.Text, kLimitKey);
    }
    if (rows_.empty()) return;
    CellsTouched();
    ApplySort();
    // The selection always ends on the last row.
    selected_ = rows_.size() - 1;
}

void UnitListModel::WriteDisabledAndRefresh(bool disabled) {
    if (selected_ >= rows_.size()) return;
    const std::string section = rows_[selected_].Text;
    // Weight and limit get their "0" default before "disabled" is written; ShowSelectedNode then
    // rereads the rows.
    store_.ReadOrDefault(section, kWeightKey);
    store_.ReadOrDefault(section, kLimitKey);
    store_.Write(section, kDisabledKey, disabled ? kDisabledYes : kDisabledNo);
    ShowSelectedNode();
}

void UnitListModel::SwitchSelectedOff() {
    Operation operation(*this);
    WriteDisabledAndRefresh(true);
}

void UnitListModel::SwitchSelectedOn() {
    Operation operation(*this);
    WriteDisabledAndRefresh(false);
}

void UnitListModel::SetAllMarks(bool on) {
    SetMarks(on, AllRows());
}

// Unlike SwitchRows, this also resets weight and limit to "0". For example, a unit with weight 25
// switched on through SwitchAllOn reads back as 0. Indexes out of range are passed over.
void UnitListModel::SetMarks(bool on, const std::vector<size_t>& rows) {
    for (const size_t index : rows) {
        if (index >= rows_.size()) continue;
        UnitRow& row = rows_[index];
        row.Mark = on ? RowMark::On : RowMark::Off;
        store_.Write(row.Text, kDisabledKey, on ? kDisabledNo : kDisabledYes);
        store_.Write(row.Text, kWeightKey, "0");
        store_.Write(row.Text, kLimitKey, "0");
    }
    if (rows_.empty()) return;
    CellsTouched();
    selected_ = rows_.size() - 1;
}

std::vector<size_t> UnitListModel::AllRows() const {
    std::vector<size_t> rows(rows_.size());
    for (size_t row = 0; row < rows.size(); ++row) rows[row] = row;
    return rows;
}

size_t UnitListModel::SelectedPosition() const {
    return selected_ < rows_.size() ? rows_[selected_].Position : 0;
}

void UnitListModel::SelectPosition(size_t position) {
    // Position 0, meaning nothing was selected, leaves the selection as ShowSelectedNode left it.
    if (position != 0) SetSelected(RowOfPosition(position));
}

void UnitListModel::EnableAll() {
    Operation operation(*this);
    SetAllMarks(true);
}

void UnitListModel::DisableAll() {
    Operation operation(*this);
    SetAllMarks(false);
}

void UnitListModel::SwitchAllOn() {
    Operation operation(*this);
    // EnableAll opens its own scope inside this one, and the reread follows its writes.
    EnableAll();
    ReadStoredValues();
    CalculatePercent();
}

void UnitListModel::SwitchAllOff() {
    Operation operation(*this);
    DisableAll();
    ReadStoredValues();
    CalculatePercent();
}

void UnitListModel::SwitchAllOn(const std::vector<size_t>& rows) {
    Operation operation(*this);
    SetMarks(true, rows);
    ReadStoredValues();
    CalculatePercent();
}

void UnitListModel::SwitchAllOff(const std::vector<size_t>& rows) {
    Operation operation(*this);
    SetMarks(false, rows);
    ReadStoredValues();
    CalculatePercent();
}

void UnitListModel::SwitchRows(const std::vector<size_t>& rows, bool on) {
    Operation operation(*this);
    // The selected unit is remembered by Position because ShowSelectedNode's reread moves the
    // selection to the last row and may sort.
    const size_t selected = SelectedPosition();
    for (const size_t index : rows) {
        if (index >= rows_.size()) continue;
        UnitRow& row = rows_[index];
        // Rows marked ArchiveOff are passed over; only On and Off rows switch.
        if (row.Mark != RowMark::On && row.Mark != RowMark::Off) continue;
        row.Mark = on ? RowMark::On : RowMark::Off;
        CellsTouched();
        // Weight and limit keep their values; only empty ones become "0".
        store_.ReadOrDefault(row.Text, kWeightKey);
        store_.ReadOrDefault(row.Text, kLimitKey);
        store_.Write(row.Text, kDisabledKey, on ? kDisabledNo : kDisabledYes);
    }
    ShowSelectedNode();
    SelectPosition(selected);
}

bool UnitListModel::WriteRowsValues(const std::vector<size_t>& rows, std::string_view weight,
                                    std::string_view limit) {
    // Every index is checked before anything is written, so a bad list writes nothing and sends no
    // events.
    for (const size_t index : rows)
        if (index >= rows_.size()) return false;
    Operation operation(*this);
    const size_t selected = SelectedPosition();
    for (const size_t index : rows) {
        const UnitRow& row = rows_[index];
        // An empty box keeps the unit's own value; an empty stored one becomes "0", as
        // after the dialog of one unit.
        if (!weight.empty()) store_.Write(row.Text, kWeightKey, weight);
        if (!limit.empty()) store_.Write(row.Text, kLimitKey, limit);
        store_.ReadOrDefault(row.Text, kWeightKey);
        store_.ReadOrDefault(row.Text, kLimitKey);
        // The current mark is written back as it is, and ArchiveOff rows get no "disabled" value.
        if (row.Mark == RowMark::On || row.Mark == RowMark::Off)
            store_.Write(row.Text, kDisabledKey,
                         row.Mark == RowMark::Off ? kDisabledYes : kDisabledNo);
    }
    ShowSelectedNode();
    SelectPosition(selected);
    return true;
}

void UnitListModel::ToggleSelectedUnit() {
    Operation operation(*this);
    if (selected_ >= rows_.size()) return;
    UnitRow& row = rows_[selected_];
    if (row.Mark != RowMark::On && row.Mark != RowMark::Off) return;
    const bool switchOff = row.Mark == RowMark::On;
    row.Mark = switchOff ? RowMark::Off : RowMark::On;
    CellsTouched();
    store_.Write(row.Text, kDisabledKey, switchOff ? kDisabledYes : kDisabledNo);
    // The refresh does not refill (the tree's selection is the same), but a new weight
    // from the unit dialog can move the row in a sorted list: find it again by its unit.
    const size_t index = selected_;
    const size_t position = row.Position;
    if (switchOff)
        SwitchSelectedOff();
    else
        SwitchSelectedOn();
    // If the unit left the list, the old index is used, and SetSelected clears the selection when
    // that index is out of range.
    const size_t again = RowOfPosition(position);
    SetSelected(again != kNoRow ? again : index);
}

bool UnitListModel::WriteSelectedUnitValues(std::string_view weight, std::string_view limit) {
    Operation operation(*this);
    // Returns false without a selection. Both writes are tried even when the first is refused, and
    // nothing is reread, so the rows show the new values only after a later refresh.
    if (selected_ >= rows_.size()) return false;
    const std::string& section = rows_[selected_].Text;
    const bool weightWritten = store_.Write(section, kWeightKey, weight);
    const bool limitWritten = store_.Write(section, kLimitKey, limit);
    return weightWritten && limitWritten;
}

bool UnitListModel::ExportProfile(common::Prompts& prompts) {
    const std::string chosen = prompts.SaveFileName(ProfileDialog("Export AI Profile"));
    if (chosen.empty()) return false;
    std::string bytes;
    // The store file is copied byte for byte. The call returns false when the dialog is cancelled
    // or either file operation fails, and sends no events.
    if (!common::ReadFileBytes(store_.Path(), bytes)) return false;
    return common::WriteFileAtomic(common::WithDefaultExtension(chosen, kProfileExtension), bytes);
}

bool UnitListModel::ImportProfile(common::Prompts& prompts) {
    const std::string chosen = ChooseProfileToImport(prompts);
    return !chosen.empty() && ImportProfile(chosen);
}

std::string UnitListModel::ChooseProfileToImport(common::Prompts& prompts) {
    // Answering no returns an empty name without showing the file dialog.
    if (!prompts.AskYesNo(std::string(kProgramTitle), std::string(kImportQuestion))) return {};
    return prompts.OpenFileName(ProfileDialog("Import AI Profile"));
}

bool UnitListModel::ImportProfile(const std::string& chosen) {
    std::string bytes;
    // An unreadable file or a refused replacement leaves the rows as they were.
    if (!common::ReadChosenFile(chosen, bytes)) return false;
    if (!ReplaceStore(bytes)) return false;

    ShowReplacedStore();
    return true;
}

// Runs outside any Operation scope, so it sets lastWriteError_ and tells WriteFailed itself; on
// success lastWriteError_ is left as it was.
bool UnitListModel::ReplaceStore(std::string_view bytes) {
    // Backup and replacement are one change of the store, under its lock.
    common::StoreUpdate update(store_.Path());
    std::string reason;
    if (update.Locked()) {
        // The store replaced is copied to the backups folder first; without the copy it
        // stays.
        common::BackupStore(store_.Path(), std::time(nullptr), reason);
        if (!reason.empty()) reason = "profile store kept: " + reason;
    } else {
        reason = update.Error();
    }
    // A failed backup or lock leaves reason set, so the replacement is not tried.
    if (reason.empty() && update.ReplaceStore(bytes, reason)) return true;
    lastWriteError_ = reason;
    if (events_) events_->WriteFailed(lastWriteError_);
    return false;
}

void UnitListModel::ShowReplacedStore() {
    Operation operation(*this);
    // The order of steps matters. The rows still listed are reread first; ShowSelectedNode then
    // refills when the selected node's key differs from the last one shown and rereads. Finally,
    // MarkRowsSwitchedOn turns on rows whose off mark the new store no longer holds.
    tree_.Select(0);
    ReadStoredValues();
    ShowSelectedNode();
    MarkRowsSwitchedOn();
}

void UnitListModel::ReloadStoredValues() {
    Operation operation(*this);
    ShowSelectedNode();
    MarkRowsSwitchedOn();
}

void UnitListModel::MarkRowsSwitchedOn() {
    // ReadStoredValues leaves the mark of a row that is on; rows listed before the store was
    // replaced would keep a stale off mark.
    for (UnitRow& row : rows_)
        if (row.Mark == RowMark::Off && store_.Read(row.Text, kDisabledKey) == kDisabledNo)
            row.Mark = RowMark::On;
    CellsTouched();
}

// --- Build chance ---

bool UnitListModel::ComputeChances(size_t& stoppedAt) {
    // The views point into the rows' Weight strings, which stay untouched until
    // CalculateBuildChances has returned.
    std::vector<std::string_view> weights;
    weights.reserve(rows_.size());
    for (const UnitRow& row : rows_) weights.emplace_back(row.Weight);
    BuildChanceResult result = CalculateBuildChances(weights);
    // After a failure only the first rows get new cells; the rest keep their earlier chance text.
    for (size_t row = 0; row < result.Cells.size(); ++row)
        rows_[row].BuildChance = std::move(result.Cells[row]);
    if (!result.Cells.empty()) CellsTouched();
    stoppedAt = result.FailedRow;
    // Without a title, because of a failure or a total weight out of range, the caption is kept.
    if (result.HasTitle) SetTitle(std::move(result.Title));
    return result.HasTitle;
}

void UnitListModel::CalculatePercent() {
    // Checked before the scope opens, so a hidden column sends no events.
    if (!buildChanceShown_) return;
    Operation operation(*this);
    size_t stoppedAt = kNoRow;
    // Sorted by the build chance, the rows can only be put in order once the chances are
    // known; the title's running total then follows the new order.
    if (ComputeChances(stoppedAt) && sortColumn_ == kColumnBuildChance && ApplySort())
        ComputeChances(stoppedAt);
    // Both passes visit the rows by selecting them in turn.
    if (stoppedAt != BuildChanceResult::kNone)
        SetSelected(stoppedAt);
    else if (!rows_.empty())
        selected_ = rows_.size() - 1;
}

// --- Archives of the tree's node ---

void UnitListModel::SetGroupEnabled(bool value) {
    Operation operation(*this);
    Busy busy(*this);
    const size_t node = tree_.Selected();
    const UnitList& units = catalogue_.AllUnits;
    // Without a selected node the loop does not run, but the icons are still refreshed.
    for (size_t position = 1; node != UnitTree::kNoNode && position <= units.Count(); ++position) {
        const UnitPtr& unit = units.Item(position);
        if (!unit || !PassesViewFilter(*unit, filter_)) continue;
        if (!NodeHoldsUnit(tree_, node, *unit)) continue;
        // Units of an archive already renamed have the new state and are passed over.
        if (unit->Enabled() == value) continue;
        unit->SetEnabled(value);
        // The first failed rename stops the loop, and units after it keep their state.
        if (unit->Enabled() != value) break;  // the rename failed
    }
    RefreshUnitIcons();
}

void UnitListModel::RefreshUnitIcons() {
    Operation operation(*this);
    for (UnitRow& row : rows_) {
        const UnitPtr unit = row.Position <= catalogue_.AllUnits.Count() && row.Position > 0
                                 ? catalogue_.AllUnits.Item(row.Position)
                                 : nullptr;
        // Stops at the first row without a unit or an archive; later rows keep their mark and
        // cells.
        if (!unit || !unit->HPI) break;
        row.Mark = unit->Enabled() ? RowMark::On : RowMark::ArchiveOff;
        // The Limit cell of an archived unit is set to its archive's file name.
        row.Limit = common::FileNameOf(unit->HPI->Filename);
        CellsTouched();
    }
    // The new marks and cells may change the order under the sort column.
    ApplySort();
}

}  // namespace vuz
