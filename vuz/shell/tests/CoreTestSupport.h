#pragma once

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/MessageText.h"
#include "common/Prompts.h"
#include "common/Text.h"
#include "tests/TestSupport.h"
#include "tools/demo/DemoInstallation.h"
#include "vuz/catalogue/Catalogue.h"

// Helpers of the shell's window-free tests: prompts answered from a script, the names of
// the files in a folder, the demo installation scanned into a catalogue.
namespace vuz::shell::testing {

// Answers the file dialogs in order from `fileAnswers` (empty when the script runs out)
// and records every prompt as "message:TITLE|TEXT|info", "open", "save".
class ScriptedPrompts : public common::Prompts {
public:
    std::deque<std::string> fileAnswers;
    std::vector<std::string> asked;
    std::vector<common::FileDialogRequest> requests;
    // Runs when a file dialog opens, before it answers.
    std::function<void()> onDialog;

    void Message(const std::string& title, const std::string& text,
                 common::MessageIcon icon) override {
        asked.push_back("message:" + title + "|" + common::PlainMessage(text) +
                        (icon == common::MessageIcon::Information ? "|info" : ""));
    }
    bool AskYesNo(const std::string& title, const std::string&) override {
        asked.push_back("yesno:" + title);
        return false;
    }
    std::string SaveFileName(const common::FileDialogRequest& request) override {
        return Answer("save", request);
    }
    std::string OpenFileName(const common::FileDialogRequest& request) override {
        return Answer("open", request);
    }
    std::string InputText(const std::string& title, const std::string&) override {
        asked.push_back("input:" + title);
        return {};
    }

private:
    std::string Answer(const char* kind, const common::FileDialogRequest& request) {
        asked.push_back(kind);
        requests.push_back(request);
        if (onDialog) onDialog();
        if (fileAnswers.empty()) return {};
        std::string answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    }
};

// The names of the ordinary files directly in `folder`, sorted.
inline std::vector<std::string> FileNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The unit of the catalogue whose Name is `name` (without case); null when none.
inline UnitPtr FindUnit(const Catalogue& catalogue, const std::string& name) {
    for (const UnitPtr& unit : catalogue.AllUnits)
        if (common::EqualsNoCase(unit->Name, name)) return unit;
    return nullptr;
}

// The demo installation written to a temporary folder and scanned: the catalogue the
// window would hold after its startup, with the demo's game and program folders.
class DemoCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(demo::WriteDemoInstallation(root.path().string(), error)) << error;
        paths = demo::PathsOf(root.path().string());
        catalogue.TADirectory = paths.gameDirectory;
        catalogue.ProgramFolder = paths.programFolder;
        ScanHost quiet;
        ASSERT_EQ(ScanInstallation(catalogue, quiet), ScanResult::Completed);
    }

    testsupport::TempDir root;
    demo::DemoPaths paths;
    Catalogue catalogue;
};

}  // namespace vuz::shell::testing
