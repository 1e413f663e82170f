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
#include "kelvrin/shell/AboutBox.h"
#include "kelvrin/shell/Artwork.h"
#include "kelvrin/shell/DirectoryChooser.h"
#include "kelvrin/shell/StartupWorker.h"
#include "kelvrin/shell/UnitListItemModel.h"
#include "kelvrin/shell/WeightDialog.h"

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
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(FromCp1252(kProgramTitle));
    setWindowIcon(ProgramIcon());
    history_ = std::make_unique<common::UndoHistory>(store_.Path());
    undoMenu_ = new common::gui::UndoMenu(
        *history_, worker_.Prompts(), std::string(kProgramTitle),
        {[this] { ShowStoreAfterUndo(); },
         [this](const std::string& error) {
             worker_.Prompts().Message(std::string(kProgramTitle), common::MessageUtf8(error),
                                       common::MessageIcon::Information);
         }},
        this);
    rows_ = std::make_unique<UnitListModel>(programFolder_, tree_, store_, reader_);
    listModel_ = new UnitListItemModel(*rows_, this);
    listModel_->SetCheckCommand([this](size_t row, bool checked) { OnUnitChecked(row, checked); });
    CreateControls();
    CreateMenus();
    outerSize_.Set(this,
                   common::gui::PixelSize(this, kMainWindowDesign.width, kMainWindowDesign.height));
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
    unitTree_->disconnect(this);
    unitList_->disconnect(this);
    unitList_->header()->disconnect(this);
    unitList_->selectionModel()->disconnect(this);
    unitList_->setModel(nullptr);
    delete listModel_;
    listModel_ = nullptr;
}

