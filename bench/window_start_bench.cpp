// Each program's start and memory on a large installation, measured from outside, each
// program a whole process started by this benchmark:
//   - Vuz on the generated installation of 200 archives and 10,000 units
//     (GeneratedInstallation.h) with a profile store naming every unit: the time from the
//     process's start until its main window shows the unit list holding every unit
//     (vuz_window_start: Vuz's startup, ended there), against `vuz-cli catalogue
//     --game-dir GAME` on the same installation; aim: at most 1.5 times.
//   - Kelvrin on the 2,000 unit files that a scan of the generated TA:Kingdoms
//     installation (GeneratedKingdomsInstallation.h) extracts, with a store naming every
//     unit: its window (kelvrin_window_start) against `kelvrin-cli units`; aim: at most
//     1.5 times.
//   - The peak resident memory of each of these beyond the peak of its own start, against
//     the bytes of the files it reads (Vuz: the unit and menu files in the archives;
//     Kelvrin: the extracted unit files); aim: at most 1 times for the tools, 1.5 times for
//     the windows. A tool's own start is its --help; a window's is its main up to the
//     QApplication (vuz_window_start --own-start).
// Every figure is the median of 5 runs; the programs run in turn in each round. The
// windows run on the offscreen platform (unless QT_QPA_PLATFORM says otherwise) with the
// splash set to 0 ms, their program folders named by VUZ_HOME and KELVRIN_HOME, and the
// user settings in a folder of the benchmark's own (XDG_CONFIG_HOME).
// Usage: window_start_bench [FOLDER]: with a folder, the installations are written there
// and kept (one already there is used as it is); the program folders are made anew.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bench/GeneratedInstallation.h"
#include "bench/GeneratedKingdomsInstallation.h"
#include "common/Files.h"
#include "common/Platform.h"
#include "kelvrin/catalogue/ProgramFiles.h"
#include "kelvrin/catalogue/Scan.h"
#include "kelvrin/catalogue/Settings.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRuns = 5;
constexpr double kMegabyte = 1e6;

// One program as the benchmark runs it, with what is put in place before each run.
struct Command {
    Command(std::string labelText, std::string programPath, std::vector<std::string> arguments,
            std::function<void()> beforeEachRun = {})
        : label(std::move(labelText)),
          program(std::move(programPath)),
          args(std::move(arguments)),
          before(std::move(beforeEachRun)) {}

