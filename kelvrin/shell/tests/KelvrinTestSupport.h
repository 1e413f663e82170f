#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QUrl>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/Prompts.h"
#include "kelvrin/shell/Form1.h"
#include "kelvrin/shell/Form3.h"
#include "tests/TestSupport.h"

namespace kelvrintest {

// A prompt seam that answers from queues given in advance and records every question. A
// question with no answer queued is a test failure and is answered as if cancelled.
class ScriptedPrompts : public common::Prompts {
public:
    struct Shown {
        std::string title;
        std::string text;
    };

    std::vector<Shown> messages;
    std::vector<Shown> questions;
    std::vector<common::FileDialogRequest> saveRequests;
    std::vector<common::FileDialogRequest> openRequests;

    std::deque<bool> yesNoAnswers;
    std::deque<std::string> saveAnswers;
    std::deque<std::string> openAnswers;

    void Message(const std::string& title, const std::string& text,
                 common::MessageIcon icon) override;
    bool AskYesNo(const std::string& title, const std::string& text) override;
    std::string SaveFileName(const common::FileDialogRequest& request) override;
    std::string OpenFileName(const common::FileDialogRequest& request) override;
    std::string InputText(const std::string& title, const std::string& prompt) override;
};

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
    kelvrin::shell::Form1& NewWorker();
    kelvrin::shell::Form1& Worker() { return *worker_; }
    // The worker's load, then events until the main window is shown (a due scan runs);
    // fails the test when it does not show up.
    kelvrin::shell::Form3& Start();
    // Events until the worker has a visible main window; null when none comes in time.
    kelvrin::shell::Form3* WaitForMainWindow();

    ScriptedPrompts prompts;
    std::vector<QUrl> openedLinks;

private:
    testsupport::TempDir dir_;
    std::string tak_;
    std::string program_;
    testsupport::ScopedEnv home_;
    testsupport::ScopedEnv splash_;
    testsupport::ScopedEnv delay_;
    std::unique_ptr<kelvrin::shell::Form1> worker_;
};

// The child of `parent` of this name and type; fails the test when there is none.
template <typename T>
T* Find(QObject* parent, const char* name) {
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr) ADD_FAILURE() << "no " << name;
    return found;
}

// Runs `answer` on the first modal window of type T that comes up while `open` runs (it
// is looked for every few milliseconds); `answer` must close it. Whether one came up.
template <typename T>
bool AnswerModal(const std::function<void()>& open, const std::function<void(T&)>& answer);

bool AnswerModalWidget(const std::function<void()>& open,
                       const std::function<bool(QWidget*)>& answer);

template <typename T>
bool AnswerModal(const std::function<void()>& open, const std::function<void(T&)>& answer) {
    return AnswerModalWidget(open, [&answer](QWidget* widget) {
        auto* dialog = qobject_cast<T*>(widget);
        if (dialog == nullptr) return false;
        answer(*dialog);
        return true;
    });
}

}  // namespace kelvrintest
