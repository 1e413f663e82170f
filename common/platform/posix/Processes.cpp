// This process and the programs it runs on a POSIX host: arguments as given, child
// programs through posix_spawn (through fork and ptrace where their memory is measured),
// and the heap's preparation where glibc allows it.

#include "common/Platform.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

namespace {

// A number handed to ptrace as its data argument, which the call takes as a pointer.
void* PtraceData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

// The peak resident memory of the running process `child` in bytes, from the "VmHWM" line
// of its status; 0 when it cannot be read.
unsigned long long PeakResidentBytesOf(pid_t child) {
    std::ifstream status("/proc/" + std::to_string(child) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtoull(line.c_str() + 6, nullptr, 10) * 1024;
    return 0;
}

}  // namespace

// The system's own count of a child's peak (ru_maxrss of wait4) cannot serve: a child
// made by fork or posix_spawn starts with its parent's pages, and the count keeps the
// parent's peak across exec. So the child is traced (PTRACE_TRACEME): it stops once when it
// begins to end, while its memory is still there, and its own peak since exec is read then.
int RunProgramMeasured(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& outputFile, ProgramUsage& usage) {
    usage = {};
    // Everything the child uses between fork and exec is made before the fork.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : arguments) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const char* const output = outputFile.empty() ? "/dev/null" : outputFile.c_str();
    int execFailure[2];
    if (pipe2(execFailure, O_CLOEXEC) != 0) return -1;

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        // Untraced, when the host forbids it, the program still runs; its peak is then unknown.
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        const int out = open(output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0 && out != 1) {
            dup2(out, 1);
            close(out);
        }
        execve(program.c_str(), argv.data(), environ);
        const int error = errno;
        [[maybe_unused]] const ssize_t told = write(execFailure[1], &error, sizeof error);
        _exit(127);
    }
    close(execFailure[1]);
    if (child < 0) {
        close(execFailure[0]);
        return -1;
    }
    // The end that the child writes closes at its exec; anything read is the exec's error.
    int error = 0;
    const bool started = read(execFailure[0], &error, sizeof error) == 0;
    close(execFailure[0]);

    int status = 0;
    bool afterExec = false;
    for (;;) {
        if (waitpid(child, &status, 0) != child) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (!WIFSTOPPED(status)) break;
        int forwarded = WSTOPSIG(status);
        if (forwarded == SIGTRAP && !afterExec) {
            // The stop after exec: from here on the child stops again only as it ends.
            afterExec = true;
            ptrace(PTRACE_SETOPTIONS, child, nullptr, PtraceData(PTRACE_O_TRACEEXIT));
            forwarded = 0;
        } else if (forwarded == SIGTRAP && (status >> 16) == PTRACE_EVENT_EXIT) {
            usage.peakResidentBytes = PeakResidentBytesOf(child);
            forwarded = 0;
        }
        // Any other signal goes on to the program as it came.
        ptrace(PTRACE_CONT, child, nullptr, PtraceData(forwarded));
    }
    usage.wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!started) return -1;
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
