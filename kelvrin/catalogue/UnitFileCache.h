#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/ini/FileStamp.h"
#include "kelvrin/catalogue/UnitFile.h"

// The file that keeps what UnitFileReader learnt of the unit files of the units folder
// from one run to the next ("unitfiles.cache" in the program folder, ProgramFiles.h), so a
// start opens only the files changed since. Each entry names a file of the folder (its
// name only, never a path), the stamp its listing gave, the moment its content was
// confirmed (taken before that listing: the stamp is trusted only when it had settled by
// then, FileStamp.h) and what reading it gave.
//
// Layout, integers little-endian, nothing between the fields:
//   magic "KELVUNIT" (8 bytes), version (u32), host (u8: 1 when the stamps come from a
//   Windows listing, else 0), count of entries (u32), the entries, checksum (u64: FNV-1a
//   of every byte before it).
//   An entry: name, device (u64), inode (u64), size (u64), modification time, change time
//   and confirmation time (i64 nanoseconds each), ok (u8: 0 or 1), objectname, name,
//   tedclass, category, reason; each text a length (u32) and its bytes.
namespace kelvrin {

inline constexpr std::string_view kUnitCacheMagic = "KELVUNIT";
inline constexpr std::uint32_t kUnitCacheVersion = 1;
inline constexpr size_t kUnitCacheVersionOffset = 8;
inline constexpr size_t kUnitCacheHostOffset = 12;
inline constexpr size_t kUnitCacheCountOffset = 13;
inline constexpr size_t kUnitCacheChecksumSize = 8;
// More entries than a units folder holds, larger files than their bytes take: such a
// cache is refused unread.
inline constexpr std::uint32_t kMaxCachedUnitFiles = 200'000;
inline constexpr size_t kMaxUnitCacheSize = size_t{64} << 20;

// One unit file as the cache keeps it.
struct CachedUnitFile {
    std::string name;              // the file's name in the units folder
    ini::detail::FileStamp stamp;  // as its listing gave it (an ordinary file)
    std::int64_t confirmedAtNs = 0;
    bool ok = false;  // what Read returned, with `keys` and `reason`
    UnitKeys keys;
    std::string reason;

    bool operator==(const CachedUnitFile&) const = default;
};

// The bytes of a cache holding `files`, for this host, sealed with its checksum.
std::string EncodeUnitFileCache(const std::vector<CachedUnitFile>& files);

// Reads a cache: true with `files` (their stamps marked as listed) when the bytes are a
// whole cache of this version written on this kind of host, every name a plain file name
// (no separator, not "." or "..", none twice) and the checksum right; else false with
// `error` saying what is wrong and `files` empty. Never throws.
bool DecodeUnitFileCache(std::string_view bytes, std::vector<CachedUnitFile>& files,
                         std::string& error);

// Whether the cache can hold the file name `name`: a plain file name of the units folder
// (not empty, not "." or "..", no "/", "\\", ":" or zero byte), nothing outside it.
bool IsCachedFileName(std::string_view name);

// Writes the checksum of the bytes before the last kUnitCacheChecksumSize into those last
// bytes (EncodeUnitFileCache seals what it writes; tests seal what they change on purpose).
void SealUnitFileCache(std::string& bytes);

}  // namespace kelvrin
