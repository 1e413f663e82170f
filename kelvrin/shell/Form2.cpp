/*
 * Runs the scan behind a small progress window with no close box. Form_Load binds the worker to
 * the stored TA:Kingdoms directory, prepares the scan, tells the user when the store was kept,
 * then shows itself and starts a single-shot timer. The timer's handler runs the scan with this
 * window as its progress target, finishes it, tells the user when its end could not be stored, and
 * has the worker open a new main window. Only after that does the window close itself.
 */
#include "kelvrin/shell/Form2.h"

#include <QApplication>
#include <QCloseEvent>
#include <QProgressBar>
#include <QTimer>
#include <charconv>

#include "common/Platform.h"
#include "common/gui/Cp1252.h"
#include "common/gui/PictureTile.h"
#include "common/gui/SharedLook.h"
#include "common/gui/WindowUnits.h"
#include "kelvrin/catalogue/ProgramFiles.h"
#include "kelvrin/catalogue/Settings.h"
#include "kelvrin/profile/Names.h"
#include "kelvrin/shell/Artwork.h"
#include "kelvrin/shell/Form1.h"
#include "kelvrin/shell/UnitListItemModel.h"

namespace kelvrin::shell {

using common::gui::SetBusyPointer;

// The whole variable must parse as a non-negative integer: "250" gives 250, while an empty value,
// "250ms" or "-5" give the 1000 ms default.
int Form2::DelayMs() {
    constexpr int kDefault = 1000;
    const std::string text = common::platform::GetEnv("KELVRIN_SCAN_DELAY_MS");
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0)
        return kDefault;
    return value;
}

Form2::Form2(Form1& worker, int delayMs)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      worker_(worker) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Loading Units......"));
    setWindowIcon(ProgramIcon());
    // Closing deletes the window, so the worker's pointer to it becomes null afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(common::gui::PixelSize(this, 5400, 975));

    progressBar1_ = new QProgressBar(this);
    progressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar1_->setRange(0, 100);
    progressBar1_->setValue(0);
    progressBar1_->setTextVisible(false);
    common::gui::PlaceControl(progressBar1_, {120, 300, 5160, 375});

    // One-shot, so the scan starts a single time, and only after the shown window has had
    // `delayMs` of event loop to appear.
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setSingleShot(true);
    timer1_->setInterval(delayMs);
    connect(timer1_, &QTimer::timeout, this, &Form2::Timer1_Timer);

    common::gui::PictureTile(this, TilePicture());
}

void Form2::Form_Load() {
    SetBusy(true);
    // A directory chosen just now is the one scanned.
    const std::string takDir = ReadTakDir(worker_.ProgramFolder());
    if (!takDir.empty()) worker_.BindDir1(takDir);
    const PrepareResult prepared = PrepareScan(worker_.ProgramFolder());
    backupPath_ = prepared.backupPath;
    SetBusy(false);
    if (!prepared.storeKept.empty())
        worker_.Prompts().Message(
            std::string(kProgramTitle),
            StoreKeptText(StorePath(worker_.ProgramFolder()), prepared.storeKept),
            common::MessageIcon::None);
    show();
    timer1_->start();
}

void Form2::Timer1_Timer() {
    timer1_->stop();
    // This window is passed to RunScan as the object that takes the scan's range, value, caption
    // and event calls.
    result_ = RunScan(worker_.Dir1(), worker_.ProgramFolder(), *this);
    std::string error;
    const bool finished = FinishScan(worker_.ProgramFolder(), &error);
    SetBusy(false);
    // Told once; the main window lists what was extracted instead of scanning again.
    if (!finished)
        worker_.Prompts().Message(std::string(kProgramTitle), ScanEndNotStoredText(error),
                                  common::MessageIcon::None);
    // The next main window is opened before this one closes.
    worker_.ShowMainWindow(/*afterScan=*/true);
    // Set just before close() so that closeEvent and reject let this close through.
    closing_ = true;
    close();
}

void Form2::SetBusy(bool busy) {
    SetBusyPointer(busy_, busy);
}

// A new range always starts the bar empty again.
void Form2::SetRange(int maximum) {
    progressBar1_->setRange(0, maximum);
    progressBar1_->setValue(0);
}

void Form2::SetValue(int value) {
    progressBar1_->setValue(value);
}

// The caption arrives as CP1252 bytes.
void Form2::SetCaption(const std::string& caption) {
    setWindowTitle(common::gui::FromCp1252(caption));
}

// Pending events are handled here, so the window can repaint while the scan holds this thread.
void Form2::DoEvents() {
    QCoreApplication::processEvents();
}

void Form2::showEvent(QShowEvent* event) {
    common::gui::CentreOnScreen(this);
    QDialog::showEvent(event);
}

void Form2::closeEvent(QCloseEvent* event) {
    // No close box: only the end of the scan closes the window.
    if (!closing_) {
        event->ignore();
        return;
    }
    SetBusy(false);
    QDialog::closeEvent(event);
}

// Escape and other rejects are ignored until the scan has ended.
void Form2::reject() {
    if (closing_) QDialog::reject();
}

}  // namespace kelvrin::shell
