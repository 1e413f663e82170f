#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/ini/FileStamp.h"

// Reading the four keys Kelvrin uses from a TA:Kingdoms unit file (FBI text):
//
//     [UNITINFO]
//     {
//     	name = Mage;
//     	objectname = ARAMAGE;
//     	...
//     	[AdjustArmor]
//     	{
//     		radius = 200;
//     	}
//     }
//     [WEAPON1]
//     {
//     	name = Fire Bolt;
//     }
//
// Rules:
//  - Lines end at CR LF, LF or CR; the last line may have no line end.
//  - A line whose first character other than blanks and tabs is "[" opens the section named
//    by the text up to "]" (blanks and tabs around it dropped), matched without regard to
//    case. Only sections opened outside all braces count; every top-level "[UNITINFO]"
//    block is read, in file order.
//  - Braces nest. The keys of "[UNITINFO]" are the key lines at its own brace level: inside
//    its "{" and outside any nested block, so a nested "[AdjustJoy]" "{" ... "}" neither
//    ends the section nor lends it keys, and the "name" of a "[WEAPON1]" after it never
//    counts. A "[UNITINFO]" written without braces has its keys at the header's level up to
//    the next section.
//  - A key line holds "="; the key is the text before the first "=", blanks and tabs
//    dropped, matched without regard to case; the first line of a key counts.
//  - The value is the text after the first "=" up to the first ";" (all of it when there is
//    none), blanks and tabs dropped at both ends: "\tname = Saber Tooth Tiger;\t// big"
//    gives "Saber Tooth Tiger".
//  - Lines without "=" other than headers ("{", "}", "// comments") only count braces.
namespace kelvrin {

// Larger files are not unit files (real ones are a few KiB): they are refused unread.
inline constexpr size_t kMaxUnitFileSize = size_t{4} << 20;

// The four keys of a unit, as read by the rules above (the ";" is not part of a value).
struct UnitKeys {
    std::string objectname;  // the unit's identifier
    std::string name;        // its display name
    std::string tedclass;    // its side ("Aramon", ...)
    std::string category;    // "ARA MAGIC ATTACK"

    bool operator==(const UnitKeys&) const = default;
};

// Reads the four keys from the bytes of a unit file. True when all four are present and
// not empty; else false with `reason` naming the first missing or empty key ("no
// \"name\" in [UNITINFO]"), and `keys` holding what was found. Never throws.
bool ParseUnitInfo(std::string_view bytes, UnitKeys& keys, std::string& reason);

// Reads and parses one file, uncached. False with `reason` also when the file cannot be
// read or is larger than kMaxUnitFileSize.
bool ReadUnitFile(const std::string& path, UnitKeys& keys, std::string& reason);

// One listing of a folder of unit files (UnitFileReader::List).
struct UnitFolderListing {
    std::string folder;
    std::string cacheFile;  // where the keys are kept between runs; empty for nowhere
    // Taken before the folder was listed: what is read after it was confirmed no earlier.
    std::int64_t takenAtNs = 0;
    // Every ordinary file, in common::ListFiles' order, with the stamp the listing gave.
    std::vector<ini::detail::ListedStamp> files;
};

// Parsed unit files kept by path, so a refill of the list over thousands of files costs
// one listing of their folder, or one stat() per file. A file is parsed again when its
// stamp changed on disk (a rewrite within the file system's clock tick is caught as the
// INI component catches it: a stamp is trusted only once it has settled; until then the
// file is read again). A file that is missing or unreadable is not kept. Paths are keys
// as given (two spellings of one path are two entries). For one thread.
//
// What a listing of the units folder taught can be kept between runs in a cache file
// (UnitFileCache.h): List takes it in, SaveCache writes it, so a start opens only the
// files changed since the last run.
class UnitFileReader {
public:
    UnitFileReader();
    ~UnitFileReader();
    UnitFileReader(const UnitFileReader&) = delete;
    UnitFileReader& operator=(const UnitFileReader&) = delete;

    // As ReadUnitFile, from the cache when the file has not changed (one stat() tells).
    bool Read(const std::string& path, UnitKeys& keys, std::string& reason);

    // Lists every ordinary file of `folder` with the stamp its listing gives
    // (ini::detail::ListStamps); no file is opened. With a `cacheFile`, first takes in, once
    // per reader, what that file kept of `folder`'s files: an entry counts only where its
    // stamp had settled when its content was confirmed, and is used only while the
    // listing gives the same stamp. A cache that cannot be read whole (damaged,
    // truncated, of another version or host) is ignored entirely.
    UnitFolderListing List(const std::string& folder, const std::string& cacheFile = {});

    // As Read, for `file` of `listing`, with the stamp the listing gave: a file whose
    // stamp equals the settled one kept is not opened.
    bool Read(const UnitFolderListing& listing, const ini::detail::ListedStamp& file,
              UnitKeys& keys, std::string& reason);

    // Writes the listing's cache file (common::WriteFileAtomic) when a file was parsed
    // afresh since the cache was taken in or last written: the listed files this reader
    // knows by a settled stamp. True when nothing had to be written or it was written;
    // else false with `error` (the cache is then only out of date). A cache file that is
    // a link is not written: it could name a file outside the program folder.
    bool SaveCache(const UnitFolderListing& listing, std::string* error = nullptr);

    // Forgets every file, as a new reader: the next List takes its cache file in again.
    void Clear();

    // How many Reads parsed the file afresh (for tests and benches).
    uint64_t ParseCount() const { return parseCount_; }

private:
    struct Cache;
    void TakeInCache(const std::string& folder, const std::string& cacheFile);
    bool ParseAndKeep(const std::string& path, const ini::detail::FileStamp& stamp,
                      std::int64_t confirmedAtNs, UnitKeys& keys, std::string& reason);

    std::unique_ptr<Cache> cache_;
    uint64_t parseCount_ = 0;
};

}  // namespace kelvrin
