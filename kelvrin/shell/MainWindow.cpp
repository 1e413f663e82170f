#include "kelvrin/shell/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>
#include "common/MessageText.h"

#include "common/ProfileStore.h"
#include "common/RowFilter.h"
#include "common/gui/AiCheckDialog.h"
#include "common/gui/Cp1252.h"
#include "common/gui/KeyboardFocus.h"
#include "common/gui/ListColumns.h"
#include "common/gui/ListFilterBox.h"
#include "common/gui/MainWindowParts.h"
#include "common/gui/PictureTile.h"
#include "common/gui/SharedLook.h"
#include "common/gui/WindowPlacement.h"
#include "common/gui/WindowUnits.h"
#include "kelvrin/catalogue/ProgramFiles.h"
#include "kelvrin/profile/AiText.h"
#include "kelvrin/profile/Names.h"
#include "kelvrin/shell/Artwork.h"
#include "kelvrin/shell/DirectoryChooser.h"
#include "kelvrin/shell/StartupWorker.h"
#include "kelvrin/shell/UnitListItemModel.h"
#include "kelvrin/shell/WeightDialog.h"
#include "kelvrin/shell/AboutBox.h"

namespace kelvrin::shell {

using common::gui::FromCp1252;
using common::gui::ListKey;
using common::gui::ListKeyOf;
using common::gui::MenuEntry;
using common::gui::MenuSeparator;
using common::gui::MenuTitle;
using common::gui::PlaceControl;
using common::gui::ScopedFlag;

namespace {

// The two messages of the rescan commands; each begins with a line break.
constexpr const char* kChosenRescanMessage =
    "\r\nYour TA:K folder will now be scanned.... \r\nPlease be patient...";
constexpr const char* kRescanMessage =
    "\r\nYour TA:K folder will now be scanned.... \r\nThis can take up to 2 minutes";

// The user's settings store where the main window's placement is kept between runs.
constexpr const char* kSettingsApplication = "Kelvrin";

// Column widths of the list as designed, in layout units; a fill widens a column to its
// header and its widest cell.
const std::vector<int> kColumnWidths{1440, 1800, 900, 1800, 720, 600, 1080};
// When the seven do not fit the list, the text columns give way; the weight, the limit
// and the build chance stay readable.
const std::vector<bool> kColumnsGivingWay{true, true, true, true, false, false, false};

// Said before a rescan when the store holds a profile: the scan starts it afresh.
std::string BackupNote(const std::string& programFolder) {
    const QFileInfo store(common::gui::PathToQString(StorePath(programFolder)));
    if (!store.exists() || store.size() == 0) return {};
    return "\r\n\r\nYour current profile is kept as a backup in " +
           common::MessagePath(BackupsFolder(programFolder)) + ".";
}

}  // namespace

MainWindow::MainWindow(StartupWorker& worker)
    : QMainWindow(nullptr),
      worker_(worker),
      programFolder_(worker.ProgramFolder()),
      store_(programFolder_) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(FromCp1252(kProgramTitle));
    setWindowIcon(ProgramIcon());
    history_ = std::make_unique<common::UndoHistory>(store_.Path());
    rows_ = std::make_unique<UnitListModel>(programFolder_, tree_, store_, reader_);
    listModel_ = new UnitListItemModel(*rows_, this);
    listModel_->SetCheckCommand(
        [this](size_t row, bool checked) { CheckBoxChanged(row, checked); });
    CreateControls();
    CreateMenus();
    outerSize_.Set(this, common::gui::PixelSize(this, kMainWindowWidth, kMainWindowHeight));
    // After a scan the window comes back where the user left it; at the program's start,
    // where the user left it at the end of the last run.
    if (worker_.MainGeometry()) {
        outerSize_.Placed();
        setGeometry(*worker_.MainGeometry());
        setWindowState(worker_.MainState());
        placementKept_ = true;
    } else if (const auto stored = common::gui::LoadPlacement(
                   *common::gui::OpenUserSettings(QLatin1String(kSettingsApplication)), this)) {
        move(stored->Outer.topLeft());
        outerSize_.Set(this, stored->Outer.size());
        if (stored->Maximised) setWindowState(Qt::WindowMaximized);
        placementKept_ = true;
    }
}

