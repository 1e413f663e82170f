#pragma once

#include <QMainWindow>
#include <memory>
#include <string>
#include <vector>

#include "common/KeyedList.h"
#include "common/Prompts.h"
#include "common/UndoHistory.h"
#include "common/gui/MainWindowParts.h"
#include "common/gui/UndoMenu.h"
#include "vuz/catalogue/Catalogue.h"
#include "vuz/picture/GamePalette.h"
#include "vuz/picture/PictureSurface.h"
#include "vuz/profile/AiText.h"
#include "vuz/profile/CategoryListModel.h"
#include "vuz/profile/ProfileStore.h"
#include "vuz/profile/UnitListModel.h"
#include "vuz/profile/UnitTree.h"
#include "vuz/shell/core/Layout.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

namespace common::gui {
class ListColumns;
class ListFilterBox;
}  // namespace common::gui

namespace vuz::shell {

class CategoryListItemModel;
class FolderAsker;
class UnitListItemModel;

// Vuz's main window and the program's start. Its load handler runs the startup (splash,
// game directory, installation scan, settings, tree, list, build chances) and then shows
// it: the unit tree on the left, the unit list on the right, the unit's picture and name
// under the tree, and a status bar. Its menus, tree and list forward every command to the
// profile's row model; the window shows what the model holds. Closing it ends the program.
//
// Split by topic: MainWindow.cpp holds the controls, layout and their events;
// MainWindowMenus.cpp the menu bar and its commands; MainWindowStartup.cpp the startup.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // Every modal question goes to `prompts`; the directory chooser to `chooser`. Both
    // must outlive the window. The program folder is read here (VUZ_HOME, or the
    // executable's folder), and the profile store "ov.ini" in it.
    MainWindow(common::Prompts& prompts, FolderAsker& chooser, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The program's arguments (without the program's name), read at startup: a unit
    // schema named there is applied and the program ends without showing the window.
    void SetCommandLine(std::vector<std::string> args) { commandLine_ = std::move(args); }

    // The load handler: the whole startup sequence, ending with the window shown and the
    // list showing stored values and build chances. False when the program ends instead
    // (the question for the game directory was cancelled); the window is then never shown.
    bool Load();
    // The second half of startup: scan, settings, interface, tree, list, window shown.
    bool Initialize();
    // The view state and the five list columns.
    void InitializeInterface();
    // The old unit groups file, then the window placement, the list columns' dragged
    // widths and the unit viewer's path from the user's settings store.
    void SettingsLoad();
    // Makes the 96 x 96 drawing surface of unit pictures in the game palette. False, after
    // a message, when it cannot be made: the program then ends.
    bool InitializeGraphics();
    // Shows a unit: its name in the status bar, its display name under the picture, and
    // its build picture from its archive, unscaled, centred across the picture box and
    // touching its top. A unit without a picture leaves the picture box empty.
    void Display(const UnitPtr& unit);

