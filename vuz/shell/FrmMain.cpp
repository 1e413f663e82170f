/*
 * The main window: a unit tree, a unit list (or a category list in its place), a picture group and
 * a two-panel status bar. The constructor builds the profile store, the UnitListModel and its Qt
 * adapter in that order, because each later one holds references to earlier members; it then
 * creates controls and menus. Tree and list actions are forwarded to the row model. Its
 * notifications come back as selectionMoved, titleChanged and modelReset, which move the list
 * selection, retitle the window and size the columns. The syncing_ flag is raised while the window
 * moves a selection itself, so those moves are not taken as user clicks. Every resize of the
 * central widget recomputes the layout in design units.
 */
#include "vuz/shell/FrmMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTreeView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "common/Files.h"
#include "common/gui/Cp1252.h"
#include "common/gui/PictureTile.h"
#include "vuz/profile/Names.h"
#include "vuz/shell/Artwork.h"
#include "vuz/shell/FrmDirectory.h"
#include "vuz/shell/SharedLook.h"
#include "vuz/shell/UnitListItemModel.h"
#include "vuz/shell/WindowUnits.h"

namespace vuz::shell {

using common::gui::FromCp1252;

namespace {

// Each tree item stores the index of its TreeNode under this role, so a clicked item maps back to
// tree_.
constexpr int kNodeRole = Qt::UserRole;

// Sets a flag while it lives, so the window's own selection changes are not taken for
// the user's.
class Syncing {
public:
    // Keeps the old value and restores it on destruction. When guards nest, as in FillTreeWidget
    // calling SyncTreeSelection, the flag stays raised until the outermost guard ends.
    explicit Syncing(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~Syncing() { flag_ = old_; }
    Syncing(const Syncing&) = delete;
    Syncing& operator=(const Syncing&) = delete;

private:
    bool& flag_;
    bool old_;
};

}  // namespace

FrmMain::FrmMain(common::Prompts& prompts, DirectoryChooser& chooser, QWidget* parent)
    : QMainWindow(parent),
      prompts_(prompts),
      chooser_(chooser),
      programFolder_(common::ProgramFolder("VUZ_HOME")) {
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(FromCp1252(kProgramTitle));
    setWindowIcon(ProgramIcon());

    catalogue_.ProgramFolder = programFolder_;
    store_ = std::make_unique<ProfileStore>(programFolder_);
    // The row model keeps references to catalogue_, tree_ and *store_, so these must exist before
    // it and outlive it.
    rows_ = std::make_unique<UnitListModel>(catalogue_, tree_, *store_);
    listModel_ = new UnitListItemModel(*rows_, this);

    CreateControls();
    CreateMenus();
    // The outer size as designed; the window stays where the system puts new windows.
    SetOuterSize(PixelSize(this, kMainWindowWidth, kMainWindowHeight));
}

FrmMain::~FrmMain() {
    // The controls die with the window's base class, after the rows and the store: they
    // must not call back into the window meanwhile, and the list model, which the row
    // model tells of changes, goes first.
    treeUnits_->disconnect(this);
    listUnits_->disconnect(this);
    listUnits_->header()->disconnect(this);
    listUnits_->selectionModel()->disconnect(this);
    // The view is detached before the delete, so it never holds a pointer to a destroyed model.
    listUnits_->setModel(nullptr);
    delete listModel_;
}

void FrmMain::CreateControls() {
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("FrmMainClient"));
    setCentralWidget(client_);
    // The filter on the central widget lets Form_Resize run on every resize of the client area.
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
    picUnit_->setAlignment(Qt::AlignCenter);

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
    // Mouse events arrive at the viewport, not at the tree itself, so the filter sits there.
    treeUnits_->viewport()->installEventFilter(this);
    connect(treeUnits_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { TreeUnits_CurrentChanged(current); });
    connect(treeUnits_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { TreeUnits_Click(item); });