MainWindow::~MainWindow() {
    // The controls die with the base class, after the rows: they must not call back
    // meanwhile, and the list model, which the rows tell of changes, goes first.
    treeView1_->disconnect(this);
    listView1_->disconnect(this);
    listView1_->header()->disconnect(this);
    listView1_->selectionModel()->disconnect(this);
    listView1_->setModel(nullptr);
    delete listModel_;
    listModel_ = nullptr;
}

void MainWindow::CreateControls() {
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("Form3Client"));
    setCentralWidget(client_);

    picture3_ = new QFrame(client_);
    picture3_->setObjectName(QStringLiteral("Picture3"));
    picture3_->setFrameStyle(QFrame::Box | QFrame::Sunken);
    picture3_->setLineWidth(1);
    picture3_->setMidLineWidth(1);

    label1_ = new QLabel(client_);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setAlignment(Qt::AlignCenter);
    common::gui::SetDesignFont(label1_, QStringLiteral("Times New Roman"), 9);
    common::gui::MakeTransparentLabel(label1_, Qt::white);

    picture1_ = new QLabel(client_);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    picture1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture1_->setAutoFillBackground(true);
    QPalette black = picture1_->palette();
    black.setColor(QPalette::Window, Qt::black);
    picture1_->setPalette(black);

    label2_ = new QLabel(FromCp1252(kPictureNotFound), picture1_);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setAlignment(Qt::AlignCenter);
    label2_->setWordWrap(true);
    common::gui::MakeTransparentLabel(label2_, QColor(192, 192, 192));

    treeView1_ = new QTreeWidget(client_);
    treeView1_->setObjectName(QStringLiteral("TreeView1"));
    treeView1_->setHeaderHidden(true);
    treeView1_->setIconSize(QSize(23, 22));
    treeView1_->setUniformRowHeights(true);
    treeView1_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    treeView1_->header()->setStretchLastSection(false);
    treeView1_->viewport()->installEventFilter(this);
    // A key that moves to another node acts as a click on it.
    treeView1_->installEventFilter(this);
    common::gui::ShowKeyboardFocus(treeView1_);
    connect(treeView1_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { TreeView1_CurrentChanged(current); });

    listView1_ = new QTreeView(client_);
    listView1_->setObjectName(QStringLiteral("ListView1"));
    common::gui::SetUpReportList(listView1_, listModel_);
    listView1_->header()->setSectionsClickable(true);
    // The columns fit their texts after every fill; a clipped cell shows its text as a
    // tooltip. A dragged width lasts while the program runs.
    columns_ = new common::gui::ListColumns(listView1_, kColumnWidths);
    columns_->SetGivingWay(kColumnsGivingWay);
    columns_->SetDraggedWidths(worker_.ColumnWidths());
    connect(columns_, &common::gui::ListColumns::columnDragged, this,
            [this] { worker_.KeepColumnWidths(columns_->DraggedWidths()); });
    connect(listModel_, &QAbstractItemModel::modelReset, columns_, &common::gui::ListColumns::Fit);
    connect(listModel_, &QAbstractItemModel::dataChanged, columns_, &common::gui::ListColumns::Fit);
    listView1_->viewport()->installEventFilter(this);
    // Enter, the Menu key and Shift+F10 open the dialog the right button opens.
    listView1_->installEventFilter(this);
    common::gui::ShowKeyboardFocus(listView1_);
    // Rows are chosen with Shift and Ctrl too; the dialog and the check boxes act on all.
    listView1_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    filterBox_ = new common::gui::ListFilterBox(
        client_, listView1_, listModel_,
        QStringLiteral("Find units by name, callname, side or category (Ctrl+F)"));
    filterBox_->setObjectName(QStringLiteral("FilterBox"));
    connect(listModel_, &UnitListItemModel::rowCountsChanged, this, &MainWindow::ShowStatus);
    connect(listView1_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { ListView1_CurrentChanged(current); });
    // Every click on a row shows it, also on the row already selected.
    connect(listView1_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (!index.isValid()) return;
        const ScopedFlag following(followingList_);
        rows_->ListView1_ItemClick(listModel_->ListRowOf(index.row()));
    });
    connect(listView1_->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { ListView1_ColumnClick(column); });

    picture2_ = new QFrame(client_);
    picture2_->setObjectName(QStringLiteral("Picture2"));
    picture2_->setFrameStyle(QFrame::Box | QFrame::Sunken);
    picture2_->setAutoFillBackground(true);
    QPalette pane = picture2_->palette();
    pane.setColor(QPalette::Window, QColor(64, 64, 64));
    picture2_->setPalette(pane);
    text1_ = new QPlainTextEdit(picture2_);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    picture2_->hide();

    connect(listModel_, &UnitListItemModel::selectionMoved, this, &MainWindow::SyncListSelection);
    connect(listModel_, &UnitListItemModel::captionChanged, this, &MainWindow::ShowCaption);
    connect(listModel_, &UnitListItemModel::statusChanged, this, &MainWindow::ShowStatus);
    connect(listModel_, &UnitListItemModel::pictureChanged, this, &MainWindow::ShowPicture);
    connect(listModel_, &UnitListItemModel::treeChanged, this, &MainWindow::FillTreeWidget);
    connect(listModel_, &UnitListItemModel::treeSelectionChanged, this,
            &MainWindow::SyncTreeSelection);
    connect(listModel_, &UnitListItemModel::writeFailed, this, &MainWindow::TellWriteFailure);
    connect(listModel_, &QAbstractItemModel::modelReset, this, &MainWindow::ShowNotes);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    status->setFixedHeight(common::gui::UnitsToPixelsY(this, kStatusBarHeight) + 4);
    statusPanel1_ = new QLabel(FromCp1252(kStatusReady), status);
    statusPanel1_->setObjectName(QStringLiteral("Panel1"));
    statusPanel1_->setMinimumWidth(common::gui::UnitsToPixelsX(this, 2880));
    statusPanel2_ = new QLabel(FromCp1252(kStatusReady), status);
    statusPanel2_->setObjectName(QStringLiteral("Panel2"));
    for (QLabel* panel : {statusPanel1_, statusPanel2_})
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    status->addWidget(statusPanel1_);
    status->addWidget(statusPanel2_, 1);
    statusNotes_ = new QLabel(status);
    statusNotes_->setObjectName(QStringLiteral("Panel3"));
    statusNotes_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusNotes_->hide();
    status->addPermanentWidget(statusNotes_);
    setStatusBar(status);

    // The menu bar and the status bar keep the desktop's own plain background, so their
    // texts stay readable over the dark tiles.
    for (QWidget* bar : {static_cast<QWidget*>(menuBar()), static_cast<QWidget*>(status)}) {
        QPalette plain = QApplication::palette();
        plain.setBrush(QPalette::Window, plain.color(QPalette::Window));
        bar->setPalette(plain);
        bar->setAutoFillBackground(true);
    }

    ShowPicture();
    Form_Resize();
}

