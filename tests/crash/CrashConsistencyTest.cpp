// A child process writes the profile store (through the INI component), a profile export,
// an AI text and a fast-load list over and over and is killed with SIGKILL at random
// moments. After every kill each file must be the version before the write in flight or
// the one after it, never torn or missing; what a killed write leaves behind must be
// nothing a later start picks up.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "common/Files.h"
#include "common/Text.h"
#include "common/ini/IniFile.h"
#include "tests/TestSupport.h"
#include "tools/demo/DemoInstallation.h"
#include "vuz/catalogue/ArchiveRecord.h"
#include "vuz/catalogue/Catalogue.h"
#include "vuz/catalogue/ScanHost.h"

namespace {

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::TempDir;

enum FileKind { kStore, kExport, kAiText, kList, kFileKinds };
const std::array<const char*, kFileKinds> kKindNames = {"profile store", "profile export",
                                                        "AI text", "fast-load list"};

// Version n of an exported profile or AI text: a header naming n, a body whose length
// changes with n (up to a few hundred kilobytes, so that kills land inside writes), and a
// trailer naming n again. A torn file lacks the trailer or disagrees with its header.
std::string VersionBytes(const char* what, long n) {
    // The bodies are made once (before the writer is started), so that the writer spends
    // its time writing rather than composing.
    static const std::array<std::string, 7> bodies = [] {
        std::array<std::string, 7> made;
        for (size_t variant = 0; variant < made.size(); ++variant)
            for (size_t i = 0; i < 2000 + variant * 1000; ++i)
                made[variant] += "[UNIT" + std::to_string(i) +
                                 "]\r\nweight=" + std::to_string((variant + i) % 100) + "\r\n";
        return made;
    }();
    const std::string number = std::to_string(n);
    return std::string(what) + " version " + number + "\r\n" + bodies[static_cast<size_t>(n % 7)] +
           "end of version " + number + "\r\n";
}

// The first profile store: many sections, as a catalogue of a few hundred units gives.
std::string FirstStore() {
    std::string bytes = "[counter]\r\nversion=0\r\n";
    for (int i = 0; i < 3000; ++i)
        bytes += "[UNIT" + std::to_string(i) + "]\r\nweight=" + std::to_string(i % 100) +
                 "\r\nlimit=" + std::to_string(i % 7) + "\r\n";
    return bytes;
}

struct Paths {
    std::string folder;   // program folder: store and list
    std::string exports;  // where the user saves exports and AI text
    std::array<std::string, kFileKinds> file;
};

// What the child reports before and after each write: kind and version.
struct Record {
    char done;  // 0: starting, 1: finished
    char kind;
    long version;
};

// Writes version n of every file in turn, reporting before and after each write when
// `reportFd` is not -1; false when a write failed.
bool WriteAll(const Paths& paths, const vuz::ArchiveRecord* const lists[2], long n, int reportFd) {
    auto report = [&](char done, FileKind kind) {
        if (reportFd < 0) return true;
        const Record record{done, static_cast<char>(kind), n};
        return write(reportFd, &record, sizeof record) == static_cast<ssize_t>(sizeof record);
    };
    std::string error;
    ini::IniFile store(paths.file[kStore]);
    return report(0, kStore) && store.write("counter", "version", static_cast<double>(n)) &&
           report(1, kStore) && report(0, kExport) &&
           common::WriteFileAtomic(paths.file[kExport], VersionBytes("export", n), &error) &&
           report(1, kExport) && report(0, kAiText) &&
           common::WriteFileAtomic(paths.file[kAiText], VersionBytes("ai", n), &error) &&
           report(1, kAiText) && report(0, kList) &&
           // The fast-load list of one of two archives, so that versions differ.
           lists[n % 2]->SaveList(paths.file[kList], error) && report(1, kList);
}

// The child: writes version first, first + 1, ... of every file until killed.
[[noreturn]] void WriteForever(const Paths& paths, const vuz::ArchiveRecord* const lists[2],
                               long first, int reportFd) {
    for (long n = first;; ++n)
        if (!WriteAll(paths, lists, n, reportFd)) _exit(3);
}

// The version a file holds; -1 when it is missing, torn or none of the versions.
long VersionOf(FileKind kind, const Paths& paths, const std::string& firstStore,
               const vuz::ArchiveRecord* const lists[2], long newer, long older) {
    std::string bytes;
    if (!common::ReadFileBytes(paths.file[kind], bytes)) return -1;
    switch (kind) {
        case kStore: {
            // The store of version n is the first store with the counter set to n.
            const std::string head = "[counter]\r\nversion=";
            if (bytes.compare(0, head.size(), head) != 0) return -1;
            const size_t end = bytes.find("\r\n", head.size());
            if (end == std::string::npos) return -1;
            const long n = std::strtol(bytes.c_str() + head.size(), nullptr, 10);
            std::string expected = firstStore;
            expected.replace(head.size(), 1, std::to_string(n));
            return bytes == expected ? n : -1;
        }
        case kExport:
        case kAiText: {
            const char* what = kind == kExport ? "export" : "ai";
            const size_t space = bytes.find(" version ");
            if (space == std::string::npos) return -1;
            const long n = std::strtol(bytes.c_str() + space + 9, nullptr, 10);
            return bytes == VersionBytes(what, n) ? n : -1;
        }
        case kList:
            // Only the archive tells two versions apart: the newer when its archive's
            // list is there, else the older when that one's is.
            for (long n : {newer, older})
                if (n >= 0 && bytes == lists[n % 2]->ListBytes()) return n;
            return -1;
        case kFileKinds:
            break;
    }
    return -1;
}

// Names in `folder` other than the files the test writes.
std::vector<std::string> Leftovers(const std::string& folder,
                                   const std::array<std::string, kFileKinds>& files) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        bool known = false;
        for (const auto& file : files) known = known || entry.path().string() == file;
        if (!known) names.push_back(entry.path().filename().string());
    }
    return names;
}

