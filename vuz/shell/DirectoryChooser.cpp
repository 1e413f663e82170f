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

    lblPath_ = new QLabel(QStringLiteral("c:\\"), this);
    lblPath_->setObjectName(QStringLiteral("LblPath"));
    MakeBorderedLabel(lblPath_, Qt::white);
    PlaceControl(lblPath_, {120, 120, 3135, 255});

    dir_ = new QListWidget(this);
    dir_->setObjectName(QStringLiteral("Dir"));
    dir_->setUniformItemSizes(true);
    PlaceControl(dir_, {120, 480, 3135, 1890});
    connect(dir_, &QListWidget::itemActivated, this, &DirectoryChooser::Dir_Activated);

    drive_ = new QComboBox(this);
    drive_->setObjectName(QStringLiteral("Drive"));
    for (const std::string& root : common::platform::DriveRoots())
        drive_->addItem(common::gui::PathToQString(root));
    PlaceControl(drive_, {120, 2460, 3135, 315});

    QPushButton* ok = MakeButton(this, "CmdOk", QStringLiteral("OK"), {3360, 480, 975, 375});
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &DirectoryChooser::CmdOk_Click);
    connect(MakeButton(this, "CmdCancel", QStringLiteral("Cancel"), {3360, 960, 975, 375}),
            &QPushButton::clicked, this, &DirectoryChooser::CmdCancel_Click);
    connect(MakeButton(this, "CmdMakeDir", QStringLiteral("&Create..."), {3360, 1440, 975, 375}),
            &QPushButton::clicked, this, &DirectoryChooser::CmdMakeDir_Click);

    common::gui::PictureTile(this, TilePicture());

    // On load: nothing chosen yet; the folder list opens the current folder, on the
    // drive it lies on.
    const QString current = QDir::currentPath();
    const int driveIndex =
        common::gui::DriveIndexOfFolder(drive_, QDir::toNativeSeparators(current));
    if (driveIndex >= 0) drive_->setCurrentIndex(driveIndex);
    OpenFolder(PathFromQString(QDir::toNativeSeparators(current)));
    connect(drive_, &QComboBox::currentIndexChanged, this, &DirectoryChooser::Drive_Change);
}

bool DirectoryChooser::OpenFolder(const std::string& path) {
    if (!common::gui::ShowFolderList(dir_, path, dirPath_)) return false;
    // The folder list's path changed: the label follows it.
    lblPath_->setText(PathToQString(dirPath_));
    return true;
}

void DirectoryChooser::ShowInstallations(const common::GameSearchResult& found, bool openFirst) {
    const QSignalBlocker quiet(drive_);
    const int first =
        common::gui::AddFoundInstallations(drive_, found, QStringLiteral("Total Annihilation"));
    if (openFirst && first >= 0 && OpenFolder(found.Games.front().Folder))
        drive_->setCurrentIndex(first);
}

void DirectoryChooser::showEvent(QShowEvent* event) {
    CentreOnOwner(this);
    QDialog::showEvent(event);
}

void DirectoryChooser::Dir_Activated(QListWidgetItem* item) {
    if (item == nullptr) return;
    OpenFolder(common::gui::FolderOfItem(item));
}

void DirectoryChooser::Drive_Change(int index) {
    if (index < 0) return;
    // A drive that is not ready leaves the folder list where it was, without a word.
    OpenFolder(common::gui::DriveBoxFolder(drive_, index));
}

void DirectoryChooser::CmdOk_Click() {
    const std::string path = PathFromQString(lblPath_->text());
    if (path.empty()) return;
    selectedDirectory_ = ChosenDirectory(path);
    accept();
}

void DirectoryChooser::CmdCancel_Click() {
    selectedDirectory_.clear();
    reject();
}

void DirectoryChooser::CmdMakeDir_Click() {
    const std::string typed = prompts_.InputText("New Dir", "Enter the name of a new directory");
    if (typed.empty()) return;
    // A folder's name: UTF-8, in any script.
    const std::string name =
        PathFromQString(QString::fromUtf8(typed.data(), static_cast<qsizetype>(typed.size())));
    std::string created;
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
    chooser.ShowInstallations(vuz::FindInstallations({}), openFirst);
    chooser.exec();
    return chooser.SelectedDirectory();
}

}  // namespace vuz::shell
