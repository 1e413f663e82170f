/*
 * Tests the helpers the cache uses to tell whether a file changed on disk. IsSettled decides, from
 * a stamp and the time it was confirmed, whether the stamp alone can be trusted. ReadStamp takes
 * the kind, size and times of a path. NowNs gives the current time on the clock that file times
 * use. All times are in nanoseconds, with kMs and kSecond as units.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "common/ini/FileStamp.h"
#include "tests/TestSupport.h"

namespace fs = std::filesystem;
using ini::detail::FileStamp;

namespace {

constexpr std::int64_t kMs = 1'000'000;
constexpr std::int64_t kSecond = 1000 * kMs;
// Some time with a fraction of a second, as fine-grained file systems give.
constexpr std::int64_t kT = 1'700'000'000 * kSecond + 123'456'789;

// Builds the stamp of an existing regular file with the given modification and status change
// times; size is left as FileStamp initialises it.
FileStamp Regular(std::int64_t modified, std::int64_t changed) {
    FileStamp stamp;
    stamp.kind = FileStamp::Kind::Regular;
    stamp.modifiedNs = modified;
    stamp.changedNs = changed;
    return stamp;
}

// Per these cases, a stamp counts as settled only when the confirming time lies well past the
// newer of its two times: 20 ms after kT is not enough, 200 ms is. With whole-second times, as a
// coarse clock gives, one second after is not enough and three seconds are. A time in the future
// and a missing file are not settled.
TEST(FileStamp, SettledOnlyWellAfterNewestTime) {
    struct Case {
        const char* name;
        FileStamp stamp;
        std::int64_t confirmedAt;
        bool settled;
    };
    const Case cases[] = {
        {"just written", Regular(kT, kT), kT + 1 * kMs, false},
        {"within a clock tick", Regular(kT, kT), kT + 20 * kMs, false},
        {"well after", Regular(kT, kT), kT + 200 * kMs, true},
        {"old time, fresh status change", Regular(kT - 3600 * kSecond, kT), kT + 1 * kMs, false},
        {"status change well before", Regular(kT - 3600 * kSecond, kT), kT + 200 * kMs, true},
        {"time in the future", Regular(kT + 10 * kSecond, kT + 10 * kSecond), kT, false},
        {"whole seconds, one second after", Regular(1000 * kSecond, 1000 * kSecond), 1001 * kSecond,
         false},
        {"whole seconds, three seconds after", Regular(1000 * kSecond, 1000 * kSecond),
         1003 * kSecond, true},
        {"missing file", FileStamp{}, kT, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini::detail::IsSettled(c.stamp, c.confirmedAt), c.settled) << c.name;
}

// ReadStamp reports Missing both for an absent file and for a path under an absent folder. It
// reports Other for a directory.
TEST(FileStamp, ReadsKindSizeAndChanges) {
    testsupport::TempDir dir;
    const std::string path = dir.file("a.ini");
    EXPECT_EQ(ini::detail::ReadStamp(path).kind, FileStamp::Kind::Missing);
    EXPECT_EQ(ini::detail::ReadStamp(dir.file("no/folder")).kind, FileStamp::Kind::Missing);
    EXPECT_EQ(ini::detail::ReadStamp(dir.path().string()).kind, FileStamp::Kind::Other);

    testsupport::writeFile(path, "12345");
    const FileStamp first = ini::detail::ReadStamp(path);
    EXPECT_EQ(first.kind, FileStamp::Kind::Regular);
    EXPECT_EQ(first.size, 5u);
    // Two stamps of an unchanged file compare equal, so equality is what lets the cache skip a
    // reread.
    EXPECT_EQ(first, ini::detail::ReadStamp(path));

    // Same size and, set back, the same modification time: still a different stamp. The
    // pause puts the rewrite past the tick of a coarse file system clock.
    const auto time = fs::last_write_time(path);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    testsupport::writeFile(path, "54321");
    // With the old time set back, size and modification time are as before. The stamps must differ
    // through their other fields, such as the status change time.
    fs::last_write_time(path, time);
    EXPECT_NE(ini::detail::ReadStamp(path), first);
}

// IsSettled compares file times with NowNs directly, so both must be on one clock: a file written
// between two NowNs calls carries a time between them.
TEST(FileStamp, NowIsOnTheFileClock) {
    testsupport::TempDir dir;
    const std::string path = dir.file("a.ini");
    const std::int64_t before = ini::detail::NowNs();
    testsupport::writeFile(path, "x");
    const std::int64_t after = ini::detail::NowNs();
    const FileStamp stamp = ini::detail::ReadStamp(path);
    // File times may lag the clock by a tick.
    EXPECT_GE(stamp.modifiedNs, before - 50 * kMs);
    EXPECT_LE(stamp.modifiedNs, after);
}

}  // namespace
