#pragma once

#include <QMainWindow>
#include <memory>
#include <string>

#include "common/UndoHistory.h"
#include "common/gui/MainWindowParts.h"
#include "common/gui/UndoMenu.h"
#include "kelvrin/catalogue/UnitFile.h"
#include "kelvrin/profile/ProfileStore.h"
#include "kelvrin/profile/UnitListModel.h"
#include "kelvrin/profile/UnitTree.h"
#include "kelvrin/shell/core/Layout.h"

class QAction;
class QMenu;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

namespace common::gui {
class ListColumns;
class ListFilterBox;
}  // namespace common::gui

namespace kelvrin::shell {

class StartupWorker;
class UnitListItemModel;

// Kelvrin's main window: the tree of sides and categories on the left, the unit list with
// its check boxes on the right, in its place the AI preview (a pane with the AI text) when
// asked for, the unit's build picture and its name above it in a framed area under the
// tree, and a status bar of two panels. Its menus, tree and list hand every command to the
// profile's row model; the window shows what the model holds. Closing it ends the program,
// unless a scan is starting.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(StartupWorker& worker);
    ~MainWindow() override;

    // The opening: with a scan due, the scan starts and the window is never shown; else
    // the list, tree, settings, chances and first unit are made and the window shown.
    void LoadWindow(bool afterScan = false);

    // Set while the window closes for a scan.
    bool Rescanning() const { return rescanning_; }
    UnitListModel& Rows() { return *rows_; }
    common::UndoHistory& History() { return *history_; }
    const MainWindowLayout& Layout() const { return layout_; }
    // The outcome of the opening.
    OpenOutcome Opening() const { return opening_; }

    // --- Menu commands ---
    void ChooseGameDirectory();
    void RescanGameDirectory();
    void ImportAiText();
    void SaveAi();
    void CheckAiTextFile();
    void ExitProgram();
    void SwitchAllOn();
    void SwitchAllOff();
    void TogglePreview();
    void ImportProfile();
    void ExportProfile();
    void ShowAbout();
    // The Units menu's undo and redo of the profile's changes.
    void Undo();
    void Redo();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void CreateMenus();
    void LayOutControls();
    // Closes the window for a scan after the message `text`; the progress window follows.
    void StartRescan(const std::string& text);

    void FillTreeWidget();
    void SyncTreeSelection();
    void SyncListSelection();
    void ShowCaption();
    void ShowStatus();
    void ShowPicture();
    // The status bar's third panel: the backup the last scan made and the unit files the
    // listing skipped, each named in its tooltip.
    void ShowNotes();
    // An operation's changes could not be written to the store: the user hears it, once
    // per operation (during the opening, once in all), and the list and caption are read
    // again from the store, so they show what it holds.
    void TellWriteFailure(const std::string& error);
    void OnTreeNodeChanged(QTreeWidgetItem* current);
    void ShowSelectedNode();
    void OnUnitRowChanged(const QModelIndex& current);
    void SortByColumn(int column);
    // The right mouse button, Enter or the Menu key in the list: the weight and limit dialog
    // for the selected row, or one dialog for the selected rows when there are several.
    void OpenWeightDialog();
    // A check box changed by the user: its row alone, or every selected row when it is one
    // of several selected. Each is one undo step.
    void OnUnitChecked(size_t row, bool checked);

    // After an undo or redo: the list refilled for the current node, the store reloaded
    // and the chances recomputed, as after an import.
    void ShowStoreAfterUndo();

    StartupWorker& worker_;
    std::string programFolder_;
    UnitTree tree_;
    ProfileStore store_;
    std::unique_ptr<common::UndoHistory> history_;
    UnitFileReader reader_;
    std::unique_ptr<UnitListModel> rows_;
    UnitListItemModel* listModel_ = nullptr;
    OpenOutcome opening_ = OpenOutcome::Failed;
    bool rescanning_ = false;
    bool syncing_ = false;
    bool followingList_ = false;  // the model follows a selection the list made itself
    bool loading_ = false;
    bool writeFailureTold_ = false;
    bool rereading_ = false;

    MainWindowLayout layout_;
    common::gui::OuterSize outerSize_;
    // The window opened at a place the user left it at (this run or the last): the first
    // start's widening is left out.
    bool placementKept_ = false;
    QWidget* client_ = nullptr;
    QTreeWidget* unitTree_ = nullptr;
    QTreeView* unitList_ = nullptr;
    QFrame* previewPane_ = nullptr;
    QPlainTextEdit* previewText_ = nullptr;
    QFrame* unitPictureFrame_ = nullptr;
    QLabel* unitPicture_ = nullptr;
    QLabel* pictureNotFoundLabel_ = nullptr;
    QLabel* unitNameLabel_ = nullptr;
    QLabel* statusPanel_ = nullptr;
    QLabel* countPanel_ = nullptr;
    QLabel* notesPanel_ = nullptr;
    common::gui::ListFilterBox* filterBox_ = nullptr;
    common::gui::ListColumns* columns_ = nullptr;
    QAction* togglePreviewAction_ = nullptr;
    // The Units menu's undo and redo; every command that may change the store runs through
    // it as one undo step.
    common::gui::UndoMenu* undoMenu_ = nullptr;
};

}  // namespace kelvrin::shell
