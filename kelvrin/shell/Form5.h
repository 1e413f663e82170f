#pragma once

#include <QDialog>
#include <string>

#include "common/Prompts.h"

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;

namespace kelvrin::shell {

// The directory chooser "Set TA:Kingdoms Directory": a drive list (Drive1; the mounted
// volumes on hosts without drive letters), the folder list (Dir1) that starts at the
// process's current folder, a label, and "OK" (Command1). "OK" stores the folder list's
// folder as "TAKDir" and then "scandir" = "yes" in "ai.dat" and closes; when they cannot
// be stored it says so, naming the file and the reason, and stays open. The close box
// stores nothing. Modal, centred on its owner.
class Form5 : public QDialog {
    Q_OBJECT

public:
    // `prompts` tells the user when "OK" cannot store the folder (nullptr: nobody is told).
    Form5(std::string programFolder, QWidget* owner, common::Prompts* prompts = nullptr);

    // Opens a folder in the folder list; false (and the list stays) when it cannot be.
    bool OpenFolder(const std::string& path);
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
    common::Prompts* prompts_;
    std::string dirPath_;
    bool stored_ = false;
    QComboBox* drive1_;
    QListWidget* dir1_;
};

// Shows the directory chooser as its opening does: the message box "Please Select Your
// TA:Kingdoms Directory" first, then the chooser, modally over `owner`. Whether "OK"
// stored a folder.
bool ChooseTakDirectory(common::Prompts& prompts, const std::string& programFolder, QWidget* owner);

}  // namespace kelvrin::shell
