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
#include "vuz/shell/WeightsDialog.h"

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
    rows_ = std::make_unique<UnitListModel>(catalogue_, tree_, *store_);
    listModel_ = new UnitListItemModel(*rows_, this);
    categories_ = std::make_unique<CategoryListModel>(*store_);
    categoryModel_ = new CategoryListItemModel(*categories_, this);

    CreateControls();
    CreateMenus();
    // The outer size as designed; the window stays where the system puts new windows.
    outerSize_.Set(this, PixelSize(this, kMainWindowWidth, kMainWindowHeight));
}

MainWindow::~MainWindow() {
    // The controls die with the window's base class, after the rows and the store: they
    // must not call back into the window meanwhile, and the list model, which the row
    // model tells of changes, goes first.
    treeUnits_->disconnect(this);
    listUnits_->disconnect(this);
    listUnits_->header()->disconnect(this);
    listUnits_->selectionModel()->disconnect(this);
    listUnits_->setModel(nullptr);
    delete listModel_;
    listView1_->disconnect(this);
    listView1_->selectionModel()->disconnect(this);
    listView1_->setModel(nullptr);
    delete categoryModel_;
    SetBusy(false);
}

void MainWindow::CreateControls() {
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("MainWindowClient"));
    setCentralWidget(client_);
    client_->installEventFilter(this);

    // The picture group: a grey rectangle behind the picture, a frame around it, the
    // picture box and the unit's display name.
    shape1_ = new QWidget(client_);
    shape1_->setObjectName(QStringLiteral("Shape1"));
    shape1_->setAutoFillBackground(true);
    QPalette grey = shape1_->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    shape1_->setPalette(grey);

    picview_ = new QFrame(client_);
    picview_->setObjectName(QStringLiteral("Picview"));
    picview_->setFrameStyle(QFrame::Box | QFrame::Plain);
    picview_->setLineWidth(1);

    picUnit_ = new QLabel(client_);
    picUnit_->setObjectName(QStringLiteral("PicUnit"));
    // The kept picture is as large as the box and drawn from its top-left corner.
    picUnit_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    lblUnitname_ = new QLabel(QStringLiteral("Unitname"), client_);
    lblUnitname_->setObjectName(QStringLiteral("LblUnitname"));
    lblUnitname_->setAlignment(Qt::AlignCenter);
    lblUnitname_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblUnitname_->setAutoFillBackground(true);
    QPalette label = lblUnitname_->palette();
    label.setColor(QPalette::Window, QColor(128, 128, 128));
    label.setColor(QPalette::WindowText, Qt::white);
    lblUnitname_->setPalette(label);

    treeUnits_ = new QTreeWidget(client_);
    treeUnits_->setObjectName(QStringLiteral("TreeUnits"));
    treeUnits_->setHeaderHidden(true);
    // Long texts scroll sideways rather than being cut short.
    treeUnits_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    treeUnits_->header()->setStretchLastSection(false);
    treeUnits_->setIconSize(QSize(16, 16));
    treeUnits_->setUniformRowHeights(true);
    treeUnits_->viewport()->installEventFilter(this);
    ShowKeyboardFocus(treeUnits_);
    connect(treeUnits_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { TreeUnits_CurrentChanged(current); });
    connect(treeUnits_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { TreeUnits_Click(item); });

    listUnits_ = new QTreeView(client_);
    listUnits_->setObjectName(QStringLiteral("ListUnits"));
    listUnits_->setIconSize(QSize(16, 16));
    common::gui::SetUpReportList(listUnits_, listModel_);
    listUnits_->header()->setSectionsClickable(true);
    connect(listUnits_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { ListUnits_CurrentChanged(current); });
    connect(listUnits_, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex&) { ListUnits_DblClick(); });
    connect(listUnits_->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { ListUnits_ColumnClick(column); });
    connect(listModel_, &UnitListItemModel::selectionMoved, this, &MainWindow::SyncListSelection);
    connect(listModel_, &UnitListItemModel::titleChanged, this, &MainWindow::ShowTitle);
    std::vector<int> unitColumns;
    for (const ListColumn& column : kListColumns) unitColumns.push_back(column.width);
    listColumns_ = new ListColumns(listUnits_, unitColumns);
    connect(listColumns_, &ListColumns::columnDragged, this, [this] {
        StoreColumnWidths(QStringLiteral("ListUnitsColumns"), listColumns_->DraggedWidths());
    });
    connect(listModel_, &QAbstractItemModel::modelReset, this, &MainWindow::SetListColumnWidths);
    connect(listModel_, &QAbstractItemModel::dataChanged, listColumns_, &ListColumns::Fit);
    connect(listModel_, &UnitListItemModel::writeFailed, this, &MainWindow::TellWriteFailure);

    listUnits_->viewport()->installEventFilter(this);
    listUnits_->installEventFilter(this);
    ShowKeyboardFocus(listUnits_);
    // Rows are chosen with Shift and Ctrl too; commands on several rows act on all of them.
    listUnits_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    filterBox_ = new common::gui::ListFilterBox(
        client_, listUnits_, listModel_,
        QStringLiteral("Find units by name, callname or description (Ctrl+F)"));
    filterBox_->setObjectName(QStringLiteral("FilterBox"));
    connect(listModel_, &UnitListItemModel::rowCountsChanged, this, &MainWindow::ShowRowCount);

    // The category list, in the unit list's place when switched to.
    listView1_ = new QTreeView(client_);
    listView1_->setObjectName(QStringLiteral("ListView1"));
    listView1_->setIconSize(QSize(16, 16));
    common::gui::SetUpReportList(listView1_, categoryModel_);
    listView1_->header()->setSectionsClickable(false);
    std::vector<int> categoryColumns;
    for (const ListColumn& column : kCategoryColumns) categoryColumns.push_back(column.width);
    categoryColumns_ = new ListColumns(listView1_, categoryColumns);
    connect(categoryColumns_, &ListColumns::columnDragged, this, [this] {
        StoreColumnWidths(QStringLiteral("ListView1Columns"), categoryColumns_->DraggedWidths());
    });
    categoryColumns_->Fit();
    connect(categoryModel_, &QAbstractItemModel::modelReset, categoryColumns_, &ListColumns::Fit);
    connect(categoryModel_, &QAbstractItemModel::dataChanged, categoryColumns_, &ListColumns::Fit);
    listView1_->viewport()->installEventFilter(this);
    listView1_->installEventFilter(this);
    ShowKeyboardFocus(listView1_);
    connect(listView1_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { ListView1_CurrentChanged(current); });
    connect(listView1_, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex&) { ListView1_DblClick(); });
    connect(categoryModel_, &CategoryListItemModel::selectionMoved, this,
            &MainWindow::SyncCategorySelection);
    connect(categoryModel_, &CategoryListItemModel::writeFailed, this, &MainWindow::TellWriteFailure);
    listView1_->hide();

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("Status"));
    status->setFixedHeight(UnitsToPixelsY(this, kStatusBarHeight));
    statusPanel1_ = new QLabel(QStringLiteral("Ready"), status);
    statusPanel1_->setObjectName(QStringLiteral("StatusPanel1"));
    statusPanel1_->setMinimumWidth(UnitsToPixelsX(this, 1440));
    statusPanel2_ = new QLabel(status);
    statusPanel2_->setObjectName(QStringLiteral("StatusPanel2"));
    for (QLabel* panel : {statusPanel1_, statusPanel2_})
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    status->addWidget(statusPanel1_);
    status->addWidget(statusPanel2_, 1);
    // Beyond the two panels: how many units the list holds, and shows under a filter.
    statusRowCount_ = new QLabel(status);
    statusRowCount_->setObjectName(QStringLiteral("StatusRowCount"));
    statusRowCount_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    status->addPermanentWidget(statusRowCount_);
    setStatusBar(status);
    ShowRowCount();

    Form_Resize();
}

