/*
 * Shows a small fixed-size progress dialog while the unit scan runs, then hands control back to
 * the worker's main window. PrepareAndShow binds the chosen directory, prepares the scan, keeps
 * the backup path, shows the window and arms a single-shot timer. When the timer fires,
 * ScanAndReopen runs the scan synchronously and passes the window itself as the ScanProgress sink,
 * so the scan moves the bar, changes the caption and pumps events through DoEvents. Afterwards the
 * window sets closing_ and closes, which deletes it. Messages, the directory chooser and the new
 * main window then go only through the worker reference, and closeEvent and reject refuse every
 * close until closing_ is set.
 */
#include "kelvrin/shell/ScanProgressWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QProgressBar>
#include <QTimer>
#include <charconv>
#include "common/MessageText.h"

#include "common/Platform.h"
#include "common/gui/Cp1252.h"
#include "common/gui/PictureTile.h"
#include "common/gui/SharedLook.h"
#include "common/gui/WindowUnits.h"
#include "kelvrin/catalogue/ProgramFiles.h"
#include "kelvrin/catalogue/Settings.h"
#include "kelvrin/profile/Names.h"
#include "kelvrin/shell/Artwork.h"
#include "kelvrin/shell/DirectoryChooser.h"
#include "kelvrin/shell/StartupWorker.h"
#include "kelvrin/shell/UnitListItemModel.h"

namespace kelvrin::shell {

using common::gui::SetBusyPointer;

// The variable must be entirely a non-negative decimal. Empty text, non-digits, trailing
// characters (as in "250ms") or an out-of-range value make from_chars fail or stop early, and the
// result is 1000; "0" makes the scan start with no wait.
int ScanProgressWindow::DelayMs() {
    constexpr int kDefault = 1000;
    const std::string text = common::platform::GetEnv("KELVRIN_SCAN_DELAY_MS");
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0)
        return kDefault;
    return value;
}

ScanProgressWindow::ScanProgressWindow(StartupWorker& worker, int delayMs)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      worker_(worker) {
    setObjectName(QStringLiteral("ScanProgressWindow"));
    setWindowTitle(QStringLiteral("Loading Units......"));
    setWindowIcon(ProgramIcon());
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(common::gui::PixelSize(this, 5400, 975));

    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName(QStringLiteral("progressBar"));
    // This 0 to 100 range holds only until the scan calls SetRange with its own maximum.
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    progressBar_->setTextVisible(false);
    common::gui::PlaceControl(progressBar_, {120, 300, 5160, 375});

    startTimer_ = new QTimer(this);
    startTimer_->setObjectName(QStringLiteral("startTimer"));
    startTimer_->setSingleShot(true);
    // The scan starts only after control returns to the event loop, so the window shown in
    // PrepareAndShow can appear before the blocking scan begins.
    startTimer_->setInterval(delayMs);
    connect(startTimer_, &QTimer::timeout, this, &ScanProgressWindow::ScanAndReopen);

    common::gui::PictureTile(this, TilePicture());
}

void ScanProgressWindow::PrepareAndShow() {
    SetBusy(true);
    // A directory chosen just now is the one scanned.
    const std::string takDir = ReadTakDir(worker_.ProgramFolder());
    // An empty read keeps the directory the worker already holds.
    if (!takDir.empty()) worker_.BindGameDirectory(takDir);
    const PrepareResult prepared = PrepareScan(worker_.ProgramFolder());
    // The backup path is kept here and handed to the worker only once the scan has finished.
    backupPath_ = prepared.backupPath;
    SetBusy(false);
    if (!prepared.storeKept.empty())
        worker_.Prompts().Message(
            std::string(kProgramTitle),
            StoreKeptText(StorePath(worker_.ProgramFolder()), prepared.storeKept),
            common::MessageIcon::None);
    show();
    startTimer_->start();
}

void ScanProgressWindow::ScanAndReopen() {
    startTimer_->stop();
    // This blocks until the scan ends; during it, the bar and caption change only through this
    // window's ScanProgress methods.
    result_ = RunScan(worker_.GameDirectory(), worker_.ProgramFolder(), *this);
    std::string error;
    const bool finished = FinishScan(worker_.ProgramFolder(), &error);
    // Clears the busy pointer in case the scan left it on.
    SetBusy(false);
    worker_.KeepBackupPath(backupPath_);
    // The window goes first (it is deleted later); what follows uses only the worker.
    StartupWorker& worker = worker_;
    // Taken from result_ before close(), because the window is deleted on close and its members
    // must not be read afterwards.
    const bool noArchive = result_.archivesOpened == 0;
    // Without this flag closeEvent would ignore the close below.
    closing_ = true;
    close();
    // Told once; the main window then lists what was extracted instead of scanning again.
    if (!finished)
        worker.Prompts().Message(std::string(kProgramTitle), ScanEndNotStoredText(error),
                                 common::MessageIcon::None);
    // A folder without archives (a wrong choice, or gone since) is said, and another one
    // can be chosen: "OK" there makes a scan due again, which the main window then runs.
    bool chosenAgain = false;
    if (noArchive) {
        worker.Prompts().Message(std::string(kProgramTitle),
                                 NoArchivesFound(worker.GameDirectory()),
                                 common::MessageIcon::None);
        DirectoryChooser chooser(worker.ProgramFolder(), nullptr, &worker.Prompts());
        chooser.exec();
        // A stored new choice passes afterScan false, so the new main window finds a scan due and
        // starts it again.
        chosenAgain = chooser.Stored();
    }
    worker.ShowMainWindow(/*afterScan=*/!chosenAgain);
}

std::string NoArchivesFound(const std::string& directory) {
    return "No TA:Kingdoms archives were found in " + common::MessagePath(directory) + ".";
}

void ScanProgressWindow::SetBusy(bool busy) {
    SetBusyPointer(busy_, busy);
}

// Each new maximum restarts the bar from empty.
void ScanProgressWindow::SetRange(int maximum) {
    progressBar_->setRange(0, maximum);
    progressBar_->setValue(0);
}

void ScanProgressWindow::SetValue(int value) {
    progressBar_->setValue(value);
}

void ScanProgressWindow::SetCaption(const std::string& caption) {
    // The scan's caption is in Windows-1252 and is converted before it becomes the title.
    setWindowTitle(common::gui::FromCp1252(caption));
}

void ScanProgressWindow::DoEvents() {
    // Lets repaints and input run between the scan's steps, which would otherwise hold the event
    // loop.
    QCoreApplication::processEvents();
}

void ScanProgressWindow::showEvent(QShowEvent* event) {
    common::gui::CentreOnScreen(this);
    QDialog::showEvent(event);
}

void ScanProgressWindow::closeEvent(QCloseEvent* event) {
    // No close box: only the end of the scan closes the window.
    if (!closing_) {
        event->ignore();
        return;
    }
    // The busy pointer is released only on the real close, the one allowed by closing_.
    SetBusy(false);
    QDialog::closeEvent(event);
}

void ScanProgressWindow::reject() {
    // Escape and any other reject pass through only once the scan has ended.
    if (closing_) QDialog::reject();
}

}  // namespace kelvrin::shell
