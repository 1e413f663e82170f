#pragma once

#include <QPointer>
#include <QWidget>
#include <string>

#include "common/Prompts.h"
#include "kelvrin/shell/frmAbout.h"

namespace kelvrin::shell {

class Form2;
class Form3;

// The hidden worker window "HPI Demo", the first window of Kelvrin and the last to go.
// Its load is the program's start: the splash, the TA:Kingdoms directory (the directory
// chooser on the first start), the extraction folders, the main window. It holds the
// directory the scan lists (dir1) and opens the main window again after every scan.
// Never shown.
class Form1 : public QWidget {
    Q_OBJECT

public:
    // Every modal question goes to `prompts`, every link of the about box to `opener`;
    // both must outlive the window. The program folder is read here (KELVRIN_HOME, or
    // the executable's folder).
    Form1(common::Prompts& prompts, LinkOpener opener);
    ~Form1() override;

    // The start of the program.
    void Form_Load();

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
    const std::string& Dir1() const { return dir1_; }
    void BindDir1(const std::string& directory) { dir1_ = directory; }
    common::Prompts& Prompts() { return prompts_; }
    const LinkOpener& Links() const { return opener_; }

    // The windows now open; null when none is.
    Form3* MainWindow() const;
    Form2* ProgressWindow() const;
    // Whether the program has ended.
    bool Ended() const { return ended_; }

signals:
    void programEnded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CloseHPIFile();

    common::Prompts& prompts_;
    LinkOpener opener_;
    std::string programFolder_;
    std::string dir1_;
    QPointer<Form3> main_;
    QPointer<Form2> progress_;
    bool ended_ = false;
};

}  // namespace kelvrin::shell
