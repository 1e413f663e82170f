#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "common/BusyScope.h"
#include "common/OperationScope.h"
#include "common/Prompts.h"
#include "common/RowChanges.h"
#include "vuz/catalogue/Catalogue.h"
#include "vuz/profile/Names.h"
#include "vuz/profile/ProfileStore.h"
#include "vuz/profile/UnitTree.h"

namespace vuz {

// The on/off mark of a row; the value is the image number in the unit list's images.
enum class RowMark : int {
    On = 1,          // the unit is switched on in the profile
    Off = 2,         // switched off in the profile
    ArchiveOff = 3,  // shown by RefreshUnitIcons: the unit's archive is switched off
};

// One row of the unit list: one listed unit.
struct UnitRow {
    std::string Key;      // the unit's Name followed by its position in AllUnits
    size_t Position = 0;  // 1-based position of the unit in AllUnits: how the row finds it
    std::string Text;     // the unit's Name: first column, and the row's store section
    std::string Callname;
    std::string Description;
    std::string Weight;  // the stored "weight", as text
    std::string Limit;   // the stored "limit", or the archive's name after RefreshUnitIcons
    std::string BuildChance;
    RowMark Mark = RowMark::On;

    // The text of a column (kColumnName to kColumnBuildChance); empty for any other.
    const std::string& Cell(size_t column) const;
};

// What the unit list's window is told after an operation. Each public operation of
// UnitListModel sends at most one of RowsReset or CellsChanged, once, at its end, however
// many rows it visited. RowsAboutToBeReset comes before the rows change, RowsReset after.
class UnitListEvents : public common::RowEvents {
public:
    // The rows' events (RowEvents); a change of the column count resets the rows too.
    virtual void TitleChanged() {}
    // The store could not be written at the end of an operation (`error` names the file
    // and the reason, as LastWriteError). Told once per operation, after its other events,
    // so the user hears that the change shown was not kept.
    virtual void WriteFailed(const std::string& /*error*/) {}
};

// The unit list as data, and the commands of the AI profile that work on it.
// The rows are the working copy of the profile: every change goes to the store at once
// and ends with the list refresh (ShowSelectedNode), which rereads the stored values into
// the rows and recomputes the build chances; the build chances and the AI text go by the
// rows, in the order shown.
//
// Row order: catalogue order until a column header is clicked; from then on the list is
// kept sorted by that column's text, without regard to case, ascending and stable, so the
// selection follows its row when a change moves it.
//
// Each operation is one user action: its store accesses run in one ini::Batch, so the
// store file is written once at its end.
class UnitListModel : public common::RowChanges<UnitListEvents> {
public:
    static constexpr size_t kNoRow = std::numeric_limits<size_t>::max();
    static constexpr size_t kNoColumn = std::numeric_limits<size_t>::max();

    // The model keeps references; all three must outlive it.
    UnitListModel(Catalogue& catalogue, UnitTree& tree, ProfileStore& store);
    UnitListModel(const UnitListModel&) = delete;
    UnitListModel& operator=(const UnitListModel&) = delete;

    // Who is told of changes; nullptr for nobody.
    void SetEvents(UnitListEvents* events);

    // --- What the window shows ---
    const std::vector<UnitRow>& Rows() const { return rows_; }
    size_t RowCount() const { return rows_.size(); }
    const UnitRow& Row(size_t row) const { return rows_.at(row); }
    // 5 at first; 6 once the build-chance switch is on.
    size_t ColumnCount() const { return columnCount_; }
    size_t SelectedRow() const { return selected_; }
    // The sort column; kNoColumn while the rows are in catalogue order.
    size_t SortColumn() const { return sortColumn_; }
    // The main window's caption: "Dravik" until the first build chance calculation.
    const std::string& Title() const { return title_; }
    const std::string& LastNodeKey() const { return lastNodeKey_; }
    const ViewFilter& Filter() const { return filter_; }
    bool BuildChanceShown() const { return buildChanceShown_; }
    // The unit a row stands for (by the row's stored position); null for a bad row.
    UnitPtr UnitOf(size_t row) const;
    // Why the store could not be written at the end of the last operation; empty when
    // it was (or nothing was to be written).
    const std::string& LastWriteError() const { return lastWriteError_; }