void MainWindow::CreateMenus() {
    QMenuBar* bar = menuBar();
    QMenu* mnuFile = MenuTitle(bar, "mnuFile", "&File");
    connect(MenuEntry(mnuFile, "mnuseltakdir", "Select TA:Kingdoms Directory"), &QAction::triggered,
            this, &MainWindow::mnuseltakdir_Click);
    connect(MenuEntry(mnuFile, "mnuFileSetTAK", "&ScanTA:K Directory..."), &QAction::triggered,
            this, &MainWindow::mnuFileSetTAK_Click);
    MenuSeparator(mnuFile, "mnusepar81");
    connect(MenuEntry(mnuFile, "mnuimportAI", "&Import AI"), &QAction::triggered, this,
            &MainWindow::mnuimportAI_Click);
    connect(MenuEntry(mnuFile, "mnusaveai", "Save AI"), &QAction::triggered, this,
            &MainWindow::mnusaveai_Click);
    connect(MenuEntry(mnuFile, "mnuCheckAiText", "Check AI Text..."), &QAction::triggered, this,
            &MainWindow::CheckAiTextFile);
    MenuSeparator(mnuFile, "mnusepara82");
    connect(MenuEntry(mnuFile, "mnuexit", "&Exit..."), &QAction::triggered, this,
            &MainWindow::mnuexit_Click);

    QMenu* mnuedit = MenuTitle(bar, "mnuedit", "&Units");
    connect(MenuEntry(mnuedit, "mnuselall", "Select All Untis..."), &QAction::triggered, this,
            &MainWindow::mnuselall_Click);
    connect(MenuEntry(mnuedit, "mnudesel", "Deselect All Untis"), &QAction::triggered, this,
            &MainWindow::mnudesel_Click);
    CreateUndoEntries(mnuedit);

    QMenu* mnuprof = MenuTitle(bar, "mnuprof", "&Profiles");
    mnusep1_ = MenuEntry(mnuprof, "mnusep1", "Preview AI ");
    mnusep1_->setCheckable(true);
    // The command sets the check mark itself.
    connect(mnusep1_, &QAction::triggered, this, [this] { mnusep1_Click(); });
    MenuSeparator(mnuprof, "mnusepar83");
    connect(MenuEntry(mnuprof, "mnuimport", "&Import Profile..."), &QAction::triggered, this,
            &MainWindow::mnuimport_Click);
    connect(MenuEntry(mnuprof, "mnuexport", "&Export Profile..."), &QAction::triggered, this,
            &MainWindow::mnuexport_Click);

    QMenu* mnuHelp = MenuTitle(bar, "mnuHelp", "&Help");
    connect(MenuEntry(mnuHelp, "mnuabout", "&About"), &QAction::triggered, this,
            &MainWindow::mnuabout_Click);
}

