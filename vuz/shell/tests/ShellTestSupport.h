#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>
#include <deque>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "common/Prompts.h"
#include "tests/TestSupport.h"
#include "vuz/shell/FrmDirectory.h"
#include "vuz/shell/FrmMain.h"

// Qt values as the test failures print them.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QSize& size, std::ostream* out) {
    *out << size.width() << " x " << size.height();
}
inline void PrintTo(const QPoint& point, std::ostream* out) {
    *out << "(" << point.x() << ", " << point.y() << ")";
}

namespace shelltest {

// A prompt seam that answers from queues given in advance and records every question.
// A question with no answer queued is a test failure and is answered as if cancelled.
class ScriptedPrompts : public common::Prompts {
public:
    struct Shown {
        std::string title;
        std::string text;
        common::MessageIcon icon;
    };

    std::vector<Shown> messages;
    std::vector<Shown> questions;
    std::vector<common::FileDialogRequest> saveRequests;
    std::vector<common::FileDialogRequest> openRequests;
    std::vector<std::pair<std::string, std::string>> inputs;  // title, prompt

    std::deque<bool> yesNoAnswers;
    std::deque<std::string> saveAnswers;
    std::deque<std::string> openAnswers;
    std::deque<std::string> inputAnswers;

    void Message(const std::string& title, const std::string& text,
                 common::MessageIcon icon) override;
    bool AskYesNo(const std::string& title, const std::string& text) override;
    std::string SaveFileName(const common::FileDialogRequest& request) override;
    std::string OpenFileName(const common::FileDialogRequest& request) override;
    std::string InputText(const std::string& title, const std::string& prompt) override;
};

// The directory chooser answered in advance.
class ScriptedChooser : public vuz::shell::DirectoryChooser {
public:
    std::deque<std::string> answers;
    int asked = 0;
    std::string ChooseDirectory(QWidget* owner) override;
};

// A demo installation in a temporary folder, the program folder in VUZ_HOME, a splash of
// no time, and a settings store of its own; the main window is made on demand.
class ShellFixture {
public:
    ShellFixture();
    ~ShellFixture();

    const std::string& GameDirectory() const { return game_; }
    const std::string& ProgramFolder() const { return program_; }
    const std::string& StorePath() const { return store_; }
    std::string Folder() const { return dir_.path().string(); }
    std::string TempFile(const std::string& name) const { return dir_.file(name); }

    // A new main window on the fixture's prompts and chooser (not loaded yet).
    vuz::shell::FrmMain& NewWindow();
    vuz::shell::FrmMain& Window() { return *window_; }
    // A new main window through its whole startup; fails the test when it ends early.
    vuz::shell::FrmMain& Start();

    ScriptedPrompts prompts;
    ScriptedChooser chooser;

private:
    testsupport::TempDir dir_;
    std::string game_;
    std::string program_;
    std::string store_;
    testsupport::ScopedEnv home_;
    testsupport::ScopedEnv splash_;
    std::unique_ptr<vuz::shell::FrmMain> window_;
};

// The child of `parent` of this name and type; fails the test when there is none.
template <typename T>
T* Find(QObject* parent, const char* name) {
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr) ADD_FAILURE() << "no " << name;
    return found;
}

// Every file below a folder: relative path -> bytes.
std::vector<std::pair<std::string, std::string>> Snapshot(const std::string& folder);

// Names of the files directly in a folder, sorted.
std::vector<std::string> FileNames(const std::string& folder);

// Closes the modal dialog that is open now (for windows shown with exec()).
void CloseActiveModal();

}  // namespace shelltest
