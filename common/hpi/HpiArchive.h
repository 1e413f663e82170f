#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// HPI archives: the container both games keep their data in. Reads Total Annihilation
// archives (version 1: optional archive-wide cipher, stored, LZ77 or zlib files in 64 KiB
// SQSH chunks) and TA: Kingdoms archives (version 2: SQSH-compressed or plain blocks);
// writes archives of both versions the games read.
//
// Every reader function takes untrusted bytes: on bad input it sets an error text and
// returns false or null; it never throws, and every size it allocates is checked against
// the archive's length and capped first.
namespace hpi {

// How a file's data is kept. The values are the method bytes of the format.
enum class Compression { None = 0, Lz77 = 1, Zlib = 2 };

// Limits a reader applies to untrusted archives.
inline constexpr uint32_t kMaxFileSize = 512u * 1024 * 1024;  // largest file extracted
inline constexpr size_t kMaxNameLength = 255;                 // one path component
inline constexpr size_t kMaxDepth = 64;                       // folder nesting
inline constexpr size_t kMaxEntries = size_t{1} << 20;        // files and folders

// The largest archive file Archive::Open reads whole into memory.
inline constexpr uint64_t kWholeReadLimit = 32u * 1024 * 1024;

// One file or folder of an archive.
struct Entry {
    std::string path;  // from the root, components joined with `\`, no leading `\`
    bool isFolder = false;
    uint32_t size = 0;  // uncompressed size of a file, 0 for a folder
    // The entry, or a folder above it, repeats the path of an earlier entry without regard
    // to case (an archive packed by hand can hold "units\" and "Units\"). Lookups by name
    // find only the earlier one; ExtractEntry reads this one's own data.
    bool shadowed = false;
};

// Working space for reading many files in a row on one thread: given to ExtractEntry, it
// serves every file instead of space taken from the pool all threads share, file by file.
class ExtractSpace {
public:
    ExtractSpace();
    ~ExtractSpace();
    ExtractSpace(const ExtractSpace&) = delete;
    ExtractSpace& operator=(const ExtractSpace&) = delete;

private:
    friend class Archive;
    struct Buffers;
    std::unique_ptr<Buffers> buffers_;
};

class Archive {
public:
    ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    // Opens an archive file. An archive of up to `wholeReadLimit` bytes is read whole with
    // one read and the file closed again; files are then decoded from memory. A larger one
    // is kept open until destruction and each file's data read from it when the file is
    // extracted.
    static std::unique_ptr<Archive> Open(const std::string& path, std::string& error,
                                         uint64_t wholeReadLimit = kWholeReadLimit);
    // Opens an archive held in memory (tests, fuzzers).
    static std::unique_ptr<Archive> OpenMemory(std::string bytes, std::string& error);

    // Every file and folder, in the order of a depth-first walk: each folder is followed
    // by its contents, entries of one folder in the order the archive stores them. When
    // two entries of one folder have the same name without regard to case, both are
    // listed, the later one (and everything below it) marked `shadowed`: lookups by name
    // and List keep the first, ExtractEntry reads either.
    const std::vector<Entry>& Entries() const;

    // The entries directly in `folder` ("" = the root; matched without regard to case,
    // `\` separated), sub-folders included, shadowed ones left out. Each returned path is
    // the bare name. Empty when there is no such folder.
    std::vector<Entry> List(std::string_view folder) const;
    // The same entries as their indexes in Entries(), for reading them without copying
    // their names (ExtractEntry).
    std::vector<size_t> ListIndexes(std::string_view folder) const;

    // Decompresses one file (path matched without regard to case, the first of a name)
    // into `out`, reusing its storage; `out` is emptied when the file cannot be read.
    bool Extract(std::string_view innerPath, std::string& out, std::string& error) const;
    // The same for Entries()[index], shadowed or not.
    bool ExtractEntry(size_t index, std::string& out, std::string& error) const;
    // The same in `space`, which no other thread uses meanwhile.
    bool ExtractEntry(size_t index, std::string& out, std::string& error,
                      ExtractSpace& space) const;

