#include "kelvrin/profile/UnitListModel.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <utility>

#include "common/Files.h"
#include "common/Platform.h"
#include "common/Text.h"
#include "kelvrin/catalogue/ProgramFiles.h"
#include "kelvrin/catalogue/Settings.h"
#include "kelvrin/catalogue/UnitFile.h"
#include "kelvrin/profile/AiText.h"
#include "kelvrin/profile/BuildChance.h"

namespace kelvrin {

namespace {

const std::string kEmpty;

constexpr std::string_view kRootFilter = "TA:Kingdoms;";
constexpr std::string_view kPictureExtension = ".jpg";
constexpr std::string_view kListedEnding1 = "fbi";
constexpr std::string_view kListedEnding2 = "FBI";
constexpr std::string_view kItemsSuffix = " Items";
// Node positions from this one on show their parent's text in the status bar.
constexpr size_t kFirstParentStatusPosition = 6;
// ScanNodes looks at the nodes at positions 1 to this one.
constexpr size_t kScannedNodes = 5;

// An identifier that names a file of the picture folder and nothing outside it.
bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of(std::string_view("/\\\0:", 4)) == std::string_view::npos;
}

// Reads a file to import, refusing one too large to become a store and anything but an
// ordinary file (a device or a pipe would never end).
bool ReadImportFile(const std::string& path, std::string& bytes, std::string* error) {
    std::error_code ec;
    const std::filesystem::path file = common::platform::ToPath(path);
    if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec)) {
        if (error) *error = path + ": not a file";
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (!ec && size > kMaxImportFileSize) {
        if (error) *error = path + ": file too large";
        return false;
    }
    std::string why;
    if (!common::ReadFileBytes(path, bytes, &why)) {
        if (error) *error = path + ": " + why;
        return false;
    }
    return true;
}

common::FileDialogRequest Dialog(std::string_view title, std::string_view filter,
                                 std::string_view defaultExt) {
    common::FileDialogRequest request;
    request.title = title;
    request.filter = filter;
    request.defaultExt = defaultExt;
    return request;
}

}  // namespace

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
    if (name.size() < 3) return false;
    const std::string_view ending = name.substr(name.size() - 3);
    if (ending != kListedEnding1 && ending != kListedEnding2) return false;
    return name != "araprie2.fbi" && name != "aranull.fbi";
}

UnitListModel::UnitListModel(std::string_view programFolder, UnitTree& tree, ProfileStore& store,
                             UnitFileReader& reader)
    : programFolder_(programFolder), tree_(tree), store_(store), reader_(reader) {}

void UnitListModel::SetEvents(UnitListEvents* events) {
    events_ = events;
}

// --- Operations and what the window is told ---

void UnitListModel::BeginOperation() {
    resetBegun_ = false;
    cellsChanged_ = false;
    captionChanged_ = false;
    statusChanged_ = false;
    pictureChanged_ = false;
    treeChanged_ = false;
    previewChanged_ = false;
    selectedAtStart_ = selected_;
    treeSelectedAtStart_ = tree_.Selected();
}

void UnitListModel::EndOperation(std::string writeError) {
    lastWriteError_ = std::move(writeError);
    Flush();
}

void UnitListModel::Flush() {
    const bool reset = resetBegun_;
    const bool cells = cellsChanged_;
    const bool selection = reset || selected_ != selectedAtStart_;
    const bool treeSelection = treeChanged_ || tree_.Selected() != treeSelectedAtStart_;
    const bool caption = captionChanged_;
    const bool status = statusChanged_;
    const bool picture = pictureChanged_;
    const bool tree = treeChanged_;
    const bool preview = previewChanged_;
    resetBegun_ = cellsChanged_ = captionChanged_ = statusChanged_ = pictureChanged_ =
        treeChanged_ = previewChanged_ = false;
    if (!events_) return;
    if (tree) events_->TreeChanged();
    if (treeSelection) events_->TreeSelectionChanged();
    if (reset)
        events_->RowsReset();
    else if (cells)
        events_->CellsChanged();
    if (selection) events_->SelectionChanged();
    if (caption) events_->CaptionChanged();
    if (status) events_->StatusChanged();
    if (picture) events_->PictureChanged();
    if (preview) events_->PreviewChanged();
}

