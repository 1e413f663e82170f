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
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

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

#ifdef _WIN32
// An argument as the program's command line needs it: quoted when it holds a space, with
// the backslashes before a quote doubled (a game folder ends in one).
std::string CommandLineArgument(const std::string& arg) {
    if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos) return arg;
    std::string quoted = "\"";
    size_t backslashes = 0;
    for (const char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        quoted.push_back(c);
    }
    quoted.append(backslashes * 2, '\\');
    return quoted + "\"";
}
#endif

// Runs `program` with `args`, its output going to the null device; the exit status, or
// -1 when it could not be started.
int Run(const std::string& program, const std::vector<std::string>& args) {
#ifdef _WIN32
    std::vector<std::string> texts{CommandLineArgument(program)};
    for (const std::string& arg : args) texts.push_back(CommandLineArgument(arg));
    std::vector<const char*> argv;
    for (const std::string& text : texts) argv.push_back(text.c_str());
    argv.push_back(nullptr);
    std::fflush(stdout);
    const int saved = _dup(1);
    const int null = _open("NUL", _O_WRONLY);
    _dup2(null, 1);
    _close(null);
    const intptr_t status = _spawnv(_P_WAIT, program.c_str(), argv.data());
    _dup2(saved, 1);
    _close(saved);
    return static_cast<int>(status);
#else
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int started =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

// The best wall time of `program` with `args` over kRuns runs; ends the program when it
// fails.
double TimeCommand(const std::string& program, const std::vector<std::string>& args) {
    double best = 1e300;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = Clock::now();
        const int status = Run(program, args);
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
