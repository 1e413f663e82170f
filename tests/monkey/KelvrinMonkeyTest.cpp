// Kelvrin's windows under a seeded stream of random input on the TA:Kingdoms demo
// installation: no crash, and afterwards the settings file, the profile store and every
// exported profile still read as INI files holding only values the program writes.
//
// The short run is part of the test suite; the long run is the kelvrin_monkey_long program:
//   kelvrin_monkey_long SECONDS [SEED]

#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "common/Files.h"
#include "common/Platform.h"
#include "common/Text.h"
#include "kelvrin/catalogue/ProgramFiles.h"
#include "kelvrin/shell/MainWindow.h"
#include "kelvrin/shell/ScanProgressWindow.h"
#include "kelvrin/shell/StartupWorker.h"
#include "tests/TestSupport.h"
#include "tests/monkey/Monkey.h"
#include "tools/kelvrin/demo/TakDemo.h"

namespace {

namespace fs = std::filesystem;

// What Kelvrin writes in its settings, its profile store and its exported profiles. Its
// AI import stores every line of an AI text it wrote, the comment lines included ("//..."
// as a key of its own).
bool KelvrinValue(const std::string& key, const std::string& value) {
    if (key == "weight" || key == "limit") {
        double number = 0;
        return common::ParseNumber(value, number) && number >= 0;
    }
    if (key == "enabled" || key == "Enabled") return value == "Yes" || value == "No";
    if (key == "TAKDir") return !value.empty();
    if (key == "scandir") return value == "yes" || value == "no" || value == "No";
    return key.rfind("//", 0) == 0;
}

monkey::Outcome RunKelvrinMonkey(unsigned seed, long events, std::chrono::seconds limit) {
    testsupport::TempDir dir;
    std::string error;
    if (!kelvrin::demo::WriteDemoInstallation(dir.path().string(), error)) {
        ADD_FAILURE() << "demo: " << error;
        return {};
    }
    const kelvrin::demo::DemoPaths paths = kelvrin::demo::PathsOf(dir.path().string());
    const std::string scratch = dir.file("saved");
    fs::create_directories(scratch);
    testsupport::ScopedEnv home(kelvrin::kHomeVariable, paths.programFolder);
    testsupport::ScopedEnv splash("KELVRIN_SPLASH_MS", "0");
    testsupport::ScopedEnv delay("KELVRIN_SCAN_DELAY_MS", "0");
    // The main window's placement is kept in the user's settings of this run only.
    const QString settings = QString::fromStdString((dir.path() / "settings").string());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings);
    // The directory chooser starts in the current folder: the scratch folder, not the
    // folder the test was started from.
    const std::string startedIn = common::platform::CurrentFolder();
    common::platform::SetCurrentFolder(scratch);

    std::mt19937 random(seed);
    monkey::RandomPrompts prompts(random, scratch);
    std::unique_ptr<kelvrin::shell::StartupWorker> worker;
    monkey::Program program;
    program.start = [&] {
        worker.reset();
        QCoreApplication::processEvents();
        // Links of the about box are not opened.
        worker = std::make_unique<kelvrin::shell::StartupWorker>(prompts,
                                                                 [](const QUrl&) { return true; });
        worker->StartProgram();
        return !worker->Ended();
    };
    program.window = [&]() -> QWidget* {
        if (worker == nullptr) return nullptr;
        if (QWidget* main = worker->MainWindow(); main != nullptr && main->isVisible()) return main;
        if (QWidget* progress = worker->ProgressWindow();
            progress != nullptr && progress->isVisible())
            return progress;
        return nullptr;
    };
    program.ended = [&] { return worker == nullptr || worker->Ended(); };
    monkey::Monkey monkey(random, program);
    monkey::Outcome outcome;
    outcome.stats = monkey.Run(events, std::chrono::steady_clock::now() + limit);
    worker.reset();
    QCoreApplication::processEvents();
    common::platform::SetCurrentFolder(startedIn);
    outcome.questions = prompts.questions;

    std::vector<std::string> stores = {paths.settings, kelvrin::StorePath(paths.programFolder)};
    for (const auto& entry : fs::directory_iterator(scratch))
        if (common::StartsWithNoCase(entry.path().filename().string(), "Export"))
            stores.push_back(entry.path().string());
    for (const std::string& store : stores)
        // The profile store is made by the first write to it; ai.dat is there from the start.
        monkey::CheckStore(store, store == paths.settings, KelvrinValue, outcome);
    return outcome;
}

}  // namespace

#ifndef KELVRIN_MONKEY_LONG

TEST(KelvrinMonkey, RandomInputLeavesTheStoresWellFormed) {
    monkey::ShortRun("kelvrin monkey", RunKelvrinMonkey);
}

#else

int main(int argc, char** argv) {
    return monkey::LongRunMain(argc, argv, "kelvrin_monkey_long", RunKelvrinMonkey);
}

#endif
