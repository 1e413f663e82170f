/*
 * Builds and runs the main window: a unit picture with its name, the unit tree, the unit list with
 * a filter box over it, a category list kept hidden in the unit list's place, and a status bar.
 * The window owns the profile store, the undo history and the row models; the Qt item models only
 * present them, and their signals bring the views' selections, column widths, title and row count
 * up to date. Every change a user makes runs as a step of the undo menu. The flag syncing_ is set
 * while code moves a view's selection, so the handlers of the views' own signals ignore those
 * moves instead of feeding them back into the models.
 */
#include "vuz/shell/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>

#include "common/Files.h"
#include "common/RowFilter.h"
#include "common/gui/Cp1252.h"
#include "common/gui/KeyboardFocus.h"
#include "common/gui/ListColumns.h"
#include "common/gui/ListFilterBox.h"
#include "common/gui/MainWindowParts.h"
#include "common/gui/PictureTile.h"
#include "common/gui/SharedLook.h"
#include "common/gui/WindowPlacement.h"
#include "common/gui/WindowUnits.h"
#include "vuz/picture/UnitPicture.h"
#include "vuz/profile/Names.h"
#include "vuz/shell/Artwork.h"
#include "vuz/shell/CategoryListItemModel.h"
#include "vuz/shell/DirectoryChooser.h"
#include "vuz/shell/ShellScanHost.h"
#include "vuz/shell/UnitListItemModel.h"
#include "vuz/shell/UserSettings.h"
#include "vuz/shell/WeightDialog.h"

namespace vuz::shell {

using common::gui::FromCp1252;
using common::gui::ListColumns;
using common::gui::ListKey;
using common::gui::ListKeyOf;
using common::gui::PixelSize;
using common::gui::PixelsToUnitsX;
using common::gui::PixelsToUnitsY;
using common::gui::PlaceControl;
using common::gui::ScopedFlag;
using common::gui::SetBusyPointer;
using common::gui::ShowKeyboardFocus;
using common::gui::UnitsToPixelsX;
using common::gui::UnitsToPixelsY;

// The order matters: the undo history takes the store's path, the row model needs the catalogue,
// tree and store, and CreateControls hands the item models to the views, so every model exists
// before any control.
MainWindow::MainWindow(common::Prompts& prompts, FolderAsker& chooser, QWidget* parent)
    : QMainWindow(parent),
      prompts_(prompts),
      chooser_(chooser),
      programFolder_(common::ProgramFolder("VUZ_HOME")) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(FromCp1252(kProgramTitle));
    setWindowIcon(ProgramIcon());

    catalogue_.ProgramFolder = programFolder_;
    store_ = std::make_unique<ProfileStore>(programFolder_);
    history_ = std::make_unique<common::UndoHistory>(store_->Path());
    undoMenu_ =
        new common::gui::UndoMenu(*history_, prompts_, std::string(kProgramTitle),
                                  {[this] { ShowStoreAfterUndo(); },
                                   [this](const std::string& error) { TellWriteFailure(error); }},
                                  this);
    rows_ = std::make_unique<UnitListModel>(catalogue_, tree_, *store_);
    listModel_ = new UnitListItemModel(*rows_, this);
    categories_ = std::make_unique<CategoryListModel>(*store_);
    categoryModel_ = new CategoryListItemModel(*categories_, this);

    CreateControls();
    CreateMenus();
    // The outer size as designed; the window stays where the system puts new windows.
    outerSize_.Set(this, PixelSize(this, kMainWindowDesign.width, kMainWindowDesign.height));
}

MainWindow::~MainWindow() {
    // The controls die with the window's base class, after the rows and the store: they
    // must not call back into the window meanwhile, and the list model, which the row
    // model tells of changes, goes first.
    unitTree_->disconnect(this);
    unitList_->disconnect(this);
    unitList_->header()->disconnect(this);
    unitList_->selectionModel()->disconnect(this);
    // Each view lets go of its model before that model is deleted, so no view is left holding a
    // deleted model.
    unitList_->setModel(nullptr);
    delete listModel_;
    categoryList_->disconnect(this);
    categoryList_->selectionModel()->disconnect(this);
    categoryList_->setModel(nullptr);
    delete categoryModel_;
    // A busy pointer still set at this point is put back.
    SetBusy(false);
}