void MainWindow::CreateControls() {
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("MainWindowClient"));
    setCentralWidget(client_);

    unitPictureFrame_ = new QFrame(client_);
    unitPictureFrame_->setObjectName(QStringLiteral("unitPictureFrame"));
    unitPictureFrame_->setFrameStyle(QFrame::Box | QFrame::Sunken);
    unitPictureFrame_->setLineWidth(1);
    unitPictureFrame_->setMidLineWidth(1);

    unitNameLabel_ = new QLabel(client_);
    unitNameLabel_->setObjectName(QStringLiteral("unitNameLabel"));
    unitNameLabel_->setAlignment(Qt::AlignCenter);
    common::gui::SetDesignFont(unitNameLabel_, QStringLiteral("Times New Roman"), 9);
    common::gui::MakeTransparentLabel(unitNameLabel_, Qt::white);

    unitPicture_ = new QLabel(client_);
    unitPicture_->setObjectName(QStringLiteral("unitPicture"));
    unitPicture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    unitPicture_->setAutoFillBackground(true);
    QPalette black = unitPicture_->palette();
    black.setColor(QPalette::Window, Qt::black);
    unitPicture_->setPalette(black);

    pictureNotFoundLabel_ = new QLabel(FromCp1252(kPictureNotFound), unitPicture_);
    pictureNotFoundLabel_->setObjectName(QStringLiteral("pictureNotFoundLabel"));
    pictureNotFoundLabel_->setAlignment(Qt::AlignCenter);
    pictureNotFoundLabel_->setWordWrap(true);
    common::gui::MakeTransparentLabel(pictureNotFoundLabel_, QColor(192, 192, 192));

    unitTree_ = new QTreeWidget(client_);
    unitTree_->setObjectName(QStringLiteral("unitTree"));
    unitTree_->setHeaderHidden(true);
    unitTree_->setIconSize(QSize(23, 22));
    unitTree_->setUniformRowHeights(true);
    unitTree_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    unitTree_->header()->setStretchLastSection(false);
    unitTree_->viewport()->installEventFilter(this);
    // A key that moves to another node acts as a click on it.
    unitTree_->installEventFilter(this);
    common::gui::ShowKeyboardFocus(unitTree_);
    connect(unitTree_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { OnTreeNodeChanged(current); });

    unitList_ = new QTreeView(client_);
    unitList_->setObjectName(QStringLiteral("unitList"));
    common::gui::SetUpReportList(unitList_, listModel_);
    unitList_->header()->setSectionsClickable(true);
    // The columns fit their texts after every fill; a clipped cell shows its text as a
    // tooltip. A dragged width lasts while the program runs.
    columns_ = new common::gui::ListColumns(unitList_, kColumnWidths);
    columns_->SetGivingWay(kColumnsGivingWay);
    columns_->SetDraggedWidths(worker_.ColumnWidths());
    connect(columns_, &common::gui::ListColumns::columnDragged, this,
            [this] { worker_.KeepColumnWidths(columns_->DraggedWidths()); });
    connect(listModel_, &QAbstractItemModel::modelReset, columns_, &common::gui::ListColumns::Fit);
    connect(listModel_, &QAbstractItemModel::dataChanged, columns_, &common::gui::ListColumns::Fit);
    unitList_->viewport()->installEventFilter(this);
    // Enter, the Menu key and Shift+F10 open the dialog the right button opens.
    unitList_->installEventFilter(this);
    common::gui::ShowKeyboardFocus(unitList_);
    // Rows are chosen with Shift and Ctrl too; the dialog and the check boxes act on all.
    unitList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    filterBox_ = new common::gui::ListFilterBox(
        client_, unitList_, listModel_,
        QStringLiteral("Find units by name, callname, side or category (Ctrl+F)"));
    filterBox_->setObjectName(QStringLiteral("FilterBox"));
    connect(listModel_, &UnitListItemModel::rowCountsChanged, this, &MainWindow::ShowStatus);
    connect(unitList_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { OnUnitRowChanged(current); });
    // Every click on a row shows it, also on the row already selected.
    connect(unitList_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (!index.isValid()) return;
        const ScopedFlag following(followingList_);
        rows_->SelectUnit(listModel_->ListRowOf(index.row()));
    });
    connect(unitList_->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { SortByColumn(column); });

    previewPane_ = new QFrame(client_);
    previewPane_->setObjectName(QStringLiteral("previewPane"));
    previewPane_->setFrameStyle(QFrame::Box | QFrame::Sunken);
    previewPane_->setAutoFillBackground(true);
    QPalette pane = previewPane_->palette();
    pane.setColor(QPalette::Window, QColor(64, 64, 64));
    previewPane_->setPalette(pane);
    previewText_ = new QPlainTextEdit(previewPane_);
    previewText_->setObjectName(QStringLiteral("previewText"));
    previewText_->setLineWrapMode(QPlainTextEdit::NoWrap);
    previewText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    previewPane_->hide();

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
    status->setObjectName(QStringLiteral("statusBar"));
    status->setSizeGripEnabled(false);
    status->setFixedHeight(common::gui::UnitsToPixelsY(this, kMainWindowDesign.statusBarHeight) +
                           4);
    statusPanel_ = new QLabel(FromCp1252(kStatusReady), status);
    statusPanel_->setObjectName(QStringLiteral("statusPanel"));
    statusPanel_->setMinimumWidth(common::gui::UnitsToPixelsX(this, 2880));
    countPanel_ = new QLabel(FromCp1252(kStatusReady), status);
    countPanel_->setObjectName(QStringLiteral("countPanel"));
    for (QLabel* panel : {statusPanel_, countPanel_})
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    status->addWidget(statusPanel_);
    status->addWidget(countPanel_, 1);
    notesPanel_ = new QLabel(status);
    notesPanel_->setObjectName(QStringLiteral("notesPanel"));
    notesPanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    notesPanel_->hide();
    status->addPermanentWidget(notesPanel_);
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
    LayOutControls();
}