void MainWindow::Form_Load(bool afterScan) {
    // A store the start found unwritable has been told; the opening's own writes of
    // defaults are then not told again.
    loading_ = true;
    writeFailureTold_ = worker_.StoreNotWritableTold();
    opening_ = rows_->OpenMainWindow(afterScan ? OpenMode::AfterScan : OpenMode::Window);
    loading_ = false;
    if (opening_ == OpenOutcome::ScanDue) {
        mnuFileSetTAK_Click();
        return;
    }
    show();
    // With the list filled: at the first start the window widens until the list shows
    // each text in full; a kept place comes back onto the screens there are now.
    if (!placementKept_)
        common::gui::WidenForColumns(this, listView1_, *columns_,
                                     common::gui::AvailableAreaOf(this));
    common::gui::KeepOnScreens(this);
}

// --- Layout ---

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The frame around the window is known once it is shown: the outer size is kept.
    if (outerSize_.Shown(this)) Form_Resize();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void MainWindow::Form_Resize() {
    if (statusPanel1_ == nullptr) return;  // still being built
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize outer = size() + frame.expandedTo(QSize(0, 0));
    layout_.Picture1.width = common::gui::PixelsToUnitsX(this, picture1_->width());
    layout_.Picture1.height = common::gui::PixelsToUnitsY(this, picture1_->height());
    // A window too small for the rules keeps the places worked out before the first
    // impossible size; the others stay as they were.
    ArrangeMainWindow(layout_, common::gui::PixelsToUnitsX(this, outer.width()),
                      common::gui::PixelsToUnitsY(this, outer.height()),
                      common::gui::PixelsToUnitsY(this, statusBar()->height()));
    PlaceControl(treeView1_, layout_.TreeView1);
    PlaceControl(listView1_, layout_.ListView1);
    // The filter box takes the top of the list's place.
    filterBox_->Place(listView1_->geometry());
    PlaceControl(picture2_, layout_.Picture2);
    PlaceControl(text1_, layout_.Text1);
    PlaceControl(picture3_, layout_.Picture3);
    picture1_->move(common::gui::UnitsToPixelsX(this, layout_.Picture1.left),
                    common::gui::UnitsToPixelsY(this, layout_.Picture1.top));
    PlaceControl(label1_, layout_.Label1);
    label2_->setGeometry(picture1_->rect());
    common::gui::PictureTile(this, TilePicture());
}

// --- Tree ---

