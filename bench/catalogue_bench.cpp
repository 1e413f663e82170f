// Installation scan speed on a large generated installation: 200 archives, 10,000 units,
// build menus. Prints the scan time against a minimal program that reads each archive with
// one read and inflates the same entries (bench/CatalogueBaseline.h), against opening the
// same archives and extracting the same entries through the archive library, and the scan
// with every archive covered by a fast-load list. The heap is prepared as Vuz and vuz-cli
// prepare theirs. Every catalogue made here stays in memory, so later runs pay for fresh
// memory the way a first start does not; the speed aims are measured on whole processes
// by catalogue_process_bench.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/BenchTiming.h"
#include "bench/CatalogueBaseline.h"
#include "bench/GeneratedInstallation.h"
#include "common/Files.h"
#include "common/Platform.h"
#include "common/hpi/HpiArchive.h"
#include "vuz/catalogue/Catalogue.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::Ms;

// Opens every archive and extracts what the scan reads, without parsing anything.
size_t ExtractOnly(const std::string& game) {
    std::vector<std::string> paths;
    for (const std::string& pattern : vuz::ArchivePatterns())
        common::ListFiles(game, paths, pattern);
    size_t bytes = 0;
    for (const std::string& path : paths) {
        std::string error;
        auto archive = hpi::Archive::Open(path, error);
        if (!archive) continue;
        for (const char* folder : {"units", "download"}) {
            for (const hpi::Entry& entry : archive->List(folder)) {
                std::string out;
                if (archive->Extract(std::string(folder) + "\\" + entry.path, out, error))
                    bytes += out.size();
            }
        }
    }
    return bytes;
}

vuz::Catalogue Scan(const std::string& game, const std::string& program) {
    vuz::Catalogue catalogue;
    catalogue.TADirectory = game;
    catalogue.ProgramFolder = program;
    vuz::ScanHost quiet;
    vuz::ScanInstallation(catalogue, quiet);
    return catalogue;
}

template <typename F>
double BestOf(int runs, F&& f) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        f();
        best = std::min(best, Ms(Clock::now() - start));
    }
    return best;
}

}  // namespace

int main() {
    common::platform::PrepareHeapForManyRecords();
    const fs::path root = fs::temp_directory_path() / "vuz-catalogue-bench";
    fs::remove_all(root);
    fs::create_directories(root / "TA");
    fs::create_directories(root / "vuz");
    const std::string game = common::WithTrailingSeparator((root / "TA").string());
    const std::string program = (root / "vuz").string();
    bench::GenerateInstallation(game);

    // Catalogues live until the program ends, so their teardown is kept out of the timing.
    std::vector<vuz::Catalogue> kept;
    kept.reserve(16);
    size_t units = 0;
    const double scan =
        BestOf(5, [&] { units = kept.emplace_back(Scan(game, program)).AllUnits.Count(); });
    size_t bytes = 0;
    const double extract = BestOf(5, [&] { bytes = ExtractOnly(game); });
    size_t baselineBytes = 0;
    const double baseline = BestOf(5, [&] { baselineBytes = bench::ReadAndInflate(game); });
    if (baselineBytes != bytes)
        std::printf("warning: the baseline inflated %zu bytes, the library %zu\n", baselineBytes,
                    bytes);

    // Cover every archive by a fast-load list, then scan again.
    const vuz::Catalogue full = Scan(game, program);
    for (size_t i = 0; i < full.Archives.size(); ++i) {
        std::string error;
        full.Archives[i]->SaveList(common::JoinPath(program, "list" + std::to_string(i) + ".udf"),
                                   error);
    }
    size_t listed = 0;
    const double lists =
        BestOf(5, [&] { listed = kept.emplace_back(Scan(game, program)).AllUnits.Count(); });

    std::printf("installation: %d archives, %zu units, %zu bytes of FBI and TDF text\n",
                bench::kArchives, units, bytes);
    std::printf("scan:                      %8.1f ms\n", scan);
    std::printf("read and inflate (baseline): %6.1f ms\n", baseline);
    std::printf("extract through the library: %6.1f ms\n", extract);
    std::printf("scan with fast-load lists: %8.1f ms for %zu units\n", lists, listed);
    std::printf("scan / baseline:           %8.2f\n", scan / baseline);
    std::printf("extract / baseline:        %8.2f\n", extract / baseline);
    std::printf("scan / list scan:          %8.2f\n", scan / lists);
    fs::remove_all(root);
    return 0;
}