void MainWindow::Form_Resize() {
    if (statusPanel1_ == nullptr) return;  // still being built
    const int status = statusBar()->height();
    ArrangeMainWindow(layout_, PixelsToUnitsY(this, client_->height() + status),
                      PixelsToUnitsX(this, client_->width()), PixelsToUnitsY(this, status));
    PlaceControl(picview_, layout_.Picview);
    PlaceControl(shape1_, layout_.Shape1);
    PlaceControl(picUnit_, layout_.PicUnit);
    PlaceControl(lblUnitname_, layout_.LblUnitname);
    PlaceControl(treeUnits_, layout_.TreeUnits);
    PlaceControl(listUnits_, layout_.ListUnits);
    // The filter box takes the top of the list's place.
    filterBox_->Place(listUnits_->geometry());
    common::gui::PictureTile(this, TilePicture());
    PlaceControl(listView1_, layout_.ListView1);
    // The category list keeps the unit list's size, now below the filter box.
    listView1_->resize(listUnits_->size());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && event->type() == QEvent::Resize) {
        Form_Resize();
        return false;
    }
    if ((watched == listUnits_ || watched == listView1_) &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        const ListKey action = ListKeyOf(*static_cast<QKeyEvent*>(event));
        if (action == ListKey::None) return QMainWindow::eventFilter(watched, event);
        // The list keeps these keys from the window's shortcuts.
        event->accept();
        if (event->type() == QEvent::ShortcutOverride) return true;
        if (watched == listUnits_)
            action == ListKey::Toggle ? ListUnits_Toggle() : ListUnits_MouseUp();
        else
            action == ListKey::Toggle ? ListView1_DblClick() : ListView1_MouseDown();
        return true;
    }
    if ((watched == listUnits_ || watched == listView1_) && event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        // A menu request by keyboard is handled above as the key itself.
        return true;
    }
    if (treeUnits_ != nullptr && watched == treeUnits_->viewport()) {
        // The right button opens the "Edit" menu at the pointer, on its release, and
        // leaves the tree's selection alone.
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonDblClick) {
            if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) return true;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton) {
                mnuEditse_->popup(mouse->globalPosition().toPoint());
                return true;
            }
        }
    }
    if (listUnits_ != nullptr && watched == listUnits_->viewport() &&
        event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // The press has selected the row under the pointer; the release opens its dialog.
        ListUnits_MouseUp();
        return true;
    }
    if (listView1_ != nullptr && watched == listView1_->viewport() &&
        event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // Let the list select the row under the pointer first, then open its dialog.
        common::gui::DeliverFirst(listView1_->viewport(), event, this);
        ListView1_MouseDown();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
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
    ScopedFlag guard(syncing_);
    // Every branch starts closed.
    common::gui::FillTreeWidget(treeUnits_, tree_, TreeImage, false);
    SyncTreeSelection();
}

