// `vuz-cli catalogue` timed as a whole process on the generated installation of 200
// archives and 10,000 units, against the minimal read-and-inflate program
// (catalogue_baseline) run the same way, and with every archive covered by a fast-load
// list. Each figure is the best of several runs; the catalogue's output goes to the null
// device. Both programs are started through the shell, which costs each the same.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/BenchTiming.h"
#include "bench/GeneratedInstallation.h"
#include "common/Files.h"
#include "vuz/catalogue/Catalogue.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::Ms;

constexpr int kRuns = 9;

#ifdef _WIN32
constexpr const char* kNullDevice = "NUL";
#else
constexpr const char* kNullDevice = "/dev/null";
#endif

void SetProgramFolder(const std::string& folder) {
#ifdef _WIN32
    _putenv_s("VUZ_HOME", folder.c_str());
#else
    setenv("VUZ_HOME", folder.c_str(), 1);
#endif
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The best wall time of `command` over kRuns runs; ends the program when it fails.
double TimeCommand(const std::string& command) {
    double best = 1e300;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = Clock::now();
        const int status = std::system(command.c_str());
        best = std::min(best, Ms(Clock::now() - start));
        if (status != 0) {
            std::fprintf(stderr, "failed (%d): %s\n", status, command.c_str());
            std::exit(1);
        }
    }
    return best;
}

}  // namespace

int main() {
    const fs::path root = fs::temp_directory_path() / "vuz-catalogue-process-bench";
    fs::remove_all(root);
    fs::create_directories(root / "TA");
    fs::create_directories(root / "empty");
    fs::create_directories(root / "lists");
    const std::string game = common::WithTrailingSeparator((root / "TA").string());
    bench::GenerateInstallation(game);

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

    const std::string sink = std::string(" >") + kNullDevice;
    const std::string catalogue =
        Quoted(VUZ_CLI_PATH) + " catalogue --game-dir " + Quoted(game) + sink;
    const std::string baselineCommand = Quoted(CATALOGUE_BASELINE_PATH) + " " + Quoted(game) + sink;

    const double baseline = TimeCommand(baselineCommand);
    SetProgramFolder((root / "empty").string());
    const double scan = TimeCommand(catalogue);
    SetProgramFolder((root / "lists").string());
    const double lists = TimeCommand(catalogue);

    std::printf("installation: %d archives, %d units\n", bench::kArchives,
                bench::kArchives * bench::kUnitsPerArchive);
    std::printf("vuz-cli catalogue:             %7.1f ms\n", scan);
    std::printf("catalogue_baseline:            %7.1f ms\n", baseline);
    std::printf("vuz-cli catalogue, all listed: %7.1f ms\n", lists);
    std::printf("scan / baseline:               %7.2f  (aim: at most 1.5)\n", scan / baseline);
    std::printf("scan / list scan:              %7.2f  (aim: at least 5)\n", scan / lists);
    fs::remove_all(root);
    return 0;
}
