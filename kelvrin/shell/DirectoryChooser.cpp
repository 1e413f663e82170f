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
    for (const std::string& root : common::platform::DriveRoots()) drives << PathToQString(root);
    return drives;
}

}  // namespace

DirectoryChooser::DirectoryChooser(std::string programFolder, QWidget* owner,
                                   common::Prompts* prompts)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      programFolder_(std::move(programFolder)),
      prompts_(prompts) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Set TA:Kingdoms Directory"));
    setWindowIcon(ProgramIcon());
    setModal(true);
    setFixedSize(common::gui::PixelSize(this, 4800, 4200));

    drive1_ = new QComboBox(this);
    drive1_->setObjectName(QStringLiteral("Drive1"));
    drive1_->addItems(Drives());
    PlaceControl(drive1_, {120, 120, 4560, 315});

    dir1_ = new QListWidget(this);
    dir1_->setObjectName(QStringLiteral("Dir1"));
    dir1_->setUniformItemSizes(true);
    PlaceControl(dir1_, {120, 540, 4560, 2280});
    connect(dir1_, &QListWidget::itemActivated, this, &DirectoryChooser::Dir1_Activated);

    lblPath_ = new QLabel(this);
    lblPath_->setObjectName(QStringLiteral("LblPath"));
    common::gui::MakeBorderedLabel(lblPath_, Qt::white);
    PlaceControl(lblPath_, {120, 2940, 4560, 255});

    auto* label1 = new QLabel(QStringLiteral("Browse to your TA:K directory and press 'OK'"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setWordWrap(true);
    common::gui::MakeTransparentLabel(label1, QColor(224, 224, 224));
    PlaceControl(label1, {120, 3300, 3360, 495});

    auto* command1 = new QPushButton(QStringLiteral("OK"), this);
    command1->setObjectName(QStringLiteral("Command1"));
    command1->setDefault(true);
    command1->setAutoDefault(false);
    PlaceControl(command1, {3600, 3360, 1080, 375});
    connect(command1, &QPushButton::clicked, this, &DirectoryChooser::Command1_Click);

    common::gui::PictureTile(this, TilePicture());

    // The folder list starts at the process's current folder, on the drive it lies on.
    const QString current = QDir::currentPath();
    const int driveIndex =
        common::gui::DriveIndexOfFolder(drive1_, QDir::toNativeSeparators(current));
    if (driveIndex >= 0) drive1_->setCurrentIndex(driveIndex);
    OpenFolder(PathFromQString(QDir::toNativeSeparators(current)));
    connect(drive1_, &QComboBox::currentIndexChanged, this, &DirectoryChooser::Drive1_Change);
    connect(dir1_, &QListWidget::currentItemChanged, this, &DirectoryChooser::Dir1_CurrentChanged);
    dir1_->setFocus();
}

bool DirectoryChooser::OpenFolder(const std::string& path) {
    std::string opened;
    {
        const QSignalBlocker quiet(dir1_);
        if (!common::gui::ShowFolderList(dir1_, path, opened)) return false;
    }
    SetDirPath(std::move(opened));
    return true;
}

void DirectoryChooser::SetDirPath(std::string path) {
    dirPath_ = std::move(path);
    lblPath_->setText(PathToQString(dirPath_));
    lblPath_->setToolTip(lblPath_->text());
}

void DirectoryChooser::Dir1_CurrentChanged(QListWidgetItem* item) {
    if (item == nullptr) return;
    SetDirPath(common::gui::FolderOfItem(item));
}

void DirectoryChooser::ShowInstallations(const common::GameSearchResult& found, bool openFirst) {
    const QSignalBlocker quiet(drive1_);
    const int first =
        common::gui::AddFoundInstallations(drive1_, found, QStringLiteral("TA:Kingdoms"));
    if (openFirst && first >= 0 && OpenFolder(found.Games.front().Folder))
        drive1_->setCurrentIndex(first);
}

void DirectoryChooser::showEvent(QShowEvent* event) {
    common::gui::CentreOnOwner(this);
    QDialog::showEvent(event);
}

void DirectoryChooser::Dir1_Activated(QListWidgetItem* item) {
    if (item == nullptr) return;
    OpenFolder(common::gui::FolderOfItem(item));
}

void DirectoryChooser::Drive1_Change(int index) {
    if (index < 0) return;
    // A drive that cannot be opened leaves the folder list where it was, without a word.
    OpenFolder(common::gui::DriveBoxFolder(drive1_, index));
}

void DirectoryChooser::Command1_Click() {
    // Both values are stored in this order. When they cannot be, the user is told and the
    // chooser stays open: the first start would otherwise neither scan nor say why.
    std::string error;
    if (!WriteTakDir(programFolder_, dirPath_, &error) ||
        !WriteScanDir(programFolder_, kScanDue, &error)) {
        if (prompts_)
            prompts_->Message(std::string(kProgramTitle), ChooserNotStoredText(error),
                              common::MessageIcon::None);
        return;
    }
    stored_ = true;
    accept();
}

bool ChooseTakDirectory(common::Prompts& prompts, const std::string& programFolder,
                        QWidget* owner) {
    prompts.Message(std::string(kProgramTitle), "Please Select Your TA:Kingdoms Directory",
                    common::MessageIcon::None);
    DirectoryChooser chooser(programFolder, owner, &prompts);
    const std::string stored = ReadTakDir(programFolder);
    chooser.ShowInstallations(FindInstallations({}),
                              stored.empty() || !common::FolderExists(stored));
    chooser.exec();
    return chooser.Stored();
}

}  // namespace kelvrin::shell