void UnitListModel::BeginReset() {
    if (resetBegun_) return;
    resetBegun_ = true;
    if (events_) events_->RowsAboutToBeReset();
}

void UnitListModel::SetSelected(size_t row) {
    selected_ = row < rows_.size() ? row : kNoRow;
}

void UnitListModel::SetCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    captionChanged_ = true;
}

void UnitListModel::SetStatus(std::string first, std::string second) {
    if (first == status1_ && second == status2_) return;
    status1_ = std::move(first);
    status2_ = std::move(second);
    statusChanged_ = true;
}

void UnitListModel::SetPicture(UnitPicture picture) {
    if (picture.Path == picture_.Path && picture.NotFound == picture_.NotFound &&
        picture.Caption == picture_.Caption)
        return;
    picture_ = std::move(picture);
    pictureChanged_ = true;
}

size_t UnitListModel::RowOfOrder(size_t order) const {
    for (size_t row = 0; row < rows_.size(); ++row)
        if (rows_[row].Order == order) return row;
    return kNoRow;
}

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
    const size_t selectedOrder = selected_ < rows_.size() ? rows_[selected_].Order : 0;
    std::stable_sort(rows_.begin(), rows_.end(), before);
    if (selectedOrder != 0) selected_ = RowOfOrder(selectedOrder);
}

// --- Opening of the main window ---

OpenOutcome UnitListModel::OpenMainWindow() {
    if (IsScanDue(programFolder_)) return OpenOutcome::ScanDue;

    Operation operation(*this);
    Busy busy(*this);
    // The window starts from nothing: no rows, no tree, no filter, no sort.
    BeginReset();
    rows_.clear();
    selected_ = kNoRow;
    savedIndex_ = 0;
    nodeFilter_.clear();
    sortColumn_ = kColumnName;
    descending_ = false;
    sorted_ = false;
    SetStatus(std::string(kStatusReady), std::string(kStatusReady));
    SetPicture(UnitPicture{});
    tree_.Clear();
    treeChanged_ = true;

    GetUnitValues();
    tree_.Add({}, kRootNode, kRootNode, kTreeImageRoot);
    FillTreeView();
    loadsettings();
    calculatepercent();
    bool shown = false;
    if (!rows_.empty()) {
        selected_ = 0;
        shown = ShowRow(0);
    }
    if (shown) {
        ScanNodes();
        return OpenOutcome::Listed;
    }
    UnitPicture missing;
    missing.NotFound = true;
    missing.Caption = kNoPictureCaption;
    SetPicture(std::move(missing));
    ScanNodes();
    WriteScanDir(programFolder_, kScanFailed);
    return OpenOutcome::Failed;
}

// --- Unit list and tree ---

void UnitListModel::GetUnitValues() {
    Operation operation(*this);
    Busy busy(*this);
    skipped_.clear();
    std::vector<std::string> files;
    common::ListFiles(UnitsFolder(programFolder_), files, "*");
    UnitKeys keys;
    std::string reason;
    for (const std::string& path : files) {
        if (!IsListedUnitFileName(common::FileNameOf(path))) continue;
        if (!reader_.Read(path, keys, reason)) {
            skipped_.push_back({path, reason});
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
        row.Order = nextOrder_++;
    }
    ApplySort();
}

void UnitListModel::ClearRows() {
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
    loadsettings();
    calculatepercent();
}

void UnitListModel::FillTreeView() {
    Operation operation(*this);
    Busy busy(*this);
    const size_t before = tree_.Count();
    // Every side node is made before any category node.
    for (const UnitRow& row : rows_)
        if (!IsExcludedSide(row.Side)) tree_.Add(kRootNode, row.Side, row.Side, kTreeImageSide);
    for (const UnitRow& row : rows_)
        if (tree_.Find(row.Side) != UnitTree::kNoNode)
            tree_.Add(row.Side, row.Category, row.Category, kTreeImageCategory);
    if (tree_.Count() > 0 && !tree_.Node(0).Expanded) {
        tree_.SetExpanded(0, true);
        treeChanged_ = true;
    }
    if (tree_.Count() != before) treeChanged_ = true;
}

void UnitListModel::ScanNodes() {
    Operation operation(*this);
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
        if (image != 0 && tree_.Node(index).Image != image) {
            tree_.SetImage(index, image);
            treeChanged_ = true;
        }
    }
}

