// `vuz-cli catalogue` timed as a whole process on the generated installation of 200
// archives and 10,000 units, against the minimal read-and-inflate program
// (catalogue_baseline) run the same way, and with every archive covered by a fast-load
// list. Each figure is the best of several runs; the catalogue's output goes to the null
// device. The programs are started directly (no shell), so the figures hold the programs'
// own start and nothing else.
// With a folder as argument, the installation, the lists and an empty program folder are
// made there and kept, for profiling the processes by hand; an installation already there
// (from a run of this bench built for another host: scripts/bench-windows.sh) is used as
// it is, the lists and the program folder are made anew.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchTiming.h"
#include "bench/GeneratedInstallation.h"
#include "common/Files.h"
#include "common/Platform.h"
#include "vuz/catalogue/Catalogue.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::Ms;

constexpr int kRuns = 9;

void SetProgramFolder(const std::string& folder) {
    common::platform::SetEnv("VUZ_HOME", folder);
}

// The best wall time of `program` with `args` over kRuns runs; ends the program when it
// fails.
double TimeCommand(const std::string& program, const std::vector<std::string>& args) {
    double best = 1e300;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = Clock::now();
        const int status = common::platform::RunProgram(program, args, "");
        best = std::min(best, Ms(Clock::now() - start));
        if (status != 0) {
            std::fprintf(stderr, "failed (%d): %s\n", status, program.c_str());
            std::exit(1);
        }
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const bool keep = argc > 1;
    const fs::path root =
        keep ? fs::path(argv[1]) : fs::temp_directory_path() / "vuz-catalogue-process-bench";
    const bool reuse = keep && fs::is_directory(root / "TA");
    if (!reuse) fs::remove_all(root);
    fs::remove_all(root / "empty");
    fs::remove_all(root / "lists");
    fs::create_directories(root / "TA");
    fs::create_directories(root / "empty");
    fs::create_directories(root / "lists");
    const std::string game = common::WithTrailingSeparator((root / "TA").string());
    if (!reuse) bench::GenerateInstallation(game);

    // A fast-load list for every archive, written by the catalogue library itself.
    {
        vuz::Catalogue full;
        full.TADirectory = game;
        full.ProgramFolder = (root / "empty").string();
        vuz::ScanHost quiet;
        vuz::ScanInstallation(full, quiet);
        for (size_t i = 0; i < full.Archives.size(); ++i) {
            std::string error;
            full.Archives[i]->SaveList(
                common::JoinPath((root / "lists").string(), "list" + std::to_string(i) + ".udf"),
                error);
        }
    }

    const std::vector<std::string> catalogue{"catalogue", "--game-dir", game};
    // The programs' paths as this host spells them (the build gives them with "/").
    const std::string cli = fs::path(VUZ_CLI_PATH).make_preferred().string();
    const double baseline =
        TimeCommand(fs::path(CATALOGUE_BASELINE_PATH).make_preferred().string(), {game});
    SetProgramFolder((root / "empty").string());
    const double scan = TimeCommand(cli, catalogue);
    SetProgramFolder((root / "lists").string());
    const double lists = TimeCommand(cli, catalogue);

    std::printf("installation: %d archives, %d units%s\n", bench::kArchives,
                bench::kArchives * bench::kUnitsPerArchive, reuse ? " (used as it was)" : "");
    std::printf("vuz-cli catalogue:             %7.1f ms\n", scan);
    std::printf("catalogue_baseline:            %7.1f ms\n", baseline);
    std::printf("vuz-cli catalogue, all listed: %7.1f ms\n", lists);
    std::printf("scan / baseline:               %7.2f  (aim: at most 1.5)\n", scan / baseline);
    std::printf("scan / list scan:              %7.2f  (aim: at least 5)\n", scan / lists);
    if (keep)
        std::printf("kept in %s (game TA/, lists lists/, no lists empty/)\n",
                    root.string().c_str());
    else
        fs::remove_all(root);
    return 0;
}
