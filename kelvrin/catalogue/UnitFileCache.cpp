/*
 * Encodes and decodes the cache file of parsed unit files as one little-endian byte string: magic,
 * version, a host byte, an entry count, the entries, then an eight-byte checksum over everything
 * before it. EncodeUnitFileCache writes the fields with the Put helpers and finishes with
 * SealUnitFileCache. DecodeUnitFileCache checks size, magic, version, host and checksum before
 * reading any entry through FieldReader, and returns either all entries or none. The field order
 * in ReadEntry must match the one EncodeUnitFileCache writes.
 */
#include "kelvrin/catalogue/UnitFileCache.h"

#include <set>

#include "common/Platform.h"

namespace kelvrin {

namespace {

// A file name at most this long: no file system keeps longer ones.
constexpr std::uint32_t kMaxNameLength = 1024;
// The fewest bytes an entry takes: five lengths, the stamp's six numbers, ok, one name byte.
constexpr size_t kMinEntrySize = 6 * 4 + 6 * 8 + 1 + 1;

// Each byte is xored into the hash, which is then multiplied, wrapping modulo 2^64; this catches
// accidental damage to the body.
std::uint64_t Checksum(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// Stamps from Windows and other hosts are not comparable, so a cache written on the other kind is
// refused at decode.
std::uint8_t HostByte() {
    return common::platform::IsWindowsHost() ? 1 : 0;
}

// Least significant byte first: 0x0102 becomes 02 01 followed by six zero bytes.
void PutU64(std::string& out, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void PutU32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void PutText(std::string& out, std::string_view text) {
    PutU32(out, static_cast<std::uint32_t>(text.size()));
    out.append(text);
}

// Reads fields from the front of the bytes; the first field that does not fit leaves it
// failed, and every later read gives nothing.
class FieldReader {
public:
    explicit FieldReader(std::string_view bytes) : bytes_(bytes) {}

    bool failed() const { return failed_; }
    // Reports 0 once failed, so every later Bytes or Text call also fails.
    size_t left() const { return failed_ ? 0 : bytes_.size() - pos_; }

    std::uint64_t U64() { return Number(8); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Number(4)); }
    std::uint8_t U8() { return static_cast<std::uint8_t>(Number(1)); }
    std::int64_t I64() { return static_cast<std::int64_t>(Number(8)); }

    // The length is checked against both the cap and the bytes left before copying, so a damaged
    // length cannot cause a large allocation.
    std::string Text(std::uint32_t maxLength) {
        const std::uint32_t length = U32();
        if (failed_ || length > maxLength || length > left()) {
            failed_ = true;
            return {};
        }
        std::string text(bytes_.substr(pos_, length));
        pos_ += length;
        return text;
    }

    std::string_view Bytes(size_t count) {
        if (failed_ || count > left()) {
            failed_ = true;
            return {};
        }
        const std::string_view taken = bytes_.substr(pos_, count);
        pos_ += count;
        return taken;
    }

private:
    // Rebuilds the little-endian value from the last byte back. A failed read gives an empty field
    // and so 0.
    std::uint64_t Number(size_t size) {
        const std::string_view field = Bytes(size);
        std::uint64_t value = 0;
        for (size_t i = field.size(); i-- > 0;)
            value = (value << 8) | static_cast<unsigned char>(field[i]);
        return value;
    }

    std::string_view bytes_;
    size_t pos_ = 0;
    bool failed_ = false;
};

// Kind and listed are set here rather than read, matching SaveCache, which stores only listed
// stamps of regular files. An ok byte other than 0 or 1 rejects the entry.
bool ReadEntry(FieldReader& in, CachedUnitFile& file) {
    const std::uint32_t maxText = static_cast<std::uint32_t>(kMaxUnitFileSize);
    file.name = in.Text(kMaxNameLength);
    file.stamp.kind = ini::detail::FileStamp::Kind::Regular;
    file.stamp.listed = true;
    file.stamp.device = in.U64();
    file.stamp.inode = in.U64();
    file.stamp.size = in.U64();
    file.stamp.modifiedNs = in.I64();
    file.stamp.changedNs = in.I64();
    file.confirmedAtNs = in.I64();
    const std::uint8_t ok = in.U8();
    file.ok = ok == 1;
    file.keys.objectname = in.Text(maxText);
    file.keys.name = in.Text(maxText);
    file.keys.tedclass = in.Text(maxText);
    file.keys.category = in.Text(maxText);
    file.reason = in.Text(maxText);
    return !in.failed() && ok <= 1;
}

// Clearing files means a caller never sees a partly decoded list.
bool Fail(std::string& error, const char* why, std::vector<CachedUnitFile>& files) {
    error = why;
    files.clear();
    return false;
}

}  // namespace

std::string EncodeUnitFileCache(const std::vector<CachedUnitFile>& files) {
    std::string out(kUnitCacheMagic);
    PutU32(out, kUnitCacheVersion);
    out.push_back(static_cast<char>(HostByte()));
    PutU32(out, static_cast<std::uint32_t>(files.size()));
    for (const CachedUnitFile& file : files) {
        PutText(out, file.name);
        PutU64(out, file.stamp.device);
        PutU64(out, file.stamp.inode);
        PutU64(out, file.stamp.size);
        PutU64(out, static_cast<std::uint64_t>(file.stamp.modifiedNs));
        PutU64(out, static_cast<std::uint64_t>(file.stamp.changedNs));
        PutU64(out, static_cast<std::uint64_t>(file.confirmedAtNs));
        out.push_back(static_cast<char>(file.ok ? 1 : 0));
        PutText(out, file.keys.objectname);
        PutText(out, file.keys.name);
        PutText(out, file.keys.tedclass);
        PutText(out, file.keys.category);
        PutText(out, file.reason);
    }
    // Eight placeholder bytes are added so SealUnitFileCache can overwrite them with the checksum
    // of what precedes them.
    out.append(kUnitCacheChecksumSize, '\0');
    SealUnitFileCache(out);
    return out;
}

bool DecodeUnitFileCache(std::string_view bytes, std::vector<CachedUnitFile>& files,
                         std::string& error) {
    files.clear();
    if (bytes.size() > kMaxUnitCacheSize) return Fail(error, "too large", files);
    // The smallest acceptable file holds the header up to and including the count, plus the
    // checksum.
    if (bytes.size() < kUnitCacheCountOffset + 4 + kUnitCacheChecksumSize ||
        bytes.substr(0, kUnitCacheMagic.size()) != kUnitCacheMagic)
        return Fail(error, "not a cache of unit files", files);
    const std::string_view body = bytes.substr(0, bytes.size() - kUnitCacheChecksumSize);
    FieldReader in(body);
    in.Bytes(kUnitCacheMagic.size());
    if (in.U32() != kUnitCacheVersion) return Fail(error, "another version", files);
    if (in.U8() != HostByte()) return Fail(error, "written on another kind of host", files);
    FieldReader sum(bytes.substr(body.size()));
    if (sum.U64() != Checksum(body)) return Fail(error, "damaged (checksum)", files);
    const std::uint32_t count = in.U32();
    // Checked before anything is kept: a count beyond what the bytes can hold is damage.
    if (count > kMaxCachedUnitFiles || count > in.left() / kMinEntrySize)
        return Fail(error, "more entries than the file holds", files);
    files.resize(count);
    // The views point into strings already in files, which was sized before the loop, so no
    // reallocation can leave them dangling.
    std::set<std::string_view> names;
    for (CachedUnitFile& file : files) {
        if (!ReadEntry(in, file)) return Fail(error, "damaged entry", files);
        if (!IsCachedFileName(file.name)) return Fail(error, "an entry names no plain file", files);
        if (!names.insert(file.name).second) return Fail(error, "a file named twice", files);
    }
    // Any bytes left between the last entry and the checksum reject the whole file.
    if (in.left() != 0) return Fail(error, "bytes after the entries", files);
    error.clear();
    return true;
}

bool IsCachedFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The explicit length 4 keeps the NUL in the set; a plain C string would stop before it.
    return name.find_first_of(std::string_view("/\\\0:", 4)) == std::string_view::npos;
}

// A string shorter than the checksum is left unchanged; otherwise its last eight bytes are
// replaced by the checksum of the rest, the same sum DecodeUnitFileCache recomputes.
void SealUnitFileCache(std::string& bytes) {
    if (bytes.size() < kUnitCacheChecksumSize) return;
    const size_t body = bytes.size() - kUnitCacheChecksumSize;
    std::string checksum;
    PutU64(checksum, Checksum(std::string_view(bytes).substr(0, body)));
    bytes.replace(body, kUnitCacheChecksumSize, checksum);
}

}  // namespace kelvrin
