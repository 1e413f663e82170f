#include "common/ini/FileStamp.h"

#include <chrono>

#ifdef _WIN32
#include <filesystem>
#include <system_error>
#else
#include <sys/stat.h>
#include <time.h>
#endif

namespace ini::detail {

namespace {

constexpr std::int64_t kNsPerSecond = 1'000'000'000;
// Above the clock tick of the hosts the programs run on (see FileStamp.h).
constexpr std::int64_t kFineMarginNs = 50'000'000;
// Whole-second times: two-second file systems, plus the fine margin.
constexpr std::int64_t kCoarseMarginNs = 2 * kNsPerSecond + kFineMarginNs;

#ifndef _WIN32
std::int64_t ToNs(const timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * kNsPerSecond +
           static_cast<std::int64_t>(t.tv_nsec);
}
#endif

}  // namespace

#ifdef _WIN32

FileStamp ReadHostStamp(const std::string& path) {
    namespace fs = std::filesystem;
    FileStamp stamp;
    std::error_code ec;
    const fs::path p(path);
    const fs::file_status status = fs::status(p, ec);
    if (ec || !fs::exists(status)) return stamp;
    if (!fs::is_regular_file(status)) {
        stamp.kind = FileStamp::Kind::Other;
        return stamp;
    }
    stamp.kind = FileStamp::Kind::Regular;
    const auto size = fs::file_size(p, ec);
    stamp.size = ec ? 0 : static_cast<std::uint64_t>(size);
    const auto time = fs::last_write_time(p, ec);
    if (!ec) {
        stamp.modifiedNs =
            std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
        stamp.changedNs = stamp.modifiedNs;
    }
    return stamp;
}

std::int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::file_clock::now().time_since_epoch())
        .count();
}

#else

FileStamp ReadHostStamp(const std::string& path) {
    FileStamp stamp;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return stamp;
    stamp.kind = S_ISREG(info.st_mode) ? FileStamp::Kind::Regular : FileStamp::Kind::Other;
    stamp.device = static_cast<std::uint64_t>(info.st_dev);
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
    stamp.size = static_cast<std::uint64_t>(info.st_size);
#ifdef __APPLE__
    stamp.modifiedNs = ToNs(info.st_mtimespec);
    stamp.changedNs = ToNs(info.st_ctimespec);
#else
    stamp.modifiedNs = ToNs(info.st_mtim);
    stamp.changedNs = ToNs(info.st_ctim);
#endif
    return stamp;
}

std::int64_t NowNs() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return ToNs(now);
}

#endif

namespace {
StampReader stampReader = &ReadHostStamp;
}

StampReader SetStampReader(StampReader reader) {
    const StampReader previous = stampReader;
    stampReader = reader != nullptr ? reader : &ReadHostStamp;
    return previous;
}

FileStamp ReadStamp(const std::string& path) {
    return stampReader(path);
}

std::int64_t SettleMarginNs(const FileStamp& stamp) {
    const bool wholeSeconds =
        stamp.modifiedNs % kNsPerSecond == 0 && stamp.changedNs % kNsPerSecond == 0;
    return wholeSeconds ? kCoarseMarginNs : kFineMarginNs;
}

bool IsSettled(const FileStamp& stamp, std::int64_t confirmedAtNs) {
    if (stamp.kind != FileStamp::Kind::Regular) return false;
    const std::int64_t newest =
        stamp.modifiedNs > stamp.changedNs ? stamp.modifiedNs : stamp.changedNs;
    return confirmedAtNs - newest > SettleMarginNs(stamp);
}

}  // namespace ini::detail
