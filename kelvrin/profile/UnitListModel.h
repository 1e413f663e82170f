#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "common/AiTextCheck.h"
#include "common/BusyScope.h"
#include "common/Files.h"
#include "common/OperationScope.h"
#include "common/Prompts.h"
#include "common/RowChanges.h"
#include "kelvrin/profile/Names.h"
#include "kelvrin/profile/ProfileStore.h"
#include "kelvrin/profile/UnitListEvents.h"
#include "kelvrin/profile/UnitRows.h"
#include "kelvrin/profile/UnitTree.h"
#include "kelvrin/profile/WeightDialog.h"

namespace kelvrin {

struct AiImportResult;
class UnitFileReader;
struct UnitFolderListing;

// The main window's unit list and tree of sides and categories as data, and the commands
// of the AI profile that work on them. Its parts live in one file each: the rows and the
// tree (UnitListRows.cpp), the store and the chances (UnitListStore.cpp), the opening and
// the menu commands (UnitListCommands.cpp), and what the window is told
// (UnitListModel.cpp). The list is filled from the unit files that the
// scan extracted into "profiles/units" of the program folder; the weights, limits and
// check boxes come from the profile store, every change goes to the store at once.
//
// Row order: the order the rows were added (file order) until the first header click;
// from then on the list is kept sorted by the sort column's text without regard to case,
// in the sort direction, equal texts keeping their order.
//
// Each public operation is one user action: its store accesses run in one ini::Batch, so
// the store file is written once at its end.
class UnitListModel : public common::RowChanges<UnitListEvents> {
public:
    static constexpr size_t kNoRow = std::numeric_limits<size_t>::max();

    // The model keeps references; tree, store and reader must outlive it.
    UnitListModel(std::string_view programFolder, UnitTree& tree, ProfileStore& store,
                  UnitFileReader& reader);
    UnitListModel(const UnitListModel&) = delete;
    UnitListModel& operator=(const UnitListModel&) = delete;

    // Who is told of changes; nullptr for nobody.
    void SetEvents(UnitListEvents* events);

    // --- What the window shows ---
    const std::string& ProgramFolder() const { return programFolder_; }
    const std::vector<UnitRow>& Rows() const { return rows_; }
    size_t RowCount() const { return rows_.size(); }
    const UnitRow& Row(size_t row) const { return rows_.at(row); }
    size_t SelectedRow() const { return selected_; }
    const UnitTree& Tree() const { return tree_; }
    // The text of the node last clicked followed by ";"; empty before any click.
    const std::string& NodeFilter() const { return nodeFilter_; }
    // The position (from 1) of the row selected when LoadSettings last ran; 0 for none.
    size_t SavedIndex() const { return savedIndex_; }
    // The sort column (0 is "Unit Name") and direction; Sorted() is false until the
    // first header click, while the rows are in file order.
    size_t SortColumn() const { return sortColumn_; }
    bool SortDescending() const { return descending_; }
    bool Sorted() const { return sorted_; }
    // The main window's caption: empty until the first CalculatePercent.
    const std::string& Caption() const { return caption_; }
    // The status bar's two panels: the node or unit shown, and the count of rows or the
    // unit's place among them.
    const std::string& StatusText() const { return statusText_; }
    const std::string& CountText() const { return countText_; }
    const UnitPicture& Picture() const { return picture_; }
    // The AI text the last PreviewAI built (the preview pane's text); empty before.
    const std::string& PreviewText() const { return previewText_; }
    // The unit files the last GetUnitValues passed over, in file order.
    const std::vector<SkippedUnitFile>& SkippedFiles() const { return skipped_; }
    // Why the store could not be written at the end of the last operation; empty when
    // it was (or nothing was to be written).
    const std::string& LastWriteError() const { return lastWriteError_; }

    // --- Opening of the main window ---

    // At start-up and after every scan. When "scandir" in ai.dat is exactly "yes", does
    // nothing else and returns ScanDue. Else starts from an empty list, tree and node
    // filter: GetUnitValues, the root "TA:Kingdoms" (picture 4), FillTreeView,
    // LoadSettings, CalculatePercent, the first row selected and shown as a row click,
    // ScanNodes. When the list is empty or the first unit's picture cannot be shown, the
    // rest is dropped: "Unit Pic Not Found!" with "No Picture to Display", ScanNodes, and
    // "scandir" = "no" stored. `mode` says who opens (OpenMode).
    OpenOutcome OpenMainWindow(OpenMode mode = OpenMode::Window);

    // --- Unit list and tree ---

