/*
 * Parses the four unit keys out of FBI text and keeps parsed results per path, so repeated reads
 * skip unchanged files. ParseUnitInfo splits the bytes into lines and feeds each to
 * UnitInfoReader, which tracks brace depth and whether the current top-level section is UNITINFO.
 * ReadUnitFile and UnitFileReader both get bytes through ReadStamped, which refuses non-regular
 * and oversized files before opening them. UnitFileReader's Cache maps a path to its stamp,
 * settled flag and parse outcome: Read reuses an entry only when it is settled and the stamp
 * matches, otherwise ParseAndKeep parses again. List takes a cache file in once per reader, and
 * SaveCache writes the settled, listing-stamped entries back.
 */
#include "kelvrin/catalogue/UnitFile.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <set>
#include <unordered_map>
#include <utility>

#include "common/Files.h"
#include "common/Platform.h"
#include "common/Text.h"
#include "common/ini/FileStamp.h"
#include "kelvrin/catalogue/UnitFileCache.h"

namespace kelvrin {

namespace {

using ini::detail::FileStamp;

constexpr std::string_view kUnitInfo = "UNITINFO";

// Only blanks and tabs are dropped; a line of nothing else gives an empty view, which Line skips.
std::string_view TrimView(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The keys in the order a missing one is reported.
constexpr std::array<std::string_view, 4> kKeyNames = {"objectname", "name", "tedclass",
                                                       "category"};

// The switch order must match kKeyNames, so index i of found_ and of the reason text names the
// same field; any index of 3 or more lands on category.
std::string* KeySlot(UnitKeys& keys, size_t index) {
    switch (index) {
        case 0:
            return &keys.objectname;
        case 1:
            return &keys.name;
        case 2:
            return &keys.tedclass;
        default:
            return &keys.category;
    }
}

// Walks the lines and takes the keys of the top-level [UNITINFO] blocks at their own
// brace level.
class UnitInfoReader {
public:
    explicit UnitInfoReader(UnitKeys& keys) : keys_(keys) {}

    // Checks run in this order: a "[" line with a "]" is a header; a "[" line without one falls
    // through. Any line holding "=" is a key line and its braces are not counted. Only what
    // remains is scanned for braces.
    void Line(std::string_view line) {
        const std::string_view text = TrimView(line);
        if (text.empty()) return;
        if (text.front() == '[') {
            const size_t close = text.find(']');
            if (close != std::string_view::npos) {
                Header(TrimView(text.substr(1, close - 1)));
                return;
            }
        }
        const size_t eq = text.find('=');
        if (eq != std::string_view::npos) {
            // Keys count only at the section's own level. Tracing the header's example: "{" makes
            // depth 1 and ownLevel 1; "[AdjustArmor]" at depth 1 is ignored; its "{" makes depth
            // 2, so "radius" is skipped; its "}" returns to 1. A braceless UNITINFO keeps both at
            // 0, so its keys count.
            if (inUnitInfo_ && depth_ == ownLevel_) Key(text.substr(0, eq), text.substr(eq + 1));
            return;
        }
        Braces(text);
    }

    bool sawUnitInfo() const { return sawUnitInfo_; }
    bool found(size_t index) const { return found_[index]; }

private:
    // ownLevel_ and opened_ are reset for every top-level header, so a later braceless UNITINFO
    // reads at level 0 and a braced one opens its own level again.
    void Header(std::string_view name) {
        // A header inside braces is a nested block of the section around it.
        if (depth_ != 0) return;
        inUnitInfo_ = common::EqualsNoCase(name, kUnitInfo);
        sawUnitInfo_ = sawUnitInfo_ || inUnitInfo_;
        ownLevel_ = 0;
        opened_ = false;
    }

    // found_ spans every UNITINFO block, so a key already taken in an earlier block is never
    // overwritten. The value runs to the first ";"; when there is none, substr with npos keeps all
    // of rest.
    void Key(std::string_view key, std::string_view rest) {
        key = TrimView(key);
        for (size_t i = 0; i < kKeyNames.size(); ++i) {
            if (found_[i] || !common::EqualsNoCase(key, kKeyNames[i])) continue;
            found_[i] = true;
            const size_t semicolon = rest.find(';');
            *KeySlot(keys_, i) = std::string(TrimView(rest.substr(0, semicolon)));
            return;
        }
    }

    void Braces(std::string_view text) {
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            // "//" ends brace counting for the rest of the line, so braces inside a comment never
            // change the depth.
            if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') return;  // comment
            if (c == '{') {
                // The first brace after the header opens the section's own level.
                if (inUnitInfo_ && depth_ == 0 && !opened_) {
                    ownLevel_ = 1;
                    opened_ = true;
                }
                ++depth_;
            } else if (c == '}') {
                if (depth_ > 0) --depth_;
                // Closing below the own level ends the section. For a braceless section ownLevel_
                // is 0, and the unsigned depth never drops below it, so only the next header ends
                // it.
                if (inUnitInfo_ && depth_ < ownLevel_) inUnitInfo_ = false;
            }
        }
    }

    UnitKeys& keys_;
    std::array<bool, 4> found_{};
    size_t depth_ = 0;
    size_t ownLevel_ = 0;
    bool inUnitInfo_ = false;
    bool opened_ = false;
    bool sawUnitInfo_ = false;
};

// The stat size is checked before opening; the buffer then starts at size+1 and doubles up to
// kLimit. Example: a stat of 1000 gives 1001 bytes; reading only 1000 stops the loop. A file that
// grew fills the buffer, so it doubles to 2002, and so on. Filling kLimit means too large.
bool ReadRegularFile(const std::string& path, uint64_t size, std::string& bytes,
                     std::string& reason) {
    if (size > kMaxUnitFileSize) {
        reason = "larger than a unit file can be";
        return false;
    }
    std::ifstream in(common::platform::ToPath(path), std::ios::binary);
    if (!in) {
        reason = "cannot open the file";
        return false;
    }
    // Read up to one byte past the cap, whatever the stat said: a file that changed since
    // then is taken as it is now (its new stamp makes the next read parse it again).
    constexpr size_t kLimit = kMaxUnitFileSize + 1;
    size_t have = 0;
    bytes.resize(std::min<size_t>(static_cast<size_t>(size) + 1, kLimit));
    for (;;) {
        in.read(bytes.data() + have, static_cast<std::streamsize>(bytes.size() - have));
        have += static_cast<size_t>(in.gcount());
        // A short read means end of file. A full buffer at kLimit stops too, leaving one byte past
        // the cap as proof of oversize.
        if (have < bytes.size() || bytes.size() == kLimit) break;
        bytes.resize(std::min(bytes.size() * 2, kLimit));
    }
    bytes.resize(have);
    // Reading to the end sets eof and fail but not bad, so only bad marks a real read error.
    if (in.bad()) {
        reason = "cannot read the file";
        return false;
    }
    if (bytes.size() > kMaxUnitFileSize) {
        reason = "larger than a unit file can be";
        return false;
    }
    return true;
}

// Reads a file whose stamp is `stamp`; false with `reason` when it is no readable file.
bool ReadStamped(const std::string& path, const FileStamp& stamp, std::string& bytes,
                 std::string& reason) {
    // Missing and non-regular stamps fail before any open; the two cases give different reasons.
    if (stamp.kind == FileStamp::Kind::Missing) {
        reason = "cannot read the file";
        return false;
    }
    if (stamp.kind != FileStamp::Kind::Regular) {
        reason = "not a file";  // never opened: a pipe would block the reader
        return false;
    }
    return ReadRegularFile(path, stamp.size, bytes, reason);
}

}  // namespace

// Both outputs are reset first, so a failure never leaves values from an earlier call. Lines end
// at CR, LF or CR LF. For example, "a\r\nb" finds the CR at 1, moves pos to 2, sees the LF and
// skips to 3.
bool ParseUnitInfo(std::string_view bytes, UnitKeys& keys, std::string& reason) {
    keys = UnitKeys();
    reason.clear();
    if (bytes.size() > kMaxUnitFileSize) {
        reason = "larger than a unit file can be";
        return false;
    }
    UnitInfoReader reader(keys);
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = bytes.size();
        reader.Line(bytes.substr(pos, end - pos));
        pos = end + 1;
        if (end < bytes.size() && bytes[end] == '\r' && pos < bytes.size() && bytes[pos] == '\n')
            ++pos;
    }
    // Reasons come in a fixed order: a missing section first, then each key in kKeyNames order, a
    // missing key before an empty one.
    if (!reader.sawUnitInfo()) {
        reason = "no [UNITINFO] section";
        return false;
    }
    for (size_t i = 0; i < kKeyNames.size(); ++i) {
        if (!reader.found(i)) {
            reason = "no \"" + std::string(kKeyNames[i]) + "\" in [UNITINFO]";
            return false;
        }
        if (KeySlot(keys, i)->empty()) {
            reason = "empty \"" + std::string(kKeyNames[i]) + "\" in [UNITINFO]";
            return false;
        }
    }
    return true;
}

