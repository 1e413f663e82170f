/*
 * A modal folder chooser. A label shows the open folder's path, a list shows its contents, and a
 * drop-down lists drive roots, followed by any installations found. Activating a list item or
 * picking a drive goes through OpenFolder, which updates dirPath_ and the label only when the
 * folder list could be shown. OK takes the label's path as the result, and Cancel clears it.
 * CreateFolder asks for a name through Prompts and opens the new folder. DialogFolderAsker builds
 * a fresh chooser for each request, adds the installations, runs it modally and returns its
 * SelectedDirectory.
 */
#include "vuz/shell/DirectoryChooser.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>

#include "common/Files.h"
#include "common/FolderList.h"
#include "common/Platform.h"
#include "common/gui/Cp1252.h"
#include "common/gui/FolderListView.h"
#include "common/gui/FoundInstallations.h"
#include "common/gui/PictureTile.h"
#include "common/gui/SharedLook.h"
#include "common/gui/WindowUnits.h"
#include "vuz/catalogue/Installations.h"
#include "vuz/shell/Artwork.h"
#include "vuz/shell/core/Layout.h"

namespace vuz::shell {

using common::ChosenDirectory;
using common::MakeNewFolder;
using common::NewFolderResult;
using common::gui::CentreOnOwner;
using common::gui::MakeBorderedLabel;
using common::gui::PathFromQString;
using common::gui::PathToQString;
using common::gui::PixelSize;
using common::gui::PlaceControl;

namespace {

// Buttons are not auto-default, so Enter goes to OK, made default below, even when another button
// has focus.
QPushButton* MakeButton(QWidget* owner, const char* name, const QString& text,
                        const UnitRect& rect) {
    auto* button = new QPushButton(text, owner);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    PlaceControl(button, rect);
    return button;
}

}  // namespace

DirectoryChooser::DirectoryChooser(common::Prompts& prompts, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), prompts_(prompts) {
    setObjectName(QStringLiteral("DirectoryChooser"));
    setWindowTitle(QStringLiteral("Select a directory"));
    setWindowIcon(ProgramIcon());
    setFixedSize(PixelSize(this, 4455, 2895));

    // The label shows "c:\\" only until the constructor's OpenFolder replaces it.
    pathLabel_ = new QLabel(QStringLiteral("c:\\"), this);
    pathLabel_->setObjectName(QStringLiteral("pathLabel"));
    MakeBorderedLabel(pathLabel_, Qt::white);
    PlaceControl(pathLabel_, {120, 120, 3135, 255});

    folderList_ = new QListWidget(this);
    folderList_->setObjectName(QStringLiteral("folderList"));
    folderList_->setUniformItemSizes(true);
    PlaceControl(folderList_, {120, 480, 3135, 1890});
    connect(folderList_, &QListWidget::itemActivated, this, &DirectoryChooser::OnFolderActivated);

    driveBox_ = new QComboBox(this);
    driveBox_->setObjectName(QStringLiteral("driveBox"));
    for (const std::string& root : common::platform::DriveRoots())
        driveBox_->addItem(common::gui::PathToQString(root));
    PlaceControl(driveBox_, {120, 2460, 3135, 315});

    QPushButton* okButton =
        MakeButton(this, "okButton", QStringLiteral("OK"), {3360, 480, 975, 375});
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &DirectoryChooser::AcceptFolder);
    QPushButton* cancelButton =
        MakeButton(this, "cancelButton", QStringLiteral("Cancel"), {3360, 960, 975, 375});
    connect(cancelButton, &QPushButton::clicked, this, &DirectoryChooser::Cancel);
    QPushButton* createFolderButton = MakeButton(
        this, "createFolderButton", QStringLiteral("&Create..."), {3360, 1440, 975, 375});
    connect(createFolderButton, &QPushButton::clicked, this, &DirectoryChooser::CreateFolder);

    common::gui::PictureTile(this, TilePicture());