class CrashConsistency : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(demo::WriteDemoInstallation(dir_.path().string(), error)) << error;
        const demo::DemoPaths demoPaths = demo::PathsOf(dir_.path().string());
        catalogue_.TADirectory = demoPaths.gameDirectory;
        catalogue_.ProgramFolder = dir_.file("nolists");
        vuz::ScanHost quiet;
        vuz::ScanInstallation(catalogue_, quiet);
        // Two archives whose lists differ.
        for (const auto& archive : catalogue_.Archives) {
            if (!archive->Units.empty() && lists_[0] == nullptr)
                lists_[0] = archive.get();
            else if (!archive->Units.empty() && lists_[1] == nullptr &&
                     archive->ListBytes() != lists_[0]->ListBytes())
                lists_[1] = archive.get();
        }
        ASSERT_NE(lists_[1], nullptr) << "the demo has two archives with units";

        paths_.folder = dir_.file("program");
        paths_.exports = dir_.file("exports");
        fs::create_directories(paths_.folder);
        fs::create_directories(paths_.exports);
        paths_.file[kStore] = common::JoinPath(paths_.folder, "ov.ini");
        paths_.file[kList] = common::JoinPath(paths_.folder, "totala1.udf");
        paths_.file[kExport] = common::JoinPath(paths_.exports, "mine.vuz");
        paths_.file[kAiText] = common::JoinPath(paths_.exports, "ai.txt");
        firstStore_ = FirstStore();
        testsupport::writeFile(paths_.file[kStore], firstStore_);
        testsupport::writeFile(paths_.file[kExport], VersionBytes("export", 0));
        testsupport::writeFile(paths_.file[kAiText], VersionBytes("ai", 0));
        std::string why;
        ASSERT_TRUE(lists_[0]->SaveList(paths_.file[kList], why)) << why;
    }

    TempDir dir_;
    vuz::Catalogue catalogue_;
    const vuz::ArchiveRecord* lists_[2] = {nullptr, nullptr};
    Paths paths_;
    std::string firstStore_;
};

