// `vuz-cli catalogue` timed as a whole process on the generated installation of 200
// archives and 10,000 units, against the minimal read-and-inflate program
// (catalogue_baseline) run the same way; and with every archive covered by a fast-load
// list, against the minimal program that reads and splits those lists (list_baseline).
// Each figure is the median of 5 runs; the programs take turns run by run, so a change in
// the machine's load falls on all of them alike. The catalogue's output goes to the null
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

constexpr int kRuns = 5;

// One program run the bench times: its path as this host spells it, its arguments and the
// program folder (VUZ_HOME) it runs with.
struct Command {
    std::string program;
    std::vector<std::string> args;
    std::string programFolder;
};

// The median wall time of each command over kRuns runs, the commands taking turns; ends
// the bench when one fails.
std::vector<double> TimeCommands(const std::vector<Command>& commands) {
    std::vector<std::vector<double>> times(commands.size());
    for (int run = 0; run < kRuns; ++run) {
        for (size_t c = 0; c < commands.size(); ++c) {
            const Command& command = commands[c];
            common::platform::SetEnv("VUZ_HOME", command.programFolder);
            const auto start = Clock::now();
            const int status = common::platform::RunProgram(command.program, command.args, "");
            times[c].push_back(Ms(Clock::now() - start));
            if (status != 0) {
                std::fprintf(stderr, "failed (%d): %s\n", status, command.program.c_str());
                std::exit(1);
            }
        }
    }
    std::vector<double> medians;
    for (std::vector<double>& runs : times) {
        std::sort(runs.begin(), runs.end());
        medians.push_back(runs[runs.size() / 2]);
    }
    return medians;
}

// A program's path as this host spells it (the build gives it with "/").
std::string HostPath(const char* built) {
    return fs::path(built).make_preferred().string();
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
    const std::string cli = HostPath(VUZ_CLI_PATH);
    const std::string empty = (root / "empty").string();
    const std::string lists = (root / "lists").string();
    const std::vector<double> times = TimeCommands({
        {HostPath(CATALOGUE_BASELINE_PATH), {game}, empty},
        {cli, catalogue, empty},
        {cli, catalogue, lists},
        {HostPath(LIST_BASELINE_PATH), {lists}, empty},
    });
    const double baseline = times[0], scan = times[1], listed = times[2], listFloor = times[3];

    std::printf("installation: %d archives, %d units%s\n", bench::kArchives,
                bench::kArchives * bench::kUnitsPerArchive, reuse ? " (used as it was)" : "");
    std::printf("vuz-cli catalogue:             %7.1f ms\n", scan);
    std::printf("catalogue_baseline:            %7.1f ms\n", baseline);
    std::printf("vuz-cli catalogue, all listed: %7.1f ms\n", listed);
    std::printf("list floor:                    %7.1f ms\n", listFloor);
    std::printf("scan / baseline:               %7.2f  (aim: at most 0.75)\n", scan / baseline);
    std::printf("scan / list scan:              %7.2f  (aim: at least 5)\n", scan / listed);
    std::printf("all listed / list floor:       %7.2f  (aim: at most 2)\n", listed / listFloor);
    if (keep)
        std::printf("kept in %s (game TA/, lists lists/, no lists empty/)\n",
                    root.string().c_str());
    else
        fs::remove_all(root);
    return 0;
}