void MainWindow::CreateControls() {
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("MainWindowClient"));
    setCentralWidget(client_);
    // Resizes of the client area reach eventFilter, which lays the controls out again.
    client_->installEventFilter(this);

    // The picture group: a grey rectangle behind the picture, a frame around it, the
    // picture box and the unit's display name.
    unitPictureBackground_ = new QWidget(client_);
    unitPictureBackground_->setObjectName(QStringLiteral("unitPictureBackground"));
    unitPictureBackground_->setAutoFillBackground(true);
    QPalette grey = unitPictureBackground_->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    unitPictureBackground_->setPalette(grey);

    unitPictureFrame_ = new QFrame(client_);
    unitPictureFrame_->setObjectName(QStringLiteral("unitPictureFrame"));
    unitPictureFrame_->setFrameStyle(QFrame::Box | QFrame::Plain);
    unitPictureFrame_->setLineWidth(1);

    unitPicture_ = new QLabel(client_);
    unitPicture_->setObjectName(QStringLiteral("unitPicture"));
    // The kept picture is as large as the box and drawn from its top-left corner.
    unitPicture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // A placeholder until Display writes the unit's callname here.
    unitNameLabel_ = new QLabel(QStringLiteral("Unitname"), client_);
    unitNameLabel_->setObjectName(QStringLiteral("unitNameLabel"));
    unitNameLabel_->setAlignment(Qt::AlignCenter);
    unitNameLabel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    unitNameLabel_->setAutoFillBackground(true);
    QPalette label = unitNameLabel_->palette();
    label.setColor(QPalette::Window, QColor(128, 128, 128));
    label.setColor(QPalette::WindowText, Qt::white);
    unitNameLabel_->setPalette(label);

    unitTree_ = new QTreeWidget(client_);
    unitTree_->setObjectName(QStringLiteral("unitTree"));
    unitTree_->setHeaderHidden(true);
    // Long texts scroll sideways rather than being cut short.
    unitTree_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    unitTree_->header()->setStretchLastSection(false);
    unitTree_->setIconSize(QSize(16, 16));
    unitTree_->setUniformRowHeights(true);
    // The tree's viewport is watched for the right button, which opens the Edit menu instead of
    // moving the selection.
    unitTree_->viewport()->installEventFilter(this);
    ShowKeyboardFocus(unitTree_);
    // Moves by keyboard come through here; mouse clicks are left to itemClicked below, as
    // OnTreeNodeChanged checks.
    connect(unitTree_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { OnTreeNodeChanged(current); });
    connect(unitTree_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { ShowSelectedNode(item); });

    unitList_ = new QTreeView(client_);
    unitList_->setObjectName(QStringLiteral("unitList"));
    unitList_->setIconSize(QSize(16, 16));
    common::gui::SetUpReportList(unitList_, listModel_);
    // Clicking a heading sorts the list through SortByColumn.
    unitList_->header()->setSectionsClickable(true);
    connect(unitList_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { OnUnitRowChanged(current); });
    connect(unitList_, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex&) { ToggleSelectedUnit(); });
    connect(unitList_->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { SortByColumn(column); });
    // The row model has moved its selected row, and the view is made to follow it.
    connect(listModel_, &UnitListItemModel::selectionMoved, this, &MainWindow::SyncListSelection);
    connect(listModel_, &UnitListItemModel::titleChanged, this, &MainWindow::ShowTitle);
    std::vector<int> unitColumns;
    for (const ListColumn& column : kListColumns) unitColumns.push_back(column.width);
    // The designed widths, in layout units, come from kListColumns in column order.
    listColumns_ = new ListColumns(unitList_, unitColumns);
    // Each drag of a column stores all the list's dragged widths under "ListUnitsColumns" in the
    // user settings.
    connect(listColumns_, &ListColumns::columnDragged, this, [this] {
        StoreColumnWidths(QStringLiteral("ListUnitsColumns"), listColumns_->DraggedWidths());
    });
    // A reset goes through SetListColumnWidths, which also restores the sort arrow when the column
    // count changes; changed cells only refit.
    connect(listModel_, &QAbstractItemModel::modelReset, this, &MainWindow::SetListColumnWidths);
    connect(listModel_, &QAbstractItemModel::dataChanged, this, &MainWindow::FitListColumns);
    connect(listModel_, &UnitListItemModel::writeFailed, this, &MainWindow::TellWriteFailure);

    unitList_->viewport()->installEventFilter(this);
    // The viewport gets the mouse, the list itself the keys and keyboard menu requests;
    // eventFilter handles both.
    unitList_->installEventFilter(this);
    ShowKeyboardFocus(unitList_);
    // Rows are chosen with Shift and Ctrl too; commands on several rows act on all of them.
    unitList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The box filters the same item model and is placed over the top of the list's area in
    // LayOutControls.
    filterBox_ = new common::gui::ListFilterBox(
        client_, unitList_, listModel_,
        QStringLiteral("Find units by name, callname or description (Ctrl+F)"));
    filterBox_->setObjectName(QStringLiteral("FilterBox"));
    connect(listModel_, &UnitListItemModel::rowCountsChanged, this, &MainWindow::ShowRowCount);

    // The category list, in the unit list's place when switched to.
    categoryList_ = new QTreeView(client_);
    categoryList_->setObjectName(QStringLiteral("categoryList"));
    categoryList_->setIconSize(QSize(16, 16));
    common::gui::SetUpReportList(categoryList_, categoryModel_);
    // A click on a heading of the category list does nothing; that list is not sorted.
    categoryList_->header()->setSectionsClickable(false);
    std::vector<int> categoryColumns;
    for (const ListColumn& column : kCategoryColumns) categoryColumns.push_back(column.width);
    categoryColumns_ = new ListColumns(categoryList_, categoryColumns);
    connect(categoryColumns_, &ListColumns::columnDragged, this, [this] {
        StoreColumnWidths(QStringLiteral("ListView1Columns"), categoryColumns_->DraggedWidths());
    });
    // Fitted once now, then again after every reset or change of its rows.
    categoryColumns_->Fit();
    connect(categoryModel_, &QAbstractItemModel::modelReset, categoryColumns_, &ListColumns::Fit);
    connect(categoryModel_, &QAbstractItemModel::dataChanged, categoryColumns_, &ListColumns::Fit);
    categoryList_->viewport()->installEventFilter(this);
    categoryList_->installEventFilter(this);
    ShowKeyboardFocus(categoryList_);
    connect(categoryList_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { OnCategoryRowChanged(current); });
    connect(categoryList_, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex&) { ToggleSelectedCategory(); });
    connect(categoryModel_, &CategoryListItemModel::selectionMoved, this,
            &MainWindow::SyncCategorySelection);
    connect(categoryModel_, &CategoryListItemModel::writeFailed, this,
            &MainWindow::TellWriteFailure);
    // Starts hidden; the unit list is the one shown first.
    categoryList_->hide();

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("Status"));
    // The bar's height and the first panel's minimum width are given in layout units and turned
    // into pixels for this window.
    status->setFixedHeight(UnitsToPixelsY(this, kMainWindowDesign.statusBarHeight));
    statusPanel_ = new QLabel(QStringLiteral("Ready"), status);
    statusPanel_->setObjectName(QStringLiteral("statusPanel"));
    statusPanel_->setMinimumWidth(UnitsToPixelsX(this, 1440));
    unitNamePanel_ = new QLabel(status);
    unitNamePanel_->setObjectName(QStringLiteral("unitNamePanel"));
    for (QLabel* panel : {statusPanel_, unitNamePanel_})
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    status->addWidget(statusPanel_);
    // Stretch 1: the unit name panel takes the width the other panels leave.
    status->addWidget(unitNamePanel_, 1);
    // Beyond the two panels: how many units the list holds, and shows under a filter.
    statusRowCount_ = new QLabel(status);
    statusRowCount_->setObjectName(QStringLiteral("StatusRowCount"));
    statusRowCount_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    status->addPermanentWidget(statusRowCount_);
    setStatusBar(status);
    // Fills in the count before the list has any rows.
    ShowRowCount();

    LayOutControls();
}

