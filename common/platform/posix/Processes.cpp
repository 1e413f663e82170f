// This process and the programs it runs on a POSIX host: arguments as given, child
// programs through posix_spawn, and the heap's preparation where glibc allows it.

#include "common/Platform.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#endif

extern char** environ;

namespace common::platform {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

void UseBinaryStandardStreams() {
    // The streams already write their bytes as given.
}

int RunProgram(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& outputFile) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : arguments) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1,
                                     outputFile.empty() ? "/dev/null" : outputFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    const int started =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    int status = 0;
    while (waitpid(child, &status, 0) != child)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ExecutablePath() {
    std::error_code ec;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : path.string();
}

void PrepareHeapForManyRecords() {
#if defined(__linux__) && defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    // The heap grows by 64 MiB of address space at a time and keeps what is freed; only
    // the pages touched take memory.
    constexpr size_t kGrowth = size_t{64} << 20;
    constexpr uintptr_t kLargePage = uintptr_t{2} << 20;
    if (mallopt(M_TOP_PAD, static_cast<int>(kGrowth)) == 0) return;
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kGrowth));
    // Threads that read archives for the scan allocate from this same heap rather than
    // from heaps of their own in small pages; their records live as long as the others.
    mallopt(M_ARENA_MAX, 1);
    // Makes the heap grow once now (allocations below the size that malloc serves from
    // a mapping of their own, until the heap's end moves), then asks for large pages over
    // the new part. Later growth is left as it is.
    const auto before = reinterpret_cast<uintptr_t>(sbrk(0));
    void* probes[8] = {};
    for (void*& probe : probes) {
        probe = std::malloc(size_t{120} << 10);
        if (reinterpret_cast<uintptr_t>(sbrk(0)) != before) break;
    }
    const auto after = reinterpret_cast<uintptr_t>(sbrk(0));
    for (void* probe : probes) std::free(probe);
    const uintptr_t begin = (before + kLargePage - 1) & ~(kLargePage - 1);
    const uintptr_t end = after & ~(kLargePage - 1);
    if (begin >= end) return;
    madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);  // advice only
#ifdef MADV_POPULATE_WRITE
    // The part below the first large page boundary, which the next allocations use first,
    // keeps small pages: they are made present with one call instead of a fault each.
    const uintptr_t head = (before + 4095) & ~uintptr_t{4095};
    if (head < begin) madvise(reinterpret_cast<void*>(head), begin - head, MADV_POPULATE_WRITE);
#endif
#endif
}

}  // namespace common::platform
