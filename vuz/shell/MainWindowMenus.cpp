// The menu bar of the main window and the commands behind its entries.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTreeView>

#include "common/MessageText.h"
#include "common/gui/AiCheckDialog.h"
#include "common/gui/Cp1252.h"
#include "common/gui/ListFilterBox.h"
#include "common/gui/MainWindowParts.h"
#include "common/gui/SharedLook.h"
#include "vuz/profile/AiTextImport.h"
#include "vuz/profile/Names.h"
#include "vuz/shell/AboutBox.h"
#include "vuz/shell/DirectoryChooser.h"
#include "vuz/shell/MainWindow.h"
#include "vuz/shell/ShellScanHost.h"
#include "vuz/shell/UnitListItemModel.h"
#include "vuz/shell/core/Schemas.h"
#include "vuz/shell/core/UnitViewer.h"
#include "vuz/shell/AiPreviewWindow.h"

namespace vuz::shell {

using common::gui::FromCp1252;
using common::gui::MenuEntry;
using common::gui::MenuSeparator;
using common::gui::MenuTitle;
using common::gui::SetBusyPointer;

namespace {

// A hidden entry is never shown and never available, its shortcut included.
void Hide(QAction* action) {
    action->setVisible(false);
    action->setEnabled(false);
}

// A hidden title: every entry under it is unavailable as well.
void HideTitle(QMenu* menu) {
    Hide(menu->menuAction());
    for (QAction* action : menu->actions()) action->setEnabled(false);
}

// Starts the unit viewer the way the desktop opens a program, in its own folder.
class DesktopStarter : public ProgramStarter {
public:
    bool Start(const std::string& program, const std::string& workingFolder) override {
        return QProcess::startDetached(common::gui::PathToQString(program), {},
                                       common::gui::PathToQString(workingFolder));
    }
    void SetBusy(bool busy) override { SetBusyPointer(busy_, busy); }
    ~DesktopStarter() override { SetBusyPointer(busy_, false); }

private:
    bool busy_ = false;
};

}  // namespace

void MainWindow::CreateMenus() {
    QMenuBar* bar = menuBar();

    QMenu* mnuFile = MenuTitle(bar, "mnuFile", "&File");
    connect(MenuEntry(mnuFile, "mnuEditSetTALocation", "Set &TA Location..."), &QAction::triggered,
            this, &MainWindow::mnuEditSetTALocation_Click);
    QAction* mnuEditSetUnitView =
        MenuEntry(mnuFile, "mnuEditSetUnitView", "&Set Unit Viewer Location...");
    connect(mnuEditSetUnitView, &QAction::triggered, this, &MainWindow::mnuEditSetUnitView_Click);
    Hide(mnuEditSetUnitView);
    Hide(MenuEntry(mnuFile, "mnubuildpercent", "View Build Percentages"));
    MenuSeparator(mnuFile, "mnuFileBreak1");
    connect(MenuEntry(mnuFile, "mnupreviewvuz", "Preview AI"), &QAction::triggered, this,
            &MainWindow::mnupreviewvuz_Click);
    QAction* mnusavenrun = MenuEntry(mnuFile, "mnusavenrun", "Save AI");
    mnusavenrun->setShortcut(QKeySequence(Qt::Key_F9));
    connect(mnusavenrun, &QAction::triggered, this, &MainWindow::mnusavenrun_Click);
    MenuSeparator(mnuFile, "mnuUnitsBreak2");
    connect(MenuEntry(mnuFile, "mnuimportvuz", "Import AI Profile..."), &QAction::triggered, this,
            &MainWindow::mnuimportvuz_Click);
    connect(MenuEntry(mnuFile, "mnuexportvuz", "Export AI Profile..."), &QAction::triggered, this,
            &MainWindow::mnuexportvuz_Click);
    MenuSeparator(mnuFile, "mnuFileBreak2");
    Hide(MenuEntry(mnuFile, "mnuFileSaveHPIListing", "&Export Fast-Load Unit List..."));
    connect(MenuEntry(mnuFile, "mnuFileExit", "E&xit"), &QAction::triggered, this,
            &MainWindow::mnuFileExit_Click);
    // Beyond the original entries: an AI text read back into the profile.
    MenuSeparator(mnuFile, "mnuFileBreak3");
    connect(MenuEntry(mnuFile, "mnuImportAiText", "Import AI Text..."), &QAction::triggered, this,
            &MainWindow::mnuImportAiText_Click);
    connect(MenuEntry(mnuFile, "mnuCheckAiText", "Check AI Text..."), &QAction::triggered, this,
            &MainWindow::CheckAiTextFile);

    // Also the tree's pop-up menu.
    mnuEditse_ = MenuTitle(bar, "mnuEditse", "Edit");
    connect(MenuEntry(mnuEditse_, "mnuEnableAll", "Select All Units"), &QAction::triggered, this,
            &MainWindow::mnuEnableAll_Click);
    connect(MenuEntry(mnuEditse_, "mnuDisableAll", "Deselect All Units"), &QAction::triggered, this,
            &MainWindow::mnuDisableAll_Click);
    // Beyond the original entries: undo and redo of every change of the profile.
    MenuSeparator(mnuEditse_, "mnuEditBreak1");
    mnuEditUndo_ = MenuEntry(mnuEditse_, "mnuEditUndo", "Undo");
    mnuEditUndo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    connect(mnuEditUndo_, &QAction::triggered, this, &MainWindow::mnuEditUndo_Click);
    mnuEditRedo_ = MenuEntry(mnuEditse_, "mnuEditRedo", "Redo");
    mnuEditRedo_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(mnuEditRedo_, &QAction::triggered, this, &MainWindow::mnuEditRedo_Click);
    RefreshUndoEntries();

    QMenu* mnuview = MenuTitle(bar, "mnuview", "&View");
    mnuViewHPI_ = MenuEntry(mnuview, "mnuViewHPI", "&Cavedog units");
    mnuViewHPI_->setCheckable(true);
    mnuViewHPI_->setChecked(true);
    connect(mnuViewHPI_, &QAction::triggered, this, &MainWindow::mnuViewHPI_Click);
    mnuViewUFO_ = MenuEntry(mnuview, "mnuViewUFO", "&3rd party units");
    mnuViewUFO_->setCheckable(true);
    mnuViewUFO_->setChecked(true);
    connect(mnuViewUFO_, &QAction::triggered, this, &MainWindow::mnuViewUFO_Click);
    mnuviewspecials_ = MenuEntry(mnuview, "mnuviewspecials", "&Categories");
    mnuviewspecials_->setCheckable(true);
    connect(mnuviewspecials_, &QAction::triggered, this, &MainWindow::mnuviewspecials_Click);
    mnuviewbuildchance_ = MenuEntry(mnuview, "mnuviewbuildchance", "Build Percentages");
    mnuviewbuildchance_->setCheckable(true);
    Hide(mnuviewbuildchance_);
    Hide(MenuSeparator(mnuview, "mnuViewBreak1"));
    Hide(MenuEntry(mnuview, "mnuUnitsGroups", "&Edit Unit Groups..."));

    QMenu* mnuSchemas = MenuTitle(bar, "mnuSchemas", "&Schemas");
    connect(MenuEntry(mnuSchemas, "mnuSchemasImport", "&Import Schema..."), &QAction::triggered,
            this, &MainWindow::mnuSchemasImport_Click);
    connect(MenuEntry(mnuSchemas, "mnuSchemasExport", "&Export Schema..."), &QAction::triggered,
            this, &MainWindow::mnuSchemasExport_Click);
    HideTitle(mnuSchemas);

    QMenu* mnuEdit = MenuTitle(bar, "mnuEdit", "&Units");
    MenuEntry(mnuEdit, "mnuEditEnableGroup", "&Enable Group");
    MenuEntry(mnuEdit, "mnuEditDisableGroup", "&Disable Group");
    MenuSeparator(mnuEdit, "mnuUnitsBreak1");
    QAction* mnuUnitsEnable = MenuEntry(mnuEdit, "mnuUnitsEnable", "Enable &Unit");
    mnuUnitsEnable->setShortcut(QKeySequence(Qt::Key_F1));
    connect(mnuUnitsEnable, &QAction::triggered, this, &MainWindow::mnuUnitsEnable_Click);
    QAction* mnuViewUnitViewer =
        MenuEntry(mnuEdit, "mnuViewUnitViewer", "Export to Unit &Viewer...");
    mnuViewUnitViewer->setShortcut(QKeySequence(Qt::Key_F5));
    connect(mnuViewUnitViewer, &QAction::triggered, this, &MainWindow::mnuViewUnitViewer_Click);
    HideTitle(mnuEdit);

    QMenu* mnuHelp = MenuTitle(bar, "mnuHelp", "&Help");
    connect(MenuEntry(mnuHelp, "mnuHelpAbout", "&About Dravik..."), &QAction::triggered, this,
            &MainWindow::mnuHelpAbout_Click);
}

void MainWindow::mnuEditSetTALocation_Click() {
    catalogue_.SelectedDirectory = chooser_.ChooseDirectory(this);
    if (!catalogue_.SelectedDirectory.empty()) {
        // Takes effect at the next start: the catalogue is not scanned again.
        catalogue_.TADirectory = catalogue_.SelectedDirectory;
        std::string error;
        if (!store_->SetGameDirectory(catalogue_.SelectedDirectory, &error))
            TellWriteFailure(error);
        // No change of the profile, and no undo step that would leave the game folder the
        // program uses out of step with the store: the history starts again from here.
        history_->Clear();
        RefreshUndoEntries();
    }
    prompts_.Message(std::string(kProgramTitle),
                     "You must close and restart the program for this to take effect",
                     common::MessageIcon::None);
}

void MainWindow::mnuimportvuz_Click() {
    // The step holds the program's own change only: it begins after the dialogs closed.
    const std::string chosen = rows_->ChooseProfileToImport(prompts_);
    if (chosen.empty()) return;
    Undoable("Import AI Profile", [&] {
        if (rows_->ImportProfile(chosen)) categories_->ReloadAfterImport();
    });
    SyncTreeSelection();
}

void MainWindow::mnuexportvuz_Click() {
    rows_->ExportProfile(prompts_);
}

void MainWindow::mnuFileExit_Click() {
    close();
}

void MainWindow::mnuEnableAll_Click() {
    // While the filter box hides rows, the command acts on the rows shown.
    Undoable("Select All Units", [this] {
        if (listModel_->Filtering())
            rows_->mnuEnableAll_Click(listModel_->ShownListRows());
        else
            rows_->mnuEnableAll_Click();
    });
}

void MainWindow::mnuDisableAll_Click() {
    Undoable("Deselect All Units", [this] {
        if (listModel_->Filtering())
            rows_->mnuDisableAll_Click(listModel_->ShownListRows());
        else
            rows_->mnuDisableAll_Click();
    });
}

void MainWindow::mnuEditUndo_Click() {
    UndoOrRedo(false);
}

void MainWindow::mnuEditRedo_Click() {
    UndoOrRedo(true);
}

void MainWindow::UndoOrRedo(bool redo) {
    std::string error;
    const common::UndoHistory::Result result =
        redo ? history_->Redo(&error) : history_->Undo(&error);
    switch (result) {
        case common::UndoHistory::Result::Done:
            rows_->ReloadStoredValues();
            categories_->ReloadAfterImport();
            SyncTreeSelection();
            break;
        case common::UndoHistory::Result::ChangedOutside:
            prompts_.Message(std::string(kProgramTitle),
                             common::UndoRefusedText(store_->Path(), redo),
                             common::MessageIcon::Information);
            break;
        case common::UndoHistory::Result::WriteFailed:
            TellWriteFailure(error);
            break;
        case common::UndoHistory::Result::Nothing:
            break;
    }
    RefreshUndoEntries();
}

void MainWindow::RefreshUndoEntries() {
    if (mnuEditUndo_ == nullptr) return;
    const std::string undo = history_->UndoCaption();
    const std::string redo = history_->RedoCaption();
    mnuEditUndo_->setText(FromCp1252(undo.empty() ? "Undo" : "Undo " + undo));
    mnuEditUndo_->setEnabled(!undo.empty());
    mnuEditRedo_->setText(FromCp1252(redo.empty() ? "Redo" : "Redo " + redo));
    mnuEditRedo_->setEnabled(!redo.empty());
}

void MainWindow::mnuImportAiText_Click() {
    const std::string chosen = prompts_.OpenFileName(ImportAiTextDialog());
    if (chosen.empty()) return;
    std::string bytes;
    std::string error;
    if (!ReadChosenAiText(chosen, bytes, error)) {
        prompts_.Message(std::string(kProgramTitle),
                         "The AI text " + common::MessagePath(chosen) +
                             " could not be read: " + common::MessageUtf8(error),
                         common::MessageIcon::Information);
        return;
    }
    AiTextImportReport report;
    bool written = false;
    SetBusy(true);
    Undoable("Import AI Text", [&] {
        // Only the units the View menu shows take part, as in "Save AI".
        written = ApplyAiText(bytes, catalogue_, rows_->Filter(), *store_, report, error);
        if (!written || report.LinesRead == 0) return;
        rows_->ShowReplacedStore();
        categories_->ReloadAfterImport();
    });
    SyncTreeSelection();
    SetBusy(false);
    if (!written) {
        TellWriteFailure(error);
        return;
    }
    prompts_.Message(std::string(kProgramTitle), AiTextImportSummary(report),
                     common::MessageIcon::Information);
}

void MainWindow::CheckAiTextFile() {
    // Against every unit of the catalogue, whatever the View menu shows: the game reads them all.
    common::gui::CheckAiTextCommand(this, prompts_, kProgramTitle, kAiCheckRules,
                                    [this] { return AiTextNames(catalogue_); });
}

void MainWindow::mnuViewHPI_Click() {
    mnuViewHPI_->setChecked(rows_->mnuViewHPI_Click());
}

void MainWindow::mnuViewUFO_Click() {
    mnuViewUFO_->setChecked(rows_->mnuViewUFO_Click());
}

void MainWindow::mnuviewbuildchance_Click() {
    mnuviewbuildchance_->setChecked(true);
    rows_->mnuviewbuildchance_Click();
    SyncTreeSelection();
}

void MainWindow::mnuviewspecials_Click() {
    // The entry ticks itself when chosen. Both lists keep their rows; only which one
    // shows changes.
    const bool categories = mnuviewspecials_->isChecked();
    listUnits_->setVisible(!categories);
    filterBox_->setVisible(!categories);
    listView1_->setVisible(categories);
}

void MainWindow::mnusavenrun_Click() {
    SaveAI(prompts_, tree_, *rows_, *categories_, saveAiDialog_,
           [this](bool busy) { SetBusy(busy); });
    SyncTreeSelection();
}

void MainWindow::mnupreviewvuz_Click() {
    const std::string text =
        PreviewAI(tree_, *rows_, *categories_, [this](bool busy) { SetBusy(busy); });
    SyncTreeSelection();
    SetBusy(false);
    AiPreviewWindow preview(this, text);
    preview.exec();
    SetBusy(false);
}

void MainWindow::mnuHelpAbout_Click() {
    AboutBox about(this);
    about.exec();
}

void MainWindow::mnuSchemasImport_Click() {
    SetBusy(true);
    if (ImportSchemaCommand(prompts_, catalogue_)) rows_->RefreshUnitIcons();
    SetBusy(false);
}

void MainWindow::mnuSchemasExport_Click() {
    std::string error;
    if (ExportSchemaCommand(prompts_, catalogue_, &error) == ExportSchemaResult::Failed)
        prompts_.Message(std::string(kProgramTitle), common::MessageUtf8(error),
                         common::MessageIcon::Information);
}

void MainWindow::mnuEditSetUnitView_Click() {
    SetUnitViewerLocation(prompts_, unitViewPath_);
}

void MainWindow::mnuUnitsEnable_Click() {
    if (!catalogue_.CurrentUnit) return;
    EnableUnit(catalogue_.CurrentUnit);
    Display(catalogue_.CurrentUnit);
    rows_->RefreshUnitIcons();
}

void MainWindow::mnuViewUnitViewer_Click() {
    DesktopStarter starter;
    ExportToViewer(catalogue_.CurrentUnit, unitViewPath_, programFolder_, prompts_, starter);
}

}  // namespace vuz::shell
