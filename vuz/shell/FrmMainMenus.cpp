// The menu bar of the main window and the commands behind its entries.

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "common/gui/Cp1252.h"
#include "vuz/profile/Names.h"
#include "vuz/shell/FrmAbout.h"
#include "vuz/shell/FrmDirectory.h"
#include "vuz/shell/FrmMain.h"

namespace vuz::shell {

namespace {

// Adds a title to the menu bar and gives the same object name to the menu and to the action that
// stands for it in the bar, so a lookup by name finds either one.
QMenu* Title(QMenuBar* bar, const char* name, const char* caption) {
    QMenu* menu = bar->addMenu(QString::fromLatin1(caption));
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

// Separators get names too, so every item of a menu, breaks included, can be found by name.
QAction* Separator(QMenu* menu, const char* name) {
    QAction* separator = menu->addSeparator();
    separator->setObjectName(QString::fromLatin1(name));
    return separator;
}

// A hidden entry is never shown and never available, its shortcut included.
void Hide(QAction* action) {
    action->setVisible(false);
    action->setEnabled(false);
}

// A hidden title: every entry under it is unavailable as well.
void HideTitle(QMenu* menu) {
    // Disabling each entry stops its own shortcut, such as F1 and F5 under the units title, from
    // firing; only entries present at the call are reached, so it runs after the last one is
    // added.
    Hide(menu->menuAction());
    for (QAction* action : menu->actions()) action->setEnabled(false);
}

}  // namespace

// Adds an entry under `menu` with its object name; the caller connects it, hides it or sets its
// shortcut on the returned action.
QAction* FrmMain::Entry(QMenu* menu, const char* name, const char* caption) {
    QAction* action = menu->addAction(QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// Builds the bar once, left to right: File, Edit, View, Schemas, Units, Help. Entries that are
// built but hidden keep their names, so code that finds them by name still does; the Schemas and
// Units titles are hidden whole.
void FrmMain::CreateMenus() {
    QMenuBar* bar = menuBar();

    QMenu* mnuFile = Title(bar, "mnuFile", "&File");
    connect(Entry(mnuFile, "mnuEditSetTALocation", "Set &TA Location..."), &QAction::triggered,
            this, &FrmMain::mnuEditSetTALocation_Click);
    // Kept in the menu but hidden and disabled, like the other hidden entries below.
    Hide(Entry(mnuFile, "mnuEditSetUnitView", "&Set Unit Viewer Location..."));
    Hide(Entry(mnuFile, "mnubuildpercent", "View Build Percentages"));
    Separator(mnuFile, "mnuFileBreak1");
    // The AI text's preview and file come with the AI text writer.
    Entry(mnuFile, "mnupreviewvuz", "Preview AI");
    // F9 is the one shortcut among the File entries that are shown.
    Entry(mnuFile, "mnusavenrun", "Save AI")->setShortcut(QKeySequence(Qt::Key_F9));
    Separator(mnuFile, "mnuUnitsBreak2");
    connect(Entry(mnuFile, "mnuimportvuz", "Import AI Profile..."), &QAction::triggered, this,
            &FrmMain::mnuimportvuz_Click);
    connect(Entry(mnuFile, "mnuexportvuz", "Export AI Profile..."), &QAction::triggered, this,
            &FrmMain::mnuexportvuz_Click);
    Separator(mnuFile, "mnuFileBreak2");
    Hide(Entry(mnuFile, "mnuFileSaveHPIListing", "&Export Fast-Load Unit List..."));
    connect(Entry(mnuFile, "mnuFileExit", "E&xit"), &QAction::triggered, this,
            &FrmMain::mnuFileExit_Click);

    // Also the tree's pop-up menu.
    mnuEditse_ = Title(bar, "mnuEditse", "Edit");
    connect(Entry(mnuEditse_, "mnuEnableAll", "Select All Units"), &QAction::triggered, this,
            &FrmMain::mnuEnableAll_Click);
    connect(Entry(mnuEditse_, "mnuDisableAll", "Deselect All Units"), &QAction::triggered, this,
            &FrmMain::mnuDisableAll_Click);

    QMenu* mnuview = Title(bar, "mnuview", "&View");
    mnuViewHPI_ = Entry(mnuview, "mnuViewHPI", "&Cavedog units");
    // Checkable and ticked at the start; the click handler sets the tick again from the row
    // model's answer, not from the toggle Qt does on the click.
    mnuViewHPI_->setCheckable(true);
    mnuViewHPI_->setChecked(true);
    connect(mnuViewHPI_, &QAction::triggered, this, &FrmMain::mnuViewHPI_Click);
    mnuViewUFO_ = Entry(mnuview, "mnuViewUFO", "&3rd party units");
    mnuViewUFO_->setCheckable(true);
    mnuViewUFO_->setChecked(true);
    connect(mnuViewUFO_, &QAction::triggered, this, &FrmMain::mnuViewUFO_Click);
    // Switching to the category list comes with the categories.
    Entry(mnuview, "mnuviewspecials", "&Categories");
    // Kept as a member because its handler ticks it, and the load handler runs that handler last.
    mnuviewbuildchance_ = Entry(mnuview, "mnuviewbuildchance", "Build Percentages");
    mnuviewbuildchance_->setCheckable(true);
    Hide(mnuviewbuildchance_);
    Hide(Separator(mnuview, "mnuViewBreak1"));
    Hide(Entry(mnuview, "mnuUnitsGroups", "&Edit Unit Groups..."));

    QMenu* mnuSchemas = Title(bar, "mnuSchemas", "&Schemas");
    Entry(mnuSchemas, "mnuSchemasImport", "&Import Schema...");
    Entry(mnuSchemas, "mnuSchemasExport", "&Export Schema...");
    // The two schema entries exist, but the title and both entries stay unavailable.
    HideTitle(mnuSchemas);

    QMenu* mnuEdit = Title(bar, "mnuEdit", "&Units");
    Entry(mnuEdit, "mnuEditEnableGroup", "&Enable Group");
    Entry(mnuEdit, "mnuEditDisableGroup", "&Disable Group");
    Separator(mnuEdit, "mnuUnitsBreak1");
    Entry(mnuEdit, "mnuUnitsEnable", "Enable &Unit")->setShortcut(QKeySequence(Qt::Key_F1));
    Entry(mnuEdit, "mnuViewUnitViewer", "Export to Unit &Viewer...")
        ->setShortcut(QKeySequence(Qt::Key_F5));
    HideTitle(mnuEdit);

    QMenu* mnuHelp = Title(bar, "mnuHelp", "&Help");
    connect(Entry(mnuHelp, "mnuHelpAbout", "&About Dravik..."), &QAction::triggered, this,
            &FrmMain::mnuHelpAbout_Click);
}

// A chosen directory becomes the catalogue's game directory and is written to the profile store
// under "TAPath"; an empty result from the chooser changes nothing, yet the restart notice is
// shown in both cases.
void FrmMain::mnuEditSetTALocation_Click() {
    catalogue_.SelectedDirectory = chooser_.ChooseDirectory(this);
    if (!catalogue_.SelectedDirectory.empty()) {
        // Takes effect at the next start: the catalogue is not scanned again.
        catalogue_.TADirectory = catalogue_.SelectedDirectory;
        store_->Write("TAPath", kGamePathKey, catalogue_.SelectedDirectory);
    }
    prompts_.Message(std::string(kProgramTitle),
                     "You must close and restart the program for this to take effect",
                     common::MessageIcon::None);
}

// After the import the tree's selection is set again from the selected node the row model holds.
void FrmMain::mnuimportvuz_Click() {
    rows_->ImportProfile(prompts_);
    SyncTreeSelection();
}

void FrmMain::mnuexportvuz_Click() {
    rows_->ExportProfile(prompts_);
}

void FrmMain::mnuFileExit_Click() {
    close();
}

// These pass straight to the row model; the Edit title built above is also the tree's pop-up menu.
void FrmMain::mnuEnableAll_Click() {
    rows_->mnuEnableAll_Click();
}

void FrmMain::mnuDisableAll_Click() {
    rows_->mnuDisableAll_Click();
}

void FrmMain::mnuViewHPI_Click() {
    // The row model's return value, not Qt's own toggle of the checkable action, decides the tick,
    // so it shows the filter's state as the model reports it.
    mnuViewHPI_->setChecked(rows_->mnuViewHPI_Click());
}

void FrmMain::mnuViewUFO_Click() {
    mnuViewUFO_->setChecked(rows_->mnuViewUFO_Click());
}

void FrmMain::mnuviewbuildchance_Click() {
    // Ticked every time and never unticked here: each call switches into the build-chance view
    // rather than toggling it.
    mnuviewbuildchance_->setChecked(true);
    rows_->mnuviewbuildchance_Click();
    SyncTreeSelection();
}

void FrmMain::mnuHelpAbout_Click() {
    // Modal: exec returns when the dialog closes, and the dialog is destroyed at the end of this
    // scope.
    FrmAbout about(this);
    about.exec();
}

}  // namespace vuz::shell