    // On load: nothing chosen yet; the folder list opens the current folder, on the
    // drive it lies on.
    const QString current = QDir::currentPath();
    // A negative index means no drive entry matched, and the box keeps its first item.
    const int driveIndex =
        common::gui::DriveIndexOfFolder(driveBox_, QDir::toNativeSeparators(current));
    if (driveIndex >= 0) driveBox_->setCurrentIndex(driveIndex);
    OpenFolder(PathFromQString(QDir::toNativeSeparators(current)));
    // This is connected only after the initial drive is set, so setting it during construction
    // does not run OnDriveChosen and reopen a folder.
    connect(driveBox_, &QComboBox::currentIndexChanged, this, &DirectoryChooser::OnDriveChosen);
}

bool DirectoryChooser::OpenFolder(const std::string& path) {
    // dirPath_ is handed to ShowFolderList to be filled in. On failure, the label and the result
    // path keep their old value.
    if (!common::gui::ShowFolderList(folderList_, path, dirPath_)) return false;
    // The folder list's path changed: the label follows it.
    pathLabel_->setText(PathToQString(dirPath_));
    return true;
}

void DirectoryChooser::ShowInstallations(const common::GameSearchResult& found, bool openFirst) {
    // Blocks the box's signals while entries are added and the index is set, so OnDriveChosen does
    // not run. The folder is opened directly instead.
    const QSignalBlocker quiet(driveBox_);
    const int first =
        common::gui::AddFoundInstallations(driveBox_, found, QStringLiteral("Total Annihilation"));
    // The box moves to the installation only when its folder actually opened, so the box and the
    // list show the same place.
    if (openFirst && first >= 0 && OpenFolder(found.Games.front().Folder))
        driveBox_->setCurrentIndex(first);
}

void DirectoryChooser::showEvent(QShowEvent* event) {
    // Centres before the base handler on every show, so the owner's current position is used each
    // time.
    CentreOnOwner(this);
    QDialog::showEvent(event);
}

void DirectoryChooser::OnFolderActivated(QListWidgetItem* item) {
    if (item == nullptr) return;
    OpenFolder(common::gui::FolderOfItem(item));
}

void DirectoryChooser::OnDriveChosen(int index) {
    if (index < 0) return;
    // A drive that is not ready leaves the folder list where it was, without a word.
    OpenFolder(common::gui::DriveBoxFolder(driveBox_, index));
}

void DirectoryChooser::AcceptFolder() {
    // The label always holds the last folder OpenFolder succeeded with. An empty path leaves the
    // dialog open.
    const std::string path = PathFromQString(pathLabel_->text());
    if (path.empty()) return;
    // The result is the folder with a trailing separator, as SelectedDirectory promises.
    selectedDirectory_ = ChosenDirectory(path);
    accept();
}

void DirectoryChooser::Cancel() {
    // An empty result is how callers tell that the user cancelled.
    selectedDirectory_.clear();
    reject();
}

void DirectoryChooser::CreateFolder() {
    const std::string typed = prompts_.InputText("New Dir", "Enter the name of a new directory");
    // An empty answer creates nothing.
    if (typed.empty()) return;
    // A folder's name: UTF-8, in any script.
    const std::string name =
        PathFromQString(QString::fromUtf8(typed.data(), static_cast<qsizetype>(typed.size())));
    std::string created;
    // MakeNewFolder is given the open folder and the typed name. Only the Open result fills
    // `created` for opening, and Nothing ends quietly.
    switch (MakeNewFolder(dirPath_, name, created)) {
        case NewFolderResult::AlreadyExists:
            prompts_.Message("Dir Error", "Directory already exists.", common::MessageIcon::None);
            break;
        case NewFolderResult::Open:
            OpenFolder(created);
            break;
        case NewFolderResult::Nothing:
            break;
    }
}

std::string DialogFolderAsker::ChooseDirectory(QWidget* owner) {
    return Choose(owner, false);
}

std::string DialogFolderAsker::ChooseGameDirectory(QWidget* owner) {
    return Choose(owner, true);
}

std::string DialogFolderAsker::Choose(QWidget* owner, bool openFirst) {
    DirectoryChooser chooser(prompts_, owner);
    // Installations are searched on each request. openFirst decides whether the list starts at the
    // first one or at the current folder.
    chooser.ShowInstallations(vuz::FindInstallations({}), openFirst);
    // exec blocks until accept or reject. The chooser lives on the stack, so its result is read
    // before it is destroyed.
    chooser.exec();
    return chooser.SelectedDirectory();
}

}  // namespace vuz::shell