bool ReadUnitFile(const std::string& path, UnitKeys& keys, std::string& reason) {
    keys = UnitKeys();
    std::string bytes;
    if (!ReadStamped(path, ini::detail::ReadStamp(path), bytes, reason)) return false;
    return ParseUnitInfo(bytes, keys, reason);
}

struct UnitFileReader::Cache {
    struct Item {
        FileStamp stamp;
        // Time taken no later than the stamp was read; IsSettled compares it with the stamp to
        // decide whether a rewrite could still hide under the same stamp.
        std::int64_t confirmedAtNs = 0;
        bool settled = false;
        bool ok = false;
        UnitKeys keys;
        std::string reason;
    };
    std::unordered_map<std::string, Item> items;
    std::set<std::string> takenIn;  // cache files taken in
    bool changed = false;           // a file parsed afresh since the cache file was
};

UnitFileReader::UnitFileReader() : cache_(std::make_unique<Cache>()) {}
UnitFileReader::~UnitFileReader() = default;

bool UnitFileReader::Read(const std::string& path, UnitKeys& keys, std::string& reason) {
    // Taken before the stat, so the confirmation time is never later than the stamp it vouches
    // for.
    const std::int64_t before = ini::detail::NowNs();
    const FileStamp stamp = ini::detail::ReadStamp(path);
    auto found = cache_->items.find(path);
    // A settled match returns the kept outcome, a parse failure with its reason included; read
    // failures are never kept, so they always reach ParseAndKeep.
    if (found != cache_->items.end() && found->second.settled && found->second.stamp == stamp) {
        keys = found->second.keys;
        reason = found->second.reason;
        return found->second.ok;
    }
    return ParseAndKeep(path, stamp, before, keys, reason);
}

