// The startup of Vuz: the load handler of the main window and what it runs.

#include <QAction>
#include <array>

#include "vuz/profile/UnitGroups.h"
#include "vuz/shell/FrmMain.h"
#include "vuz/shell/ShellScanHost.h"
#include "vuz/shell/UserSettings.h"
#include "vuz/shell/WindowUnits.h"
#include "vuz/shell/core/Schemas.h"
#include "vuz/shell/frmSplash.h"

namespace vuz::shell {

bool FrmMain::Load() {
    {
        frmSplash splash;
        splash.exec();
    }

    // The game directory as the profile store holds it, unchecked; empty: the scan asks.
    const std::string stored = store_->GameDirectory();
    if (!stored.empty()) catalogue_.TADirectory = stored;

    if (!Initialize()) return false;

    // The fifteen categories with their stored values, before the first list refresh.
    categories_->BuildCategoryList();

    // The first list refresh: the root's units with their stored values.
    rows_->TreeUnits_Click();
    SyncTreeSelection();
    // Last, the build-chance column and the chances.
    mnuviewbuildchance_Click();
    return true;
}

bool FrmMain::Initialize() {
    {
        ShellScanHost host(this, prompts_, chooser_);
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
    store_->SetGameDirectory(catalogue_.TADirectory);
    gamePalette_ = LoadPalette(programFolder_);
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
    return true;
}

void FrmMain::InitializeInterface() {
    listMode_ = 0;
    mnuviewspecials_->setChecked(false);
    // Both view filters start ticked; the row model starts with both on.
    mnuViewHPI_->setChecked(rows_->Filter().ShowCavedogUnits);
    mnuViewUFO_->setChecked(rows_->Filter().ShowThirdPartyUnits);
    shownColumns_ = 0;
    SetListColumnWidths();
}

void FrmMain::SettingsLoad() {
    LoadGroups(programFolder_, unitGroups_);

    const std::unique_ptr<QSettings> store = OpenUserSettings();
    const StartupSettings settings = ReadUserSettings(*store);
    if (settings.Left || settings.Top) {
        QPoint place = pos();
        if (settings.Left) place.setX(UnitsToPixelsX(this, *settings.Left));
        if (settings.Top) place.setY(UnitsToPixelsY(this, *settings.Top));
        move(place);
    }
    if (settings.Width || settings.Height) {
        // The stored size is the outer one.
        QSize outer = outerSize_;
        if (settings.Width) outer.setWidth(UnitsToPixelsX(this, *settings.Width));
        if (settings.Height) outer.setHeight(UnitsToPixelsY(this, *settings.Height));
        SetOuterSize(outer);
    }
    if (settings.WindowState) {
        static constexpr std::array<Qt::WindowState, 3> kStates{
            Qt::WindowNoState, Qt::WindowMinimized, Qt::WindowMaximized};
        setWindowState(kStates.at(static_cast<size_t>(*settings.WindowState)));
    }
    unitViewPath_ = settings.UnitViewPath;
}

}  // namespace vuz::shell