TEST_F(CrashConsistency, KilledWritesLeaveTheOldOrTheNewVersionAndNothingAStartPicksUp) {
    const char* seedText = std::getenv("VUZ_CRASH_SEED");
    const unsigned seed =
        seedText ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10)) : 20261213u;
    std::mt19937 random(seed);
    constexpr int kKills = 300;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);

    // How long one round of the four writes takes here (debug, sanitizers, a busy machine):
    // the kills are spread over about three of them.
    Paths scratch = paths_;
    for (auto& file : scratch.file) file += ".scratch";
    testsupport::writeFile(scratch.file[kStore], firstStore_);
    const auto before = std::chrono::steady_clock::now();
    for (long n = 1; n <= 3; ++n) ASSERT_TRUE(WriteAll(scratch, lists_, n, -1));
    const long roundUs =
        std::max<long>(200, static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(
                                                  std::chrono::steady_clock::now() - before)
                                                  .count() /
                                              3));
    for (const auto& file : scratch.file) fs::remove(file);

    std::array<long, kFileKinds> version{};  // what each file holds now
    int killedInsideWrite = 0;
    size_t temporariesLeft = 0;
    int rounds = 0;
    for (; rounds < kKills && std::chrono::steady_clock::now() < deadline; ++rounds) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        long first = 0;
        for (long v : version) first = std::max(first, v + 1);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(pipeFds[0]);
            WriteForever(paths_, lists_, first, pipeFds[1]);
        }
        close(pipeFds[1]);
        const long delayUs = std::uniform_int_distribution<long>(0, 3 * roundUs)(random);
        const timespec delay{delayUs / 1000000, (delayUs % 1000000) * 1000};
        nanosleep(&delay, nullptr);
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;

        // What the child said it started and finished, file by file.
        std::array<long, kFileKinds> started{}, finished{};
        started.fill(-1);
        finished = version;
        Record record{};
        while (read(pipeFds[0], &record, sizeof record) == static_cast<ssize_t>(sizeof record)) {
            const auto kind = static_cast<size_t>(record.kind);
            if (record.done)
                finished[kind] = record.version;
            else
                started[kind] = record.version;
        }
        close(pipeFds[0]);

        for (size_t k = 0; k < kFileKinds; ++k) {
            const auto kind = static_cast<FileKind>(k);
            const bool inFlight = started[k] > finished[k];
            if (inFlight) ++killedInsideWrite;
            const long held = VersionOf(kind, paths_, firstStore_, lists_,
                                        inFlight ? started[k] : finished[k], finished[k]);
            ASSERT_TRUE(held == finished[k] || (inFlight && held == started[k]))
                << kKindNames[k] << " after kill " << rounds << " (seed " << seed << "): holds "
                << held << ", finished " << finished[k] << ", started " << started[k];
            version[k] = held;
        }

        // A killed write may leave its temporary file. It must be nothing the programs
        // list or look up: a hidden name that no pattern of theirs takes.
        for (const std::string& folder : {paths_.folder, paths_.exports}) {
            const std::vector<std::string> leftovers = Leftovers(folder, paths_.file);
            for (const std::string& name : leftovers)
                EXPECT_EQ(name[0], '.') << folder << ": " << name << " is not hidden";
            std::vector<std::string> listed;
            common::ListFiles(folder, listed, "*");
            for (const std::string& path : listed) {
                bool known = false;
                for (const auto& file : paths_.file) known = known || path == file;
                EXPECT_TRUE(known) << path << " is listed";
            }
        }
        if (HasFailure()) break;
    }
    for (const std::string& folder : {paths_.folder, paths_.exports})
        temporariesLeft += Leftovers(folder, paths_.file).size();
    std::printf("crash consistency: one round of writes %ld us\n", roundUs);
    std::printf("crash consistency: %d kills (seed %u), %d inside a write, %zu temporaries left\n",
                rounds, seed, killedInsideWrite, temporariesLeft);
    EXPECT_GE(rounds, 100) << "too few kills within the time";
    EXPECT_GT(killedInsideWrite, rounds / 10) << "the kills missed the writes";
}

}  // namespace
