#include "kelvrin/shell/Form1.h"

#include <QApplication>
#include <QCloseEvent>

#include "kelvrin/catalogue/ProgramFiles.h"
#include "kelvrin/catalogue/Settings.h"
#include "kelvrin/shell/Form2.h"
#include "kelvrin/shell/Form3.h"
#include "kelvrin/shell/Form5.h"
#include "kelvrin/shell/frmSplash.h"

namespace kelvrin::shell {

Form1::Form1(common::Prompts& prompts, LinkOpener opener)
    : QWidget(nullptr),
      prompts_(prompts),
      opener_(std::move(opener)),
      programFolder_(kelvrin::ProgramFolder()) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("HPI Demo"));
}

Form1::~Form1() {
    delete progress_.data();
    delete main_.data();
}

Form3* Form1::MainWindow() const {
    return main_.data();
}

Form2* Form1::ProgressWindow() const {
    return progress_.data();
}

void Form1::Form_Load() {
    {
        frmSplash splash;
        splash.exec();
    }
    // No archive is open.
    CloseHPIFile();
    dir1_ = ReadTakDir(programFolder_);
    if (dir1_.empty()) {
        // The first start: the user names the directory, which also makes a scan due.
        ChooseTakDirectory(prompts_, programFolder_, nullptr);
        dir1_ = ReadTakDir(programFolder_);
    }
    CreateExtractionTree(programFolder_);
    ShowMainWindow();
    hide();
}

void Form1::ShowMainWindow(bool afterScan) {
    if (ended_) return;
    if (main_) main_->deleteLater();
    main_ = new Form3(*this);
    main_->Form_Load(afterScan);
}

void Form1::StartScan() {
    if (ended_) return;
    // The main window is rebuilt from nothing after the scan.
    if (main_) main_->deleteLater();
    main_.clear();
    progress_ = new Form2(*this);
    progress_->Form_Load();
}

void Form1::EndProgram() {
    if (ended_) return;
    ended_ = true;
    CloseHPIFile();
    // Every window closes, the hidden ones included; no further reactions run.
    QApplication::closeAllWindows();
    emit programEnded();
    QCoreApplication::quit();
}

void Form1::closeEvent(QCloseEvent* event) {
    CloseHPIFile();
    QWidget::closeEvent(event);
}

void Form1::CloseHPIFile() {
    // The scan opens and closes each archive itself; the worker's caption shows none open.
    setWindowTitle(QStringLiteral("HPI Demo"));
}

}  // namespace kelvrin::shell
