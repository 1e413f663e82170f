#pragma once

#include <QDialog>
#include <string>

#include "kelvrin/catalogue/Scan.h"

class QProgressBar;
class QTimer;

namespace kelvrin::shell {

class StartupWorker;

// The progress window of a scan: caption "Loading Units......" at first, a progress bar
// and a one-shot start timer (1000 ms). Opening it prepares the scan (the extraction
// folders and the profile store emptied, the store backed up first) and starts the timer;
// when the timer fires the scan runs, "scandir" becomes "No", this window closes and the
// main window opens again (a scan that opened no archive says so first and offers the
// directory chooser). The scan sets the bar and the caption as it goes. No title-bar
// buttons, centred on the screen, not modal.
class ScanProgressWindow : public QDialog, public ScanProgress {
    Q_OBJECT

public:
    // The time from opening to the scan: 1000 ms, or what KELVRIN_SCAN_DELAY_MS says.
    static int DelayMs();

    explicit ScanProgressWindow(StartupWorker& worker, int delayMs = DelayMs());

    // Opening the window: the busy pointer, the TA:Kingdoms directory bound, the scan
    // prepared, the timer started, the window shown.
    void PrepareAndShow();

    QProgressBar* ProgressBar() const { return progressBar_; }
    QTimer* StartTimer() const { return startTimer_; }
    // Where the store was copied before the scan; empty when it was not.
    const std::string& BackupPath() const { return backupPath_; }
    // What the scan did, once it ran.
    const ScanResult& Result() const { return result_; }

    // ScanProgress: the window follows the scan.
    void SetBusy(bool busy) override;
    void SetRange(int maximum) override;
    void SetValue(int value) override;
    void SetCaption(const std::string& caption) override;
    void DoEvents() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Escape does not close it either.
    void reject() override;

private:
    void ScanAndReopen();

    StartupWorker& worker_;
    QProgressBar* progressBar_;
    QTimer* startTimer_;
    std::string backupPath_;
    ScanResult result_;
    bool busy_ = false;
    bool closing_ = false;
};

// What the user is told when a scan of `directory` opened no archive.
std::string NoArchivesFound(const std::string& directory);

}  // namespace kelvrin::shell
