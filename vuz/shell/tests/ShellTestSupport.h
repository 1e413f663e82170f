#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "common/Prompts.h"
#include "common/gui/tests/WindowTestSupport.h"
#include "tests/TestSupport.h"
#include "vuz/shell/DirectoryChooser.h"
#include "vuz/shell/MainWindow.h"

namespace shelltest {

using guitest::CloseActiveModal;
using guitest::Find;
using guitest::ScriptedPrompts;

// The directory chooser answered in advance.
class ScriptedChooser : public vuz::shell::FolderAsker {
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
    vuz::shell::MainWindow& NewWindow();
    vuz::shell::MainWindow& Window() { return *window_; }
    // A new main window through its whole startup; fails the test when it ends early.
    vuz::shell::MainWindow& Start();

    ScriptedPrompts prompts;
    ScriptedChooser chooser;

private:
    testsupport::TempDir dir_;
    std::string game_;
    std::string program_;
    std::string store_;
    testsupport::ScopedEnv home_;
    testsupport::ScopedEnv splash_;
    std::unique_ptr<vuz::shell::MainWindow> window_;
};

// Every file below a folder: relative path -> bytes.
std::vector<std::pair<std::string, std::string>> Snapshot(const std::string& folder);

// Names of the files directly in a folder, sorted.
std::vector<std::string> FileNames(const std::string& folder);

}  // namespace shelltest
