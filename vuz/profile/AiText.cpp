/*
 * Builds the AI text from the unit-list and category-list rows in two layouts and runs the "Save
 * AI" and "Preview AI" commands that use them. Both commands first select the tree's root and
 * refresh the unit list, then build their text from the rows; only rows passing WrittenToAi
 * produce lines. Save warns about off units that carry weights, asks for a file name, remembers it
 * and writes the file atomically; Preview returns its text. The busy pointer is switched off
 * whenever the user must act, such as at a dialog or message box.
 */
#include "vuz/profile/AiText.h"

#include "common/Files.h"

namespace vuz {

namespace {

// The limit prefixes differ by one space: categories and the preview use two, saved unit lines
// one. They are written verbatim, so changing a space changes the file.
constexpr std::string_view kCategoryLimit = "limit  ";
constexpr std::string_view kSavedUnitLimit = "limit ";
constexpr std::string_view kPreviewUnitLimit = "limit  ";
constexpr std::string_view kWeight = "weight ";

// Each written category gives a limit line then a weight line. A row failing WrittenToAi gives
// neither.
void CategoryEntries(std::string& out, const std::vector<CategoryRow>& categories) {
    for (const CategoryRow& row : categories) {
        if (!WrittenToAi(row)) continue;
        common::AppendAiEntry(out, kCategoryLimit, row.Text, row.Limit);
        common::AppendAiEntry(out, kWeight, row.Text, row.Weight);
    }
}

// `kind` picks the limit prefix, which differs between the saved file and the preview.
void UnitLimitEntries(std::string& out, const std::vector<UnitRow>& units, std::string_view kind) {
    for (const UnitRow& row : units)
        if (WrittenToAi(row)) common::AppendAiEntry(out, kind, row.Text, row.Limit);
}

void UnitWeightEntries(std::string& out, const std::vector<UnitRow>& units) {
    for (const UnitRow& row : units)
        if (WrittenToAi(row)) common::AppendAiEntry(out, kWeight, row.Text, row.Weight);
}

// An upper bound of the text's length, so it is built without moving.
size_t SizeHint(const std::vector<UnitRow>& units, const std::vector<CategoryRow>& categories) {
    // 128 covers the header and headings. Each row counts its name twice, once for the limit line
    // and once for the weight line, plus 24 for prefixes and line ends. For example, "ARMCOM" with
    // weight "10" and limit "5" adds 12 + 2 + 1 + 24 = 39.
    size_t size = 128;
    for (const UnitRow& row : units)
        size += 2 * row.Text.size() + row.Weight.size() + row.Limit.size() + 24;
    for (const CategoryRow& row : categories)
        size += 2 * row.Text.size() + row.Weight.size() + row.Limit.size() + 24;
    return size;
}

void Show(const BusyPointer& busy, bool on) {
    // The callback may be empty; calling an empty std::function would throw bad_function_call.
    if (busy) busy(on);
}

// The list refresh on the tree's root: every unit that passes the view filter, with its
// stored values and build chance.
void ListRoot(UnitTree& tree, UnitListModel& units) {
    // Selection comes first, so the refresh lists the root.
    tree.Select(0);
    units.ShowSelectedNode();
}

}  // namespace

bool WrittenToAi(const UnitRow& row) {
    return row.Mark == RowMark::On && !row.Weight.empty() && !row.Limit.empty();
}

bool WrittenToAi(const CategoryRow& row) {
    return row.Mark == RowMark::On && !row.Weight.empty() && !row.Limit.empty();
}

bool HasOffUnitWithWeight(const std::vector<UnitRow>& units) {
    // Only the Off mark counts; rows with any other mark never warn.
    for (const UnitRow& row : units)
        if (row.Mark == RowMark::Off && row.Weight != "0") return true;
    return false;
}

std::string SavedAiText(const std::vector<UnitRow>& units,
                        const std::vector<CategoryRow>& categories) {
    std::string out;
    out.reserve(SizeHint(units, categories));
    out += kAiHeader;
    common::AppendAiHeading(out, kAiSpecialHeading);
    CategoryEntries(out, categories);
    common::AppendAiHeading(out, kAiLimitsHeading);
    UnitLimitEntries(out, units, kSavedUnitLimit);
    common::AppendAiHeading(out, kAiWeightsHeading);
    UnitWeightEntries(out, units);
    out += kAiLineEnd;
    return out;
}

std::string PreviewAiText(const std::vector<UnitRow>& units,
                          const std::vector<CategoryRow>& categories) {
    std::string out;
    out.reserve(SizeHint(units, categories));
    out += kAiHeader;
    common::AppendAiHeading(out, kPreviewLimitsHeading);
    UnitLimitEntries(out, units, kPreviewUnitLimit);
    if (!categories.empty()) {
        common::AppendAiHeading(out, kAiSpecialHeading);
        CategoryEntries(out, categories);
    }
    common::AppendAiHeading(out, kPreviewWeightsHeading);
    UnitWeightEntries(out, units);
    return out;
}

SaveAiResult SaveAI(common::Prompts& prompts, UnitTree& tree, UnitListModel& units,
                    const CategoryListModel& categories, SaveAiDialog& dialog,
                    const BusyPointer& busy) {
    Show(busy, true);
    ListRoot(tree, units);
    Show(busy, true);

    // The warning changes no row. Off rows are left out of the text by WrittenToAi either way.
    if (HasOffUnitWithWeight(units.Rows())) {
        Show(busy, false);
        prompts.Message(std::string(kProgramTitle), std::string(kOffUnitsWarning),
                        common::MessageIcon::None);
        Show(busy, true);
    }

    // Built before the dialog, from the rows as the refresh left them.
    const std::string text = SavedAiText(units.Rows(), categories.Rows());

    common::FileDialogRequest request;
    request.title = kSaveAiTitle;
    request.fileName = dialog.FileName;
    request.filter = kSaveAiFilter;
    request.defaultExt = kSaveAiExtension;
    request.startFolder = kSaveAiStartFolder;
    // The dialog is the user's: the normal pointer while it is open.
    Show(busy, false);
    const std::string chosen = prompts.SaveFileName(request);
    // An empty answer counts as a cancel, and dialog.FileName keeps its earlier name.
    if (chosen.empty()) return SaveAiResult::Cancelled;
    // The dialog keeps the name it was closed with, whether the write then works or not.
    dialog.FileName = chosen;

    Show(busy, true);
    std::string reason;
    // On failure `reason` is filled, and AiWriteFailure names it together with the file.
    const bool written = common::WriteFileAtomic(chosen, text, &reason);
    // The normal pointer is restored before any message box is shown.
    Show(busy, false);
    if (!written) {
        prompts.Message(std::string(kProgramTitle), AiWriteFailure(chosen, reason),
                        common::MessageIcon::None);
        return SaveAiResult::Failed;
    }
    return SaveAiResult::Saved;
}

std::string PreviewAI(UnitTree& tree, UnitListModel& units, const CategoryListModel& categories,
                      const BusyPointer& busy) {
    Show(busy, true);
    ListRoot(tree, units);
    // Unlike Save, the preview builds its text without a warning, a dialog or a file.
    std::string text = PreviewAiText(units.Rows(), categories.Rows());
    Show(busy, false);
    return text;
}

}  // namespace vuz
