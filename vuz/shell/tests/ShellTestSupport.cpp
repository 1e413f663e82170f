#include "vuz/shell/tests/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QSettings>
#include <algorithm>
#include <filesystem>

#include "tools/demo/DemoInstallation.h"

namespace shelltest {

namespace fs = std::filesystem;

void ScriptedPrompts::Message(const std::string& title, const std::string& text,
                              common::MessageIcon icon) {
    messages.push_back({title, text, icon});
}

bool ScriptedPrompts::AskYesNo(const std::string& title, const std::string& text) {
    questions.push_back({title, text, common::MessageIcon::None});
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

std::string ScriptedPrompts::InputText(const std::string& title, const std::string& prompt) {
    inputs.emplace_back(title, prompt);
    return Next(inputAnswers, "input box: " + prompt);
}

std::string ScriptedChooser::ChooseDirectory(QWidget* /*owner*/) {
    ++asked;
    return Next(answers, "directory chooser");
}

namespace {

std::string MakeDemo(const testsupport::TempDir& dir) {
    std::string error;
    if (!demo::WriteDemoInstallation(dir.path().string(), error))
        ADD_FAILURE() << "demo: " << error;
    return dir.path().string();
}

}  // namespace

ShellFixture::ShellFixture()
    : game_(demo::PathsOf(MakeDemo(dir_)).gameDirectory),
      program_(demo::PathsOf(dir_.path().string()).programFolder),
      store_(demo::PathsOf(dir_.path().string()).store),
      home_("VUZ_HOME", program_),
      splash_("VUZ_SPLASH_MS", "0") {
    // The user's settings of this test only.
    const QString settings = QString::fromStdString((dir_.path() / "settings").string());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings);
}

ShellFixture::~ShellFixture() {
    window_.reset();
}

vuz::shell::FrmMain& ShellFixture::NewWindow() {
    window_.reset();
    window_ = std::make_unique<vuz::shell::FrmMain>(prompts, chooser);
    return *window_;
}

vuz::shell::FrmMain& ShellFixture::Start() {
    vuz::shell::FrmMain& window = NewWindow();
    EXPECT_TRUE(window.Load());
    return window;
}

std::vector<std::pair<std::string, std::string>> Snapshot(const std::string& folder) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.emplace_back(fs::relative(entry.path(), folder).string(),
                               testsupport::readFile(entry.path()));
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> FileNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void CloseActiveModal() {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->done(0);
}

}  // namespace shelltest
