// AI text speed on a large catalogue: 10,000 units in memory, a profile store that holds
// all of them (every other unit on) and the fifteen categories. Prints the time of building
// the saved text and the preview text from the rows, and of the whole "Save AI" and
// "Preview AI" commands with their list refresh (and, for "Save AI", the file write).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchTiming.h"
#include "bench/GeneratedCatalogue.h"
#include "common/Files.h"
#include "common/Prompts.h"
#include "vuz/catalogue/Catalogue.h"
#include "vuz/profile/AiText.h"
#include "vuz/profile/CategoryListModel.h"
#include "vuz/profile/ProfileStore.h"
#include "vuz/profile/UnitListModel.h"
#include "vuz/profile/UnitTree.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::Ms;

constexpr int kUnits = 10000;
constexpr int kArchives = 100;
// With nine runs, the median is the fifth-fastest time (index 4 after sorting).
constexpr int kRuns = 9;
// The goal applies to the medians of the two text builders only, not to the whole commands.
constexpr double kGoalMs = 50;

// Every other unit on; weights such as 2.25 and limits up to 8; all categories on.
std::string StoreText() {
    std::string text = "[tapath]\r\ntadir=/g/\r\n";
    for (const vuz::Category& category : vuz::kCategories) {
        // Each category's weight is the length of its Text, with limit 3 and never disabled.
        text += "[" + std::string(category.Section) +
                "]\r\nweight=" + std::to_string(category.Text.size()) +
                "\r\nlimit=3\r\ndisabled=no\r\n";
    }
    for (int u = 0; u < kUnits; ++u) {
        // Unit 7 gets weight 2.25 (7 % 5 == 2, 7 % 3 != 0), limit 7, disabled yes; unit 3 gets
        // weight 3, limit 3, disabled yes; so odd units are off and even units on.
        text += "[UNIT" + std::to_string(u) + "]\r\nweight=" + std::to_string(u % 5) +
                (u % 3 ? ".25" : "") + "\r\nlimit=" + std::to_string(u % 9) +
                "\r\ndisabled=" + (u % 2 ? "yes" : "no") + "\r\n";
    }
    return text;
}

// Saves to one file, says nothing.
class BenchPrompts : public common::Prompts {
public:
    // SaveFileName always answers the same path, so every Save AI run writes the same file, and
    // AskYesNo always answers no.
    explicit BenchPrompts(std::string file) : file_(std::move(file)) {}
    void Message(const std::string&, const std::string&, common::MessageIcon) override {}
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
    std::string SaveFileName(const common::FileDialogRequest&) override { return file_; }
    std::string OpenFileName(const common::FileDialogRequest&) override { return {}; }
    std::string InputText(const std::string&, const std::string&) override { return {}; }

private:
    std::string file_;
};

struct Figures {
    std::vector<double> runs;
    void Add(double ms) { runs.push_back(ms); }
    // Sorts runs in place and takes the upper middle element; runs must not be empty.
    double Median() {
        std::sort(runs.begin(), runs.end());
        return runs[runs.size() / 2];
    }
    double Worst() const { return *std::max_element(runs.begin(), runs.end()); }
};

}  // namespace

int main() {
    const fs::path folder = fs::temp_directory_path() / "vuz-ai-bench";
    std::error_code ec;
    // The error code keeps a missing folder from throwing, while create_directories still throws
    // if the folder cannot be made.
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    // The store file is written before the ProfileStore is made on the same folder.
    common::WriteFileAtomic((folder / "ov.ini").string(), StoreText());

    vuz::Catalogue catalogue;
    bench::GenerateCatalogue(catalogue, kUnits, kArchives);
    vuz::UnitTree tree;
    vuz::BuildUnitTree(tree, catalogue);
    vuz::ProfileStore store(folder.string());
    vuz::UnitListModel units(catalogue, tree, store);
    vuz::CategoryListModel categories(store);
    // The lists are filled once before timing, so every run builds its text from the same rows.
    units.FillUnitList();
    categories.BuildCategoryList();
    units.ShowSelectedNode();
    units.ShowBuildChance();

    BenchPrompts prompts((folder / "ai.txt").string());
    vuz::SaveAiDialog dialog;
    Figures savedText, previewText, saveAi, previewAi;
    size_t savedBytes = 0;
    size_t previewBytes = 0;
    for (int run = 0; run < kRuns; ++run) {
        auto start = Clock::now();
        // Only the builders are timed here; the byte counts kept are those of the last run.
        const std::string saved = vuz::SavedAiText(units.Rows(), categories.Rows());
        savedText.Add(Ms(Clock::now() - start));
        savedBytes = saved.size();

        start = Clock::now();
        const std::string preview = vuz::PreviewAiText(units.Rows(), categories.Rows());
        previewText.Add(Ms(Clock::now() - start));
        previewBytes = preview.size();

        start = Clock::now();
        // Any result other than Saved ends the bench with status 1, leaving the temporary folder
        // behind.
        if (vuz::SaveAI(prompts, tree, units, categories, dialog) != vuz::SaveAiResult::Saved) {
            std::fprintf(stderr, "ai_bench: the AI file could not be written\n");
            return 1;
        }
        saveAi.Add(Ms(Clock::now() - start));

        start = Clock::now();
        const std::string shown = vuz::PreviewAI(tree, units, categories);
        previewAi.Add(Ms(Clock::now() - start));
        // The command's preview must equal the text PreviewAiText built from the rows in the same
        // run.
        if (shown != preview) {
            std::fprintf(stderr, "ai_bench: the preview changed between runs\n");
            return 1;
        }
    }
    fs::remove_all(folder, ec);

    std::printf("ai_bench: %d units listed, every other one on, 15 categories on, %d runs\n",
                kUnits, kRuns);
    std::printf("  saved text   (%zu bytes)  median %7.3f ms  worst %7.3f ms\n", savedBytes,
                savedText.Median(), savedText.Worst());
    std::printf("  preview text (%zu bytes)  median %7.3f ms  worst %7.3f ms\n", previewBytes,
                previewText.Median(), previewText.Worst());
    std::printf("  Save AI with refresh and file write  median %7.3f ms  worst %7.3f ms\n",
                saveAi.Median(), saveAi.Worst());
    std::printf("  Preview AI with refresh              median %7.3f ms  worst %7.3f ms\n",
                previewAi.Median(), previewAi.Worst());
    // Both medians must be under kGoalMs; the exit status is 0 either way, so a missed goal shows
    // only in the printed line.
    const bool met = savedText.Median() < kGoalMs && previewText.Median() < kGoalMs;
    std::printf("  goal (each text under %.0f ms): %s\n", kGoalMs, met ? "met" : "MISSED");
    return 0;
}