void MainWindow::CreateMenus() {
    QMenuBar* bar = menuBar();
    QMenu* fileMenu = MenuTitle(bar, "fileMenu", "&File");
    connect(MenuEntry(fileMenu, "chooseGameDirectoryAction", "Select TA:Kingdoms Directory"),
            &QAction::triggered, this, &MainWindow::ChooseGameDirectory);
    connect(MenuEntry(fileMenu, "rescanGameDirectoryAction", "&ScanTA:K Directory..."),
            &QAction::triggered, this, &MainWindow::RescanGameDirectory);
    MenuSeparator(fileMenu, "fileSeparator1");
    connect(MenuEntry(fileMenu, "importAiTextAction", "&Import AI"), &QAction::triggered, this,
            &MainWindow::ImportAiText);
    connect(MenuEntry(fileMenu, "saveAiAction", "Save AI"), &QAction::triggered, this,
            &MainWindow::SaveAi);
    connect(MenuEntry(fileMenu, "checkAiTextFileAction", "Check AI Text..."), &QAction::triggered,
            this, &MainWindow::CheckAiTextFile);
    MenuSeparator(fileMenu, "fileSeparator2");
    connect(MenuEntry(fileMenu, "exitProgramAction", "&Exit..."), &QAction::triggered, this,
            &MainWindow::ExitProgram);

    QMenu* unitsMenu = MenuTitle(bar, "unitsMenu", "&Units");
    connect(MenuEntry(unitsMenu, "switchAllOnAction", "Select All Untis..."), &QAction::triggered,
            this, &MainWindow::SwitchAllOn);
    connect(MenuEntry(unitsMenu, "switchAllOffAction", "Deselect All Untis"), &QAction::triggered,
            this, &MainWindow::SwitchAllOff);
    undoMenu_->AddEntries(unitsMenu);

    QMenu* profilesMenu = MenuTitle(bar, "profilesMenu", "&Profiles");
    togglePreviewAction_ = MenuEntry(profilesMenu, "togglePreviewAction", "Preview AI ");
    togglePreviewAction_->setCheckable(true);
    // The command sets the check mark itself.
    connect(togglePreviewAction_, &QAction::triggered, this, [this] { TogglePreview(); });
    MenuSeparator(profilesMenu, "profilesSeparator1");
    connect(MenuEntry(profilesMenu, "importProfileAction", "&Import Profile..."),
            &QAction::triggered, this, &MainWindow::ImportProfile);
    connect(MenuEntry(profilesMenu, "exportProfileAction", "&Export Profile..."),
            &QAction::triggered, this, &MainWindow::ExportProfile);

    QMenu* helpMenu = MenuTitle(bar, "helpMenu", "&Help");
    connect(MenuEntry(helpMenu, "showAboutAction", "&About"), &QAction::triggered, this,
            &MainWindow::ShowAbout);
}

void MainWindow::LoadWindow(bool afterScan) {
    // A store the start found unwritable has been told; the opening's own writes of
    // defaults are then not told again.
    loading_ = true;
    writeFailureTold_ = worker_.StoreNotWritableTold();
    opening_ = rows_->OpenMainWindow(afterScan ? OpenMode::AfterScan : OpenMode::Window);
    loading_ = false;
    if (opening_ == OpenOutcome::ScanDue) {
        RescanGameDirectory();
        return;
    }
    show();
    // With the list filled: at the first start the window widens until the list shows
    // each text in full; a kept place comes back onto the screens there are now.
    if (!placementKept_)
        common::gui::WidenForColumns(this, unitList_, *columns_,
                                     common::gui::AvailableAreaOf(this));
    common::gui::KeepOnScreens(this);
}

// --- Layout ---

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The frame around the window is known once it is shown: the outer size is kept.
    if (outerSize_.Shown(this)) LayOutControls();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    LayOutControls();
}

