/*
 * Runs the modal chooser that asks for the game folder. A drive box and a folder list fill the
 * path label. OK writes that folder and a due scan to the program's settings, and the chooser
 * closes only when both writes succeed. ChooseTakDirectory announces the chooser, adds found
 * installations to the drive box, runs it and reports whether anything was stored. The handlers
 * are connected after the first folder is shown, and list refills run with signals blocked, so
 * filling the controls never counts as a user choice.
 */
#include "kelvrin/shell/DirectoryChooser.h"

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
#include "kelvrin/catalogue/Installations.h"
#include "kelvrin/catalogue/Settings.h"
#include "kelvrin/profile/Names.h"
#include "kelvrin/shell/Artwork.h"

namespace kelvrin::shell {

using common::gui::PathFromQString;
using common::gui::PathToQString;
using common::gui::PlaceControl;

namespace {

// The drives of the drive list: the drive letters where the host has them, else the
// mounted volumes that can be read now.
QStringList Drives() {
    QStringList drives;
    // Each root is converted from the native path form into a drive box entry, in the order the
    // platform gives them.
    for (const std::string& root : common::platform::DriveRoots()) drives << PathToQString(root);
    return drives;
}

}  // namespace

DirectoryChooser::DirectoryChooser(std::string programFolder, QWidget* owner,
                                   common::Prompts* prompts)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      programFolder_(std::move(programFolder)),
      prompts_(prompts) {
    setObjectName(QStringLiteral("DirectoryChooser"));
    setWindowTitle(QStringLiteral("Set TA:Kingdoms Directory"));
    setWindowIcon(ProgramIcon());
    setModal(true);
    // The fixed size is given in design units and converted to pixels for this window.
    setFixedSize(common::gui::PixelSize(this, 4800, 4200));

    driveBox_ = new QComboBox(this);
    driveBox_->setObjectName(QStringLiteral("driveBox"));
    driveBox_->addItems(Drives());
    PlaceControl(driveBox_, {120, 120, 4560, 315});

    folderList_ = new QListWidget(this);
    folderList_->setObjectName(QStringLiteral("folderList"));
    folderList_->setUniformItemSizes(true);
    PlaceControl(folderList_, {120, 540, 4560, 2280});
    connect(folderList_, &QListWidget::itemActivated, this, &DirectoryChooser::OnFolderActivated);

    pathLabel_ = new QLabel(this);
    pathLabel_->setObjectName(QStringLiteral("pathLabel"));
    common::gui::MakeBorderedLabel(pathLabel_, Qt::white);
    PlaceControl(pathLabel_, {120, 2940, 4560, 255});

    auto* hintLabel =
        new QLabel(QStringLiteral("Browse to your TA:K directory and press 'OK'"), this);
    hintLabel->setObjectName(QStringLiteral("hintLabel"));
    hintLabel->setWordWrap(true);
    common::gui::MakeTransparentLabel(hintLabel, QColor(224, 224, 224));
    PlaceControl(hintLabel, {120, 3300, 3360, 495});

    auto* okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    // OK is the dialog's default button. With auto-default off, a focused button does not take
    // over that role.
    okButton->setDefault(true);
    okButton->setAutoDefault(false);
    PlaceControl(okButton, {3600, 3360, 1080, 375});
    connect(okButton, &QPushButton::clicked, this, &DirectoryChooser::AcceptFolder);

    // Tiles the shared background picture under every control, like the other windows.
    common::gui::PictureTile(this, TilePicture());

    // The folder list starts at the process's current folder, on the drive it lies on.
    const QString current = QDir::currentPath();
    // Selects the drive before OnDriveChosen is connected below, so this index change opens no
    // folder. A folder matching no drive leaves the box's first entry.
    const int driveIndex =
        common::gui::DriveIndexOfFolder(driveBox_, QDir::toNativeSeparators(current));
    if (driveIndex >= 0) driveBox_->setCurrentIndex(driveIndex);
    OpenFolder(PathFromQString(QDir::toNativeSeparators(current)));
    connect(driveBox_, &QComboBox::currentIndexChanged, this, &DirectoryChooser::OnDriveChosen);
    connect(folderList_, &QListWidget::currentItemChanged, this,
            &DirectoryChooser::OnFolderChanged);
    folderList_->setFocus();
}

// Blocking the list's signals keeps each item inserted during the refill from calling
// OnFolderChanged and overwriting the path. The path shown is the one ShowFolderList reports as
// opened, which may differ from the one asked for. On failure the list and path are left as they
// were.
bool DirectoryChooser::OpenFolder(const std::string& path) {
    std::string opened;
    {
        const QSignalBlocker quiet(folderList_);
        if (!common::gui::ShowFolderList(folderList_, path, opened)) return false;
    }
    SetDirPath(std::move(opened));
    return true;
}

void DirectoryChooser::SetDirPath(std::string path) {
    dirPath_ = std::move(path);
    pathLabel_->setText(PathToQString(dirPath_));
    // The tooltip repeats the path so that a path cut off by the label's width can still be read
    // whole.
    pathLabel_->setToolTip(pathLabel_->text());
}

void DirectoryChooser::OnFolderChanged(QListWidgetItem* item) {
    if (item == nullptr) return;
    // A single selection only changes the path to accept. The list is reopened only on activation,
    // in OnFolderActivated.
    SetDirPath(common::gui::FolderOfItem(item));
}

void DirectoryChooser::ShowInstallations(const common::GameSearchResult& found, bool openFirst) {
    // Blocking the drive box stops the added entries and the index set below from calling
    // OnDriveChosen. first is -1 when nothing was added, and the order of the checks means front()
    // is only reached when it is not -1. The drive entry is chosen only if its folder actually
    // opened.
    const QSignalBlocker quiet(driveBox_);
    const int first =
        common::gui::AddFoundInstallations(driveBox_, found, QStringLiteral("TA:Kingdoms"));
    if (openFirst && first >= 0 && OpenFolder(found.Games.front().Folder))
        driveBox_->setCurrentIndex(first);
}

void DirectoryChooser::showEvent(QShowEvent* event) {
    // Centres before the base shows the window, so it first appears in place.
    common::gui::CentreOnOwner(this);
    QDialog::showEvent(event);
}

void DirectoryChooser::OnFolderActivated(QListWidgetItem* item) {
    if (item == nullptr) return;
    OpenFolder(common::gui::FolderOfItem(item));
}

void DirectoryChooser::OnDriveChosen(int index) {
    if (index < 0) return;
    // A drive that cannot be opened leaves the folder list where it was, without a word.
    OpenFolder(common::gui::DriveBoxFolder(driveBox_, index));
}

void DirectoryChooser::AcceptFolder() {
    // Both values are stored in this order. When they cannot be, the user is told and the
    // chooser stays open: the first start would otherwise neither scan nor say why.
    std::string error;
    // The check short-circuits: a failed first write skips the scan flag, and error holds the
    // message of whichever write failed.
    if (!WriteTakDir(programFolder_, dirPath_, &error) ||
        !WriteScanDir(programFolder_, kScanDue, &error)) {
        if (prompts_)
            prompts_->Message(std::string(kProgramTitle), ChooserNotStoredText(error),
                              common::MessageIcon::None);
        return;
    }
    // Stored becomes true only here. Closing or rejecting the chooser leaves it false.
    stored_ = true;
    accept();
}

bool ChooseTakDirectory(common::Prompts& prompts, const std::string& programFolder,
                        QWidget* owner) {
    // The message comes before the chooser is built, so the user reads it first.
    prompts.Message(std::string(kProgramTitle), "Please Select Your TA:Kingdoms Directory",
                    common::MessageIcon::None);
    DirectoryChooser chooser(programFolder, owner, &prompts);
    const std::string stored = ReadTakDir(programFolder);
    // The first installation found is opened only when no folder is stored or the stored one no
    // longer exists. Otherwise the list stays at the current folder, with the installations
    // offered in the drive box.
    chooser.ShowInstallations(FindInstallations({}),
                              stored.empty() || !common::FolderExists(stored));
    // exec blocks until the chooser closes, whether through OK or a rejection.
    chooser.exec();
    return chooser.Stored();
}

}  // namespace kelvrin::shell