void UnitListModel::TreeView1_Click() {
    const size_t index = tree_.Selected();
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
    loadsettings();
    calculatepercent();
}

bool UnitListModel::SelectRow(size_t row) {
    if (row != kNoRow && row >= rows_.size()) return false;
    Operation operation(*this);
    selected_ = row;
    return true;
}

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
    SetStatus(unit.Text, "Unit " + std::to_string(row + 1) + " of " + std::to_string(rows_.size()));
    return true;
}

bool UnitListModel::ListView1_ItemClick(size_t row) {
    if (row >= rows_.size()) return false;
    Operation operation(*this);
    selected_ = row;
    return ShowRow(row);
}

void UnitListModel::ListView1_ItemCheck(size_t row, bool checked) {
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
    calculatepercent();
    // The row may have moved when the list is sorted by the build chance.
    SetSelected(RowOfOrder(order));
}

void UnitListModel::ListView1_ColumnClick(size_t column) {
    if (column >= kListColumns.size()) return;
    Operation operation(*this);
    sortColumn_ = column;
    descending_ = !descending_;
    sorted_ = true;
    ApplySort();
}

// --- Profile store ---

void UnitListModel::loadsettings() {
    Operation operation(*this);
    Busy busy(*this);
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
    if (rows_.empty()) return;
    CellsTouched();
    ApplySort();
    selected_ = rows_.size() - 1;
}

void UnitListModel::SetAllChecked(bool checked) {
    Operation operation(*this);
    for (size_t index = 0; index < rows_.size(); ++index) {
        selected_ = index;
        rows_[index].Checked = checked;
        store_.Write(rows_[index].Text, kEnabledKeyAll, checked ? kEnabledYes : kEnabledNo);
    }
    if (rows_.empty()) return;
    CellsTouched();
    selected_ = 0;
}

void UnitListModel::mnuselall_Click() {
    SetAllChecked(true);
}

void UnitListModel::mnudesel_Click() {
    SetAllChecked(false);
}

// --- Build chance ---

