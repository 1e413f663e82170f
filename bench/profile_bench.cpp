// Unit list speed on a large catalogue: 10,000 units in memory and a profile store that
// holds all of them. Prints the time of the list refresh (FillUnitList, ReadStoredValues and
// CalculatePercent) and of "Select All Units" with its store write, and the undo and redo of
// "Select All Units" (the store given back and the rows reread, as the window does) against
// the operation itself.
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
#include "common/UndoHistory.h"
#include "vuz/catalogue/Catalogue.h"
#include "vuz/profile/ProfileStore.h"
#include "vuz/profile/UnitListModel.h"
#include "vuz/profile/UnitTree.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::Ms;

constexpr int kUnits = 10000;
constexpr int kArchives = 100;
constexpr int kRuns = 7;

// A store as the program leaves it: every unit with a weight, a limit and a state.
std::string StoreText() {
    std::string text = "[tapath]\r\ntadir=/g/\r\n";
    for (int u = 0; u < kUnits; ++u) {
        text += "[UNIT" + std::to_string(u) + "]\r\nweight=" + std::to_string(u % 5) +
                (u % 3 ? ".25" : "") + "\r\nlimit=" + std::to_string(u % 9) +
                "\r\ndisabled=" + (u % 2 ? "yes" : "no") + "\r\n";
    }
    return text;
}

struct Figures {
    std::vector<double> runs;
    void Add(double ms) { runs.push_back(ms); }
    double Median() {
        std::sort(runs.begin(), runs.end());
        return runs[runs.size() / 2];
    }
    double Worst() const { return *std::max_element(runs.begin(), runs.end()); }
};

}  // namespace

int main() {
    const fs::path folder = fs::temp_directory_path() / "vuz-profile-bench";
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    const std::string store = StoreText();

    vuz::Catalogue catalogue;
    bench::GenerateCatalogue(catalogue, kUnits, kArchives);
    vuz::UnitTree tree;
    vuz::BuildUnitTree(tree, catalogue);
    const size_t side = tree.Find("CORE");

    Figures coldRefresh, fill, refresh, refill, enableAll, enableAllStep, undo, redo;
    size_t rows = 0;
    for (int run = 0; run < kRuns; ++run) {
        // A fresh path each run, so the first refresh also reads and parses the store.
        const fs::path runFolder = folder / std::to_string(run);
        fs::create_directories(runFolder);
        common::WriteFileAtomic((runFolder / "ov.ini").string(), store);
        vuz::ProfileStore profile(runFolder.string());
        vuz::UnitListModel model(catalogue, tree, profile);
        tree.Select(0);

        // Startup: the build-chance switch runs the first refresh with the chances.
        auto start = Clock::now();
        model.ShowBuildChance();
        coldRefresh.Add(Ms(Clock::now() - start));
        rows = model.RowCount();

        start = Clock::now();
        model.FillUnitList();
        fill.Add(Ms(Clock::now() - start));

        // Clicking the listed node: ReadStoredValues and CalculatePercent over every row.
        start = Clock::now();
        model.ShowSelectedNode();
        refresh.Add(Ms(Clock::now() - start));

        // Back to the root from a side node: refill, ReadStoredValues, CalculatePercent.
        tree.Select(side);
        model.ShowSelectedNode();
        tree.Select(0);
        start = Clock::now();
        model.ShowSelectedNode();
        refill.Add(Ms(Clock::now() - start));

        // "Select All Units" under the root: 30,000 writes, ReadStoredValues, CalculatePercent,
        // and the store file written once.
        start = Clock::now();
        model.SwitchAllOn();
        enableAll.Add(Ms(Clock::now() - start));
        if (!model.LastWriteError().empty()) {
            std::fprintf(stderr, "store not written: %s\n", model.LastWriteError().c_str());
            return 1;
        }

        // "Select All Units" as one undo step, then its undo and redo, each with the reread
        // of the rows that follows in the window.
        model.SwitchAllOff();
        common::UndoHistory history(profile.Path());
        start = Clock::now();
        {
            common::UndoHistory::Step step(&history, "Select All Units");
            model.SwitchAllOn();
        }
        enableAllStep.Add(Ms(Clock::now() - start));
        start = Clock::now();
        if (history.Undo() != common::UndoHistory::Result::Done) {
            std::fprintf(stderr, "undo failed\n");
            return 1;
        }
        model.ReloadStoredValues();
        undo.Add(Ms(Clock::now() - start));
        start = Clock::now();
        if (history.Redo() != common::UndoHistory::Result::Done) {
            std::fprintf(stderr, "redo failed\n");
            return 1;
        }
        model.ReloadStoredValues();
        redo.Add(Ms(Clock::now() - start));
    }
    fs::remove_all(folder, ec);

    std::printf("profile_bench: %d units, %zu listed under the root, store %zu bytes, %d runs\n",
                kUnits, rows, store.size(), kRuns);
    std::printf("  first refresh, store read and parsed  median %7.2f ms  worst %7.2f ms\n",
                coldRefresh.Median(), coldRefresh.Worst());
    std::printf("  FillUnitList alone                    median %7.2f ms  worst %7.2f ms\n",
                fill.Median(), fill.Worst());
    std::printf("  refresh of the listed node            median %7.2f ms  worst %7.2f ms\n",
                refresh.Median(), refresh.Worst());
    std::printf("  refresh after another node (refill)   median %7.2f ms  worst %7.2f ms\n",
                refill.Median(), refill.Worst());
    std::printf("  Select All Units with the store write median %7.2f ms  worst %7.2f ms\n",
                enableAll.Median(), enableAll.Worst());
    std::printf("  Select All Units as an undo step      median %7.2f ms  worst %7.2f ms\n",
                enableAllStep.Median(), enableAllStep.Worst());
    std::printf("  its undo, rows reread                 median %7.2f ms  worst %7.2f ms\n",
                undo.Median(), undo.Worst());
    std::printf("  its redo, rows reread                 median %7.2f ms  worst %7.2f ms\n",
                redo.Median(), redo.Worst());
    const bool met = refill.Median() < 50 && coldRefresh.Median() < 50 && enableAll.Median() < 100;
    std::printf("  goals (refresh < 50 ms, Select All < 100 ms): %s\n", met ? "met" : "MISSED");
    // Against the faster of the two runs of the operation, the one on the same store.
    const double operation = std::min(enableAll.Median(), enableAllStep.Median());
    const bool undoMet = undo.Median() <= operation && redo.Median() <= operation;
    std::printf("  goal (undo and redo within the time of Select All itself): %s\n",
                undoMet ? "met" : "MISSED");
    return 0;
}