void MainWindow::FillTreeWidget() {
    const ScopedFlag guard(syncing_);
    // The branches show open or closed as the tree model says.
    common::gui::FillTreeWidget(treeView1_, tree_, TreeImage, true);
    SyncTreeSelection();
}

void MainWindow::SyncTreeSelection() {
    const ScopedFlag guard(syncing_);
    common::gui::SelectTreeNode(treeView1_, tree_.Selected());
}

void MainWindow::TreeView1_CurrentChanged(QTreeWidgetItem* current) {
    if (syncing_ || current == nullptr) return;
    tree_.Select(common::gui::TreeNodeOf(current));
}

void MainWindow::TreeView1_Click() {
    if (!treeView1_->isEnabled()) return;
    QTreeWidgetItem* current = treeView1_->currentItem();
    if (current != nullptr) tree_.Select(common::gui::TreeNodeOf(current));
    rows_->TreeView1_Click();
}

// --- List ---

void MainWindow::SyncListSelection() {
    if (followingList_) return;
    const ScopedFlag guard(syncing_);
    // Code moves the selection without scrolling, as loadsettings visits every row.
    common::gui::SelectListRow(listView1_, listModel_->ShownRowOf(rows_->SelectedRow()), false);
}

void MainWindow::ListView1_CurrentChanged(const QModelIndex& current) {
    if (syncing_ || !current.isValid()) return;
    // The list moved its own selection (with Shift or Ctrl perhaps several rows): the
    // model follows without selecting its one row back.
    const ScopedFlag following(followingList_);
    rows_->ListView1_ItemClick(listModel_->ListRowOf(current.row()));
}

void MainWindow::CheckBoxChanged(size_t row, bool checked) {
    const std::vector<size_t> rows = common::gui::SelectedListRows(listView1_, *listModel_);
    if (rows.size() > 1 && std::find(rows.begin(), rows.end(), row) != rows.end()) {
        // Every selected row takes the state the user gave this one.
        common::gui::KeptSelection kept(listView1_, *listModel_);
        Undoable("switch " + std::to_string(rows.size()) + " units" + (checked ? " on" : " off"),
                 [&] { rows_->CheckRows(rows, checked); });
        kept.Restore();
        return;
    }
    const std::string name = row < rows_->RowCount() ? rows_->Row(row).Text : std::string();
    Undoable("switch " + name + (checked ? " on" : " off"),
             [&] { rows_->ListView1_ItemCheck(row, checked); });
}

