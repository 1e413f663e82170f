#pragma once

#include <QDialog>
#include <string>

#include "common/GameSearch.h"
#include "common/Prompts.h"

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace vuz::shell {

// The directory chooser: a folder list, a drive list, and OK, Cancel and "&Create...".
// Shown modally; the caller reads SelectedDirectory afterwards: the chosen folder with a
// trailing separator, or empty when cancelled or closed.
class DirectoryChooser : public QDialog {
    Q_OBJECT

public:
    DirectoryChooser(common::Prompts& prompts, QWidget* owner);

    const std::string& SelectedDirectory() const { return selectedDirectory_; }
    // The folder the folder list has open (its path).
    const std::string& DirPath() const { return dirPath_; }
    // Opens a folder in the folder list; false (and the list stays) when it cannot be.
    bool OpenFolder(const std::string& path);
    // Lists the installations and Wine drives found in the drive box after the drives;
    // with `openFirst`, the folder list opens the first installation, shown in the box.
    void ShowInstallations(const common::GameSearchResult& found, bool openFirst);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnFolderActivated(QListWidgetItem* item);
    void OnDriveChosen(int index);
    void AcceptFolder();
    void Cancel();
    void CreateFolder();

    common::Prompts& prompts_;
    std::string selectedDirectory_;
    std::string dirPath_;
    QLabel* pathLabel_;
    QListWidget* folderList_;
    QComboBox* driveBox_;
};

// Shows the directory chooser modally; how the shell asks for a folder, replaced in
// tests by an answer given in advance.
class FolderAsker {
public:
    virtual ~FolderAsker() = default;
    // The chosen folder with a trailing separator; empty when cancelled.
    virtual std::string ChooseDirectory(QWidget* owner) = 0;
    // The same when the game directory is unknown or gone: the chooser opens at the first
    // installation found.
    virtual std::string ChooseGameDirectory(QWidget* owner) { return ChooseDirectory(owner); }
};

class DialogFolderAsker final : public FolderAsker {
public:
    explicit DialogFolderAsker(common::Prompts& prompts) : prompts_(prompts) {}
    std::string ChooseDirectory(QWidget* owner) override;
    std::string ChooseGameDirectory(QWidget* owner) override;

private:
    std::string Choose(QWidget* owner, bool openFirst);

    common::Prompts& prompts_;
};

}  // namespace vuz::shell