void MainWindow::LayOutControls() {
    if (statusPanel_ == nullptr) return;  // still being built
    const int status = statusBar()->height();
    // The layout is worked out in layout units from the client area plus the status bar, then each
    // control is placed from it in pixels.
    ArrangeMainWindow(layout_, PixelsToUnitsY(this, client_->height() + status),
                      PixelsToUnitsX(this, client_->width()), PixelsToUnitsY(this, status));
    PlaceControl(unitPictureFrame_, layout_.UnitPictureFrame);
    PlaceControl(unitPictureBackground_, layout_.UnitPictureBackground);
    PlaceControl(unitPicture_, layout_.UnitPicture);
    PlaceControl(unitNameLabel_, layout_.UnitNameLabel);
    PlaceControl(unitTree_, layout_.UnitTreeView);
    PlaceControl(unitList_, layout_.UnitListView);
    // The filter box takes the top of the list's place.
    filterBox_->Place(unitList_->geometry());
    common::gui::PictureTile(this, TilePicture());
    PlaceControl(categoryList_, layout_.CategoryListView);
    // The category list keeps the unit list's size, now below the filter box.
    categoryList_->resize(unitList_->size());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && event->type() == QEvent::Resize) {
        LayOutControls();
        // False lets the client go on to handle its own resize.
        return false;
    }
    if ((watched == unitList_ || watched == categoryList_) &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        const ListKey action = ListKeyOf(*static_cast<QKeyEvent*>(event));
        if (action == ListKey::None) return QMainWindow::eventFilter(watched, event);
        // The list keeps these keys from the window's shortcuts.
        event->accept();
        // Accepting the override and stopping it here makes the key come back as a KeyPress to the
        // list, where the lines below act on it.
        if (event->type() == QEvent::ShortcutOverride) return true;
        // In the unit list a toggle may cover several selected rows through OnUnitChecked; the
        // category list toggles only its selected row. The other list key opens the weight dialog.
        if (watched == unitList_)
            action == ListKey::Toggle ? OnUnitChecked() : OpenWeightDialog();
        else
            action == ListKey::Toggle ? ToggleSelectedCategory() : OpenCategoryWeightDialog();
        return true;
    }
    if ((watched == unitList_ || watched == categoryList_) &&
        event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        // A menu request by keyboard is handled above as the key itself.
        return true;
    }
    if (unitTree_ != nullptr && watched == unitTree_->viewport()) {
        // The right button opens the "Edit" menu at the pointer, on its release, and
        // leaves the tree's selection alone.
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonDblClick) {
            // A press or double click with the right button is swallowed, so the tree keeps its
            // current node.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) return true;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton) {
                editMenu_->popup(mouse->globalPosition().toPoint());
                return true;
            }
        }
    }
    if (unitList_ != nullptr && watched == unitList_->viewport() &&
        event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // The press has selected the row under the pointer; the release opens its dialog.
        OpenWeightDialog();
        return true;
    }
    // Here, unlike the unit list, the dialog opens on the press rather than the release.
    if (categoryList_ != nullptr && watched == categoryList_->viewport() &&
        event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // Let the list select the row under the pointer first, then open its dialog.
        common::gui::DeliverFirst(categoryList_->viewport(), event, this);
        OpenCategoryWeightDialog();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // outerSize_ is told the window is shown only after the base class has shown it.
    outerSize_.Shown(this);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Where the user leaves the window is kept for the next start; a window that was never
    // shown (a schema on the command line, a cancelled scan) has no place of the user's.
    // Closing the main window ends the program with every window.
    if (isVisible()) common::gui::StorePlacement(*OpenUserSettings(), this);
    event->accept();
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

void MainWindow::FillTreeWidget() {
    // The flag holds for the whole fill, so each currentItemChanged the fill raises is ignored;
    // the selection is then set from the tree model, still under the flag.
    ScopedFlag guard(syncing_);
    // Every branch starts closed.
    common::gui::FillTreeWidget(unitTree_, tree_, TreeImage, false);
    SyncTreeSelection();
}

void MainWindow::SyncTreeSelection() {
    ScopedFlag guard(syncing_);
    common::gui::SelectTreeNode(unitTree_, tree_.Selected());
}

void MainWindow::SyncListSelection() {
    // While the list's own selection change is being handed to the model, the model's echo is
    // dropped here, so a Shift or Ctrl selection of several rows is not cut back to one.
    if (followingList_) return;
    ScopedFlag guard(syncing_);
    // Code moves the selection without scrolling the list, as a refresh visits every row.
    common::gui::SelectListRow(unitList_, listModel_->ShownRowOf(rows_->SelectedRow()), false);
}

bool MainWindow::SelectedRowShown() const {
    // False when the filter hides the model's selected row; the commands on the selected row then
    // do nothing.
    return listModel_->ShownRowOf(rows_->SelectedRow()) != common::RowFilter::kNotShown;
}

void MainWindow::ShowRowCount() {
    // The text is built from the shown count, the total and whether a filter is on.
    statusRowCount_->setText(FromCp1252(common::RowCountText(
        listModel_->ShownRowTotal(), listModel_->ListRowTotal(), listModel_->Filtering())));
}

void MainWindow::FitListColumns() {
    // Each fit measures the text of a thousand rows in every column.
    if (loading_) {
        // The fit is left for later, and listColumnsDue_ records that one is owed.
        listColumnsDue_ = true;
        return;
    }
    listColumns_->Fit();
}

void MainWindow::SetListColumnWidths() {
    FitListColumns();
    const int columns = listModel_->columnCount();
    // Only a change in the number of columns re-applies the sort arrow; shownColumns_ holds the
    // count seen last.
    if (columns == shownColumns_) return;
    shownColumns_ = columns;
    // The arrow always points ascending, on the row model's sort column; with no sort column none
    // is set.
    if (rows_->SortColumn() != UnitListModel::kNoColumn) {
        unitList_->header()->setSortIndicator(static_cast<int>(rows_->SortColumn()),
                                              Qt::AscendingOrder);
    }
}

void MainWindow::OnTreeNodeChanged(QTreeWidgetItem* current) {
    if (syncing_ || current == nullptr) return;
    // A mouse click refreshes on its release (itemClicked); a move by keyboard now.
    if (QApplication::mouseButtons() != Qt::NoButton) return;
    ShowSelectedNode(current);
}

void MainWindow::ShowSelectedNode(QTreeWidgetItem* item) {
    if (syncing_ || item == nullptr) return;
    // The tree model's selection moves to the clicked node, then the row model shows that node.
    tree_.Select(common::gui::TreeNodeOf(item));
    rows_->ShowSelectedNode();
}

void MainWindow::OnUnitRowChanged(const QModelIndex& current) {
    if (syncing_ || !current.isValid()) return;
    // The list moved its own selection (with Shift or Ctrl perhaps several rows): the
    // model follows without selecting its one row back.
    const ScopedFlag following(followingList_);
    // The list row behind the view row is selected in the row model, and the unit it returns is
    // shown.
    Display(rows_->SelectUnit(listModel_->ListRowOf(current.row())));
}

namespace {

// "switch ARMCOM off": what a toggle of a row marked `mark` does.
std::string ToggleCaption(std::string_view name, RowMark mark) {
    std::string caption = "switch ";
    caption += name;
    caption += mark == RowMark::On ? " off" : " on";
    return caption;
}

}  // namespace

void MainWindow::OnUnitChecked() {
    const std::vector<size_t> rows = common::gui::SelectedListRows(unitList_, *listModel_);
    // With one row or none selected, the row model's single selected row is toggled instead.
    if (rows.size() > 1)
        SwitchSelectedRows(rows);
    else
        ToggleSelectedUnit();
}

void MainWindow::SwitchSelectedRows(const std::vector<size_t>& rows) {
    // All follow the current row's toggle (the first selected row's when the current one
    // is not selected): on when it is off, off when it is on.
    size_t leader = listModel_->ListRowOf(unitList_->currentIndex().row());
    // Example: rows {3, 5, 8} with current row 5 marked On switch all three off under the caption
    // "switch 3 units off"; with current row 2, row 3 leads instead.
    if (std::find(rows.begin(), rows.end(), leader) == rows.end()) leader = rows.front();
    const bool on = rows_->Row(leader).Mark != RowMark::On;
    // The list's selection is kept across the undoable step and put back after it.
    common::gui::KeptSelection kept(unitList_, *listModel_);
    undoMenu_->Run("switch " + std::to_string(rows.size()) + " units" + (on ? " on" : " off"),
                   [&] { rows_->SwitchRows(rows, on); });
    kept.Restore();
}

void MainWindow::OpenWeightDialogForRows(const std::vector<size_t>& rows) {
    bool ok = false;
    std::string weight;
    std::string limit;
    {
        // An empty pixmap is passed, so the dialog for several rows shows no picture.
        UnitWeightDialog dialog(this, UnitDialogValues(*rows_, rows), QPixmap(), prompts_);
        ok = dialog.exec() == QDialog::Accepted;
        weight = dialog.WeightText();
        limit = dialog.LimitText();
    }
    // A cancelled dialog records no undo step.
    if (!ok) return;
    common::gui::KeptSelection kept(unitList_, *listModel_);
    // One undo step covers every row, captioned with their count, e.g. "weight of 4 units".
    undoMenu_->Run("weight of " + std::to_string(rows.size()) + " units",
                   [&] { FinishUnitDialog(*rows_, rows, ok, weight, limit); });
    kept.Restore();
}

void MainWindow::ToggleSelectedUnit() {
    // Nothing happens when the filter hides the selected row or it lies past the last row.
    if (!SelectedRowShown()) return;
    const size_t row = rows_->SelectedRow();
    if (row >= rows_->RowCount()) return;
    undoMenu_->Run(ToggleCaption(rows_->Row(row).Text, rows_->Row(row).Mark),
                   [this] { rows_->ToggleSelectedUnit(); });
}

void MainWindow::SortByColumn(int column) {
    if (column < 0) return;
    // Sorting belongs to the row model; the header only shows an ascending arrow on the clicked
    // column.
    rows_->SortByColumn(static_cast<size_t>(column));
    unitList_->header()->setSortIndicatorShown(true);
    unitList_->header()->setSortIndicator(column, Qt::AscendingOrder);
}

void MainWindow::OpenWeightDialog() {
    const std::vector<size_t> rows = common::gui::SelectedListRows(unitList_, *listModel_);
    // Several selected rows go to the dialog for many rows, which has no picture.
    if (rows.size() > 1) {
        OpenWeightDialogForRows(rows);
        return;
    }
    if (!SelectedRowShown() || !rows_->CanOpenUnitDialog()) return;
    const WeightDialogValues values = UnitDialogValues(*rows_);
    // The name is read before the dialog runs, for the undo caption.
    const std::string name = rows_->Row(rows_->SelectedRow()).Text;
    bool ok = false;
    std::string weight;
    std::string limit;
    {
        // The unit's picture as the box shows it goes to the dialog too; the dialog is destroyed
        // at the end of this block, after its texts are copied out.
        UnitWeightDialog dialog(this, values, unitPicture_->pixmap(), prompts_);
        ok = dialog.exec() == QDialog::Accepted;
        weight = dialog.WeightText();
        limit = dialog.LimitText();
    }
    // The step is run for either outcome of the dialog, with ok handed to FinishUnitDialog.
    undoMenu_->Run("weight of " + name, [&] { FinishUnitDialog(*rows_, ok, weight, limit); });
}

void MainWindow::OnCategoryRowChanged(const QModelIndex& current) {
    if (syncing_ || !current.isValid()) return;
    // The view row is used as the model row directly; the category list has no filter box.
    categories_->SelectRow(static_cast<size_t>(current.row()));
}

void MainWindow::ToggleSelectedCategory() {
    const size_t row = categories_->SelectedRow();
    if (row >= categories_->RowCount()) return;
    // Captioned as for units, e.g. "switch <category> on" for a category not marked On.
    undoMenu_->Run(ToggleCaption(categories_->Row(row).Text, categories_->Row(row).Mark),
                   [this] { categories_->ToggleSelectedCategory(); });
}

void MainWindow::OpenCategoryWeightDialog() {
    // Without a chosen row the dialog would have no section to write: nothing opens.
    if (categories_->SelectedRow() == CategoryListModel::kNoRow) return;
    bool ok = false;
    std::string weight;
    std::string limit;
    {
        CategoryWeightDialog dialog(this, CategoryDialogValues(*categories_), prompts_);
        ok = dialog.exec() == QDialog::Accepted;
        weight = dialog.WeightText();
        limit = dialog.LimitText();
    }
    // The caption names the selected category's row text.
    undoMenu_->Run("weight of " + categories_->Row(categories_->SelectedRow()).Text,
                   [&] { FinishCategoryDialog(*categories_, ok, weight, limit); });
}

void MainWindow::SyncCategorySelection() {
    ScopedFlag guard(syncing_);
    // True: unlike the unit list, the view scrolls to the row.
    common::gui::SelectListRow(categoryList_, categories_->SelectedRow(), true);
}

void MainWindow::SetBusy(bool busy) {
    SetBusyPointer(busy_, busy);
}

void MainWindow::TellWriteFailure(const std::string& error) {
    // While loading only the first write failure is told, so a run of failures brings one message;
    // at other times each failure is told.
    if (loading_ && writeFailureTold_) return;
    writeFailureTold_ = true;
    prompts_.Message(std::string(kProgramTitle), StoreWriteFailure(error),
                     common::MessageIcon::None);
}

void MainWindow::ShowTitle() {
    setWindowTitle(FromCp1252(rows_->Title()));
}

bool MainWindow::InitializeGraphics() {
    // When the surface cannot get its memory the user is told and false is returned.
    if (unitSurface_.Initialize(kUnitPicWidth, kUnitPicHeight, gamePalette_)) return true;
    prompts_.Message(std::string(kProgramTitle),
                     "The memory for the graphics window could not be initialized.",
                     common::MessageIcon::Information);
    return false;
}

void MainWindow::Display(const UnitPtr& unit) {
    // A null unit changes nothing on screen.
    if (!unit) return;
    SetBusy(true);
    unitNamePanel_->setText(FromCp1252(unit->Name));
    unitNameLabel_->setText(FromCp1252(unit->Callname));
    // Cleared first, so when the surface is not ready or the picture cannot be loaded the box
    // stays empty beside the new names.
    unitPicture_->clear();
    PCXPicture picture;
    if (unitSurface_.IsInitialized() && LoadUnitPicture(*unit, picture)) {
        unitSurface_.CopyPicture(picture);
        ShowUnitPicture();
    }
    SetBusy(false);
}

void MainWindow::ShowUnitPicture() {
    const SurfaceRect rect = unitSurface_.DrawRect();
    if (rect.Empty()) return;
    const std::span<const uint8_t> bits = unitSurface_.Bits();
    // The surface's own memory seen as an indexed image with the game palette: one copy
    // of the drawn rectangle onto the box, no drawing per pixel.
    QImage surface(bits.data(), unitSurface_.BmpWidth(), unitSurface_.BmpHeight(),
                   unitSurface_.BmpWidth(), QImage::Format_Indexed8);
    QList<QRgb> colours;
    colours.reserve(static_cast<qsizetype>(unitSurface_.Palette().size()));
    for (const PaletteEntry& entry : unitSurface_.Palette())
        colours.push_back(qRgb(entry.Red, entry.Green, entry.Blue));
    // Palette entries become table colours in order, so each byte of the surface indexes its
    // colour directly.
    surface.setColorTable(colours);

    const QSize box = unitPicture_->contentsRect().size();
    // At least 1×1, so a box with no room still gives a valid pixmap, transparent where nothing is
    // drawn.
    QPixmap kept(box.expandedTo(QSize(1, 1)));
    kept.fill(Qt::transparent);
    {
        QPainter painter(&kept);
        // Only the surface's drawn rectangle is copied, to the left offset DestLeft gives for this
        // box width and the top edge.
        painter.drawImage(QPoint(unitSurface_.DestLeft(box.width()), 0), surface,
                          QRect(rect.Left, rect.Top, rect.Width, rect.Height));
    }
    // The painter has finished with the pixmap when its block ends, before the pixmap goes to the
    // label.
    unitPicture_->setPixmap(kept);
}

}  // namespace vuz::shell
