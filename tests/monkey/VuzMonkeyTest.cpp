// Vuz's main window under a seeded stream of random input on the demo installation: no
// crash, and afterwards the profile store and every exported profile still read as INI
// files holding only values the program writes.
//
// The short run is part of the test suite; the long run is the vuz_monkey_long program:
//   vuz_monkey_long SECONDS [SEED]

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
#include "common/Text.h"
#include "tests/TestSupport.h"
#include "tests/monkey/Monkey.h"
#include "tools/demo/DemoInstallation.h"
#include "vuz/shell/DirectoryChooser.h"
#include "vuz/shell/MainWindow.h"

namespace {

namespace fs = std::filesystem;

// The folder chooser answered from the random stream: the game folder, another folder
// with no game in it, or cancelled.
class RandomChooser : public vuz::shell::FolderAsker {
public:
    RandomChooser(monkey::RandomPrompts& prompts, std::vector<std::string> folders)
        : prompts_(prompts), folders_(std::move(folders)) {}
    std::string ChooseDirectory(QWidget*) override { return prompts_.ChooseFolder(folders_); }

private:
    monkey::RandomPrompts& prompts_;
    std::vector<std::string> folders_;
};

// What Vuz writes in its profile store and its exported profiles.
bool VuzValue(const std::string& key, const std::string& value) {
    if (key == "weight" || key == "limit") {
        double number = 0;
        return common::ParseNumber(value, number) && number >= 0;
    }
    if (key == "disabled") return value == "yes" || value == "no";
    if (key == "tadir") return !value.empty();
    return false;
}

monkey::Outcome RunVuzMonkey(unsigned seed, long events, std::chrono::seconds limit) {
    testsupport::TempDir dir;
    std::string error;
    if (!demo::WriteDemoInstallation(dir.path().string(), error)) {
        ADD_FAILURE() << "demo: " << error;
        return {};
    }
    const demo::DemoPaths paths = demo::PathsOf(dir.path().string());
    const std::string scratch = dir.file("saved");
    fs::create_directories(scratch);
    fs::create_directories(dir.path() / "empty");
    testsupport::ScopedEnv home("VUZ_HOME", paths.programFolder);
    testsupport::ScopedEnv splash("VUZ_SPLASH_MS", "0");
    const QString settings = QString::fromStdString((dir.path() / "settings").string());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings);

    std::mt19937 random(seed);
    monkey::RandomPrompts prompts(random, scratch);
    RandomChooser chooser(prompts,
                          {paths.gameDirectory, common::WithTrailingSeparator(dir.file("empty")),
                           common::WithTrailingSeparator(dir.file("no such folder"))});
    std::unique_ptr<vuz::shell::MainWindow> window;
    monkey::Program program;
    program.start = [&] {
        window.reset();
        window = std::make_unique<vuz::shell::MainWindow>(prompts, chooser);
        return window->Load() && window->isVisible();
    };
    program.window = [&]() -> QWidget* { return window.get(); };
    program.ended = [&] { return window == nullptr || !window->isVisible(); };
    monkey::Monkey monkey(random, program);
    monkey::Outcome outcome;
    outcome.stats = monkey.Run(events, std::chrono::steady_clock::now() + limit);
    window.reset();
    outcome.questions = prompts.questions;

    std::vector<std::string> stores = {paths.store};
    for (const auto& entry : fs::directory_iterator(scratch))
        if (common::StartsWithNoCase(entry.path().filename().string(), "ExportAIProfile"))
            stores.push_back(entry.path().string());
    for (const std::string& store : stores) monkey::CheckStore(store, true, VuzValue, outcome);
    return outcome;
}

}  // namespace

#ifndef VUZ_MONKEY_LONG

TEST(VuzMonkey, RandomInputLeavesTheStoresWellFormed) {
    monkey::ShortRun("vuz monkey", RunVuzMonkey);
}

#else

int main(int argc, char** argv) {
    return monkey::LongRunMain(argc, argv, "vuz_monkey_long", RunVuzMonkey);
}

#endif
