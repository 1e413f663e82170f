/*
 * Builds the environment for each GUI test: a demo installation in a temporary folder, environment
 * variables set for the fixture's lifetime, and Qt user settings pointed into that folder. Start
 * then makes a StartupWorker, runs its load and waits for the main window. Each NewWorker call
 * drops the previous worker first.
 */
#include "kelvrin/shell/tests/KelvrinTestSupport.h"

#include <QSettings>
#include <QTest>
#include <cstdlib>

#include "kelvrin/catalogue/ProgramFiles.h"
#include "tools/kelvrin/demo/TakDemo.h"

namespace kelvrintest {

namespace {

// A failed demo write only records a failure. The path is still returned, so the test goes on and
// fails at a later step.
std::string MakeDemo(const testsupport::TempDir& dir) {
    std::string error;
    if (!kelvrin::demo::WriteDemoInstallation(dir.path().string(), error))
        ADD_FAILURE() << "demo: " << error;
    return kelvrin::demo::PathsOf(dir.path().string()).takDirectory;
}

}  // namespace

// Members are built in the order they are declared, and dir_ comes before tak_, so MakeDemo
// receives a folder that already exists.
KelvrinFixture::KelvrinFixture()
    : tak_(MakeDemo(dir_)),
      program_(kelvrin::demo::PathsOf(dir_.path().string()).programFolder),
      home_(kelvrin::kHomeVariable, program_),
      splash_("KELVRIN_SPLASH_MS", "0"),
      delay_("KELVRIN_SCAN_DELAY_MS", "0") {
    // The user's settings of this test only.
    const QString settings = QString::fromStdString((dir_.path() / "settings").string());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings);
}

KelvrinFixture::~KelvrinFixture() {
    // The worker goes first. Pending events then run once, before the members, the temporary
    // folder among them, are destroyed.
    worker_.reset();
    QCoreApplication::processEvents();
}

kelvrin::shell::StartupWorker& KelvrinFixture::NewWorker() {
    worker_.reset();
    worker_ = std::make_unique<kelvrin::shell::StartupWorker>(prompts, [this](const QUrl& url) {
        openedLinks.push_back(url);
        return true;
    });
    return *worker_;
}

kelvrin::shell::MainWindow* KelvrinFixture::WaitForMainWindow() {
    (void)QTest::qWaitFor(
        [this] { return worker_->MainWindow() != nullptr && worker_->MainWindow()->isVisible(); },
        20000);
    kelvrin::shell::MainWindow* window = worker_->MainWindow();
    return window != nullptr && window->isVisible() ? window : nullptr;
}

kelvrin::shell::MainWindow& KelvrinFixture::Start() {
    kelvrin::shell::StartupWorker& worker = NewWorker();
    worker.StartProgram();
    kelvrin::shell::MainWindow* window = WaitForMainWindow();
    if (window == nullptr) {
        ADD_FAILURE() << "the main window did not open";
        // The test stops here because Start returns a reference and has no window to refer to.
        std::abort();
    }
    return *window;
}

}  // namespace kelvrintest
