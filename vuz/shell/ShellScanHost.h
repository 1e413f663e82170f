#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <memory>
#include <string>

#include "common/Prompts.h"
#include "vuz/catalogue/ScanHost.h"
#include "vuz/shell/DirectoryChooser.h"
#include "vuz/shell/ScanProgressWindow.h"

class QWidget;

namespace vuz::shell {

// What the installation scan needs of the windows: the progress window owned by the main
// window, the busy pointer, and the question for the game directory (a message, then the
// directory chooser).
class ShellScanHost : public ScanHost {
public:
    ShellScanHost(QWidget* owner, common::Prompts& prompts, FolderAsker& chooser);
    ~ShellScanHost() override;

    void SetBusy(bool busy) override;
    void ShowProgress(const std::string& caption) override;
    void SetStatus(const std::string& text) override;
    void UpdateProgress(int64_t position, int64_t total) override;
    void CloseProgress() override;
    void DoEvents() override;
    std::string AskForGameDirectory() override;

    // The game directory the profile store named, which no longer exists: the question
    // for the directory then says so.
    void SetMissingDirectory(std::string directory) { missingDirectory_ = std::move(directory); }

    ScanProgressWindow* Progress() const { return progress_.data(); }

private:
    // Whether the window's events are due: the scan asks for them with every unit,
    // thousands of times a second, and each run repaints the progress window; they run at
    // most once per frame of a screen (kEventsEveryMs), which is as often as the user could
    // see the status change.
    bool EventsDue() const;
    // Shows the latest status in the progress window.
    void ShowStatus();
    // Shows the latest status, runs the events, and starts the next wait.
    void RunEvents();

    static constexpr qint64 kEventsEveryMs = 16;

    std::string missingDirectory_;
    QWidget* owner_;
    common::Prompts& prompts_;
    FolderAsker& chooser_;
    QPointer<ScanProgressWindow> progress_;
    bool busy_ = false;
    QElapsedTimer sinceEvents_;  // not started: the events are due
    std::string status_;         // the latest status, shown at the next run of the events
    bool statusShown_ = true;
};

// The question for the game directory when the stored one no longer exists.
std::string MissingGameDirectory(const std::string& directory);

// The busy (hourglass) pointer while the object lives; nests.
class BusyPointer {
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

}  // namespace vuz::shell
