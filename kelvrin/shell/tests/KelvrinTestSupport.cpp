#include "kelvrin/shell/tests/KelvrinTestSupport.h"

#include <QTest>
#include <QTimer>
#include <cstdlib>

#include "kelvrin/catalogue/ProgramFiles.h"
#include "tools/kelvrin/demo/TakDemo.h"

namespace kelvrintest {

void ScriptedPrompts::Message(const std::string& title, const std::string& text,
                              common::MessageIcon /*icon*/) {
    messages.push_back({title, text});
}

bool ScriptedPrompts::AskYesNo(const std::string& title, const std::string& text) {
    questions.push_back({title, text});
    if (yesNoAnswers.empty()) {
        ADD_FAILURE() << "unexpected question: " << text;
        return false;
    }
    const bool answer = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return answer;
}

namespace {

std::string Next(std::deque<std::string>& answers, const std::string& what) {
    if (answers.empty()) {
        ADD_FAILURE() << "unexpected " << what;
        return {};
    }
    std::string answer = answers.front();
    answers.pop_front();
    return answer;
}

std::string MakeDemo(const testsupport::TempDir& dir) {
    std::string error;
    if (!kelvrin::demo::WriteDemoInstallation(dir.path().string(), error))
        ADD_FAILURE() << "demo: " << error;
    return kelvrin::demo::PathsOf(dir.path().string()).takDirectory;
}

}  // namespace

std::string ScriptedPrompts::SaveFileName(const common::FileDialogRequest& request) {
    saveRequests.push_back(request);
    return common::WithDefaultExtension(Next(saveAnswers, "save dialog: " + request.title),
                                        request.defaultExt);
}

std::string ScriptedPrompts::OpenFileName(const common::FileDialogRequest& request) {
    openRequests.push_back(request);
    return Next(openAnswers, "open dialog: " + request.title);
}

std::string ScriptedPrompts::InputText(const std::string& /*title*/, const std::string& prompt) {
    ADD_FAILURE() << "unexpected input box: " << prompt;
    return {};
}

KelvrinFixture::KelvrinFixture()
    : tak_(MakeDemo(dir_)),
      program_(kelvrin::demo::PathsOf(dir_.path().string()).programFolder),
      home_(kelvrin::kHomeVariable, program_),
      splash_("KELVRIN_SPLASH_MS", "0"),
      delay_("KELVRIN_SCAN_DELAY_MS", "0") {}

KelvrinFixture::~KelvrinFixture() {
    worker_.reset();
    QCoreApplication::processEvents();
}

kelvrin::shell::Form1& KelvrinFixture::NewWorker() {
    worker_.reset();
    worker_ = std::make_unique<kelvrin::shell::Form1>(prompts, [this](const QUrl& url) {
        openedLinks.push_back(url);
        return true;
    });
    return *worker_;
}

kelvrin::shell::Form3* KelvrinFixture::WaitForMainWindow() {
    (void)QTest::qWaitFor(
        [this] { return worker_->MainWindow() != nullptr && worker_->MainWindow()->isVisible(); },
        20000);
    kelvrin::shell::Form3* window = worker_->MainWindow();
    return window != nullptr && window->isVisible() ? window : nullptr;
}

kelvrin::shell::Form3& KelvrinFixture::Start() {
    kelvrin::shell::Form1& worker = NewWorker();
    worker.Form_Load();
    kelvrin::shell::Form3* window = WaitForMainWindow();
    if (window == nullptr) {
        ADD_FAILURE() << "the main window did not open";
        std::abort();
    }
    return *window;
}

bool AnswerModalWidget(const std::function<void()>& open,
                       const std::function<bool(QWidget*)>& answer) {
    bool seen = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (seen) return;
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) return;
        if (answer(modal)) {
            seen = true;
            poll.stop();
        }
    });
    poll.start();
    open();
    QCoreApplication::processEvents();
    poll.stop();
    return seen;
}

}  // namespace kelvrintest
