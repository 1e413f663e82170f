// Speed of finding the game on a generated home folder of 50,000 unrelated folders: in the
// home folder itself, in ~/Games (Lutris' folder, holding no prefixes here), in ~/.wine
// (its drive C's "users" folder, and a crowded "Program Files (x86)"), and in a Steam
// library's "common" with 400 other games. The game is in the Wine prefix and in the
// Steam library.
//
// Figures (ms): the first search after the home folder was made, then the best and
// median of several rounds, in time passed and in processor time; folders listed;
// installations found.
// Aim on the 2-core reference machine: well under a second (median < 250 ms).
//
// `game_search_bench [FOLDER]` makes the home folder in FOLDER (default: the temporary
// folder) and removes it at the end; on a disk that discards freed blocks the removal
// takes minutes, so a memory file system (/dev/shm) suits it better.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "bench/BenchTiming.h"
#include "vuz/catalogue/Installations.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 7;

void MakeFolders(const fs::path& parent, int count, const char* stem) {
    fs::create_directories(parent);
    for (int i = 0; i < count; ++i) fs::create_directory(parent / (stem + std::to_string(i)));
}

void PutGame(const fs::path& folder) {
    fs::create_directories(folder);
    std::FILE* file = std::fopen((folder / "TOTALA1.HPI").c_str(), "wb");
    if (file) std::fclose(file);
}

// 50,000 folders in all.
void MakeHome(const fs::path& home) {
    MakeFolders(home / "Documents", 15000, "doc");
    MakeFolders(home / "Games", 10000, "game");
    MakeFolders(home / ".wine/drive_c/users/me/AppData", 10000, "data");
    const fs::path programs = home / ".wine/drive_c/Program Files (x86)";
    for (int i = 0; i < 100; ++i) MakeFolders(programs / ("Vendor" + std::to_string(i)), 49, "p");
    const fs::path common = home / ".local/share/Steam/steamapps/common";
    for (int i = 0; i < 400; ++i) MakeFolders(common / ("Game" + std::to_string(i)), 24, "s");
    PutGame(programs / "Cavedog/Total Annihilation");
    PutGame(common / "Total Annihilation");
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path base = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path();
    const fs::path home = base / ("game-search-bench-" + std::to_string(std::rand()));
    std::printf("making 50,000 folders in %s ...\n", home.c_str());
    MakeHome(home);
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    unsetenv("WINEPREFIX");

    std::vector<double> times;
    std::vector<double> cpuTimes;
    common::GameSearchResult result;
    for (int round = 0; round <= kRounds; ++round) {
        const auto start = bench::Clock::now();
        const std::clock_t cpuStart = std::clock();
        result = vuz::FindInstallations({});
        cpuTimes.push_back(1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC);
        times.push_back(bench::Ms(bench::Clock::now() - start));
    }
    const double first = times.front();
    times.erase(times.begin());
    cpuTimes.erase(cpuTimes.begin());
    std::sort(times.begin(), times.end());
    std::sort(cpuTimes.begin(), cpuTimes.end());
    std::printf("search   first %.1f ms, best %.1f ms, median %.1f ms\n", first, times.front(),
                times[times.size() / 2]);
    // The processor time the search itself used: what the machine's load does not change.
    std::printf("cpu      best %.1f ms, median %.1f ms\n", cpuTimes.front(),
                cpuTimes[cpuTimes.size() / 2]);
    std::printf("listed   %zu folders%s\n", result.FoldersVisited,
                result.Cut ? " (budget spent)" : "");
    for (const common::FoundGame& game : result.Games)
        std::printf("found    %s\t%s\n", game.Folder.c_str(), game.Where.c_str());

    std::error_code ec;
    fs::remove_all(home, ec);
    return result.Games.size() == 2 ? 0 : 1;
}