    // Adds one row for each unit file of "profiles/units" (names sorted without regard to
    // case) that passes the tests: a name ending exactly in "fbi" or "FBI", not exactly
    // "araprie2.fbi" or "aranull.fbi", the node test (PassesNodeTest), and a "tedclass"
    // that is not exactly "npc", "Monster", "Animal", "Mission" or "NPC". A file that
    // cannot be read as a unit is passed over and noted in SkippedFiles(); the listing
    // goes on. Does not empty the list. Files are known from one listing of the folder:
    // only those changed since they were last read are opened, also across runs, through
    // "unitfiles.cache" in the program folder (UnitFileReader).
    void GetUnitValues();
    // The names an AI text may give, for its check: the identifier of every unit file the
    // list could show, whatever node is clicked and whatever side the unit is of (the game
    // knows its creatures too). Files that cannot be read are passed over unnoted.
    common::AiNames AiTextNames();
    // Empties the list (the imports and the tree click do so before GetUnitValues).
    void ClearRows();
    // The reload after an import: empties the list, then GetUnitValues with the current
    // node filter, LoadSettings and CalculatePercent.
    void RefillList();
    // Adds a side node (picture 1) under the root for each distinct "Side" in list order
    // except "Monster", "Mission", "Animal", "NPC" and "npc", then a category node
    // (picture 2) under its side's node for each distinct "Category"; an add whose key is
    // in the tree already is dropped. Opens the root's branch.
    void FillTreeView();
    // Selects the nodes at positions 1 to 5 in turn, giving "Aramon", "Taros", "Veruna"
    // and "Zhon" their pictures 5 to 8; the last node visited stays selected.
    void ScanNodes();
    // A click in the tree: acts on the tree's selected node (nothing when none is).
    // Empties the list, sets the node filter, GetUnitValues, sets the status panels (the
    // node's text, or its parent's from position 6 on; "N Items"), LoadSettings and
    // CalculatePercent. The picture area stays as it was.
    void ShowSelectedNode();
    // Selects a row (a click or a keyboard move in the list); kNoRow clears the
    // selection. False for a row out of range.
    bool SelectRow(size_t row);
    // A click on a row: selects it and shows its build picture
    // ("profiles/anims/buildpic/ID.jpg", found without regard to case), the caption
    // ("Unit Callname") and the status panels ("ID", "Unit k of N"). When the picture
    // cannot be shown: "Unit Pic Not Found!", the caption, the status panels unchanged.
    // True when the picture is shown; false for that and for a row out of range.
    bool SelectUnit(size_t row);
    // The user turned a row's check box on or off: "enabled" = "Yes" or "No" in its
    // section, CalculatePercent, the row selected again. Only for the user's changes: the
    // boxes the model sets itself (LoadSettings, Select All) write the store on their own.
    void SwitchUnit(size_t row, bool checked);
    // A click on a column header (0 to 6): it becomes the sort column, the direction
    // flips (whichever column it is), and the rows are sorted.
    void SortByColumn(size_t column);

    // --- Profile store ---

    // Loads the store into the rows: SavedIndex from the selected row; for each row the
    // defaults "0", "0" and "Yes" written where empty, "weight" and "limit" shown,
    // "enabled" exactly "Yes" or "No" setting the check box (any other value leaves it).
    // The selection ends on the last row.
    void LoadSettings();
    // "Select All Untis..." (true) and "Deselect All Untis" (false): every box on or off
    // and "Enabled" = "Yes" or "No" written, every row's build chance and the caption
    // recomputed (CalculatePercent); the first row selected.
    void SwitchAllOn();
    void SwitchAllOff();
    void SetAllChecked(bool checked);
    // The same on some rows only (those a filter shows): their boxes and "Enabled"
    // written, then CalculatePercent over every row; the first of them selected.
    void SetAllChecked(bool checked, const std::vector<size_t>& rows);
    // The user switched the check boxes of several selected rows at once (`checked` for
    // all): "enabled" = "Yes" or "No" in each row's section, CalculatePercent, the
    // selected row kept. One operation.
    void CheckRows(const std::vector<size_t>& rows, bool checked);

    // --- Build chance ---

    // The "Build Chance" of every checked row from the weights in the store, the caption
    // with the total weight and the total of the shown chances, then row SavedIndex
    // selected again (the last row stays selected when there is none).
    void CalculatePercent();

    // --- Weight and limit dialog (WeightDialog window) ---

    // Whether the dialog has a row to show: a row is selected.
    bool CanOpenWeightDialog() const;
    // What the dialog shows for the selected row (WeightDialogValuesOf).
    WeightDialogValues WeightDialogOpen() const;
    // "OK": writes "weight" = `weightText` and then "limit" = `limitText`, both unchanged,
    // in the selected row's section, then LoadSettings and CalculatePercent. False
    // (nothing reloaded, the dialog stays open) when no row is selected or the store could
    // not be written.
    bool ApplyWeightDialog(std::string_view weightText, std::string_view limitText);
    // The dialog for several rows at once: what it shows (WeightDialogValuesOfMany), and
    // its "OK": "weight" = `weightText` and "limit" = `limitText` in each row's section,
    // an empty text keeping each unit's own value, then LoadSettings and CalculatePercent.
    // False (nothing reloaded, the dialog stays open) when a row is out of range or the
    // store could not be written.
    WeightDialogValues WeightDialogOpen(const std::vector<size_t>& rows) const;
    bool ApplyWeightDialog(const std::vector<size_t>& rows, std::string_view weightText,
                           std::string_view limitText);

    // --- AI text ---