void MainWindow::SyncTreeSelection() {
    ScopedFlag guard(syncing_);
    common::gui::SelectTreeNode(treeUnits_, tree_.Selected());
}

void MainWindow::SyncListSelection() {
    if (followingList_) return;
    ScopedFlag guard(syncing_);
    // Code moves the selection without scrolling the list, as a refresh visits every row.
    common::gui::SelectListRow(listUnits_, listModel_->ShownRowOf(rows_->SelectedRow()), false);
}

bool MainWindow::SelectedRowShown() const {
    return listModel_->ShownRowOf(rows_->SelectedRow()) != common::RowFilter::kNotShown;
}

void MainWindow::ShowRowCount() {
    statusRowCount_->setText(FromCp1252(common::RowCountText(
        listModel_->ShownRowTotal(), listModel_->ListRowTotal(), listModel_->Filtering())));
}

void MainWindow::SetListColumnWidths() {
    listColumns_->Fit();
    const int columns = listModel_->columnCount();
    if (columns == shownColumns_) return;
    shownColumns_ = columns;
    if (rows_->SortColumn() != UnitListModel::kNoColumn) {
        listUnits_->header()->setSortIndicator(static_cast<int>(rows_->SortColumn()),
                                               Qt::AscendingOrder);
    }
}

void MainWindow::TreeUnits_CurrentChanged(QTreeWidgetItem* current) {
    if (syncing_ || current == nullptr) return;
    // A mouse click refreshes on its release (itemClicked); a move by keyboard now.
    if (QApplication::mouseButtons() != Qt::NoButton) return;
    TreeUnits_Click(current);
}