    listUnits_ = new QTreeView(client_);
    listUnits_->setObjectName(QStringLiteral("ListUnits"));
    listUnits_->setRootIsDecorated(false);
    listUnits_->setItemsExpandable(false);
    listUnits_->setUniformRowHeights(true);
    listUnits_->setAllColumnsShowFocus(true);
    listUnits_->setSelectionMode(QAbstractItemView::SingleSelection);
    listUnits_->setSelectionBehavior(QAbstractItemView::SelectRows);
    listUnits_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listUnits_->setIconSize(QSize(16, 16));
    listUnits_->setModel(listModel_);
    listUnits_->header()->setStretchLastSection(false);
    listUnits_->header()->setSectionsClickable(true);
    listUnits_->header()->setSectionsMovable(false);
    connect(listUnits_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { ListUnits_CurrentChanged(current); });
    connect(listUnits_, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex&) { ListUnits_DblClick(); });
    connect(listUnits_->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { ListUnits_ColumnClick(column); });
    connect(listModel_, &UnitListItemModel::selectionMoved, this, &FrmMain::SyncListSelection);
    connect(listModel_, &UnitListItemModel::titleChanged, this, &FrmMain::ShowTitle);
    // Column widths are set after each reset, once the model's column count is known.
    connect(listModel_, &QAbstractItemModel::modelReset, this, &FrmMain::SetListColumnWidths);

    // The category list, in the unit list's place when switched to.
    listView1_ = new QTreeWidget(client_);
    listView1_->setObjectName(QStringLiteral("ListView1"));
    listView1_->setRootIsDecorated(false);
    listView1_->setHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Weight"), QStringLiteral("Limit")});
    // The category list stays hidden until switched to.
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
    setStatusBar(status);

    Form_Resize();
}

void FrmMain::Form_Resize() {
    // Resize events can reach the filter while CreateControls is still running. statusPanel1_ is
    // set only after every control placed below exists.
    if (statusPanel1_ == nullptr) return;  // still being built
    const int status = statusBar()->height();
    // ArrangeMainWindow gets the full height (client plus status bar), the width and the status
    // bar height, all in design units, and fills layout_ with each control's rectangle.
    ArrangeMainWindow(layout_, PixelsToUnitsY(this, client_->height() + status),
                      PixelsToUnitsX(this, client_->width()), PixelsToUnitsY(this, status));
    PlaceControl(picview_, layout_.Picview);
    PlaceControl(shape1_, layout_.Shape1);
    PlaceControl(picUnit_, layout_.PicUnit);
    PlaceControl(lblUnitname_, layout_.LblUnitname);
    PlaceControl(treeUnits_, layout_.TreeUnits);
    PlaceControl(listUnits_, layout_.ListUnits);
    common::gui::PictureTile(this, TilePicture());
    PlaceControl(listView1_, layout_.ListView1);
}

bool FrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && event->type() == QEvent::Resize) {
        Form_Resize();
        // Returning false lets the resize event go on to the widget.
        return false;
    }
    if (treeUnits_ != nullptr && watched == treeUnits_->viewport()) {
        // The right button opens the "Edit" menu at the pointer, on its release, and
        // leaves the tree's selection alone.
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonDblClick) {
            // The right press and double click are swallowed, so the tree does not move its
            // current item.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) return true;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton) {
                // The menu opens at the pointer's screen position, using the release event's
                // global coordinates.
                mnuEditse_->popup(mouse->globalPosition().toPoint());
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void FrmMain::SetOuterSize(const QSize& outer) {
    outerSize_ = outer;
    // The frame is the outer geometry minus the client geometry; before the window is shown this
    // can be zero.
    const QSize frame = frameGeometry().size() - geometry().size();
    // expandedTo keeps the size at least 1 by 1 when the frame is larger than the requested outer
    // size.
    resize((outer - frame).expandedTo(QSize(1, 1)));
}

void FrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only the first show applies the size; later shows keep whatever size the user has set.
    if (outerSizeApplied_) return;
    outerSizeApplied_ = true;
    const QSize frame = frameGeometry().size() - geometry().size();
    // Only applies while the frame is known and the window is neither maximised nor minimised. For
    // example, an outer size of 800 by 600 with a 16 by 39 frame gives a client size of 784 by
    // 561.
    if ((frame.width() > 0 || frame.height() > 0) && windowState() == Qt::WindowNoState)
        resize((outerSize_ - frame).expandedTo(QSize(1, 1)));
}