void MainWindow::LayOutControls() {
    if (statusPanel_ == nullptr) return;  // still being built
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize outer = size() + frame.expandedTo(QSize(0, 0));
    layout_.UnitPicture.width = common::gui::PixelsToUnitsX(this, unitPicture_->width());
    layout_.UnitPicture.height = common::gui::PixelsToUnitsY(this, unitPicture_->height());
    // A window too small for the rules keeps the places worked out before the first
    // impossible size; the others stay as they were.
    ArrangeMainWindow(layout_, common::gui::PixelsToUnitsX(this, outer.width()),
                      common::gui::PixelsToUnitsY(this, outer.height()),
                      common::gui::PixelsToUnitsY(this, statusBar()->height()));
    PlaceControl(unitTree_, layout_.UnitTreeView);
    PlaceControl(unitList_, layout_.UnitListView);
    // The filter box takes the top of the list's place.
    filterBox_->Place(unitList_->geometry());
    PlaceControl(previewPane_, layout_.PreviewPane);
    PlaceControl(previewText_, layout_.PreviewText);
    PlaceControl(unitPictureFrame_, layout_.UnitPictureFrame);
    unitPicture_->move(common::gui::UnitsToPixelsX(this, layout_.UnitPicture.left),
                       common::gui::UnitsToPixelsY(this, layout_.UnitPicture.top));
    PlaceControl(unitNameLabel_, layout_.UnitNameLabel);
    pictureNotFoundLabel_->setGeometry(unitPicture_->rect());
    common::gui::PictureTile(this, TilePicture());
}

// --- Tree ---

void MainWindow::FillTreeWidget() {
    const ScopedFlag guard(syncing_);
    // The branches show open or closed as the tree model says.
    common::gui::FillTreeWidget(unitTree_, tree_, TreeImage, true);
    SyncTreeSelection();
}

void MainWindow::SyncTreeSelection() {
    const ScopedFlag guard(syncing_);
    common::gui::SelectTreeNode(unitTree_, tree_.Selected());
}

void MainWindow::OnTreeNodeChanged(QTreeWidgetItem* current) {
    if (syncing_ || current == nullptr) return;
    tree_.Select(common::gui::TreeNodeOf(current));
}

void MainWindow::ShowSelectedNode() {
    if (!unitTree_->isEnabled()) return;
    QTreeWidgetItem* current = unitTree_->currentItem();
    if (current != nullptr) tree_.Select(common::gui::TreeNodeOf(current));
    rows_->ShowSelectedNode();
}

// --- List ---

void MainWindow::SyncListSelection() {
    if (followingList_) return;
    const ScopedFlag guard(syncing_);
    // Code moves the selection without scrolling, as LoadSettings visits every row.
    common::gui::SelectListRow(unitList_, listModel_->ShownRowOf(rows_->SelectedRow()), false);
}

void MainWindow::OnUnitRowChanged(const QModelIndex& current) {
    if (syncing_ || !current.isValid()) return;
    // The list moved its own selection (with Shift or Ctrl perhaps several rows): the
    // model follows without selecting its one row back.
    const ScopedFlag following(followingList_);
    rows_->SelectUnit(listModel_->ListRowOf(current.row()));
}

void MainWindow::OnUnitChecked(size_t row, bool checked) {
    const std::vector<size_t> rows = common::gui::SelectedListRows(unitList_, *listModel_);
    if (rows.size() > 1 && std::find(rows.begin(), rows.end(), row) != rows.end()) {
        // Every selected row takes the state the user gave this one.
        common::gui::KeptSelection kept(unitList_, *listModel_);
        undoMenu_->Run(
            "switch " + std::to_string(rows.size()) + " units" + (checked ? " on" : " off"),
            [&] { rows_->CheckRows(rows, checked); });
        kept.Restore();
        return;
    }
    const std::string name = row < rows_->RowCount() ? rows_->Row(row).Text : std::string();
    undoMenu_->Run("switch " + name + (checked ? " on" : " off"),
                   [&] { rows_->SwitchUnit(row, checked); });
}

