// The startup of Vuz: the load handler of the main window and what it runs.

#include <QAction>
#include <QStatusBar>
#include <array>

#include "common/Files.h"
#include "common/gui/Cp1252.h"
#include "common/gui/ListColumns.h"
#include "common/gui/WindowPlacement.h"
#include "common/gui/WindowUnits.h"
#include "vuz/profile/UnitGroups.h"
#include "vuz/shell/MainWindow.h"
#include "vuz/shell/ShellScanHost.h"
#include "vuz/shell/SplashWindow.h"
#include "vuz/shell/UserSettings.h"
#include "vuz/shell/core/Schemas.h"

namespace vuz::shell {

using common::gui::UnitsToPixelsX;
using common::gui::UnitsToPixelsY;

bool MainWindow::Load() {
    {
        SplashWindow splash;
        splash.exec();
    }

    // Startup tells of a store it cannot write once, here, rather than at each of its
    // steps; the user's later changes are each told.
    loading_ = true;
    writeFailureTold_ = false;
    std::string notWritable;
    if (!store_->CheckWritable(notWritable)) {
        writeFailureTold_ = true;
        prompts_.Message(std::string(kProgramTitle), StoreNotWritable(notWritable),
                         common::MessageIcon::None);
    }

    // The game directory as the profile store holds it; empty, or a folder that no longer
    // exists: the scan asks for it, and the choice is stored.
    const std::string stored = store_->GameDirectory();
    if (!stored.empty()) {
        if (common::FolderExists(stored))
            catalogue_.TADirectory = stored;
        else
            missingGameDirectory_ = stored;
    }

    const bool started = Initialize();
    loading_ = false;
    if (!started) return false;
    loading_ = true;

    // The fifteen categories with their stored values, before the first list refresh.
    categories_->BuildCategoryList();

    // The first list refresh: the root's units with their stored values.
    rows_->ShowSelectedNode();
    SyncTreeSelection();
    // Last, the build-chance column and the chances.
    ShowBuildChance();
    loading_ = false;
    if (listColumnsDue_) {
        listColumnsDue_ = false;
        FitListColumns();
    }
    // With every column in the list: at the first start the window widens until the list
    // shows each text in full; a kept place comes back onto the screens there are now.
    if (!placementStored_)
        common::gui::WidenForColumns(this, unitList_, *listColumns_,
                                     common::gui::AvailableAreaOf(this));
    common::gui::KeepOnScreens(this);
    return true;
}

bool MainWindow::Initialize() {
    {
        ShellScanHost host(this, prompts_, chooser_);
        host.SetMissingDirectory(missingGameDirectory_);
        // A unit schema on the command line is applied, and the program ends there.
        if (InitializeCommands(commandLine_, catalogue_, host, prompts_) ==
            CommandLineResult::EndProgram) {
            close();
            return false;
        }
        if (ScanInstallation(catalogue_, host) == ScanResult::Cancelled) {
            // The window was never shown; closing it ends the program.
            close();
            return false;
        }
    }
    std::string error;
    if (!store_->SetGameDirectory(catalogue_.TADirectory, &error)) TellWriteFailure(error);
    // The game folder is no change of the profile: the history starts from the store as
    // it now is.
    history_->Clear();
    const LoadedPalette palette = LoadPalette(programFolder_);
    gamePalette_ = palette.Colours;
    SettingsLoad();
    if (!InitializeGraphics()) {
        close();
        return false;
    }
    InitializeInterface();
    BuildUnitTree(tree_, catalogue_);
    FillTreeWidget();
    rows_->FillUnitList();
    show();
    Display(catalogue_.CurrentUnit);
    // Said once, where it stays until the status bar shows something else: the pictures
    // look right, so nothing else would tell the user the folder lacks its palette.
    if (palette.BuiltIn) statusBar()->showMessage(common::gui::FromCp1252(kBuiltInPaletteNote));
    return true;
}

void MainWindow::InitializeInterface() {
    listMode_ = 0;
    toggleCategoriesAction_->setChecked(false);
    // Both view filters start ticked; the row model starts with both on.
    toggleCavedogUnitsAction_->setChecked(rows_->Filter().ShowCavedogUnits);
    toggleThirdPartyUnitsAction_->setChecked(rows_->Filter().ShowThirdPartyUnits);
    shownColumns_ = 0;
    SetListColumnWidths();
}

void MainWindow::SettingsLoad() {
    LoadGroups(programFolder_, unitGroups_);

    const std::unique_ptr<QSettings> store = OpenUserSettings();
    const StartupSettings settings = ReadUserSettings(*store);
    placementStored_ =
        settings.Left || settings.Top || settings.Width || settings.Height || settings.WindowState;
    if (settings.Left || settings.Top) {
        QPoint place = pos();
        if (settings.Left) place.setX(UnitsToPixelsX(this, *settings.Left));
        if (settings.Top) place.setY(UnitsToPixelsY(this, *settings.Top));
        move(place);
    }
    if (settings.Width || settings.Height) {
        // The stored size is the outer one.
        QSize outer = outerSize_.Asked();
        if (settings.Width) outer.setWidth(UnitsToPixelsX(this, *settings.Width));
        if (settings.Height) outer.setHeight(UnitsToPixelsY(this, *settings.Height));
        outerSize_.Set(this, outer);
    }
    if (settings.WindowState) {
        static constexpr std::array<Qt::WindowState, 3> kStates{
            Qt::WindowNoState, Qt::WindowMinimized, Qt::WindowMaximized};
        setWindowState(kStates.at(static_cast<size_t>(*settings.WindowState)));
    }
    unitViewPath_ = settings.UnitViewPath;
    listColumns_->SetDraggedWidths(LoadColumnWidths(QStringLiteral("ListUnitsColumns")));
    categoryColumns_->SetDraggedWidths(LoadColumnWidths(QStringLiteral("ListView1Columns")));
}

}  // namespace vuz::shell