    // 1 for a Total Annihilation archive, 2 for a TA: Kingdoms archive.
    int Version() const;

private:
    struct Impl;
    explicit Archive(std::unique_ptr<Impl> impl);
    static std::unique_ptr<Archive> Load(std::unique_ptr<Impl> impl, std::string& error);
    std::unique_ptr<Impl> impl_;
};

// The order of the entries of each folder in a written archive. Readers find entries by
// name in any order; the game's own archives are sorted, and a few tools show the order.
enum class EntryOrder {
    Sorted,   // without regard to case
    AsAdded,  // the order in which they were first added
};

// How a TA: Kingdoms (version 2) archive is written. The defaults give the layout of the
// game's own archives.
struct Version2Options {
    // Each non-empty file as one zlib SQSH block, whatever its size (no 64 KiB chunks),
    // scramble flag clear; false: every file stored. Empty files are always stored.
    bool compressFiles = true;
    // The directory block (and the name block when it is compressed) as a zlib SQSH block
    // with the scramble flag set; false: the flag clear.
    bool scrambleDirectory = true;
    // The name block as a zlib SQSH block; false: plain.
    bool compressNames = true;
    // The directory block as a zlib SQSH block; false: plain.
    bool compressDirectory = true;
};

// Builds an archive: a Total Annihilation (version 1) one, unencrypted, compressed files in
// scrambled 64 KiB SQSH chunks as the game's own archives have them, empty files stored; or
// a TA: Kingdoms (version 2) one as Version2Options describes. Entries of each folder are
// sorted without regard to case (or kept as added); in a version 2 archive a folder lists
// its sub-folders first, then its files. Every name is stored once per entry.
class Writer {
public:
    explicit Writer(EntryOrder order = EntryOrder::Sorted);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Adds a file at `innerPath` (`\` separated), creating its folders. Folder names match
    // without regard to case (the first spelling stays). Adding a path again replaces that
    // file's data. False, with `error` set, for an unusable path: empty component, `.` or
    // `..`, `/`, `:`, a control character, a component longer than 255 bytes, deeper than
    // 64 levels, a file where a folder is or a folder where a file is, or data > 512 MiB.
    bool Add(std::string_view innerPath, std::string bytes, std::string& error);

    // Adds a folder at `innerPath` with its parents, so a folder with nothing in it is kept.
    // An existing folder is left as it is. Refuses the paths Add refuses.
    bool AddFolder(std::string_view innerPath, std::string& error);

    size_t FileCount() const { return fileCount_; }

    // Writes a version 1 archive to `path` atomically (a temporary file beside it, then a
    // rename), so an existing file is replaced only by a complete archive.
    bool Write(const std::string& path, Compression method, std::string& error) const;

    // Writes a version 2 archive to `path` atomically, like Write.
    bool WriteVersion2(const std::string& path, const Version2Options& options,
                       std::string& error) const;
    // The bytes of the version 2 archive WriteVersion2 writes.
    bool BuildVersion2(const Version2Options& options, std::string& out, std::string& error) const;

private:
    struct Node;
    Node* MakePath(std::string_view innerPath, bool lastIsFolder, std::string& error);
    std::unique_ptr<Node> root_;
    EntryOrder order_ = EntryOrder::Sorted;
    size_t fileCount_ = 0;
};

// The byte that the version 1 cipher XORs in besides the position: the low byte of the
// header's key rotated left by two bits, 0 when that byte is 0 (archive not encrypted).
uint8_t CipherKey(uint32_t headerKey);

// One independent LZ77 stream of the format (4 KiB window, end marker included).
std::string Lz77Compress(std::string_view data);
// Decodes one LZ77 stream that must produce exactly `expectedSize` bytes.
bool Lz77Decompress(std::string_view stream, size_t expectedSize, std::string& out,
                    std::string& error);

}  // namespace hpi
