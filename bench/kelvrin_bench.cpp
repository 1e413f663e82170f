// Kelvrin benchmark on a generated TA:Kingdoms installation:
//   - the scan (PrepareScan, RunScan, FinishScan) of 30 version 2 archives holding 2,000
//     unit files with a 64 x 64 JPEG build picture each, plus 3,000 other entries, against
//     plain extraction of the same entries (hpi::Archive::Extract and a plain file write)
//     in the same run; aim: within 1.3 times the plain extraction;
//   - the opening of the unit list over the 2,000 extracted unit files with a store that
//     names every unit: cold (no cache file: every unit file read) and warm (a fresh
//     model and reader with the cache file the cold opening left, as a user's next start);
//   - the refill of the unit list by a tree click (GetUnitValues, LoadSettings,
//     CalculatePercent); aim: 50 ms.
// Usage: kelvrin_bench [FOLDER]
// With a folder, the installation is written there and kept; one already there (from a run
// of this bench built for another host: scripts/bench-windows.sh) is used as it is. The
// program folder and the plain extraction's folder are made anew in it either way.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "bench/BenchTiming.h"
#include "bench/GeneratedKingdomsInstallation.h"
#include "common/Files.h"
#include "common/hpi/HpiArchive.h"
#include "kelvrin/catalogue/ProgramFiles.h"
#include "kelvrin/catalogue/Scan.h"
#include "kelvrin/catalogue/UnitFile.h"
#include "kelvrin/profile/Names.h"
#include "kelvrin/profile/ProfileStore.h"
#include "kelvrin/profile/UnitListModel.h"
#include "kelvrin/profile/UnitTree.h"
#include "tools/kelvrin/demo/TakDemo.h"