    std::string label;
    std::string program;
    std::vector<std::string> args;
    std::function<void()> before;
    std::vector<double> ms;
    std::vector<double> peakMb;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The programs' paths as this host spells them (the build gives them with "/").
std::string Built(const char* path) {
    return fs::path(path).make_preferred().string();
}

// Runs every command kRuns times, in turn; ends the benchmark when one fails.
void RunInTurn(std::vector<Command*> commands) {
    for (int run = 0; run < kRuns; ++run) {
        for (Command* command : commands) {
            if (command->before) command->before();
            common::platform::ProgramUsage usage;
            const int status =
                common::platform::RunProgramMeasured(command->program, command->args, "", usage);
            if (status != 0) {
                std::fprintf(stderr, "failed (%d): %s\n", status, command->label.c_str());
                std::exit(1);
            }
            command->ms.push_back(usage.wallMs);
            command->peakMb.push_back(static_cast<double>(usage.peakResidentBytes) / kMegabyte);
        }
    }
}

void PrintFigures(const Command& command) {
    std::printf("  %-44s %8.1f ms  %6.1f MB peak\n", command.label.c_str(), Median(command.ms),
                Median(command.peakMb));
}

void PrintTime(const char* what, const Command& measured, const Command& floor, double aim) {
    const double ms = Median(measured.ms), floorMs = Median(floor.ms);
    std::printf("  %s: %.1f ms against %s %.1f ms: %.2fx (aim: at most %.1fx)\n", what, ms,
                floor.label.c_str(), floorMs, ms / floorMs, aim);
}

void PrintMemory(const char* what, const Command& measured, const Command& ownStart,
                 double bytesRead, double aim) {
    const double beyond = Median(measured.peakMb) - Median(ownStart.peakMb);
    std::printf(
        "  %s: %.1f MB peak, %.1f MB beyond its own start (%s %.1f MB); read %.2f MB: %.2fx "
        "(aim: at most %.1fx)\n",
        what, Median(measured.peakMb), beyond, ownStart.label.c_str(), Median(ownStart.peakMb),
        bytesRead / kMegabyte, beyond * kMegabyte / bytesRead, aim);
}

// ---- Vuz ----

std::string UnitName(int archive, int unit) {
    return "U" + std::to_string(archive) + "X" + std::to_string(unit);
}

// A store as the program leaves it: the game directory, and every unit with a weight, a
// limit and a state.
void WriteVuzStore(const std::string& game, const std::string& programFolder) {
    std::string store = "[tapath]\r\ntadir=" + game + "\r\n";
    for (int a = 0; a < bench::kArchives; ++a)
        for (int u = 0; u < bench::kUnitsPerArchive; ++u)
            store += "[" + UnitName(a, u) + "]\r\nweight=" + std::to_string(u % 5) +
                     "\r\nlimit=" + std::to_string(u % 9) +
                     "\r\ndisabled=" + (u % 2 ? "yes" : "no") + "\r\n";
    if (!common::WriteFileAtomic(common::JoinPath(programFolder, "ov.ini"), store)) std::exit(1);
}

// The bytes of the unit and menu files the scan reads.
double VuzBytesRead() {
    double bytes = 0;
    for (int a = 0; a < bench::kArchives; ++a) {
        for (int u = 0; u < bench::kUnitsPerArchive; ++u)
            bytes += static_cast<double>(bench::UnitFbi(a, u).size());
        for (int m = 0; m < bench::kMenuFilesPerArchive; ++m)
            bytes += static_cast<double>(bench::MenuFile(a, m).size());
    }
    return bytes;
}

void VuzBench(const fs::path& root, bool reuse) {
    const std::string game = common::WithTrailingSeparator((root / "TA").string());
    const std::string programFolder = (root / "vuz").string();
    fs::remove_all(programFolder);
    fs::create_directories(programFolder);
    if (!reuse) {
        fs::create_directories(game);
        bench::GenerateInstallation(game);
    }
    common::platform::SetEnv("VUZ_HOME", programFolder);
    const int units = bench::kArchives * bench::kUnitsPerArchive;
    auto store = [&] { WriteVuzStore(game, programFolder); };

    Command cli{"vuz-cli catalogue", Built(VUZ_CLI_PATH), {"catalogue", "--game-dir", game}, store};
    Command help{"vuz-cli --help", Built(VUZ_CLI_PATH), {"--help"}};
    Command window{"main window listing every unit",
                   Built(VUZ_WINDOW_START_PATH),
                   {std::to_string(units)},
                   store};
    Command windowStart{"own start", Built(VUZ_WINDOW_START_PATH), {"--own-start"}};
    RunInTurn({&cli, &help, &window, &windowStart});

    const double read = VuzBytesRead();
    std::printf("Vuz: %d archives, %d units, %.2f MB of unit and menu files; medians of %d:\n",
                bench::kArchives, units, read / kMegabyte, kRuns);
    for (const Command* command : {&cli, &help, &window, &windowStart}) PrintFigures(*command);
    PrintTime("start to the full list", window, cli, 1.5);
    PrintMemory("vuz-cli catalogue", cli, help, read, 1.0);
    PrintMemory("main window", window, windowStart, read, 1.5);
}

// ---- Kelvrin ----

// A store that names every unit, as a user's profile does.
void WriteKelvrinStore(const std::string& programFolder) {
    std::string text;
    for (int u = 0; u < bench::kingdoms::kUnits; ++u) {
        const kelvrin::demo::DemoUnit unit = bench::kingdoms::MakeUnit(u);
        text += "[" + unit.objectName + "]\r\nweight=" + std::to_string(u % 7) +
                (u % 3 ? ".5" : "") + "\r\nlimit=" + std::to_string(u % 11) +
                "\r\nenabled=" + (u % 4 ? "Yes" : "No") + "\r\n";
    }
    if (!common::WriteFileAtomic(kelvrin::StorePath(programFolder), text)) std::exit(1);
}

// The bytes of the extracted unit files the unit list reads.
double KelvrinBytesRead(const std::string& programFolder) {
    double bytes = 0;
    for (const auto& entry : fs::directory_iterator(kelvrin::UnitsFolder(programFolder)))
        if (entry.is_regular_file()) bytes += static_cast<double>(entry.file_size());
    return bytes;
}

void KelvrinBench(const fs::path& root, bool reuse) {
    const std::string takDir = (root / "TAK").string();
    const std::string programFolder = (root / "kelvrin").string();
    fs::remove_all(programFolder);
    fs::create_directories(programFolder);
    if (!reuse) bench::kingdoms::WriteInstallation(takDir);
    // The program folder as a scan leaves it.
    kelvrin::CreateExtractionTree(programFolder);
    kelvrin::ScanProgress quiet;
    kelvrin::RunScan(takDir, programFolder, quiet);
    kelvrin::FinishScan(programFolder);
    if (!kelvrin::WriteTakDir(programFolder, takDir)) std::exit(1);
    common::platform::SetEnv("KELVRIN_HOME", programFolder);
    auto store = [&] { WriteKelvrinStore(programFolder); };

    Command cli{"kelvrin-cli units", Built(KELVRIN_CLI_PATH), {"units"}, store};
    Command help{"kelvrin-cli --help", Built(KELVRIN_CLI_PATH), {"--help"}};
    Command window{"main window listing every unit",
                   Built(KELVRIN_WINDOW_START_PATH),
                   {std::to_string(bench::kingdoms::kUnits)},
                   store};
    Command windowStart{"own start", Built(KELVRIN_WINDOW_START_PATH), {"--own-start"}};
    RunInTurn({&cli, &help, &window, &windowStart});

    const double read = KelvrinBytesRead(programFolder);
    std::printf("Kelvrin: %d unit files, %.2f MB; medians of %d:\n", bench::kingdoms::kUnits,
                read / kMegabyte, kRuns);
    for (const Command* command : {&cli, &help, &window, &windowStart}) PrintFigures(*command);
    PrintTime("start to the full list", window, cli, 1.5);
    PrintMemory("kelvrin-cli units", cli, help, read, 1.0);
    PrintMemory("main window", window, windowStart, read, 1.5);
}

}  // namespace

int main(int argc, char** argv) {
    const bool keep = argc > 1;
    const fs::path root =
        keep ? fs::path(argv[1]) : fs::temp_directory_path() / "vuz-window-start-bench";
    const bool reuseVuz = keep && fs::is_directory(root / "TA");
    const bool reuseKelvrin = keep && fs::is_directory(root / "TAK");
    if (!keep) fs::remove_all(root);
    fs::remove_all(root / "config");
    fs::create_directories(root / "config");

    if (common::platform::GetEnv("QT_QPA_PLATFORM").empty())
        common::platform::SetEnv("QT_QPA_PLATFORM", "offscreen");
    common::platform::SetEnv("VUZ_SPLASH_MS", "0");
    common::platform::SetEnv("KELVRIN_SPLASH_MS", "0");
    common::platform::SetEnv("XDG_CONFIG_HOME", (root / "config").string());

    VuzBench(root, reuseVuz);
    KelvrinBench(root, reuseKelvrin);
    if (!keep) fs::remove_all(root);
    return 0;
}
