/*
 * Links the installation scan to the windows. A progress dialog is made on the first ShowProgress
 * and deleted by CloseProgress or the destructor. Status texts are only stored, and reach the
 * label at the next run of events. UpdateProgress and DoEvents let events run only once
 * kEventsEveryMs has passed since the last run, and restart the timer after each run.
 */
#include "vuz/shell/ShellScanHost.h"

#include <QApplication>
#include <QCursor>
#include "common/MessageText.h"

#include "common/gui/Cp1252.h"
#include "common/gui/SharedLook.h"
#include "vuz/profile/Names.h"

namespace vuz::shell {

using common::gui::SetBusyPointer;

BusyPointer::BusyPointer() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}
BusyPointer::~BusyPointer() {
    QApplication::restoreOverrideCursor();
}

ShellScanHost::ShellScanHost(QWidget* owner, common::Prompts& prompts, FolderAsker& chooser)
    : owner_(owner), prompts_(prompts), chooser_(chooser) {}

// Closes any open dialog and clears the busy pointer, however the scan ended.
ShellScanHost::~ShellScanHost() {
    CloseProgress();
    SetBusyPointer(busy_, false);
}

void ShellScanHost::SetBusy(bool busy) {
    SetBusyPointer(busy_, busy);
}

void ShellScanHost::ShowProgress(const std::string& caption) {
    if (!progress_) progress_ = new ScanProgressWindow(owner_);
    progress_->setWindowTitle(common::gui::FromCp1252(caption));
    progress_->show();
    progress_->RunPendingEvents();
}

void ShellScanHost::SetStatus(const std::string& text) {
    // Without a dialog the text is dropped, not kept for a later one.
    if (!progress_) return;
    status_ = text;
    statusShown_ = false;
}

void ShellScanHost::UpdateProgress(int64_t position, int64_t total) {
    if (!EventsDue()) return;
    // With no dialog, events still run at the same pace.
    if (!progress_) {
        RunEvents();
        return;
    }
    ShowStatus();
    progress_->Update(position, total);  // moves the bar and runs the events
    // Restarted here because Update has just run the events itself.
    sinceEvents_.start();
}

void ShellScanHost::CloseProgress() {
    if (!progress_) return;
    progress_->close();
    // The QPointer goes null when its object is destroyed, so a later ShowProgress builds a new
    // dialog.
    delete progress_.data();
}

void ShellScanHost::DoEvents() {
    if (EventsDue()) RunEvents();
}

bool ShellScanHost::EventsDue() const {
    return !sinceEvents_.isValid() || sinceEvents_.elapsed() >= kEventsEveryMs;
}

void ShellScanHost::ShowStatus() {
    if (progress_ && !statusShown_) progress_->SetStatus(status_);
    statusShown_ = true;
}

void ShellScanHost::RunEvents() {
    ShowStatus();
    QCoreApplication::processEvents();
    sinceEvents_.start();
}

std::string ShellScanHost::AskForGameDirectory() {
    prompts_.Message(
        std::string(kProgramTitle),
        missingDirectory_.empty()
            ? std::string("Your TA directory could not be found.  Please select it now.")
            : MissingGameDirectory(missingDirectory_),
        common::MessageIcon::Information);
    return chooser_.ChooseGameDirectory(owner_);
}

std::string MissingGameDirectory(const std::string& directory) {
    return "Your TA directory " + common::MessagePath(directory) +
           " no longer exists.  Please select it now.";
}

}  // namespace vuz::shell