    // --- Unit list (rows, refresh, events of the list) ---

    // Rebuilds the rows for the tree's selected node: every unit of AllUnits, in order,
    // that passes the view filter and the node rule, with the on mark and empty weight,
    // limit and build chance. Reads nothing from the store.
    void FillUnitList();
    // The list refresh: refills when the selected node's key differs from LastNodeKey
    // (exactly), then ReadStoredValues, then CalculatePercent.
    void ShowSelectedNode();
    // The end of startup: turns the build-chance switch on, adds the sixth column,
    // selects the tree's root and refreshes the list.
    void ShowBuildChance();
    // Selects a row (a click or a keyboard move in the list); kNoRow clears the
    // selection. False for a row out of range.
    bool SelectRow(size_t row);
    // A click on a row: selects it and makes its unit the catalogue's CurrentUnit, which
    // is returned for the picture; null (nothing new shown) for a bad row.
    UnitPtr SelectUnit(size_t row);
    // A click on a column header (0 to 5): makes it the sort column and sorts the rows.
    void SortByColumn(size_t column);
    // Whether releasing the right button over the list opens the unit dialog: a row is
    // selected and its text is not empty.
    bool CanOpenUnitDialog() const;
    // "&Cavedog units" and "&3rd party units": flip the filter and refill the list (the
    // stored values come back at the next refresh). The new check mark.
    bool ToggleCavedogUnits();
    bool ToggleThirdPartyUnits();

    // --- Profile store and rows ---

    // Copies every row's stored values into it: "disabled" "yes" or empty gives the off
    // mark; "yes", empty or "no" copy "weight" and "limit" (writing "0" for an empty
    // one); any other "disabled" leaves the row as it is. The selection ends on the last
    // row.
    void ReadStoredValues();
    // On the selected row: writes "0" to an empty weight or limit, "disabled" = "yes"
    // (SwitchSelectedOff) or "no" (SwitchSelectedOn), then refreshes the list.
    void SwitchSelectedOff();
    void SwitchSelectedOn();
    // On every row: selects it, gives it the on (EnableAll) or off (DisableAll) mark and
    // writes "disabled" "no" or "yes", "weight" "0" and "limit" "0". Cells unchanged.
    void EnableAll();
    void DisableAll();
    // The menu commands "Select All Units" and "Deselect All Units": EnableAll or
    // DisableAll, then ReadStoredValues and CalculatePercent.
    void SwitchAllOn();
    void SwitchAllOff();
    // The unit toggle: the selected row switches from on to off (SwitchSelectedOff) or from off to
    // on (SwitchSelectedOn) and stays selected. Nothing without a selected row or with the archive
    // mark.
    void ToggleSelectedUnit();
    // The unit dialog's OK: writes "weight" and "limit" as typed into the selected row's
    // section. False without a selected row. The dialog then runs the toggle, and the
    // list's right-button handling runs it once more.
    bool WriteSelectedUnitValues(std::string_view weight, std::string_view limit);

    // --- Several rows at once (rows selected together in the list) ---

    // Switches the units of `rows` on (`on`) or off as the toggle switches one: the mark,
    // "disabled" written, "0" written to an empty weight or limit; a row with the archive
    // mark is left alone. Then the list refresh, the selected row kept. One operation.
    void SwitchRows(const std::vector<size_t>& rows, bool on);
    // The unit dialog's OK for several rows: "weight" = `weight` and "limit" = `limit` in
    // each row's section, an empty text keeping the unit's own value; then, as the dialog
    // leaves one unit, "disabled" written as the row's mark shows it and "0" for an empty
    // weight or limit; then the list refresh, the selected row kept. One operation. False,
    // with nothing written, when a row is out of range.
    bool WriteRowsValues(const std::vector<size_t>& rows, std::string_view weight,
                         std::string_view limit);
    // "Select All Units" and "Deselect All Units" on some rows only (those a filter shows): as
    // SwitchAllOn and SwitchAllOff, the marks and the writes on `rows`, ReadStoredValues and
    // CalculatePercent on every row.
    void SwitchAllOn(const std::vector<size_t>& rows);
    void SwitchAllOff(const std::vector<size_t>& rows);

