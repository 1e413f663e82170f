#pragma once

#include <QMainWindow>
#include <memory>
#include <string>

#include "common/UndoHistory.h"
#include "common/gui/MainWindowParts.h"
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

// Kelvrin's main window: the tree of sides and categories (TreeView1) on the left, the
// unit list with its check boxes (ListView1) on the right, in its place the AI preview
// (Picture2 with Text1) when asked for, the unit's build picture (Picture1) and its
// caption (Label1) in a framed area under the tree, and a status bar of two panels. Its
// menus, tree and list hand every command to the profile's row model; the window shows
// what the model holds. Closing it ends the program, unless a scan is starting.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(StartupWorker& worker);
    ~MainWindow() override;

    // The opening: with a scan due, the scan starts and the window is never shown; else
    // the list, tree, settings, chances and first unit are made and the window shown.
    void Form_Load(bool afterScan = false);

    // Set while the window closes for a scan.
    bool Rescanning() const { return rescanning_; }
    UnitListModel& Rows() { return *rows_; }
    common::UndoHistory& History() { return *history_; }
    const MainWindowLayout& Layout() const { return layout_; }
    // The outcome of the opening.
    OpenOutcome Opening() const { return opening_; }

    // --- Menu commands ---
    void mnuseltakdir_Click();
    void mnuFileSetTAK_Click();
    void mnuimportAI_Click();
    void mnusaveai_Click();
    void CheckAiTextFile();
    void mnuexit_Click();
    void mnuselall_Click();
    void mnudesel_Click();
    void mnusep1_Click();
    void mnuimport_Click();
    void mnuexport_Click();
    void mnuabout_Click();
    // Beyond the original menus: undo and redo of the profile's changes (MainWindowUndo.cpp).
    void mnuEditUndo_Click();
    void mnuEditRedo_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void CreateMenus();
    void Form_Resize();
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
    void TreeView1_CurrentChanged(QTreeWidgetItem* current);
    void TreeView1_Click();
    void ListView1_CurrentChanged(const QModelIndex& current);
    void ListView1_ColumnClick(int column);
    // The right mouse button in the list: the weight and limit dialog for the selected row,
    // or one dialog for the selected rows when there are several.
    void ListView1_MouseDown();
    // A check box changed by the user: its row alone, or every selected row when it is one
    // of several selected. Each is one undo step.
    void CheckBoxChanged(size_t row, bool checked);

    // --- Undo and redo (MainWindowUndo.cpp) ---
    void CreateUndoEntries(QMenu* menu);
    // Runs a command that may change the store as one undo step named `caption`.
    template <typename Command>
    auto Undoable(std::string caption, Command&& command) {
        struct Refresh {
            MainWindow* form;
            ~Refresh() { form->RefreshUndoEntries(); }
        } refresh{this};
        common::UndoHistory::Step step(history_.get(), std::move(caption));
        return command();
    }
    void RefreshUndoEntries();
    void UndoOrRedo(bool redo);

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
    QTreeWidget* treeView1_ = nullptr;
    QTreeView* listView1_ = nullptr;
    QFrame* picture2_ = nullptr;
    QPlainTextEdit* text1_ = nullptr;
    QFrame* picture3_ = nullptr;
    QLabel* picture1_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* statusPanel1_ = nullptr;
    QLabel* statusPanel2_ = nullptr;
    QLabel* statusNotes_ = nullptr;
    common::gui::ListFilterBox* filterBox_ = nullptr;
    common::gui::ListColumns* columns_ = nullptr;
    QAction* mnusep1_ = nullptr;
    QAction* mnuEditUndo_ = nullptr;
    QAction* mnuEditRedo_ = nullptr;
};

}  // namespace kelvrin::shell
