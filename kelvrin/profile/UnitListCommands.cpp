// The opening of the main window and the commands of the menus: the AI text (preview,
// "Save AI", "&Import AI") and the profile exchange. The main window and kelvrin-cli both
// open through OpenMainWindow.

#include <ctime>

#include "common/Files.h"
#include "common/MessageText.h"
#include "common/ProfileStore.h"
#include "common/StoreBackups.h"
#include "kelvrin/catalogue/Settings.h"
#include "kelvrin/profile/AiText.h"
#include "kelvrin/profile/UnitListModel.h"

namespace kelvrin {

namespace {

// Reads a file to import through the guarded reader of user-chosen files.
bool ReadImportFile(const std::string& path, std::string& bytes, std::string* error) {
    // The error names the file, then the reader's reason; kMaxImportFileSize bounds what is read.
    std::string why;
    if (common::ReadChosenFile(path, bytes, &why, kMaxImportFileSize)) return true;
    if (error) *error = path + ": " + why;
    return false;
}

// Fills a dialog request from its three texts; the AI import dialog passes no default extension.
common::FileDialogRequest Dialog(std::string_view title, std::string_view filter,
                                 std::string_view defaultExt) {
    common::FileDialogRequest request;
    request.title = title;
    request.filter = filter;
    request.defaultExt = defaultExt;
    return request;
}

}  // namespace

// Opening runs in a fixed order: reset the state, read the unit values, add the tree's root, fill
// the tree, load the settings, work out the chances, then show the first row. Operation and Busy
// are held for the whole opening.
OpenOutcome UnitListModel::OpenMainWindow(OpenMode mode) {
    // A due scan in Window mode returns before any state is touched, so the caller can start the
    // rescan.
    if (mode == OpenMode::Window && IsScanDue(programFolder_)) return OpenOutcome::ScanDue;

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
    // The tree was cleared, so its change is reported even if nothing is added back.
    treeChanged_ = true;

    GetUnitValues();
    // The root has an empty parent and the same text for key and caption; the tree is filled only
    // after it exists.
    tree_.Add({}, kRootNode, kRootNode, kTreeImageRoot);
    FillTreeView();
    LoadSettings();
    // Runs after LoadSettings, so the chances use the settings just loaded.
    CalculatePercent();
    bool shown = false;
    if (!rows_.empty()) {
        selected_ = 0;
        // ShowRow tells whether the first row could be shown; without rows shown stays false.
        shown = ShowRow(0);
    }
    if (shown) {
        ScanNodes();
        return OpenOutcome::Listed;
    }
    // No rows, or a first row that could not be shown: the picture area shows the "no picture"
    // caption.
    UnitPicture missing;
    missing.NotFound = true;
    missing.Caption = kNoPictureCaption;
    SetPicture(std::move(missing));
    ScanNodes();
    // kelvrin-cli records nothing; the window modes mark the scan as failed.
    if (mode != OpenMode::Tool) WriteScanDir(programFolder_, kScanFailed);
    return OpenOutcome::Failed;
}

// Selects the first tree node and reloads the settings and chances before building the text, so
// the preview follows the store.
std::string UnitListModel::PreviewAI() {
    Operation operation(*this);
    Busy busy(*this);
    if (tree_.Count() > 0) tree_.Select(0);
    LoadSettings();
    CalculatePercent();
    previewText_ = AiText(rows_);
    previewChanged_ = true;
    return previewText_;
}

bool UnitListModel::SaveAi(const std::string& path, std::string* error) {
    // The same bytes as SavedAiText, but built through PreviewAI so the preview is refreshed too.
    std::string text = PreviewAI();
    text += kAiLineEnd;
    // Busy is taken after PreviewAI returns, which holds its own.
    Busy busy(*this);
    std::string why;
    if (common::WriteFileAtomic(path, text, &why)) return true;
    if (error) *error = AiWriteFailure(path, why);
    return false;
}

// The preview is built before the dialog opens, so it is refreshed even when the save is
// cancelled.
SaveAiResult UnitListModel::SaveAi(common::Prompts& prompts) {
    std::string text = PreviewAI();
    text += kAiLineEnd;
    const std::string chosen =
        prompts.SaveFileName(Dialog(kSaveAiTitle, kSaveAiFilter, kSaveAiExtension));
    // On cancel the cancel message box is still shown and nothing is written.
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

// The file is read before the operation starts, so a file that cannot be read leaves the store and
// model untouched.
bool UnitListModel::ImportAiText(const std::string& path, std::string* error,
                                 AiImportResult* result) {
    std::string bytes;
    if (!ReadImportFile(path, bytes, error)) return false;
    // The failure count is taken before the block and compared after it, so a store write that
    // failed during this import is reported even though the merge returned a result.
    const size_t failures = writeFailures_;
    AiImportResult imported;
    {
        Operation operation(*this);
        Busy busy(*this);
        // A store that cannot be read cannot be merged into: every write would be refused.
        store_.Read(kRootNode, kWeightKey);
        if (!store_.LastError().empty()) {
            if (error) *error = store_.LastError();
            return false;
        }
        imported = kelvrin::ImportAiText(store_, bytes);
    }
    // The result is handed back on failure too, so callers can still show what was skipped.
    if (result) *result = imported;
    if (writeFailures_ != failures) {
        if (error) *error = lastWriteError_;
        return false;
    }
    // Nothing stored means no line was accepted, and the import is refused.
    if (imported.Stored == 0) {
        if (error) *error = path + ": " + std::string(kNoAiLineRead);
        return false;
    }
    return true;
}

// Answering No or cancelling the dialog returns false without a message.
bool UnitListModel::ImportAiText(common::Prompts& prompts) {
    const std::string chosen = ChooseAiTextToImport(prompts);
    return !chosen.empty() && ImportChosenAiText(chosen, prompts);
}

std::string UnitListModel::ChooseAiTextToImport(common::Prompts& prompts) {
    // An empty name stands for the answer No.
    if (!prompts.AskYesNo(std::string(kImportAiQuestionTitle), std::string(kImportAiQuestion)))
        return {};
    // The dialog is the user's: the normal pointer while it is open.
    return prompts.OpenFileName(Dialog(kImportAiTitle, kImportAiFilter, {}));
}

bool UnitListModel::ImportChosenAiText(const std::string& chosen, common::Prompts& prompts) {
    // The merge is stored before the reload, so the list shows what the store holds. A
    // store that could not be written has been told as such (WriteFailed).
    std::string error;
    AiImportResult result;
    // Counted so that a write failure, already told through WriteFailed, is not told a second
    // time.
    const size_t failures = writeFailures_;
    bool imported = false;
    {
        Busy busy(*this);
        imported = ImportAiText(chosen, &error, &result);
        // The list is refilled only after a successful merge, still under Busy.
        if (imported) RefillList();
    }
    if (!imported && writeFailures_ != failures) return false;
    // What was skipped, with the normal pointer: "line N: TEXT (WHY)" as Vuz tells it.
    if (imported && result.Skipped.Empty()) return true;
    std::string told;
    if (imported) {
        // One stored value gives "1 line was imported."; three give "3 lines were imported.".
        told = std::to_string(result.Stored);
        told += result.Stored == 1 ? " line was imported." : " lines were imported.";
    } else {
        told = std::string(kNotImported) + common::MessageUtf8(error);
    }
    // Skipped lines are listed after a blank line, whether the import succeeded or not.
    if (!result.Skipped.Empty()) told += "\r\n\r\n" + result.Skipped.Summary();
    prompts.Message(std::string(kProgramTitle), told, common::MessageIcon::None);
    return imported;
}

// Copies the store's bytes unchanged; the error names the store when reading fails and the target
// when writing fails.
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
    if (!ReadImportFile(path, bytes, error)) {
        // Replaces the reader's message with the same message behind kNotImported; with no error
        // pointer nothing is set.
        if (error) *error = std::string(kNotImported) + common::MessageUtf8(*error);
        return false;
    }
    // Backup and replacement are one change of the store, under its lock.
    common::StoreUpdate update(store_.Path());
    // Without the lock nothing is copied or replaced.
    if (!update.Locked()) {
        if (error) *error = common::StoreWriteFailure(update.Error());
        return false;
    }
    std::string why;
    // The store replaced is copied first, as before a scan; without the copy it stays.
    common::BackupStore(store_.Path(), std::time(nullptr), why);
    // A failed backup stops the import before the replacement, so the store keeps its old bytes.
    if (!why.empty()) {
        if (error)
            *error = std::string(kNotImported) + "profile store kept: " + common::MessageUtf8(why);
        return false;
    }
    // Replacement happens only after a backup that succeeded, under the same lock.
    if (!update.ReplaceStore(bytes, why)) {
        if (error) *error = common::StoreWriteFailure(why);
        return false;
    }
    return true;
}

// A cancelled dialog returns false without a message; a failed export is told with kNotExported
// and the reason.
bool UnitListModel::ExportProfile(common::Prompts& prompts) {
    const std::string chosen =
        prompts.SaveFileName(Dialog(kExportProfileTitle, kExportProfileFilter, kProfileExtension));
    if (chosen.empty()) return false;
    std::string error;
    if (ExportProfile(common::WithDefaultExtension(chosen, kProfileExtension), &error)) return true;
    prompts.Message(std::string(kProgramTitle),
                    std::string(kNotExported) + common::MessageUtf8(error),
                    common::MessageIcon::None);
    return false;
}

bool UnitListModel::ImportProfile(common::Prompts& prompts) {
    const std::string chosen = ChooseProfileToImport(prompts);
    return !chosen.empty() && ImportChosenProfile(chosen, prompts);
}

std::string UnitListModel::ChooseProfileToImport(common::Prompts& prompts) {
    // Unlike the AI import, this dialog passes the profile extension, and no question comes first.
    return prompts.OpenFileName(
        Dialog(kImportProfileTitle, kImportProfileFilter, kProfileExtension));
}

// The error is shown as ImportProfile composed it; the list is refilled only after the store was
// replaced.
bool UnitListModel::ImportChosenProfile(const std::string& chosen, common::Prompts& prompts) {
    Busy busy(*this);
    std::string error;
    if (!ImportProfile(chosen, &error)) {
        prompts.Message(std::string(kProgramTitle), error, common::MessageIcon::None);
        return false;
    }
    RefillList();
    return true;
}

}  // namespace kelvrin
