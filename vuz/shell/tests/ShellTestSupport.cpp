/*
 * Test helpers for the shell: a folder chooser that returns queued answers, a fixture and two
 * folder listings. The fixture writes a demo installation into a temporary folder, points VUZ_HOME
 * at its program folder, sets the splash time to zero and sends the user settings into that
 * folder. The main window is made only on request and always destroyed before the fixture's other
 * parts. Snapshot and FileNames give sorted listings so a test can compare a folder before and
 * after.
 */
#include "vuz/shell/tests/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <algorithm>
#include <filesystem>

#include "tools/demo/DemoInstallation.h"

namespace shelltest {

namespace fs = std::filesystem;

std::string ScriptedChooser::ChooseDirectory(QWidget* /*owner*/) {
    // Counted on every call, whether or not an answer is left to give.
    ++asked;
    return guitest::NextAnswer(answers, "directory chooser");
}

namespace {

// Returns the folder even when writing the demo fails, so the fixture is still built and the
// failure is recorded.
std::string MakeDemo(const testsupport::TempDir& dir) {
    std::string error;
    if (!demo::WriteDemoInstallation(dir.path().string(), error))
        ADD_FAILURE() << "demo: " << error;
    return dir.path().string();
}

}  // namespace

// dir_ is declared before game_, so the temporary folder exists when MakeDemo writes into it; the
// demo is written once, and the later members only ask PathsOf about the same folder.
ShellFixture::ShellFixture()
    : game_(demo::PathsOf(MakeDemo(dir_)).gameDirectory),
      program_(demo::PathsOf(dir_.path().string()).programFolder),
      store_(demo::PathsOf(dir_.path().string()).store),
      home_("VUZ_HOME", program_),
      splash_("VUZ_SPLASH_MS", "0") {
    // The user's settings of this test only.
    const QString settings = QString::fromStdString((dir_.path() / "settings").string());
    // Both formats point into the test folder, whichever one the program uses.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings);
}

ShellFixture::~ShellFixture() {
    // The window is destroyed in the body, before any member, so it never outlives the prompts,
    // chooser, environment and folder it uses.
    window_.reset();
}

vuz::shell::MainWindow& ShellFixture::NewWindow() {
    // The old window goes first, so two main windows never exist at once.
    window_.reset();
    window_ = std::make_unique<vuz::shell::MainWindow>(prompts, chooser);
    return *window_;
}

vuz::shell::MainWindow& ShellFixture::Start() {
    vuz::shell::MainWindow& window = NewWindow();
    // A failed start fails the test but still returns the window for further checks.
    EXPECT_TRUE(window.Load());
    return window;
}

std::vector<std::pair<std::string, std::string>> Snapshot(const std::string& folder) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.emplace_back(fs::relative(entry.path(), folder).string(),
                               testsupport::readFile(entry.path()));
    // Sorted by relative path, so comparisons do not depend on the order the directory is walked.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> FileNames(const std::string& folder) {
    std::vector<std::string> names;
    // Every entry is listed, folders included.
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace shelltest