void UnitListModel::calculatepercent() {
    Operation operation(*this);
    Busy busy(*this);
    double total = 0;
    for (size_t index = 0; index < rows_.size(); ++index) {
        selected_ = index;
        UnitRow& row = rows_[index];
        if (!row.Checked) continue;
        const std::string text = store_.ReadOrDefault(row.Text, kWeightKey, kDefaultNumber);
        double weight = 0;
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
    if (savedIndex_ >= 1 && savedIndex_ <= rows_.size()) selected_ = savedIndex_ - 1;
}

// --- Weight and limit dialog ---

bool UnitListModel::CanOpenWeightDialog() const {
    return selected_ < rows_.size();
}

WeightDialogValues UnitListModel::WeightDialogOpen() const {
    if (selected_ >= rows_.size()) return {};
    const UnitRow& row = rows_[selected_];
    return WeightDialogValuesOf(row.Weight, row.Limit, row.Callname);
}

bool UnitListModel::Form4_OK(std::string_view text1, std::string_view text2) {
    if (selected_ >= rows_.size()) return false;
    const std::string section = rows_[selected_].Text;
    bool stored = false;
    {
        Operation operation(*this);
        stored =
            store_.Write(section, kWeightKey, text1) && store_.Write(section, kLimitKey, text2);
    }
    if (!stored || !lastWriteError_.empty()) return false;
    Operation operation(*this);
    loadsettings();
    calculatepercent();
    return true;
}

// --- AI text ---

std::string UnitListModel::PreviewAI() {
    Operation operation(*this);
    Busy busy(*this);
    if (tree_.Count() > 0) tree_.Select(0);
    loadsettings();
    calculatepercent();
    previewText_ = AiText(rows_);
    previewChanged_ = true;
    return previewText_;
}

bool UnitListModel::SaveAI(const std::string& path, std::string* error) {
    std::string text = PreviewAI();
    text += kAiLineEnd;
    Busy busy(*this);
    std::string why;
    if (common::WriteFileAtomic(path, text, &why)) return true;
    if (error) *error = AiWriteFailure(path, why);
    return false;
}

SaveAiResult UnitListModel::mnusaveai_Click(common::Prompts& prompts) {
    std::string text = PreviewAI();
    text += kAiLineEnd;
    const std::string chosen =
        prompts.SaveFileName(Dialog(kSaveAiTitle, kSaveAiFilter, kSaveAiExtension));
    if (chosen.empty()) {
        prompts.Message(std::string(kProgramTitle), std::string(kSaveAiCancelled),
                        common::MessageIcon::None);
        return SaveAiResult::Cancelled;
    }
    const std::string path = common::WithDefaultExtension(chosen, kSaveAiExtension);
    std::string why;
    bool written = false;
    {
        Busy busy(*this);
        written = common::WriteFileAtomic(path, text, &why);
    }
    if (written) return SaveAiResult::Saved;
    prompts.Message(std::string(kProgramTitle), AiWriteFailure(path, why),
                    common::MessageIcon::None);
    return SaveAiResult::Failed;
}

bool UnitListModel::ImportAI(const std::string& path, std::string* error) {
    std::string bytes;
    if (!ReadImportFile(path, bytes, error)) return false;
    {
        Operation operation(*this);
        Busy busy(*this);
        // A store that cannot be read cannot be merged into: every write would be refused.
        store_.Read(kRootNode, kWeightKey);
        if (!store_.LastError().empty()) {
            if (error) *error = store_.LastError();
            return false;
        }
        ImportAiText(store_, bytes);
    }
    if (!lastWriteError_.empty()) {
        if (error) *error = lastWriteError_;
        return false;
    }
    return true;
}

bool UnitListModel::mnuimportAI_Click(common::Prompts& prompts) {
    if (!prompts.AskYesNo(std::string(kImportAiQuestionTitle), std::string(kImportAiQuestion)))
        return false;
    // The dialog is the user's: the normal pointer while it is open.
    const std::string chosen = prompts.OpenFileName(Dialog(kImportAiTitle, kImportAiFilter, {}));
    if (chosen.empty()) return false;
    Busy busy(*this);
    // The merge is stored before the reload, so the list shows what the store holds.
    if (!ImportAI(chosen)) return false;
    RefillList();
    return true;
}

// --- Profile exchange ---

bool UnitListModel::ExportProfile(const std::string& path, std::string* error) {
    std::string bytes;
    std::string why;
    if (!common::ReadFileBytes(store_.Path(), bytes, &why)) {
        if (error) *error = store_.Path() + ": " + why;
        return false;
    }
    if (!common::WriteFileAtomic(path, bytes, &why)) {
        if (error) *error = path + ": " + why;
        return false;
    }
    return true;
}

bool UnitListModel::ImportProfile(const std::string& path, std::string* error) {
    std::string bytes;
    if (!ReadImportFile(path, bytes, error)) return false;
    std::string why;
    // The INI component notices the new file at its next access.
    if (!common::WriteFileAtomic(store_.Path(), bytes, &why)) {
        if (error) *error = store_.Path() + ": " + why;
        return false;
    }
    return true;
}

bool UnitListModel::mnuexport_Click(common::Prompts& prompts) {
    const std::string chosen =
        prompts.SaveFileName(Dialog(kExportProfileTitle, kExportProfileFilter, kProfileExtension));
    if (chosen.empty()) return false;
    return ExportProfile(common::WithDefaultExtension(chosen, kProfileExtension));
}

bool UnitListModel::mnuimport_Click(common::Prompts& prompts) {
    const std::string chosen =
        prompts.OpenFileName(Dialog(kImportProfileTitle, kImportProfileFilter, kProfileExtension));
    if (chosen.empty()) return false;
    Busy busy(*this);
    if (!ImportProfile(chosen)) return false;
    RefillList();
    return true;
}

}  // namespace kelvrin
