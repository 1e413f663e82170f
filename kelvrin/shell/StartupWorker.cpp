#include "kelvrin/shell/StartupWorker.h"

#include <QApplication>
#include <QCloseEvent>

#include "kelvrin/catalogue/ProgramFiles.h"
#include "kelvrin/catalogue/Settings.h"
#include "kelvrin/profile/Names.h"
#include "kelvrin/profile/ProfileStore.h"
#include "kelvrin/shell/DirectoryChooser.h"
#include "kelvrin/shell/MainWindow.h"
#include "kelvrin/shell/ScanProgressWindow.h"
#include "kelvrin/shell/SplashWindow.h"

namespace kelvrin::shell {

StartupWorker::StartupWorker(common::Prompts& prompts, LinkOpener opener)
    : QWidget(nullptr),
      prompts_(prompts),
      opener_(std::move(opener)),
      programFolder_(kelvrin::ProgramFolder()) {
    setObjectName(QStringLiteral("StartupWorker"));
    setWindowTitle(QStringLiteral("HPI Demo"));
}

StartupWorker::~StartupWorker() {
    delete progress_.data();
    delete main_.data();
}

shell::MainWindow* StartupWorker::MainWindow() const {
    return main_.data();
}

ScanProgressWindow* StartupWorker::ProgressWindow() const {
    return progress_.data();
}

void StartupWorker::StartProgram() {
    {
        SplashWindow splash;
        splash.exec();
    }
    // No archive is open.
    ShowNoArchiveOpen();
    gameDirectory_ = ReadTakDir(programFolder_);
    if (gameDirectory_.empty()) {
        // The first start: the user names the directory, which also makes a scan due.
        ChooseTakDirectory(prompts_, programFolder_, nullptr);
        gameDirectory_ = ReadTakDir(programFolder_);
    }
    CreateExtractionTree(programFolder_);
    // A store that cannot be written is told once, here, rather than at each step of the
    // opening; the user's later changes are each told.
    std::string notWritable;
    if (!ProfileStore(programFolder_).CheckWritable(notWritable)) {
        storeNotWritableTold_ = true;
        prompts_.Message(std::string(kProgramTitle), common::StoreNotWritable(notWritable),
                         common::MessageIcon::None);
    }
    ShowMainWindow();
    hide();
}

void StartupWorker::ShowMainWindow(bool afterScan) {
    if (ended_) return;
    if (main_) main_->deleteLater();
    main_ = new shell::MainWindow(*this);
    main_->LoadWindow(afterScan);
}

void StartupWorker::KeepMainPlacement(const QRect& geometry, Qt::WindowStates state) {
    mainGeometry_ = geometry;
    mainState_ = state;
}

void StartupWorker::StartScan() {
    if (ended_) return;
    // The main window is rebuilt from nothing after the scan.
    if (main_) main_->deleteLater();
    main_.clear();
    progress_ = new ScanProgressWindow(*this);
    progress_->PrepareAndShow();
}

void StartupWorker::EndProgram() {
    if (ended_) return;
    ended_ = true;
    ShowNoArchiveOpen();
    // Every window closes, the hidden ones included; no further reactions run.
    QApplication::closeAllWindows();
    emit programEnded();
    QCoreApplication::quit();
}

void StartupWorker::closeEvent(QCloseEvent* event) {
    ShowNoArchiveOpen();
    QWidget::closeEvent(event);
}

void StartupWorker::ShowNoArchiveOpen() {
    // The scan opens and closes each archive itself; the worker's caption shows none open.
    setWindowTitle(QStringLiteral("HPI Demo"));
}

}  // namespace kelvrin::shell
