#pragma once

#include <QDialog>
#include <string>

#include "common/GameSearch.h"
#include "common/Prompts.h"

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;

namespace kelvrin::shell {

// The directory chooser "Set TA:Kingdoms Directory": a drive list (the mounted volumes on
// hosts without drive letters), the folder list that starts at the process's current
// folder, the folder "OK" will use in words (the path label), a hint, and "OK". A click on
// a folder makes it the one "OK" uses; a double click or Enter opens it. "OK" stores that
// folder as "TAKDir" and then "scandir" = "yes" in "ai.dat" and closes; when they cannot
// be stored it says so, naming the file and the reason, and stays open. The close box
// stores nothing. Modal, centred on its owner; the keyboard focus starts in the folder
// list.
class DirectoryChooser : public QDialog {
    Q_OBJECT

public:
    // `prompts` tells the user when "OK" cannot store the folder (nullptr: nobody is told).
    DirectoryChooser(std::string programFolder, QWidget* owner, common::Prompts* prompts = nullptr);

    // Opens a folder in the folder list; false (and the list stays) when it cannot be.
    bool OpenFolder(const std::string& path);
    // Lists the installations and Wine drives found in the drive list after the drives;
    // with `openFirst`, the folder list opens the first installation, shown in the list.
    void ShowInstallations(const common::GameSearchResult& found, bool openFirst);
    // The folder "OK" uses: the one the folder list has open, or the one last clicked.
    const std::string& DirPath() const { return dirPath_; }
    // Whether "OK" stored a folder.
    bool Stored() const { return stored_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnFolderActivated(QListWidgetItem* item);
    void OnFolderChanged(QListWidgetItem* item);
    // The label follows the folder "OK" uses.
    void SetDirPath(std::string path);
    void OnDriveChosen(int index);
    void AcceptFolder();

    std::string programFolder_;
    common::Prompts* prompts_;
    std::string dirPath_;
    bool stored_ = false;
    QComboBox* driveBox_;
    QListWidget* folderList_;
    QLabel* pathLabel_;
};

// Shows the directory chooser as its opening does: the message box "Please Select Your
// TA:Kingdoms Directory" first, then the chooser, modally over `owner`, with the
// installations found in its drive list; when no "TAKDir" is stored or its folder is gone,
// the chooser opens at the first of them. Whether "OK" stored a folder.
bool ChooseTakDirectory(common::Prompts& prompts, const std::string& programFolder, QWidget* owner);

}  // namespace kelvrin::shell