namespace {

namespace fs = std::filesystem;
namespace demo = kelvrin::demo;
using bench::Clock;
using bench::Ms;

using bench::kingdoms::kArchives;
using bench::kingdoms::kOtherEntries;
using bench::kingdoms::kUnits;
using bench::kingdoms::MakeUnit;
using bench::kingdoms::WriteInstallation;

constexpr int kRounds = 5;
constexpr int kRefills = 21;

// The baseline: each archive of the folder opened once (names sorted as the scan sorts
// them), each entry the scan takes extracted and written with a plain file write (or, to
// show what the atomic writes cost, with common::WriteFileAtomic).
int PlainExtraction(const std::string& takDir, const std::string& outDir, bool atomic) {
    std::vector<std::string> archives;
    common::ListFiles(takDir, archives, "*");
    std::set<std::string> made;
    int written = 0;
    for (const std::string& path : archives) {
        std::string error, bytes;
        const auto archive = hpi::Archive::Open(path, error);
        if (!archive) continue;
        for (const hpi::Entry& entry : archive->Entries()) {
            if (entry.isFolder || !kelvrin::IsWantedEntry(entry.path)) continue;
            if (!archive->Extract(entry.path, bytes, error)) continue;
            std::string relative = entry.path;
            std::replace(relative.begin(), relative.end(), '\\', '/');
            const fs::path target = fs::path(outDir) / relative;
            if (made.insert(target.parent_path().string()).second)
                fs::create_directories(target.parent_path());
            if (atomic)
                common::WriteFileAtomic(target.string(), bytes);
            else
                std::ofstream(target, std::ios::binary)
                    .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            ++written;
        }
    }
    return written;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void ScanBench(const std::string& takDir, const std::string& programFolder,
               const std::string& plainDir) {
    std::vector<double> prepares, runs, plains, atomics;
    int extracted = 0, plainWritten = 0;
    for (int round = 0; round < kRounds; ++round) {
        std::error_code ec;
        fs::remove_all(plainDir, ec);
        auto start = Clock::now();
        plainWritten = PlainExtraction(takDir, plainDir, false);
        plains.push_back(Ms(Clock::now() - start));
        fs::remove_all(plainDir, ec);
        start = Clock::now();
        PlainExtraction(takDir, plainDir, true);
        atomics.push_back(Ms(Clock::now() - start));

        // The deletions of the files the last round extracted, then the extraction.
        start = Clock::now();
        kelvrin::PrepareScan(programFolder);
        prepares.push_back(Ms(Clock::now() - start));
        start = Clock::now();
        kelvrin::ScanProgress quiet;
        const kelvrin::ScanResult result = kelvrin::RunScan(takDir, programFolder, quiet);
        kelvrin::FinishScan(programFolder);
        runs.push_back(Ms(Clock::now() - start));
        extracted = result.filesExtracted;
    }
    const double prepare = Median(prepares), run = Median(runs), plain = Median(plains);
    std::printf(
        "scan of %d archives: %d files extracted in %.1f ms, after %.1f ms of deletions "
        "(medians of %d)\n",
        kArchives, extracted, run, prepare, kRounds);
    std::printf("plain extraction of the same entries: %d files in %.1f ms\n", plainWritten, plain);
    std::printf("the same with atomic writes: %.1f ms (%.2fx)\n", Median(atomics),
                Median(atomics) / plain);
    std::printf("scan / plain extraction: %.2fx, with the deletions %.2fx (aim: 1.30x or less)\n",
                run / plain, (prepare + run) / plain);
}

// A store that names every unit, as a user's profile does.
void WriteStore(const std::string& programFolder) {
    std::string text;
    for (int u = 0; u < kUnits; ++u) {
        const demo::DemoUnit unit = MakeUnit(u);
        text += "[" + unit.objectName + "]\r\nweight=" + std::to_string(u % 7) +
                (u % 3 ? ".5" : "") + "\r\nlimit=" + std::to_string(u % 11) +
                "\r\nenabled=" + (u % 4 ? "Yes" : "No") + "\r\n";
    }
    common::WriteFileAtomic(kelvrin::StorePath(programFolder), text);
}

// One start of the unit list: its own store, tree, reader and model, as a fresh process has.
struct ListSession {
    explicit ListSession(const std::string& programFolder)
        : store(programFolder), model(programFolder, tree, store, reader) {}

    // The opening: every unit, the tree, the settings and chances. Its time in ms.
    double Open() {
        const auto start = Clock::now();
        model.GetUnitValues();
        tree.Add("", kelvrin::kRootNode, kelvrin::kRootNode, kelvrin::kTreeImageRoot);
        model.FillTreeView();
        model.LoadSettings();
        model.CalculatePercent();
        return Ms(Clock::now() - start);
    }

    kelvrin::ProfileStore store;
    kelvrin::UnitTree tree;
    kelvrin::UnitFileReader reader;
    kelvrin::UnitListModel model;
};

void RefillBench(const std::string& programFolder) {
    WriteStore(programFolder);

    // Cold: no cache file, every unit file read (the first start after a scan). It leaves
    // the cache file the warm openings start from, as a user's next start does.
    std::error_code ec;
    fs::remove(kelvrin::UnitCachePath(programFolder), ec);
    ListSession cold(programFolder);
    const double coldOpening = cold.Open();
    const auto coldParsed = static_cast<unsigned long long>(cold.reader.ParseCount());

    std::vector<double> warmOpenings;
    unsigned long long warmParsed = 0;
    for (int round = 0; round < kRounds; ++round) {
        ListSession warm(programFolder);
        warmOpenings.push_back(warm.Open());
        warmParsed = warm.reader.ParseCount();
    }

    ListSession session(programFolder);
    session.Open();
    auto clicks = [&](size_t node) {
        std::vector<double> times;
        for (int i = 0; i < kRefills; ++i) {
            session.tree.Select(node);
            const auto start = Clock::now();
            session.model.ShowSelectedNode();
            times.push_back(Ms(Clock::now() - start));
        }
        return Median(times);
    };
    const double root = clicks(0);
    const size_t rootRows = session.model.RowCount();
    const double side = clicks(session.tree.Find("Taros"));
    const size_t sideRows = session.model.RowCount();
    std::printf("opening with %d unit files, cold (no cache file, %llu files read): %.1f ms\n",
                kUnits, coldParsed, coldOpening);
    std::printf(
        "opening with %d unit files, warm (cache file of the last opening, %llu files read): "
        "%.1f ms (median of %d)\n",
        kUnits, warmParsed, Median(warmOpenings), kRounds);
    std::printf("refill by a click on the root: %zu rows in %.1f ms (median of %d; aim: 50 ms)\n",
                rootRows, root, kRefills);
    std::printf("refill by a click on a side: %zu rows in %.1f ms\n", sideRows, side);
}

}  // namespace

int main(int argc, char** argv) {
    const bool keep = argc > 1;
    const fs::path root =
        keep ? fs::path(argv[1])
             : fs::temp_directory_path() /
                   ("kelvrin-bench-" + std::to_string(Clock::now().time_since_epoch().count()));
    const std::string takDir = (root / "TAK").string();
    const std::string programFolder = (root / "kelvrin").string();
    std::error_code ec;
    fs::remove_all(programFolder, ec);
    fs::remove_all(root / "plain", ec);
    fs::create_directories(programFolder);

    if (keep && fs::is_directory(takDir)) {
        std::printf("installation of %d archives used as it was\n", kArchives);
    } else {
        const auto start = Clock::now();
        WriteInstallation(takDir);
        std::printf("generated %d archives (%d units with pictures, %d other entries) in %.0f ms\n",
                    kArchives, kUnits, kOtherEntries, Ms(Clock::now() - start));
    }

    kelvrin::CreateExtractionTree(programFolder);
    ScanBench(takDir, programFolder, (root / "plain").string());
    RefillBench(programFolder);

    if (keep) {
        fs::remove_all(programFolder, ec);
        fs::remove_all(root / "plain", ec);
    } else {
        fs::remove_all(root, ec);
    }
    return 0;
}