void MainWindow::TreeUnits_Click(QTreeWidgetItem* item) {
    if (syncing_ || item == nullptr) return;
    tree_.Select(common::gui::TreeNodeOf(item));
    rows_->TreeUnits_Click();
}

void MainWindow::ListUnits_CurrentChanged(const QModelIndex& current) {
    if (syncing_ || !current.isValid()) return;
    // The list moved its own selection (with Shift or Ctrl perhaps several rows): the
    // model follows without selecting its one row back.
    const ScopedFlag following(followingList_);
    Display(rows_->ListUnits_ItemClick(listModel_->ListRowOf(current.row())));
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

void MainWindow::ListUnits_Toggle() {
    const std::vector<size_t> rows = common::gui::SelectedListRows(listUnits_, *listModel_);
    if (rows.size() > 1)
        SwitchSelectedRows(rows);
    else
        ListUnits_DblClick();
}

void MainWindow::SwitchSelectedRows(const std::vector<size_t>& rows) {
    // All follow the current row's toggle (the first selected row's when the current one
    // is not selected): on when it is off, off when it is on.
    size_t leader = listModel_->ListRowOf(listUnits_->currentIndex().row());
    if (std::find(rows.begin(), rows.end(), leader) == rows.end()) leader = rows.front();
    const bool on = rows_->Row(leader).Mark != RowMark::On;
    common::gui::KeptSelection kept(listUnits_, *listModel_);
    Undoable("switch " + std::to_string(rows.size()) + " units" + (on ? " on" : " off"),
             [&] { rows_->SwitchRows(rows, on); });
    kept.Restore();
}

void MainWindow::OpenUnitDialogForRows(const std::vector<size_t>& rows) {
    bool ok = false;
    std::string weight;
    std::string limit;
    {
        Form1 dialog(this, UnitDialogValues(*rows_, rows), QPixmap(), prompts_);
        ok = dialog.exec() == QDialog::Accepted;
        weight = dialog.WeightText();
        limit = dialog.LimitText();
    }
    if (!ok) return;
    common::gui::KeptSelection kept(listUnits_, *listModel_);
    Undoable("weight of " + std::to_string(rows.size()) + " units",
             [&] { FinishUnitDialog(*rows_, rows, ok, weight, limit); });
    kept.Restore();
}

void MainWindow::ListUnits_DblClick() {
    if (!SelectedRowShown()) return;
    const size_t row = rows_->SelectedRow();
    if (row >= rows_->RowCount()) return;
    Undoable(ToggleCaption(rows_->Row(row).Text, rows_->Row(row).Mark),
             [this] { rows_->ListUnits_DblClick(); });
}

void MainWindow::ListUnits_ColumnClick(int column) {
    if (column < 0) return;
    rows_->ListUnits_ColumnClick(static_cast<size_t>(column));
    listUnits_->header()->setSortIndicatorShown(true);
    listUnits_->header()->setSortIndicator(column, Qt::AscendingOrder);
}

void MainWindow::ListUnits_MouseUp() {
    const std::vector<size_t> rows = common::gui::SelectedListRows(listUnits_, *listModel_);
    if (rows.size() > 1) {
        OpenUnitDialogForRows(rows);
        return;
    }
    if (!SelectedRowShown() || !rows_->CanOpenUnitDialog()) return;
    const WeightsDialogValues values = UnitDialogValues(*rows_);
    const std::string name = rows_->Row(rows_->SelectedRow()).Text;
    bool ok = false;
    std::string weight;
    std::string limit;
    {
        Form1 dialog(this, values, picUnit_->pixmap(), prompts_);
        ok = dialog.exec() == QDialog::Accepted;
        weight = dialog.WeightText();
        limit = dialog.LimitText();
    }
    Undoable("weight of " + name, [&] { FinishUnitDialog(*rows_, ok, weight, limit); });
}

void MainWindow::ListView1_CurrentChanged(const QModelIndex& current) {
    if (syncing_ || !current.isValid()) return;
    categories_->SelectRow(static_cast<size_t>(current.row()));
}

void MainWindow::ListView1_DblClick() {
    const size_t row = categories_->SelectedRow();
    if (row >= categories_->RowCount()) return;
    Undoable(ToggleCaption(categories_->Row(row).Text, categories_->Row(row).Mark),
             [this] { categories_->ListView1_DblClick(); });
}

void MainWindow::ListView1_MouseDown() {
    // Without a chosen row the dialog would have no section to write: nothing opens.
    if (categories_->SelectedRow() == CategoryListModel::kNoRow) return;
    bool ok = false;
    std::string weight;
    std::string limit;
    {
        Form3 dialog(this, CategoryDialogValues(*categories_), prompts_);
        ok = dialog.exec() == QDialog::Accepted;
        weight = dialog.WeightText();
        limit = dialog.LimitText();
    }
    Undoable("weight of " + categories_->Row(categories_->SelectedRow()).Text,
             [&] { FinishCategoryDialog(*categories_, ok, weight, limit); });
}

void MainWindow::SyncCategorySelection() {
    ScopedFlag guard(syncing_);
    common::gui::SelectListRow(listView1_, categories_->SelectedRow(), true);
}

void MainWindow::SetBusy(bool busy) {
    SetBusyPointer(busy_, busy);
}

void MainWindow::TellWriteFailure(const std::string& error) {
    if (loading_ && writeFailureTold_) return;
    writeFailureTold_ = true;
    prompts_.Message(std::string(kProgramTitle), StoreWriteFailure(error),
                     common::MessageIcon::None);
}

void MainWindow::ShowTitle() {
    setWindowTitle(FromCp1252(rows_->Title()));
}

bool MainWindow::InitializeGraphics() {
    if (UnitPic.Initialize(kUnitPicWidth, kUnitPicHeight, gamePalette_)) return true;
    prompts_.Message(std::string(kProgramTitle),
                     "The memory for the graphics window could not be initialized.",
                     common::MessageIcon::Information);
    return false;
}

void MainWindow::Display(const UnitPtr& unit) {
    if (!unit) return;
    SetBusy(true);
    statusPanel2_->setText(FromCp1252(unit->Name));
    lblUnitname_->setText(FromCp1252(unit->Callname));
    picUnit_->clear();
    PCXPicture picture;
    if (UnitPic.IsInitialized() && LoadUnitPicture(*unit, picture)) {
        UnitPic.CopyPicture(picture);
        ShowUnitPic();
    }
    SetBusy(false);
}

void MainWindow::ShowUnitPic() {
    const SurfaceRect rect = UnitPic.DrawRect();
    if (rect.Empty()) return;
    const std::span<const uint8_t> bits = UnitPic.Bits();
    // The surface's own memory seen as an indexed image with the game palette: one copy
    // of the drawn rectangle onto the box, no drawing per pixel.
    QImage surface(bits.data(), UnitPic.BmpWidth(), UnitPic.BmpHeight(), UnitPic.BmpWidth(),
                   QImage::Format_Indexed8);
    QList<QRgb> colours;
    colours.reserve(static_cast<qsizetype>(UnitPic.Palette().size()));
    for (const PaletteEntry& entry : UnitPic.Palette())
        colours.push_back(qRgb(entry.Red, entry.Green, entry.Blue));
    surface.setColorTable(colours);

    const QSize box = picUnit_->contentsRect().size();
    QPixmap kept(box.expandedTo(QSize(1, 1)));
    kept.fill(Qt::transparent);
    {
        QPainter painter(&kept);
        painter.drawImage(QPoint(UnitPic.DestLeft(box.width()), 0), surface,
                          QRect(rect.Left, rect.Top, rect.Width, rect.Height));
    }
    picUnit_->setPixmap(kept);
}

}  // namespace vuz::shell
