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
#include "vuz/shell/AiPreviewWindow.h"
#include "vuz/shell/DirectoryChooser.h"
#include "vuz/shell/MainWindow.h"
#include "vuz/shell/ShellScanHost.h"
#include "vuz/shell/UnitListItemModel.h"
#include "vuz/shell/core/Schemas.h"
#include "vuz/shell/core/UnitViewer.h"

namespace vuz::shell {

using common::gui::FromCp1252;
using common::gui::MenuEntry;
using common::gui::MenuSeparator;
using common::gui::MenuTitle;
using common::gui::SetBusyPointer;

namespace {

// A hidden entry is never shown and never available, its shortcut included.
void Hide(QAction* action) {
    // The action is made both invisible and disabled, so it neither appears in its menu nor runs
    // its command while it stays in the menu's action list.
    action->setVisible(false);
    action->setEnabled(false);
}

// A hidden title: every entry under it is unavailable as well.
void HideTitle(QMenu* menu) {
    // The title's own menuAction is what the menu bar shows, so hiding it removes the whole title;
    // the loop then disables each entry, so entries with shortcuts, such as F1 and F5 under Units,
    // cannot run their commands either.
    Hide(menu->menuAction());
    for (QAction* action : menu->actions()) action->setEnabled(false);
}

// Starts the unit viewer the way the desktop opens a program, in its own folder.
class DesktopStarter : public ProgramStarter {
public:
    // Starts the program detached, with no arguments and the given working folder, so it outlives
    // this window; the result only says whether the process could be started.
    bool Start(const std::string& program, const std::string& workingFolder) override {
        return QProcess::startDetached(common::gui::PathToQString(program), {},
                                       common::gui::PathToQString(workingFolder));
    }
    // Keeps its own busy flag for SetBusyPointer, apart from the window's busy_, so the starter's
    // pointer is set and cleared independently.
    void SetBusy(bool busy) override { SetBusyPointer(busy_, busy); }
    // Clearing on destruction means the busy pointer is dropped however ExportToViewer returns,
    // even if it set the pointer and left early.
    ~DesktopStarter() override { SetBusyPointer(busy_, false); }

private:
    bool busy_ = false;
};

}  // namespace

// Builds the titles in bar order: File, Edit, View, Schemas, Units, Help. undoMenu_ must already
// exist, since the Edit title adds its entries. Several entries are made only to be hidden at
// once, and the Schemas and Units titles are hidden whole after their entries are connected.
void MainWindow::CreateMenus() {
    QMenuBar* bar = menuBar();

    QMenu* fileMenu = MenuTitle(bar, "fileMenu", "&File");
    connect(MenuEntry(fileMenu, "chooseGameDirectoryAction", "Set &TA Location..."),
            &QAction::triggered, this, &MainWindow::ChooseGameDirectory);
    QAction* chooseUnitViewerAction =
        MenuEntry(fileMenu, "chooseUnitViewerAction", "&Set Unit Viewer Location...");
    connect(chooseUnitViewerAction, &QAction::triggered, this, &MainWindow::ChooseUnitViewer);
    // The entry stays connected but hidden and disabled, so ChooseUnitViewer is not reached from
    // the menu bar.
    Hide(chooseUnitViewerAction);
    Hide(MenuEntry(fileMenu, "viewBuildPercentagesAction", "View Build Percentages"));
    MenuSeparator(fileMenu, "fileSeparator1");
    connect(MenuEntry(fileMenu, "previewAiAction", "Preview AI"), &QAction::triggered, this,
            &MainWindow::PreviewAi);
    QAction* saveAiAction = MenuEntry(fileMenu, "saveAiAction", "Save AI");
    saveAiAction->setShortcut(QKeySequence(Qt::Key_F9));
    connect(saveAiAction, &QAction::triggered, this, &MainWindow::SaveAi);
    MenuSeparator(fileMenu, "fileSeparator2");
    connect(MenuEntry(fileMenu, "importProfileAction", "Import AI Profile..."), &QAction::triggered,
            this, &MainWindow::ImportProfile);
    connect(MenuEntry(fileMenu, "exportProfileAction", "Export AI Profile..."), &QAction::triggered,
            this, &MainWindow::ExportProfile);
    MenuSeparator(fileMenu, "fileSeparator3");
    Hide(MenuEntry(fileMenu, "exportFastLoadListAction", "&Export Fast-Load Unit List..."));
    connect(MenuEntry(fileMenu, "exitProgramAction", "E&xit"), &QAction::triggered, this,
            &MainWindow::ExitProgram);
    // Beyond the original entries: an AI text read back into the profile.
    MenuSeparator(fileMenu, "fileSeparator4");
    connect(MenuEntry(fileMenu, "importAiTextAction", "Import AI Text..."), &QAction::triggered,
            this, &MainWindow::ImportAiText);
    connect(MenuEntry(fileMenu, "checkAiTextFileAction", "Check AI Text..."), &QAction::triggered,
            this, &MainWindow::CheckAiTextFile);

    // Also the tree's pop-up menu.
    editMenu_ = MenuTitle(bar, "editMenu", "Edit");
    connect(MenuEntry(editMenu_, "switchAllOnAction", "Select All Units"), &QAction::triggered,
            this, &MainWindow::SwitchAllOn);
    connect(MenuEntry(editMenu_, "switchAllOffAction", "Deselect All Units"), &QAction::triggered,
            this, &MainWindow::SwitchAllOff);
    // Beyond the original entries: undo and redo of every change of the profile.
    undoMenu_->AddEntries(editMenu_);

    QMenu* viewMenu = MenuTitle(bar, "viewMenu", "&View");
    // The first two View entries start ticked, as the list starts with both kinds of unit shown;
    // their handlers then set the tick from the model's answer.
    toggleCavedogUnitsAction_ = MenuEntry(viewMenu, "toggleCavedogUnitsAction", "&Cavedog units");
    toggleCavedogUnitsAction_->setCheckable(true);
    toggleCavedogUnitsAction_->setChecked(true);
    connect(toggleCavedogUnitsAction_, &QAction::triggered, this, &MainWindow::ToggleCavedogUnits);
    toggleThirdPartyUnitsAction_ =
        MenuEntry(viewMenu, "toggleThirdPartyUnitsAction", "&3rd party units");
    toggleThirdPartyUnitsAction_->setCheckable(true);
    toggleThirdPartyUnitsAction_->setChecked(true);
    connect(toggleThirdPartyUnitsAction_, &QAction::triggered, this,
            &MainWindow::ToggleThirdPartyUnits);
    toggleCategoriesAction_ = MenuEntry(viewMenu, "toggleCategoriesAction", "&Categories");
    // Starts unticked, so the unit list shows first; ToggleCategories reads the tick after Qt has
    // already flipped it.
    toggleCategoriesAction_->setCheckable(true);
    connect(toggleCategoriesAction_, &QAction::triggered, this, &MainWindow::ToggleCategories);
    showBuildChanceAction_ = MenuEntry(viewMenu, "showBuildChanceAction", "Build Percentages");
    showBuildChanceAction_->setCheckable(true);
    // Kept in a member although hidden, because ShowBuildChance still ticks it.
    Hide(showBuildChanceAction_);
    Hide(MenuSeparator(viewMenu, "viewSeparator1"));
    Hide(MenuEntry(viewMenu, "editUnitGroupsAction", "&Edit Unit Groups..."));

    QMenu* schemasMenu = MenuTitle(bar, "schemasMenu", "&Schemas");
    connect(MenuEntry(schemasMenu, "importSchemaFileAction", "&Import Schema..."),
            &QAction::triggered, this, &MainWindow::ImportSchemaFile);
    connect(MenuEntry(schemasMenu, "exportSchemaFileAction", "&Export Schema..."),
            &QAction::triggered, this, &MainWindow::ExportSchemaFile);
    HideTitle(schemasMenu);

    QMenu* unitsMenu = MenuTitle(bar, "unitsMenu", "&Units");
    MenuEntry(unitsMenu, "enableGroupAction", "&Enable Group");
    MenuEntry(unitsMenu, "disableGroupAction", "&Disable Group");
    MenuSeparator(unitsMenu, "unitsSeparator1");
    QAction* enableCurrentUnitAction =
        MenuEntry(unitsMenu, "enableCurrentUnitAction", "Enable &Unit");
    enableCurrentUnitAction->setShortcut(QKeySequence(Qt::Key_F1));
    connect(enableCurrentUnitAction, &QAction::triggered, this, &MainWindow::EnableCurrentUnit);
    QAction* exportToUnitViewerAction =
        MenuEntry(unitsMenu, "exportToUnitViewerAction", "Export to Unit &Viewer...");
    exportToUnitViewerAction->setShortcut(QKeySequence(Qt::Key_F5));
    connect(exportToUnitViewerAction, &QAction::triggered, this, &MainWindow::ExportToUnitViewer);
    HideTitle(unitsMenu);

    QMenu* helpMenu = MenuTitle(bar, "helpMenu", "&Help");
    connect(MenuEntry(helpMenu, "showAboutAction", "&About Dravik..."), &QAction::triggered, this,
            &MainWindow::ShowAbout);
}

// An empty answer means the chooser was cancelled: the store and history are left alone, and the
// restart message below is shown either way.
void MainWindow::ChooseGameDirectory() {
    catalogue_.SelectedDirectory = chooser_.ChooseDirectory(this);
    if (!catalogue_.SelectedDirectory.empty()) {
        // Takes effect at the next start: the catalogue is not scanned again.
        catalogue_.TADirectory = catalogue_.SelectedDirectory;
        std::string error;
        // A failed write is told to the user, but the history is still cleared below.
        if (!store_->SetGameDirectory(catalogue_.SelectedDirectory, &error))
            TellWriteFailure(error);
        // No change of the profile, and no undo step that would leave the game folder the
        // program uses out of step with the store: the history starts again from here.
        history_->Clear();
        // Refreshed right after Clear, so the Edit menu stops offering the steps just dropped.
        undoMenu_->Refresh();
    }
    prompts_.Message(std::string(kProgramTitle),
                     "You must close and restart the program for this to take effect",
                     common::MessageIcon::None);
}

void MainWindow::ImportProfile() {
    // The step holds the program's own change only: it begins after the dialogs closed.
    const std::string chosen = rows_->ChooseProfileToImport(prompts_);
    // An empty path means the dialogs were cancelled, and no undo step is recorded.
    if (chosen.empty()) return;
    undoMenu_->Run("Import AI Profile", [&] {
        // The categories reload only when the import reports success, so a failed import leaves
        // the category list as it was.
        if (rows_->ImportProfile(chosen)) categories_->ReloadAfterImport();
    });
    // Runs outside the step, so the tree widget follows whatever node the model now selects,
    // whether or not the import succeeded.
    SyncTreeSelection();
}

void MainWindow::ExportProfile() {
    // Runs outside undoMenu_, so exporting adds no undo step.
    rows_->ExportProfile(prompts_);
}

void MainWindow::ExitProgram() {
    // Goes through closeEvent, the same path as the window's own close button.
    close();
}

void MainWindow::SwitchAllOn() {
    // While the filter box hides rows, the command acts on the rows shown.
    undoMenu_->Run("Select All Units", [this] {
        // With a filter on, only the rows it leaves shown switch: for example, 200 rows with 12
        // shown switch just those 12, in one undo step.
        if (listModel_->Filtering())
            rows_->SwitchAllOn(listModel_->ShownListRows());
        else
            rows_->SwitchAllOn();
    });
}

void MainWindow::SwitchAllOff() {
    undoMenu_->Run("Deselect All Units", [this] {
        if (listModel_->Filtering())
            rows_->SwitchAllOff(listModel_->ShownListRows());
        else
            rows_->SwitchAllOff();
    });
}

void MainWindow::Undo() {
    undoMenu_->Undo();
}

void MainWindow::Redo() {
    undoMenu_->Redo();
}

// Both lists reload from the store, rows first and then categories; the tree widget then follows
// the model's selected node.
void MainWindow::ShowStoreAfterUndo() {
    rows_->ReloadStoredValues();
    categories_->ReloadAfterImport();
    SyncTreeSelection();
}

void MainWindow::ImportAiText() {
    const std::string chosen = prompts_.OpenFileName(ImportAiTextDialog());
    if (chosen.empty()) return;
    std::string bytes;
    std::string error;
    // A read failure ends with a message only; nothing has run under undoMenu_ yet, so no undo
    // step exists.
    if (!ReadChosenAiText(chosen, bytes, error)) {
        prompts_.Message(std::string(kProgramTitle),
                         "The AI text " + common::MessagePath(chosen) +
                             " could not be read: " + common::MessageUtf8(error),
                         common::MessageIcon::Information);
        return;
    }
    AiTextImportReport report;
    bool written = false;
    // The busy pointer covers the apply and the tree sync, and is cleared before any message is
    // shown.
    SetBusy(true);
    undoMenu_->Run("Import AI Text", [&] {
        // Only the units the View menu shows take part, as in "Save AI".
        written = ApplyAiText(bytes, catalogue_, rows_->Filter(), *store_, report, error);
        // Nothing is refreshed when the write failed or no line was read; with zero lines and a
        // successful write, the summary below is still shown.
        if (!written || report.LinesRead == 0) return;
        rows_->ShowReplacedStore();
        categories_->ReloadAfterImport();
    });
    SyncTreeSelection();
    SetBusy(false);
    // A failed write is told through TellWriteFailure, and the summary is skipped.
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

void MainWindow::ToggleCavedogUnits() {
    // The tick is set from the model's returned state rather than left as Qt toggled it, so menu
    // and list cannot disagree.
    toggleCavedogUnitsAction_->setChecked(rows_->ToggleCavedogUnits());
}

void MainWindow::ToggleThirdPartyUnits() {
    toggleThirdPartyUnitsAction_->setChecked(rows_->ToggleThirdPartyUnits());
}

void MainWindow::ShowBuildChance() {
    // Only ever ticks, never unticks: each call shows the build chances again.
    showBuildChanceAction_->setChecked(true);
    rows_->ShowBuildChance();
    SyncTreeSelection();
}

void MainWindow::ToggleCategories() {
    // The entry ticks itself when chosen. Both lists keep their rows; only which one
    // shows changes.
    const bool categories = toggleCategoriesAction_->isChecked();
    // The filter box hides and shows with the unit list, whose rows it filters.
    unitList_->setVisible(!categories);
    filterBox_->setVisible(!categories);
    categoryList_->setVisible(categories);
}

void MainWindow::SaveAi() {
    // SaveAI gets a callback to set and clear the busy pointer around its own work; afterwards the
    // tree widget follows the model's selected node.
    SaveAI(prompts_, tree_, *rows_, *categories_, saveAiDialog_,
           [this](bool busy) { SetBusy(busy); });
    SyncTreeSelection();
}

void MainWindow::PreviewAi() {
    const std::string text =
        PreviewAI(tree_, *rows_, *categories_, [this](bool busy) { SetBusy(busy); });
    SyncTreeSelection();
    // Cleared before the modal preview opens, so the user can read it without the busy pointer,
    // and cleared again once it closes.
    SetBusy(false);
    AiPreviewWindow preview(this, text);
    preview.exec();
    SetBusy(false);
}

void MainWindow::ShowAbout() {
    // Modal: exec returns when the box closes, and the box is destroyed at the end of the method.
    AboutBox about(this);
    about.exec();
}

void MainWindow::ImportSchemaFile() {
    SetBusy(true);
    // Unit icons are refreshed only when the import reports success; the busy pointer is cleared
    // either way.
    if (ImportSchemaCommand(prompts_, catalogue_)) rows_->RefreshUnitIcons();
    SetBusy(false);
}

void MainWindow::ExportSchemaFile() {
    std::string error;
    // Only the Failed result is told; any other result gives no message here.
    if (ExportSchemaCommand(prompts_, catalogue_, &error) == ExportSchemaResult::Failed)
        prompts_.Message(std::string(kProgramTitle), common::MessageUtf8(error),
                         common::MessageIcon::Information);
}

void MainWindow::ChooseUnitViewer() {
    SetUnitViewerLocation(prompts_, unitViewPath_);
}

void MainWindow::EnableCurrentUnit() {
    // Without a current unit the command does nothing.
    if (!catalogue_.CurrentUnit) return;
    EnableUnit(catalogue_.CurrentUnit);
    // The picture and name are shown first, then the list icons are refreshed, so both views show
    // the unit's new state.
    Display(catalogue_.CurrentUnit);
    rows_->RefreshUnitIcons();
}

void MainWindow::ExportToUnitViewer() {
    // The starter lives on the stack, so its destructor clears any busy pointer it set when
    // ExportToViewer returns.
    DesktopStarter starter;
    ExportToViewer(catalogue_.CurrentUnit, unitViewPath_, programFolder_, prompts_, starter);
}

}  // namespace vuz::shell