    // What the window works on, for the code and tests that drive it.
    Catalogue& UnitCatalogue() { return catalogue_; }
    UnitTree& Tree() { return tree_; }
    UnitListModel& Rows() { return *rows_; }
    CategoryListModel& Categories() { return *categories_; }
    ProfileStore& Store() { return *store_; }
    common::UndoHistory& History() { return *history_; }
    const std::string& ProgramFolder() const { return programFolder_; }
    const std::string& UnitViewPath() const { return unitViewPath_; }
    const common::KeyedList<UnitGroupPtr>& UnitGroups() const { return unitGroups_; }
    const MainWindowLayout& Layout() const { return layout_; }
    const GamePalette& Palette() const { return gamePalette_; }
    const PictureSurface& UnitPicSurface() const { return unitSurface_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // --- Controls and their events (MainWindow.cpp) ---
    void CreateControls();
    void LayOutControls();
    void FillTreeWidget();
    // The tree widget and the list widget follow the model's selected node and row.
    void SyncTreeSelection();
    void SyncListSelection();
    void SetListColumnWidths();
    // Fits the list's columns to their cells; during the startup only once, at its end
    // (listColumnsDue_), rather than after each of its fills and value changes.
    void FitListColumns();
    void OnTreeNodeChanged(QTreeWidgetItem* current);
    void ShowSelectedNode(QTreeWidgetItem* item);
    void OnUnitRowChanged(const QModelIndex& current);
    void ToggleSelectedUnit();
    void SortByColumn(int column);
    // The right button released over the unit list: the unit dialog for the selected row,
    // or for the selected rows when there are several.
    void OpenWeightDialog();
    // Space in the unit list: the toggle of the selected row, or every selected row
    // switched on or off together when there are several.
    void OnUnitChecked();
    // Several rows selected: one unit dialog for all of them, or all switched to the state
    // the current row's toggle would give it. Each is one undo step.
    void OpenWeightDialogForRows(const std::vector<size_t>& rows);
    void SwitchSelectedRows(const std::vector<size_t>& rows);
    // The model's selected row is one the filter box leaves shown.
    bool SelectedRowShown() const;
    // The status bar's row count: the rows of the list, and those shown under a filter.
    void ShowRowCount();
    void OnCategoryRowChanged(const QModelIndex& current);
    void ToggleSelectedCategory();
    // The right button pressed over the category list: the category dialog for the
    // selected row.
    void OpenCategoryWeightDialog();
    void SyncCategorySelection();
    // The busy pointer for the commands that take a while.
    void SetBusy(bool busy);
    // An operation's changes could not be written to the store: the user hears it, once
    // per operation (during startup, once in all).
    void TellWriteFailure(const std::string& error);
    void ShowTitle();
    // Draws the surface's last picture into the picture box and keeps it there.
    void ShowUnitPicture();

    // --- Menus and their commands (MainWindowMenus.cpp) ---
    void CreateMenus();
    void ChooseGameDirectory();
    void ImportProfile();
    void ExportProfile();
    void ExitProgram();
    void SwitchAllOn();
    void SwitchAllOff();
    void ToggleCavedogUnits();
    void ToggleThirdPartyUnits();
    void ShowBuildChance();
    void ToggleCategories();
    void SaveAi();
    void PreviewAi();
    void ShowAbout();
    void ImportSchemaFile();
    void ExportSchemaFile();
    void ChooseUnitViewer();
    void EnableCurrentUnit();
    void ExportToUnitViewer();
    // Undo and redo of the profile's changes, and reading an AI text into the profile.
    void Undo();
    void Redo();
    void ImportAiText();
    void CheckAiTextFile();
    // After an undo or redo: every list shows the store as it now is.
    void ShowStoreAfterUndo();

    common::Prompts& prompts_;
    FolderAsker& chooser_;
    std::string programFolder_;
    std::string unitViewPath_;
    std::vector<std::string> commandLine_;
    // The game directory the store named at startup, when that folder no longer exists.
    std::string missingGameDirectory_;
    int listMode_ = 0;

    Catalogue catalogue_;
    UnitTree tree_;
    common::KeyedList<UnitGroupPtr> unitGroups_;
    std::unique_ptr<ProfileStore> store_;
    std::unique_ptr<common::UndoHistory> history_;
    std::unique_ptr<UnitListModel> rows_;
    UnitListItemModel* listModel_ = nullptr;
    std::unique_ptr<CategoryListModel> categories_;
    CategoryListItemModel* categoryModel_ = nullptr;
    SaveAiDialog saveAiDialog_;
    bool busy_ = false;
    bool loading_ = false;
    bool listColumnsDue_ = false;
    bool writeFailureTold_ = false;

    GamePalette gamePalette_{};
    PictureSurface unitSurface_;

    MainWindowLayout layout_;
    QWidget* client_ = nullptr;
    QTreeWidget* unitTree_ = nullptr;
    QTreeView* unitList_ = nullptr;
    QTreeView* categoryList_ = nullptr;
    common::gui::ListColumns* listColumns_ = nullptr;
    common::gui::ListColumns* categoryColumns_ = nullptr;
    QWidget* unitPictureBackground_ = nullptr;
    QFrame* unitPictureFrame_ = nullptr;
    QLabel* unitPicture_ = nullptr;
    QLabel* unitNameLabel_ = nullptr;
    QLabel* statusPanel_ = nullptr;
    QLabel* unitNamePanel_ = nullptr;
    QLabel* statusRowCount_ = nullptr;
    common::gui::ListFilterBox* filterBox_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QAction* toggleCavedogUnitsAction_ = nullptr;
    QAction* toggleThirdPartyUnitsAction_ = nullptr;
    QAction* showBuildChanceAction_ = nullptr;
    QAction* toggleCategoriesAction_ = nullptr;
    // The Edit menu's undo and redo; every command that may change the store runs through
    // it as one undo step.
    common::gui::UndoMenu* undoMenu_ = nullptr;
    // The outer size asked for (design or stored), in pixels: the frame around the window
    // is known only once it is shown, and then taken off.
    common::gui::OuterSize outerSize_;
    // The settings store held a placement of the user's: the first start's widening is
    // left out.
    bool placementStored_ = false;
    int shownColumns_ = 0;
    bool syncing_ = false;
    bool followingList_ = false;  // the model follows a selection the list made itself
};

}  // namespace vuz::shell