void MainWindow::ListView1_ColumnClick(int column) {
    if (column < 0) return;
    rows_->ListView1_ColumnClick(static_cast<size_t>(column));
    listView1_->header()->setSortIndicatorShown(true);
    listView1_->header()->setSortIndicator(
        column, rows_->SortDescending() ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void MainWindow::ListView1_MouseDown() {
    const std::vector<size_t> rows = common::gui::SelectedListRows(listView1_, *listModel_);
    if (rows.size() > 1) {
        common::gui::KeptSelection kept(listView1_, *listModel_);
        const std::string caption = "weight of " + std::to_string(rows.size()) + " units";
        WeightDialog dialog(
            this, rows_->WeightDialogOpen(rows), QPixmap(), worker_.Prompts(),
            [this, &rows, &caption](const std::string& text1, const std::string& text2) {
                return Undoable(caption, [&] { return rows_->Form4_OK(rows, text1, text2); });
            });
        if (dialog.exec() == QDialog::Accepted) kept.Restore();
        return;
    }
    // Without a selected row the dialog would have no unit to show: nothing opens; nor
    // for a row the filter box hides.
    if (listModel_->ShownRowOf(rows_->SelectedRow()) == common::RowFilter::kNotShown) return;
    if (!rows_->CanOpenWeightDialog()) return;
    const std::string name = rows_->Row(rows_->SelectedRow()).Text;
    WeightDialog dialog(this, rows_->WeightDialogOpen(), picture1_->pixmap(), worker_.Prompts(),
                        [this, &name](const std::string& text1, const std::string& text2) {
                            return Undoable("weight of " + name,
                                            [&] { return rows_->Form4_OK(text1, text2); });
                        });
    dialog.exec();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == treeView1_ && event->type() == QEvent::KeyPress) {
        const QTreeWidgetItem* before = treeView1_->currentItem();
        common::gui::DeliverFirst(treeView1_, event, this);
        if (treeView1_->currentItem() != before) TreeView1_Click();
        return true;
    }
    if (watched == listView1_ &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
        ListKeyOf(*static_cast<QKeyEvent*>(event)) == ListKey::Dialog) {
        // The list keeps these keys from the window's shortcuts.
        event->accept();
        if (event->type() == QEvent::KeyPress) ListView1_MouseDown();
        return true;
    }
    if (watched == listView1_ && event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        // A menu request by keyboard is handled above as the key itself.
        return true;
    }
    if (treeView1_ != nullptr && watched == treeView1_->viewport() &&
        event->type() == QEvent::MouseButtonRelease) {
        // The tree handles the click first (selection, opening a branch); then the click
        // acts on the node now selected.
        common::gui::DeliverFirst(treeView1_->viewport(), event, this);
        TreeView1_Click();
        return true;
    }
    if (listView1_ != nullptr && watched == listView1_->viewport() &&
        event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // The list selects the row under the pointer first; then the dialog opens for
        // the selected row.
        common::gui::DeliverFirst(listView1_->viewport(), event, this);
        ListView1_MouseDown();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- What the model tells ---

void MainWindow::ShowCaption() {
    if (!rows_->Caption().empty()) setWindowTitle(FromCp1252(rows_->Caption()));
}

void MainWindow::ShowStatus() {
    statusPanel1_->setText(FromCp1252(rows_->StatusText1()));
    // While the filter box hides rows, the second panel counts the rows shown.
    if (listModel_->Filtering())
        statusPanel2_->setText(FromCp1252(
            common::RowCountText(listModel_->ShownRowTotal(), listModel_->ListRowTotal(), true)));
    else
        statusPanel2_->setText(FromCp1252(rows_->StatusText2()));
}

void MainWindow::ShowPicture() {
    const UnitPicture& picture = rows_->Picture();
    QPixmap pixmap;
    if (!picture.Path.empty()) pixmap.load(common::gui::PathToQString(picture.Path));
    if (pixmap.isNull()) {
        // The box is cleared, with the label over it, and at least as large as designed
        // so the label can be read.
        picture1_->setPixmap(QPixmap());
        picture1_->resize(picture1_->size().expandedTo(common::gui::PixelSize(this, 1020, 780)));
        label2_->setVisible(true);
    } else {
        picture1_->setPixmap(pixmap);
        picture1_->resize(pixmap.size());
        label2_->setVisible(false);
    }
    label2_->setGeometry(picture1_->rect());
    label1_->setText(FromCp1252(picture.Caption));
    layout_.Picture1.width = common::gui::PixelsToUnitsX(this, picture1_->width());
    layout_.Picture1.height = common::gui::PixelsToUnitsY(this, picture1_->height());
}

void MainWindow::ShowNotes() {
    QStringList notes;
    QStringList tips;
    const std::string& backup = worker_.BackupPath();
    if (!backup.empty()) {
        notes << QStringLiteral("Profile backed up");
        tips << QStringLiteral("The profile before the scan: ") +
                    common::gui::PathToQString(backup);
    }
    const std::vector<SkippedUnitFile>& skipped = rows_->SkippedFiles();
    if (!skipped.empty()) {
        notes << QStringLiteral("%1 unit file(s) skipped").arg(skipped.size());
        for (const SkippedUnitFile& file : skipped)
            tips << common::gui::PathToQString(file.Path) + QStringLiteral(": ") +
                        FromCp1252(file.Reason);
    }
    statusNotes_->setText(notes.join(QStringLiteral("; ")));
    statusNotes_->setToolTip(tips.join(QLatin1Char('\n')));
    statusNotes_->setVisible(!notes.isEmpty());
}

void MainWindow::TellWriteFailure(const std::string& error) {
    if (rereading_) return;
    if (!(loading_ && writeFailureTold_)) {
        writeFailureTold_ = true;
        worker_.Prompts().Message(std::string(kProgramTitle), common::StoreWriteFailure(error),
                                  common::MessageIcon::None);
    }
    // The store forgot the refused change: the rows, chances and caption follow it.
    const ScopedFlag guard(rereading_);
    rows_->loadsettings();
    rows_->calculatepercent();
}

// --- Menus ---

void MainWindow::StartRescan(const std::string& text) {
    rescanning_ = true;
    worker_.Prompts().Message(std::string(kProgramTitle), text + BackupNote(programFolder_),
                              common::MessageIcon::None);
    // A window that was never shown, or closed at once for a scan that was due, has no
    // place of the user's.
    if (isVisible() && opening_ != OpenOutcome::ScanDue)
        worker_.KeepMainPlacement(geometry(), windowState());
    close();
    worker_.StartScan();
}

void MainWindow::mnuseltakdir_Click() {
    // The scan follows whether or not a directory was stored.
    ChooseTakDirectory(worker_.Prompts(), programFolder_, this);
    StartRescan(kChosenRescanMessage);
}

void MainWindow::mnuFileSetTAK_Click() {
    StartRescan(kRescanMessage);
}

void MainWindow::mnuimportAI_Click() {
    // The step holds the program's own change only: it begins after the dialogs closed.
    const std::string chosen = rows_->ChooseAiTextToImport(worker_.Prompts());
    if (chosen.empty()) return;
    Undoable("Import AI", [&] { rows_->ImportChosenAiText(chosen, worker_.Prompts()); });
}

void MainWindow::mnusaveai_Click() {
    rows_->mnusaveai_Click(worker_.Prompts());
    // The text built for the file is also the preview's.
    text1_->setPlainText(common::gui::FromCp1252Lines(AiText(rows_->Rows())));
}

void MainWindow::CheckAiTextFile() {
    common::gui::CheckAiTextCommand(this, worker_.Prompts(), kProgramTitle, kAiCheckRules,
                                    [this] { return rows_->AiTextNames(); });
}

void MainWindow::mnuexit_Click() {
    rescanning_ = false;
    close();
}

void MainWindow::mnuselall_Click() {
    // While the filter box hides rows, the command acts on the rows shown.
    Undoable("Select All Units", [this] {
        if (listModel_->Filtering())
            rows_->SetAllChecked(true, listModel_->ShownListRows());
        else
            rows_->mnuselall_Click();
    });
}

void MainWindow::mnudesel_Click() {
    Undoable("Deselect All Units", [this] {
        if (listModel_->Filtering())
            rows_->SetAllChecked(false, listModel_->ShownListRows());
        else
            rows_->mnudesel_Click();
    });
}

void MainWindow::mnusep1_Click() {
    if (!listView1_->isHidden()) {
        listView1_->hide();
        filterBox_->hide();
        treeView1_->setEnabled(false);
        picture2_->show();
        text1_->setPlainText(common::gui::FromCp1252Lines(rows_->PreviewAI()));
        mnusep1_->setChecked(true);
    } else {
        listView1_->show();
        filterBox_->show();
        picture2_->hide();
        treeView1_->setEnabled(true);
        mnusep1_->setChecked(false);
    }
}

void MainWindow::mnuimport_Click() {
    const std::string chosen = rows_->ChooseProfileToImport(worker_.Prompts());
    if (chosen.empty()) return;
    Undoable("Import Profile", [&] { rows_->ImportChosenProfile(chosen, worker_.Prompts()); });
}

void MainWindow::mnuexport_Click() {
    rows_->mnuexport_Click(worker_.Prompts());
}

void MainWindow::mnuabout_Click() {
    auto* about = new AboutBox(this, worker_.Links());
    about->show();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Where the user leaves the window is kept for the next start.
    if (!rescanning_ && isVisible())
        common::gui::StorePlacement(
            *common::gui::OpenUserSettings(QLatin1String(kSettingsApplication)), this);
    event->accept();
    // A scan starting keeps the program; any other close ends it with every window.
    if (!rescanning_) worker_.EndProgram();
}

}  // namespace kelvrin::shell