bool UnitFileReader::Read(const UnitFolderListing& listing, const ini::detail::ListedStamp& file,
                          UnitKeys& keys, std::string& reason) {
    auto found = cache_->items.find(file.path);
    if (found != cache_->items.end() && found->second.settled &&
        found->second.stamp == file.stamp) {
        keys = found->second.keys;
        reason = found->second.reason;
        return found->second.ok;
    }
    // The listing's time, taken before the folder was listed, serves as the confirmation time of
    // every file it lists.
    return ParseAndKeep(file.path, file.stamp, listing.takenAtNs, keys, reason);
}

bool UnitFileReader::ParseAndKeep(const std::string& path, const FileStamp& stamp,
                                  std::int64_t confirmedAtNs, UnitKeys& keys, std::string& reason) {
    // Changed, new, or not settled yet (a rewrite within the clock tick would keep the
    // stamp): parse afresh. Unit files are small, so this costs no more than a compare.
    ++parseCount_;
    cache_->changed = true;
    keys = UnitKeys();
    std::string bytes;
    // A file that cannot be read drops any old entry, so the next Read tries it again rather than
    // reusing stale keys.
    if (!ReadStamped(path, stamp, bytes, reason)) {
        cache_->items.erase(path);
        return false;
    }
    Cache::Item item;
    item.stamp = stamp;
    item.confirmedAtNs = confirmedAtNs;
    // An unsettled item is still stored but Read never reuses it. SaveCache skips it, so it is
    // parsed again on the next call.
    item.settled = ini::detail::IsSettled(stamp, confirmedAtNs);
    item.ok = ParseUnitInfo(bytes, item.keys, item.reason);
    keys = item.keys;
    reason = item.reason;
    const bool ok = item.ok;
    cache_->items.insert_or_assign(path, std::move(item));
    return ok;
}