    // "Export AI Profile...": asks for a file and copies the store to it byte for byte
    // (atomically). False when cancelled or the copy failed; nothing is written then.
    bool ExportProfile(common::Prompts& prompts);
    // "Import AI Profile...": asks to confirm and for a file, copies it over the store
    // (atomically), selects the tree's root, runs ReadStoredValues and the list refresh, and
    // gives the on mark to the rows the imported profile switches on. True when the store
    // was replaced; the caller then rereads what else shows stored values (the category
    // list). False when declined, cancelled or the copy failed: store and rows unchanged.
    // A store that cannot be replaced is told as a failed write (WriteFailed).
    bool ImportProfile(common::Prompts& prompts);
    // Its two halves, so a window records only the change as an undo step: the question
    // and the open dialog (the file chosen; empty when declined or cancelled), then the
    // replacement of the store by that file and the rows reread.
    std::string ChooseProfileToImport(common::Prompts& prompts);
    bool ImportProfile(const std::string& chosen);
    // After something replaced the store as a whole (an import): selects the tree's root,
    // runs ReadStoredValues and the list refresh, and gives the on mark to the rows the store
    // switches on.
    void ShowReplacedStore();
    // After an undo or redo gave the store back: the rows reread as after an import, the
    // tree's selection kept.
    void ReloadStoredValues();

    // --- Build chance ---

    // While the build-chance switch is on: the build chance column of every row and the
    // title (CalculateBuildChances). Nothing while it is off.
    void CalculatePercent();

    // --- Archives of the tree's node (hidden commands) ---

    // "&Enable Group" (true) and "&Disable Group" (false): switches the archives of every
    // unit under the selected node, then RefreshUnitIcons. Stops at the first archive
    // that cannot be renamed.
    void SetGroupEnabled(bool value);
    // Marks each row with its archive's state (on mark, or the archive-off mark) and
    // writes the archive's file name into the Limit cell, until the next refresh.
    void RefreshUnitIcons();

private:
    using Operation = common::OperationScope<UnitListModel>;
    friend class common::OperationScope<UnitListModel>;
    using Busy = common::BusyScope<UnitListModel>;
    friend class common::BusyScope<UnitListModel>;

    void BeginOperation();
    void EndOperation(std::string writeError);
    // The store replaced by `bytes`, after a backup of it, as one change under its lock;
    // false, told as a failed write, when it was not replaced.
    bool ReplaceStore(std::string_view bytes);

    void SetSelected(size_t row);
    void SetTitle(std::string title);
    void Flush();
    void SetAllMarks(bool on);
    void SetMarks(bool on, const std::vector<size_t>& rows);
    // Every row of the list, in order.
    std::vector<size_t> AllRows() const;
    // The selected row's unit, and the row of that unit again after the rows moved.
    size_t SelectedPosition() const;
    void SelectPosition(size_t position);
    // The on mark for rows whose "disabled" is "no", which ReadStoredValues never gives back.
    void MarkRowsSwitchedOn();
    void WriteDisabledAndRefresh(bool disabled);
    // Sorts the rows by the sort column when they are not in order; true when moved.
    bool ApplySort();
    // Computes and shows the build chances; true when the title was set.
    bool ComputeChances(size_t& stoppedAt);
    size_t RowOfPosition(size_t position) const;

    Catalogue& catalogue_;
    UnitTree& tree_;
    ProfileStore& store_;

    std::vector<UnitRow> rows_;
    size_t selected_ = kNoRow;
    size_t sortColumn_ = kNoColumn;
    size_t columnCount_ = 5;
    std::string title_{kProgramTitle};
    std::string lastNodeKey_;
    ViewFilter filter_;
    bool buildChanceShown_ = false;
    std::string lastWriteError_;

    // Changes of the open operation, told when it ends.
    bool titleChanged_ = false;
};

}  // namespace vuz
