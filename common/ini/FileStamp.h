#pragma once

#include <cstdint>
#include <string>

// Cheap detection of a file changed on disk, without reading it.
//
// A stamp is what one stat() of the file tells: whether it exists, whether it is an
// ordinary file, its device and inode, size, modification time and status-change time
// (nanoseconds). Any rewrite changes the status-change time or the inode, and a rewrite
// through a temporary file and a rename changes the inode too; a program cannot set the
// status-change time back, so restoring the old modification time does not hide a change.
//
// The one thing a stamp cannot show is a rewrite within the resolution of the file
// system's clock: two writes a few milliseconds apart may get the same times. So a stamp
// is only trusted once it is "settled": its newest time lies more than a margin before
// the moment the content was known to match it. Until then a reader has to compare the
// content itself. The margin covers the clock tick of the host (Linux 1-10 ms, Windows
// about 16 ms); a file whose times are whole seconds lives on a file system that keeps
// seconds (FAT keeps two), and gets a margin of a little over two seconds.
//
// Limits: a file system whose clock differs from this machine's (a network share with a
// skewed server clock) can defeat the margin. On Windows the file index and the change
// time NTFS keeps stand for the inode and the status-change time; a volume that keeps
// neither (FAT) leaves a rewrite that keeps size and modification time unseen there.
namespace ini::detail {

struct FileStamp {
    enum class Kind : std::uint8_t { Missing, Regular, Other };
    Kind kind = Kind::Missing;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;

    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at `path` now. A path that cannot be examined at all (missing,
// or a folder on the way missing) reads as Missing.
FileStamp ReadStamp(const std::string& path);

// Replaces the function ReadStamp calls, and returns the one it replaced; tests stand in
// a file system with a coarse clock through it. nullptr restores the real one.
using StampReader = FileStamp (*)(const std::string& path);
StampReader SetStampReader(StampReader reader);

// The stamp of the file as this host gives it, whatever SetStampReader chose.
FileStamp ReadHostStamp(const std::string& path);

// The current time on the clock file times are taken from, in nanoseconds.
std::int64_t NowNs();

// How long after its newest time a stamp must have been confirmed before it is trusted.
std::int64_t SettleMarginNs(const FileStamp& stamp);

// Whether `stamp`, confirmed by content at `confirmedAtNs` (a time taken before the file
// was examined), can be trusted: every later write then gets a different stamp.
bool IsSettled(const FileStamp& stamp, std::int64_t confirmedAtNs);

}  // namespace ini::detail