void MainWindow::SortByColumn(int column) {
    if (column < 0) return;
    rows_->SortByColumn(static_cast<size_t>(column));
    unitList_->header()->setSortIndicatorShown(true);
    unitList_->header()->setSortIndicator(
        column, rows_->SortDescending() ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void MainWindow::OpenWeightDialog() {
    const std::vector<size_t> rows = common::gui::SelectedListRows(unitList_, *listModel_);
    if (rows.size() > 1) {
        common::gui::KeptSelection kept(unitList_, *listModel_);
        const std::string caption = "weight of " + std::to_string(rows.size()) + " units";
        WeightDialog dialog(
            this, rows_->WeightDialogOpen(rows), QPixmap(), worker_.Prompts(),
            [this, &rows, &caption](const std::string& weightText, const std::string& limitText) {
                return undoMenu_->Run(
                    caption, [&] { return rows_->ApplyWeightDialog(rows, weightText, limitText); });
            });
        if (dialog.exec() == QDialog::Accepted) kept.Restore();
        return;
    }
    // Without a selected row the dialog would have no unit to show: nothing opens; nor
    // for a row the filter box hides.
    if (listModel_->ShownRowOf(rows_->SelectedRow()) == common::RowFilter::kNotShown) return;
    if (!rows_->CanOpenWeightDialog()) return;
    const std::string name = rows_->Row(rows_->SelectedRow()).Text;
    WeightDialog dialog(this, rows_->WeightDialogOpen(), unitPicture_->pixmap(), worker_.Prompts(),
                        [this, &name](const std::string& weightText, const std::string& limitText) {
                            return undoMenu_->Run("weight of " + name, [&] {
                                return rows_->ApplyWeightDialog(weightText, limitText);
                            });
                        });
    dialog.exec();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == unitTree_ && event->type() == QEvent::KeyPress) {
        const QTreeWidgetItem* before = unitTree_->currentItem();
        common::gui::DeliverFirst(unitTree_, event, this);
        if (unitTree_->currentItem() != before) ShowSelectedNode();
        return true;
    }
    if (watched == unitList_ &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
        ListKeyOf(*static_cast<QKeyEvent*>(event)) == ListKey::Dialog) {
        // The list keeps these keys from the window's shortcuts.
        event->accept();
        if (event->type() == QEvent::KeyPress) OpenWeightDialog();
        return true;
    }
    if (watched == unitList_ && event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        // A menu request by keyboard is handled above as the key itself.
        return true;
    }
    if (unitTree_ != nullptr && watched == unitTree_->viewport() &&
        event->type() == QEvent::MouseButtonRelease) {
        // The tree handles the click first (selection, opening a branch); then the click
        // acts on the node now selected.
        common::gui::DeliverFirst(unitTree_->viewport(), event, this);
        ShowSelectedNode();
        return true;
    }
    if (unitList_ != nullptr && watched == unitList_->viewport() &&
        event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // The list selects the row under the pointer first; then the dialog opens for
        // the selected row.
        common::gui::DeliverFirst(unitList_->viewport(), event, this);
        OpenWeightDialog();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- What the model tells ---

void MainWindow::ShowCaption() {
    if (!rows_->Caption().empty()) setWindowTitle(FromCp1252(rows_->Caption()));
}

void MainWindow::ShowStatus() {
    statusPanel_->setText(FromCp1252(rows_->StatusText()));
    // While the filter box hides rows, the second panel counts the rows shown.
    if (listModel_->Filtering())
        countPanel_->setText(FromCp1252(
            common::RowCountText(listModel_->ShownRowTotal(), listModel_->ListRowTotal(), true)));
    else
        countPanel_->setText(FromCp1252(rows_->CountText()));
}

void MainWindow::ShowPicture() {
    const UnitPicture& picture = rows_->Picture();
    QPixmap pixmap;
    if (!picture.Path.empty()) pixmap.load(common::gui::PathToQString(picture.Path));
    if (pixmap.isNull()) {
        // The box is cleared, with the label over it, and at least as large as designed
        // so the label can be read.
        unitPicture_->setPixmap(QPixmap());
        unitPicture_->resize(
            unitPicture_->size().expandedTo(common::gui::PixelSize(this, 1020, 780)));
        pictureNotFoundLabel_->setVisible(true);
    } else {
        unitPicture_->setPixmap(pixmap);
        unitPicture_->resize(pixmap.size());
        pictureNotFoundLabel_->setVisible(false);
    }
    pictureNotFoundLabel_->setGeometry(unitPicture_->rect());
    unitNameLabel_->setText(FromCp1252(picture.Caption));
    layout_.UnitPicture.width = common::gui::PixelsToUnitsX(this, unitPicture_->width());
    layout_.UnitPicture.height = common::gui::PixelsToUnitsY(this, unitPicture_->height());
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
    notesPanel_->setText(notes.join(QStringLiteral("; ")));
    notesPanel_->setToolTip(tips.join(QLatin1Char('\n')));
    notesPanel_->setVisible(!notes.isEmpty());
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
    rows_->LoadSettings();
    rows_->CalculatePercent();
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

void MainWindow::ChooseGameDirectory() {
    // The scan follows whether or not a directory was stored.
    ChooseTakDirectory(worker_.Prompts(), programFolder_, this);
    StartRescan(kChosenRescanMessage);
}

void MainWindow::RescanGameDirectory() {
    StartRescan(kRescanMessage);
}

void MainWindow::ImportAiText() {
    // The step holds the program's own change only: it begins after the dialogs closed.
    const std::string chosen = rows_->ChooseAiTextToImport(worker_.Prompts());
    if (chosen.empty()) return;
    undoMenu_->Run("Import AI", [&] { rows_->ImportChosenAiText(chosen, worker_.Prompts()); });
}

void MainWindow::SaveAi() {
    rows_->SaveAi(worker_.Prompts());
    // The text built for the file is also the preview's.
    previewText_->setPlainText(common::gui::FromCp1252Lines(AiText(rows_->Rows())));
}

void MainWindow::CheckAiTextFile() {
    common::gui::CheckAiTextCommand(this, worker_.Prompts(), kProgramTitle, kAiCheckRules,
                                    [this] { return rows_->AiTextNames(); });
}

void MainWindow::ExitProgram() {
    rescanning_ = false;
    close();
}

void MainWindow::SwitchAllOn() {
    // While the filter box hides rows, the command acts on the rows shown.
    undoMenu_->Run("Select All Units", [this] {
        if (listModel_->Filtering())
            rows_->SetAllChecked(true, listModel_->ShownListRows());
        else
            rows_->SwitchAllOn();
    });
}

void MainWindow::SwitchAllOff() {
    undoMenu_->Run("Deselect All Units", [this] {
        if (listModel_->Filtering())
            rows_->SetAllChecked(false, listModel_->ShownListRows());
        else
            rows_->SwitchAllOff();
    });
}

void MainWindow::TogglePreview() {
    if (!unitList_->isHidden()) {
        unitList_->hide();
        filterBox_->hide();
        unitTree_->setEnabled(false);
        previewPane_->show();
        previewText_->setPlainText(common::gui::FromCp1252Lines(rows_->PreviewAI()));
        togglePreviewAction_->setChecked(true);
    } else {
        unitList_->show();
        filterBox_->show();
        previewPane_->hide();
        unitTree_->setEnabled(true);
        togglePreviewAction_->setChecked(false);
    }
}

void MainWindow::ImportProfile() {
    const std::string chosen = rows_->ChooseProfileToImport(worker_.Prompts());
    if (chosen.empty()) return;
    undoMenu_->Run("Import Profile",
                   [&] { rows_->ImportChosenProfile(chosen, worker_.Prompts()); });
}

void MainWindow::ExportProfile() {
    rows_->ExportProfile(worker_.Prompts());
}

void MainWindow::Undo() {
    undoMenu_->Undo();
}

void MainWindow::Redo() {
    undoMenu_->Redo();
}

void MainWindow::ShowStoreAfterUndo() {
    rows_->RefillList();
}

void MainWindow::ShowAbout() {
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