void FrmMain::closeEvent(QCloseEvent* event) {
    // Nothing is saved: closing the main window ends the program with every window.
    event->accept();
    // Every other window is closed before the event loop is told to quit.
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

void FrmMain::FillTreeWidget() {
    Syncing guard(syncing_);
    treeUnits_->clear();
    // items is indexed like tree_'s nodes. A parent is found only if it has a lower index, so a
    // node whose parent comes later or is out of range becomes top-level.
    std::vector<QTreeWidgetItem*> items(tree_.Count(), nullptr);
    for (size_t index = 0; index < tree_.Count(); ++index) {
        const TreeNode& node = tree_.Node(index);
        QTreeWidgetItem* parent = node.Parent < items.size() ? items[node.Parent] : nullptr;
        auto* item =
            parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(treeUnits_);
        item->setText(0, FromCp1252(node.Text));
        item->setIcon(0, TreeImage(node.Image));
        item->setData(0, kNodeRole, QVariant::fromValue(static_cast<qulonglong>(index)));
        items[index] = item;
    }
    // Runs under the same guard, so restoring the selection after the refill is not taken as a
    // click.
    SyncTreeSelection();
}

void FrmMain::SyncTreeSelection() {
    Syncing guard(syncing_);
    QTreeWidgetItem* selected = nullptr;
    const size_t node = tree_.Selected();
    // A linear search over every item. When no item carries the selected node's index, the tree
    // ends with no current item.
    for (QTreeWidgetItemIterator it(treeUnits_); *it != nullptr; ++it) {
        if ((*it)->data(0, kNodeRole).toULongLong() == node) {
            selected = *it;
            break;
        }
    }
    if (selected != nullptr)
        treeUnits_->setCurrentItem(selected);
    else
        treeUnits_->setCurrentItem(nullptr);
}

void FrmMain::SyncListSelection() {
    Syncing guard(syncing_);
    const size_t row = rows_->SelectedRow();
    QItemSelectionModel* selection = listUnits_->selectionModel();
    // Code moves the selection without scrolling the list, as a refresh visits every row.
    const bool autoScroll = listUnits_->hasAutoScroll();
    // Autoscroll is switched off only around this move, then restored to its earlier setting.
    listUnits_->setAutoScroll(false);
    // kNoRow, or a row beyond what the adapter reports, clears the selection.
    if (row == UnitListModel::kNoRow || row >= static_cast<size_t>(listModel_->rowCount())) {
        selection->clear();
    } else {
        selection->setCurrentIndex(listModel_->index(static_cast<int>(row), 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    listUnits_->setAutoScroll(autoScroll);
}

void FrmMain::SetListColumnWidths() {
    const int columns = listModel_->columnCount();
    // Widths are set only when the column count changes. A reset that keeps the same columns
    // leaves widths the user dragged alone.
    if (columns == shownColumns_) return;
    shownColumns_ = columns;
    // Columns beyond kListColumns keep the view's default width.
    for (int column = 0; column < columns && static_cast<size_t>(column) < kListColumns.size();
         ++column)
        listUnits_->setColumnWidth(
            column, UnitsToPixelsX(this, kListColumns[static_cast<size_t>(column)].width));
    // The sort indicator is restored, always ascending, only when the row model has a sort column.
    if (rows_->SortColumn() != UnitListModel::kNoColumn) {
        listUnits_->header()->setSortIndicator(static_cast<int>(rows_->SortColumn()),
                                               Qt::AscendingOrder);
    }
}

void FrmMain::TreeUnits_CurrentChanged(QTreeWidgetItem* current) {
    if (syncing_ || current == nullptr) return;
    // A mouse click refreshes on its release (itemClicked); a move by keyboard now.
    if (QApplication::mouseButtons() != Qt::NoButton) return;
    TreeUnits_Click(current);
}

void FrmMain::TreeUnits_Click(QTreeWidgetItem* item) {
    if (syncing_ || item == nullptr) return;
    // The stored node index selects the tree node before the row model refreshes the list for it.
    tree_.Select(static_cast<size_t>(item->data(0, kNodeRole).toULongLong()));
    rows_->TreeUnits_Click();
}

void FrmMain::ListUnits_CurrentChanged(const QModelIndex& current) {
    if (syncing_ || !current.isValid()) return;
    // Display receives whichever unit the row model returns for the clicked row.
    Display(rows_->ListUnits_ItemClick(static_cast<size_t>(current.row())));
}

void FrmMain::ListUnits_DblClick() {
    rows_->ListUnits_DblClick();
}

void FrmMain::ListUnits_ColumnClick(int column) {
    if (column < 0) return;
    rows_->ListUnits_ColumnClick(static_cast<size_t>(column));
    // The indicator always shows ascending, whichever column is clicked.
    listUnits_->header()->setSortIndicatorShown(true);
    listUnits_->header()->setSortIndicator(column, Qt::AscendingOrder);
}

void FrmMain::ShowTitle() {
    setWindowTitle(FromCp1252(rows_->Title()));
}

void FrmMain::Display(const UnitPtr& unit) {
    // A null unit leaves the status panel and the name label as they were.
    if (!unit) return;
    statusPanel2_->setText(FromCp1252(unit->Name));
    lblUnitname_->setText(FromCp1252(unit->Callname));
}

}  // namespace vuz::shell