UnitFolderListing UnitFileReader::List(const std::string& folder, const std::string& cacheFile) {
    // takenIn makes each cache file count once per reader until Clear; a later List with the same
    // file only lists the folder.
    if (!cacheFile.empty() && cache_->takenIn.insert(cacheFile).second)
        TakeInCache(folder, cacheFile);
    UnitFolderListing listing;
    listing.folder = folder;
    listing.cacheFile = cacheFile;
    listing.takenAtNs = ini::detail::NowNs();
    listing.files = ini::detail::ListStamps(folder, "*");
    return listing;
}

void UnitFileReader::TakeInCache(const std::string& folder, const std::string& cacheFile) {
    std::string bytes;
    std::vector<CachedUnitFile> files;
    std::string error;
    if (!common::ReadChosenFile(cacheFile, bytes, &error, kMaxUnitCacheSize) ||
        !DecodeUnitFileCache(bytes, files, error))
        return;  // no cache, or one not to be trusted: every file is read
    const std::int64_t now = ini::detail::NowNs();
    for (CachedUnitFile& file : files) {
        // A confirmation "later than now" means a clock set back since: not trusted.
        if (file.confirmedAtNs > now || !ini::detail::IsSettled(file.stamp, file.confirmedAtNs))
            continue;
        Cache::Item item;
        item.stamp = file.stamp;
        item.confirmedAtNs = file.confirmedAtNs;
        item.settled = true;
        item.ok = file.ok;
        item.keys = std::move(file.keys);
        item.reason = std::move(file.reason);
        // What this run has read already is at least as new.
        cache_->items.try_emplace(common::JoinPath(folder, file.name), std::move(item));
    }
}

bool UnitFileReader::SaveCache(const UnitFolderListing& listing, std::string* error) {
    if (listing.cacheFile.empty() || !cache_->changed) return true;
    // The listing's paths are the folder joined with each name.
    const std::string prefix = common::JoinPath(listing.folder, "");
    std::vector<CachedUnitFile> files;
    for (const ini::detail::ListedStamp& listed : listing.files) {
        const auto found = cache_->items.find(listed.path);
        // Items missing from the cache, or with paths outside the listing's folder, are skipped;
        // the rest of the path after the prefix is the bare name stored in the cache.
        if (found == cache_->items.end() || listed.path.compare(0, prefix.size(), prefix) != 0)
            continue;
        const Cache::Item& item = found->second;
        const std::string_view name = std::string_view(listed.path).substr(prefix.size());
        // Only what a later listing may trust: a stamp from a listing, settled.
        if (!item.settled || !item.stamp.listed || !IsCachedFileName(name)) continue;
        CachedUnitFile& file = files.emplace_back();
        file.name = name;
        file.stamp = item.stamp;
        file.confirmedAtNs = item.confirmedAtNs;
        file.ok = item.ok;
        file.keys = item.keys;
        file.reason = item.reason;
    }
    // The link check comes after the list is built, and it refuses the write without touching the
    // file.
    if (common::platform::IsLink(listing.cacheFile)) {
        if (error) *error = listing.cacheFile + ": a link, not written";
        return false;
    }
    if (!common::WriteFileAtomic(listing.cacheFile, EncodeUnitFileCache(files), error))
        return false;
    // changed is cleared only after a successful write, so a failed write is tried again by the
    // next SaveCache.
    cache_->changed = false;
    return true;
}

// The whole Cache is replaced, so takenIn is emptied as well; parseCount_ lives outside it and
// keeps counting.
void UnitFileReader::Clear() {
    *cache_ = Cache();
}

}  // namespace kelvrin
