/*
 * Turns the platform's file facts into FileStamps, for one path or for a whole folder listing, and
 * decides when a stamp may be trusted without comparing content. ReadStamp and ListStamps call
 * through function pointers that start at the host readers. Tests replace those pointers through
 * the setters, and passing nullptr puts the host reader back. IsSettled takes the newer of the
 * modification and change times and asks whether the confirmation time lies more than
 * SettleMarginNs beyond it.
 */
#include "common/ini/FileStamp.h"

#include <utility>

#include "common/Files.h"
#include "common/Platform.h"

namespace ini::detail {

namespace {

constexpr std::int64_t kNsPerSecond = 1'000'000'000;
// Above the clock tick of the hosts the programs run on (see FileStamp.h).
constexpr std::int64_t kFineMarginNs = 50'000'000;
// Whole-second times: two-second file systems, plus the fine margin.
constexpr std::int64_t kCoarseMarginNs = 2 * kNsPerSecond + kFineMarginNs;

}  // namespace

namespace {

// A Missing fact yields the default stamp with every field zero, so two reads of a missing file
// always compare equal, whatever else the platform reported. Anything that is not a regular file,
// such as a folder or a pipe, becomes Other.
FileStamp StampOf(const common::platform::FileFacts& facts) {
    using Facts = common::platform::FileFacts;
    FileStamp stamp;
    if (facts.kind == Facts::Kind::Missing) return stamp;
    stamp.kind =
        facts.kind == Facts::Kind::Regular ? FileStamp::Kind::Regular : FileStamp::Kind::Other;
    stamp.device = facts.device;
    stamp.inode = facts.inode;
    stamp.size = facts.size;
    stamp.modifiedNs = facts.modifiedNs;
    stamp.changedNs = facts.changedNs;
    return stamp;
}

}  // namespace

FileStamp ReadHostStamp(const std::string& path) {
    return StampOf(common::platform::ExamineFile(path));
}

std::vector<ListedStamp> ListHostStamps(const std::string& folder, std::string_view pattern) {
    std::vector<common::ListedFile> files;
    common::ListFilesWithFacts(folder, files, pattern);
    std::vector<ListedStamp> stamps;
    stamps.reserve(files.size());
    for (common::ListedFile& file : files) {
        ListedStamp& listed = stamps.emplace_back();
        listed.path = std::move(file.path);
        listed.stamp = StampOf(file.facts);
        // Setting this flag keeps a listing stamp from ever equalling a stamp from ReadStamp, so
        // mixing the two forces a content compare instead of hiding a change.
        listed.stamp.listed = true;
    }
    return stamps;
}

std::int64_t NowNs() {
    return common::platform::FileClockNowNs();
}

namespace {
StampReader stampReader = &ReadHostStamp;
}

StampReader SetStampReader(StampReader reader) {
    // The previous reader is returned so that a test can put back whatever was installed before
    // it.
    const StampReader previous = stampReader;
    stampReader = reader != nullptr ? reader : &ReadHostStamp;
    return previous;
}

FileStamp ReadStamp(const std::string& path) {
    return stampReader(path);
}

namespace {
ListingReader listingReader = &ListHostStamps;
}

ListingReader SetListingReader(ListingReader reader) {
    const ListingReader previous = listingReader;
    listingReader = reader != nullptr ? reader : &ListHostStamps;
    return previous;
}

std::vector<ListedStamp> ListStamps(const std::string& folder, std::string_view pattern) {
    return listingReader(folder, pattern);
}

std::int64_t SettleMarginNs(const FileStamp& stamp) {
    // Both times must fall on exact seconds for the coarse margin. For example, times of
    // 5,000,000,000 ns give 2,050,000,000 ns. A modification time of 5,003,000,000 ns gives the
    // fine 50,000,000 ns.
    const bool wholeSeconds =
        stamp.modifiedNs % kNsPerSecond == 0 && stamp.changedNs % kNsPerSecond == 0;
    return wholeSeconds ? kCoarseMarginNs : kFineMarginNs;
}

bool IsSettled(const FileStamp& stamp, std::int64_t confirmedAtNs) {
    // Missing and Other stamps are never settled, so their files are always re-examined.
    if (stamp.kind != FileStamp::Kind::Regular) return false;
    const std::int64_t newest =
        stamp.modifiedNs > stamp.changedNs ? stamp.modifiedNs : stamp.changedNs;
    // The comparison is strict. With a newest time of 10,000,000,000 ns and a fine margin,
    // confirmation at 10,060,000,000 ns settles (60 ms > 50 ms), while confirmation at
    // 10,050,000,000 ns does not.
    return confirmedAtNs - newest > SettleMarginNs(stamp);
}

}  // namespace ini::detail
