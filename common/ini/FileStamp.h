#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
//
// A folder listing gives the stamps of all its files at once (ListStamps), without opening
// them. On Linux such a stamp is the stat() stamp; on Windows the listing tells no file
// index and no change time, so its stamp holds the creation time in the change time's
// place and zeros for device and inode. A stamp from a listing therefore never equals one
// from ReadStamp (`listed` tells them apart): mixing the two costs a read, never a change
// unseen. What a Windows listing cannot show is a rewrite in place that keeps the size and
// sets the modification time back (the creation time stays): no program of ours writes so,
// and the scan writes every file anew.
namespace ini::detail {

struct FileStamp {
    enum class Kind : std::uint8_t { Missing, Regular, Other };
    Kind kind = Kind::Missing;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;
    bool listed = false;  // from a folder listing (ListStamps), not from ReadStamp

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

// One ordinary file of a folder listing: its path (the folder, a separator and the name)
// and the stamp the listing gave it.
struct ListedStamp {
    std::string path;
    FileStamp stamp;
};

// The ordinary files of `folder` whose names match `pattern` (common::ListFiles: no hidden
// files, the same order) with their stamps from the listing itself, no file opened. Empty
// when the folder cannot be listed.
std::vector<ListedStamp> ListStamps(const std::string& folder, std::string_view pattern);

// Replaces the function ListStamps calls, and returns the one it replaced, as
// SetStampReader does for ReadStamp: tests stand in a coarse clock for listings through
// it. nullptr restores the real one.
using ListingReader = std::vector<ListedStamp> (*)(const std::string& folder,
                                                   std::string_view pattern);
ListingReader SetListingReader(ListingReader reader);

// The listing as this host gives it, whatever SetListingReader chose.
std::vector<ListedStamp> ListHostStamps(const std::string& folder, std::string_view pattern);

// The current time on the clock file times are taken from, in nanoseconds.
std::int64_t NowNs();

// How long after its newest time a stamp must have been confirmed before it is trusted.
std::int64_t SettleMarginNs(const FileStamp& stamp);

// Whether `stamp`, confirmed by content at `confirmedAtNs` (a time taken before the file
// was examined), can be trusted: every later write then gets a different stamp.
bool IsSettled(const FileStamp& stamp, std::int64_t confirmedAtNs);

}  // namespace ini::detail
