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

// The directory chooser "Set TA:Kingdoms Directory": a drive list (Drive1; the mounted
// volumes on hosts without drive letters), the folder list (Dir1) that starts at the
// process's current folder, a label, and "OK" (Command1). "OK" stores the folder list's
// folder as "TAKDir" and then "scandir" = "yes" in "ai.dat" and closes; the close box
// stores nothing. Modal, centred on its owner.
class Form5 : public QDialog {
    Q_OBJECT

public:
    Form5(std::string programFolder, QWidget* owner);

    // Opens a folder in the folder list; false (and the list stays) when it cannot be.
    bool OpenFolder(const std::string& path);
    // Lists the installations and Wine drives found in the drive list after the drives;
    // with `openFirst`, the folder list opens the first installation, shown in the list.
    void ShowInstallations(const common::GameSearchResult& found, bool openFirst);
    // The folder the folder list has open (its path).
    const std::string& DirPath() const { return dirPath_; }
    // Whether "OK" stored a folder.
    bool Stored() const { return stored_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Dir1_Activated(QListWidgetItem* item);
    void Drive1_Change(int index);
    void Command1_Click();

    std::string programFolder_;
    std::string dirPath_;
    bool stored_ = false;
    QComboBox* drive1_;
    QListWidget* dir1_;
};

// Shows the directory chooser as its opening does: the message box "Please Select Your
// TA:Kingdoms Directory" first, then the chooser, modally over `owner`, with the
// installations found in its drive list; when no "TAKDir" is stored or its folder is gone,
// the chooser opens at the first of them. Whether "OK" stored a folder.
bool ChooseTakDirectory(common::Prompts& prompts, const std::string& programFolder, QWidget* owner);

}  // namespace kelvrin::shell
