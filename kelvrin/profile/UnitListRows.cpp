// The unit list and the tree: which unit files are listed, the side and category nodes, a
// click in the tree or on a row, and the sort order.

#include <algorithm>
#include <utility>

#include "common/Files.h"
#include "common/NamesNoCase.h"
#include "common/Text.h"
#include "kelvrin/catalogue/ProgramFiles.h"
#include "kelvrin/catalogue/UnitFile.h"
#include "kelvrin/profile/UnitListModel.h"

namespace kelvrin {

namespace {

// Returned by Cell for a column it does not know; it has static storage, so the reference it
// returns stays valid.
const std::string kEmpty;

// The root node's filter: a click on the root lists every unit, just as an empty filter does.
constexpr std::string_view kRootFilter = "TA:Kingdoms;";
constexpr std::string_view kPictureExtension = ".jpg";
// Only these two casings are listed: a name ending in "Fbi" is not.
constexpr std::string_view kListedEnding1 = "fbi";
constexpr std::string_view kListedEnding2 = "FBI";
constexpr std::string_view kItemsSuffix = " Items";
// Node positions from this one on show their parent's text in the status bar.
constexpr size_t kFirstParentStatusPosition = 6;
// ScanNodes looks at the nodes at positions 1 to this one.
constexpr size_t kScannedNodes = 5;

// An identifier that names a file of the picture folder and nothing outside it.
bool IsPlainFileName(std::string_view name) {
    // Names that could point outside the picture folder are refused: empty, ".", "..", and any
    // name holding a slash, backslash, NUL or colon. The view is built with length 4 so that the
    // NUL is part of the set rather than ending it.
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of(std::string_view("/\\\0:", 4)) == std::string_view::npos;
}

}  // namespace

// The sort compares rows through this. A column with no case here sorts as if all its cells were
// equal, so the stable sort leaves those rows in their current order.
const std::string& UnitRow::Cell(size_t column) const {
    switch (column) {
        case kColumnName:
            return Text;
        case kColumnCallname:
            return Callname;
        case kColumnSide:
            return Side;
        case kColumnCategory:
            return Category;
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

// The side test uses the tree's selected node, not the filter text. Example: with node "Infantry"
// under "Aramon" selected and filter "Infantry;", a unit passes when its side is "Aramon" and its
// category is "Infantry". With node "Aramon" selected, any unit whose side is "Aramon" passes. A
// node with no parent passes only units of its own side.
bool PassesNodeTest(std::string_view nodeFilter, const UnitTree& tree, std::string_view side,
                    std::string_view category) {
    if (nodeFilter.empty() || nodeFilter == kRootFilter) return true;
    const TreeNode* node = tree.SelectedNode();
    if (!node) return false;
    if (side == node->Text) return true;
    if (node->Parent >= tree.Count()) return false;
    if (side != tree.Node(node->Parent).Text) return false;
    // The category with its closing ";" equals the filter.
    return nodeFilter.size() == category.size() + 1 && nodeFilter.back() == ';' &&
           nodeFilter.substr(0, category.size()) == category;
}

bool IsExcludedSide(std::string_view side) {
    return side == "npc" || side == "Monster" || side == "Animal" || side == "Mission" ||
           side == "NPC";
}

bool IsListedUnitFileName(std::string_view name) {
    // Names shorter than three characters are refused first; otherwise the length minus 3 would
    // wrap and substr would throw.
    if (name.size() < 3) return false;
    const std::string_view ending = name.substr(name.size() - 3);
    if (ending != kListedEnding1 && ending != kListedEnding2) return false;
    // Both names are compared exactly, so "ARANULL.FBI" is still listed.
    return name != "araprie2.fbi" && name != "aranull.fbi";
}

// Orders start at 1 and are never reused, so a search for 0 always gives kNoRow. Callers use 0 to
// mean that no row was selected.
size_t UnitListModel::RowOfOrder(size_t order) const {
    for (size_t row = 0; row < rows_.size(); ++row)
        if (rows_[row].Order == order) return row;
    return kNoRow;
}

// The is_sorted check spares a reset notice when nothing would move. BeginReset comes before the
// rows move, and the selection is found again afterwards by its Order.
void UnitListModel::ApplySort() {
    if (!sorted_ || rows_.size() < 2) return;
    const size_t column = sortColumn_;
    const bool descending = descending_;
    auto before = [column, descending](const UnitRow& a, const UnitRow& b) {
        return descending ? common::LessNoCase(b.Cell(column), a.Cell(column))
                          : common::LessNoCase(a.Cell(column), b.Cell(column));
    };
    if (std::is_sorted(rows_.begin(), rows_.end(), before)) return;
    BeginReset();
    // 0 stands for no selection, since every row's Order is at least 1.
    const size_t selectedOrder = selected_ < rows_.size() ? rows_[selected_].Order : 0;
    std::stable_sort(rows_.begin(), rows_.end(), before);
    if (selectedOrder != 0) selected_ = RowOfOrder(selectedOrder);
}

UnitFolderListing UnitListModel::ListUnitFiles() {
    return reader_.List(UnitsFolder(programFolder_), UnitCachePath(programFolder_));
}

void UnitListModel::KeepUnitFiles(const UnitFolderListing& listing) {
    // The cache only spares reads at the next start: a program folder that refuses it
    // costs them, nothing else.
    reader_.SaveCache(listing);
}

void UnitListModel::GetUnitValues() {
    Operation operation(*this);
    Busy busy(*this);
    // Files that cannot be read are noted before the node test, so SkippedFiles lists them
    // whichever node is clicked.
    skipped_.clear();
    const UnitFolderListing listing = ListUnitFiles();
    UnitKeys keys;
    std::string reason;
    // Room for a row per file at once: grown step by step, the rows would take up to
    // twice their room, and both the old and the new at each step.
    rows_.reserve(rows_.size() + listing.files.size());
    for (const ini::detail::ListedStamp& file : listing.files) {
        if (!IsListedUnitFileName(common::FileNameOf(file.path))) continue;
        if (!reader_.Read(listing, file, keys, reason)) {
            skipped_.push_back({file.path, reason});
            continue;
        }
        if (!PassesNodeTest(nodeFilter_, tree_, keys.tedclass, keys.category)) continue;
        if (IsExcludedSide(keys.tedclass)) continue;
        BeginReset();
        UnitRow& row = rows_.emplace_back();
        row.Text = keys.objectname;
        row.Callname = keys.name;
        row.Side = keys.tedclass;
        row.Category = keys.category;
        // ClearRows never resets nextOrder_, so orders stay unique across refills and RowOfOrder
        // cannot mistake a new row for an old one.
        row.Order = nextOrder_++;
    }
    KeepUnitFiles(listing);
    // Once a header has been clicked, the appended rows are put back into the kept sort order.
    ApplySort();
}

common::AiNames UnitListModel::AiTextNames() {
    common::AiNames names;
    const UnitFolderListing listing = ListUnitFiles();
    UnitKeys keys;
    std::string reason;
    // This pass has no node test, no side exclusion and no skipped notes: every readable unit file
    // counts.
    for (const ini::detail::ListedStamp& file : listing.files)
        if (IsListedUnitFileName(common::FileNameOf(file.path)) &&
            reader_.Read(listing, file, keys, reason))
            names.AddUnit(keys.objectname);
    KeepUnitFiles(listing);
    return names;
}

void UnitListModel::ClearRows() {
    // Returns before opening an operation, so clearing an empty list sends no reset notice.
    if (rows_.empty() && selected_ == kNoRow) return;
    Operation operation(*this);
    BeginReset();
    rows_.clear();
    selected_ = kNoRow;
}

void UnitListModel::RefillList() {
    Operation operation(*this);
    Busy busy(*this);
    ClearRows();
    GetUnitValues();
    LoadSettings();
    CalculatePercent();
}

void UnitListModel::FillTreeView() {
    Operation operation(*this);
    Busy busy(*this);
    const size_t before = tree_.Count();
    // Every side node is made before any category node.
    for (const UnitRow& row : rows_)
        if (!IsExcludedSide(row.Side)) tree_.Add(kRootNode, row.Side, row.Side, kTreeImageSide);
    // Only sides that have a node get their categories, so the categories of excluded sides are
    // never added.
    for (const UnitRow& row : rows_)
        if (tree_.Find(row.Side) != UnitTree::kNoNode)
            tree_.Add(row.Side, row.Category, row.Category, kTreeImageCategory);
    // The root is opened only when it is closed, and listeners hear of it through treeChanged_.
    if (tree_.Count() > 0 && !tree_.Node(0).Expanded) {
        tree_.SetExpanded(0, true);
        treeChanged_ = true;
    }
    if (tree_.Count() != before) treeChanged_ = true;
}

void UnitListModel::ScanNodes() {
    Operation operation(*this);
    // Covers indices 0 to 4, with the root at index 0, and stops early when the tree is smaller.
    // Each visited node is selected in turn.
    for (size_t index = 0; index < kScannedNodes && index < tree_.Count(); ++index) {
        tree_.Select(index);
        const std::string& text = tree_.Node(index).Text;
        int image = 0;
        if (text == "Aramon")
            image = kTreeImageAramon;
        else if (text == "Taros")
            image = kTreeImageTaros;
        else if (text == "Veruna")
            image = kTreeImageVeruna;
        else if (text == "Zhon")
            image = kTreeImageZhon;
        // A node that already has its picture is not marked as changed.
        if (image != 0 && tree_.Node(index).Image != image) {
            tree_.SetImage(index, image);
            treeChanged_ = true;
        }
    }
}

void UnitListModel::ShowSelectedNode() {
    const size_t index = tree_.Selected();
    // With no node selected, this returns before any operation opens, so nothing is cleared.
    if (index >= tree_.Count()) return;
    Operation operation(*this);
    Busy busy(*this);
    const TreeNode& node = tree_.Node(index);
    ClearRows();
    nodeFilter_ = node.Text;
    nodeFilter_ += ';';
    GetUnitValues();
    // From position 6 on (the categories, with four sides) the panel names the parent.
    const bool own = index + 1 < kFirstParentStatusPosition;
    if (own || node.Parent < tree_.Count()) {
        const std::string& text = own ? node.Text : tree_.Node(node.Parent).Text;
        SetStatus(text, std::to_string(rows_.size()) + std::string(kItemsSuffix));
    }
    LoadSettings();
    CalculatePercent();
}

bool UnitListModel::SelectRow(size_t row) {
    // kNoRow is let through to clear the selection; any other row outside the list is refused.
    if (row != kNoRow && row >= rows_.size()) return false;
    Operation operation(*this);
    selected_ = row;
    return true;
}

// Callers make sure the row is in range. The file name is the unit's identifier plus ".jpg".
// Listeners may refuse the file through CanLoadPicture; without listeners, any file found counts.
bool UnitListModel::ShowRow(size_t row) {
    const UnitRow& unit = rows_[row];
    UnitPicture picture;
    picture.Caption = unit.Callname;
    std::string path;
    if (IsPlainFileName(unit.Text)) {
        std::string file = unit.Text;
        file += kPictureExtension;
        path = common::FindFileNoCase(BuildPicFolder(programFolder_), file);
    }
    if (path.empty() || (events_ && !events_->CanLoadPicture(path))) {
        picture.NotFound = true;
        SetPicture(std::move(picture));
        return false;
    }
    picture.Path = std::move(path);
    SetPicture(std::move(picture));
    // The status panels change only when the picture is shown.
    SetStatus(unit.Text, "Unit " + std::to_string(row + 1) + " of " + std::to_string(rows_.size()));
    return true;
}

bool UnitListModel::SelectUnit(size_t row) {
    if (row >= rows_.size()) return false;
    Operation operation(*this);
    selected_ = row;
    return ShowRow(row);
}

void UnitListModel::SortByColumn(size_t column) {
    if (column >= kListColumns.size()) return;
    Operation operation(*this);
    sortColumn_ = column;
    // The direction flips on every click, even on a new column: the first click ever sorts
    // descending.
    descending_ = !descending_;
    sorted_ = true;
    ApplySort();
}

}  // namespace kelvrin
