#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QUrl>
#include <memory>
#include <string>
#include <vector>

#include "common/Prompts.h"
#include "common/gui/tests/WindowTestSupport.h"
#include "kelvrin/shell/MainWindow.h"
#include "kelvrin/shell/StartupWorker.h"
#include "tests/TestSupport.h"

namespace kelvrintest {

using guitest::AnswerModal;
using guitest::AnswerModalWidget;
using guitest::Find;
using guitest::ScriptedPrompts;

// The demo TA:Kingdoms installation in a temporary folder, the program folder in
// KELVRIN_HOME, a splash and a scan delay of no time, and the worker window made on
// demand. Links the about box opens are recorded, not opened.
class KelvrinFixture {
public:
    KelvrinFixture();
    ~KelvrinFixture();

    const std::string& TakDirectory() const { return tak_; }
    const std::string& ProgramFolder() const { return program_; }
    std::string TempFile(const std::string& name) const { return dir_.file(name); }

    // A new worker window (not loaded yet).
    kelvrin::shell::StartupWorker& NewWorker();
    kelvrin::shell::StartupWorker& Worker() { return *worker_; }
    // The worker's load, then events until the main window is shown (a due scan runs);
    // fails the test when it does not show up.
    kelvrin::shell::MainWindow& Start();
    // Events until the worker has a visible main window; null when none comes in time.
    kelvrin::shell::MainWindow* WaitForMainWindow();

    ScriptedPrompts prompts;
    std::vector<QUrl> openedLinks;

private:
    testsupport::TempDir dir_;
    std::string tak_;
    std::string program_;
    testsupport::ScopedEnv home_;
    testsupport::ScopedEnv splash_;
    testsupport::ScopedEnv delay_;
    std::unique_ptr<kelvrin::shell::StartupWorker> worker_;
};

}  // namespace kelvrintest
