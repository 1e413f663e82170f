#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "common/Prompts.h"
#include "kelvrin/shell/AboutBox.h"

namespace kelvrin::shell {

class ScanProgressWindow;
class MainWindow;

// The hidden worker window "HPI Demo", the first window of Kelvrin and the last to go. Its
// load is the program's start: the splash, the TA:Kingdoms directory (the directory
// chooser on the first start), the extraction folders, the main window. It holds the
// directory the scan lists (GameDirectory) and opens the main window again after every
// scan. Never shown.
class StartupWorker : public QWidget {
    Q_OBJECT

public:
    // Every modal question goes to `prompts`, every link of the about box to `opener`;
    // both must outlive the window. The program folder is read here (KELVRIN_HOME, or
    // the executable's folder).
    StartupWorker(common::Prompts& prompts, LinkOpener opener);
    ~StartupWorker() override;

    // The start of the program.
    void StartProgram();

    // Makes a new main window and runs its opening: with a scan due it starts the scan
    // (no list is shown); else it lists the units and is shown.
    void ShowMainWindow(bool afterScan = false);
    // The main window closed for a scan: the progress window opens and takes over.
    void StartScan();
    // The main window closed without a scan starting: every window closes and the
    // program ends.
    void EndProgram();

    const std::string& ProgramFolder() const { return programFolder_; }
    // The TA:Kingdoms directory the scan lists.
    const std::string& GameDirectory() const { return gameDirectory_; }
    void BindGameDirectory(const std::string& directory) { gameDirectory_ = directory; }
    common::Prompts& Prompts() { return prompts_; }
    const LinkOpener& Links() const { return opener_; }

    // The windows now open; null when none is.
    shell::MainWindow* MainWindow() const;
    ScanProgressWindow* ProgressWindow() const;
    // Whether the program has ended.
    bool Ended() const { return ended_; }

    // What lasts from one main window to the next while the program runs: where the user
    // left it, the column widths the user dragged, and the backup the last scan made
    // (empty when none).
    void KeepMainPlacement(const QRect& geometry, Qt::WindowStates state);
    const std::optional<QRect>& MainGeometry() const { return mainGeometry_; }
    Qt::WindowStates MainState() const { return mainState_; }
    void KeepColumnWidths(std::vector<int> widths) { columnWidths_ = std::move(widths); }
    const std::vector<int>& ColumnWidths() const { return columnWidths_; }
    void KeepBackupPath(std::string path) { backupPath_ = std::move(path); }
    const std::string& BackupPath() const { return backupPath_; }
    // Whether the start told the user that the profile store cannot be written.
    bool StoreNotWritableTold() const { return storeNotWritableTold_; }

signals:
    void programEnded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowNoArchiveOpen();

    common::Prompts& prompts_;
    LinkOpener opener_;
    std::string programFolder_;
    std::string gameDirectory_;
    QPointer<shell::MainWindow> main_;
    QPointer<ScanProgressWindow> progress_;
    bool ended_ = false;
    std::optional<QRect> mainGeometry_;
    Qt::WindowStates mainState_;
    std::vector<int> columnWidths_;
    std::string backupPath_;
    bool storeNotWritableTold_ = false;
};

}  // namespace kelvrin::shell