    // Selects the tree's first node (no refill), LoadSettings, CalculatePercent; the AI
    // text of the checked rows as they stand (AiText).
    std::string PreviewAI();
    // "Save AI": PreviewAI, the save dialog ("Save AI", "Text (*.txt)|*.txt", "txt"),
    // the text followed by CR LF written atomically. Cancelled: a message box with an
    // empty text. A write that fails: a message box naming the file and the reason.
    SaveAiResult SaveAi(common::Prompts& prompts);
    // PreviewAI, then its text followed by CR LF written to `path` atomically (what "Save
    // AI" writes there). False, with `error` naming the file and the reason, when it
    // cannot be written.
    bool SaveAi(const std::string& path, std::string* error = nullptr);
    // Merges an AI text file into the store (kelvrin::ImportAiText); `result`, when given,
    // says what was stored and skipped. False, with `error` set and the store unchanged,
    // when the file cannot be read, no line of it could be read, or the store not written.
    // The import's one store write.
    bool ImportAiText(const std::string& path, std::string* error = nullptr,
                      AiImportResult* result = nullptr);
    // "&Import AI": the question ("Load AI", Yes/No), the open dialog ("Import AI TXT
    // file"), ImportAiText, then the list refilled with the current node filter,
    // LoadSettings and CalculatePercent. Skipped lines are told in a message ("line N:
    // TEXT (WHY)", as common::SkippedLines tells them), after the refill. False when
    // declined, cancelled or the import failed: the list stays as it was.
    bool ImportAiText(common::Prompts& prompts);
    // Its two halves, so a window records only the change as an undo step: the question
    // and the open dialog (the file chosen; empty when declined or cancelled), then the
    // import of that file with the list refilled (a failure told through `prompts`).
    std::string ChooseAiTextToImport(common::Prompts& prompts);
    bool ImportChosenAiText(const std::string& chosen, common::Prompts& prompts);

    // --- Profile exchange ---

    // "&Export Profile...": the save dialog ("Export Profile", "AI Profile (*.vuz)|*.vuz",
    // "vuz"), then the store copied byte for byte (atomically). False when cancelled, when
    // there is no store yet or the copy failed.
    bool ExportProfile(common::Prompts& prompts);
    // "&Import Profile...": the open dialog ("Import AI Profile", "Profiles (*.vuz)|*.vuz"),
    // the file copied byte for byte over the store (atomically), then the list refilled
    // with the current node filter, LoadSettings and CalculatePercent. False when
    // cancelled or the copy failed: store and list stay as they were.
    bool ImportProfile(common::Prompts& prompts);
    // Its two halves, as for the AI text: the open dialog, then the import of the file.
    std::string ChooseProfileToImport(common::Prompts& prompts);
    bool ImportChosenProfile(const std::string& chosen, common::Prompts& prompts);
    // The copies themselves, without dialogs; false with `error` set when they fail.
    bool ExportProfile(const std::string& path, std::string* error = nullptr);
    bool ImportProfile(const std::string& path, std::string* error = nullptr);

private:
    using Operation = common::OperationScope<UnitListModel>;
    friend class common::OperationScope<UnitListModel>;
    using Busy = common::BusyScope<UnitListModel>;
    friend class common::BusyScope<UnitListModel>;

    void BeginOperation();
    void EndOperation(std::string writeError);
    void Flush();

    void SetSelected(size_t row);
    void SetCaption(std::string caption);
    void SetStatus(std::string first, std::string second);
    void SetPicture(UnitPicture picture);
    // Sorts the rows when a header was clicked and they are out of order; the selection
    // follows its row.
    void ApplySort();
    size_t RowOfOrder(size_t order) const;
    bool ShowRow(size_t row);
    // One listing of the units folder, with what the cache file of the program folder
    // kept from the last run taken in; then the cache written when a file was read afresh.
    UnitFolderListing ListUnitFiles();
    void KeepUnitFiles(const UnitFolderListing& listing);

    std::string programFolder_;
    std::string unitsFolder_;
    std::string buildPicFolder_;
    UnitTree& tree_;
    ProfileStore& store_;
    UnitFileReader& reader_;

    std::vector<UnitRow> rows_;
    size_t nextOrder_ = 1;
    size_t selected_ = kNoRow;
    size_t savedIndex_ = 0;
    std::string nodeFilter_;
    size_t sortColumn_ = kColumnName;
    bool descending_ = false;
    bool sorted_ = false;
    std::string caption_;
    std::string statusText_{kStatusReady};
    std::string countText_{kStatusReady};
    UnitPicture picture_;
    std::vector<SkippedUnitFile> skipped_;
    std::string previewText_;
    std::string lastWriteError_;
    size_t writeFailures_ = 0;  // operations whose changes could not be written

    // Changes of the open operation, told when it ends.
    bool captionChanged_ = false;
    bool statusChanged_ = false;
    bool pictureChanged_ = false;
    bool treeChanged_ = false;
    bool previewChanged_ = false;
    size_t treeSelectedAtStart_ = UnitTree::kNoNode;
};

// AI text files and profile files larger than this are refused unread: the store could
// not be read back once it held them.
inline constexpr size_t kMaxImportFileSize = common::kMaxChosenFileSize;

}  // namespace kelvrin
