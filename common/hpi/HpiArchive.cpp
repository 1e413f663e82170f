#include "common/hpi/HpiArchive.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unordered_set>

#include "common/KeyedList.h"
#include "common/Platform.h"
#include "common/ReusePool.h"
#include "common/Text.h"
#include "common/hpi/HpiCodec.h"
#include "common/hpi/HpiFormat.h"

namespace hpi {

namespace {

using namespace format;

// A directory (v1 region or decoded v2 block) is read whole; real ones are a few hundred KB.
constexpr uint64_t kMaxDirectorySize = 64u * 1024 * 1024;
// All entry paths together; bounds what a tree of deep, long names can cost.
constexpr uint64_t kMaxPathBytes = 64u * 1024 * 1024;

bool Fail(std::string& error, std::string reason) {
    error = std::move(reason);
    return false;
}

// Where an archive's bytes come from: memory (an archive file read whole with one read,
// or bytes handed over), or, for a file too large to hold, the file read on demand.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    uint64_t Size() const { return size_; }
    // Whether `length` bytes at `offset` lie inside the source (no wrap-around).
    bool Fits(uint64_t offset, uint64_t length) const {
        return offset <= size_ && length <= size_ - offset;
    }
    // Reads `length` bytes at `offset` into `out`; false if they are not all there.
    virtual bool Read(uint64_t offset, size_t length, char* out) = 0;
    // The `length` bytes at `offset`: a pointer into the source when it is held in memory,
    // else into `buffer`, filled from the file. Null if they are not all there. Valid until
    // `buffer` is changed.
    virtual const char* View(uint64_t offset, size_t length, std::string& buffer) = 0;

protected:
    uint64_t size_ = 0;
};

class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::string bytes) : text_(std::move(bytes)) {
        data_ = text_.data();
        size_ = text_.size();
    }
    // Bytes read from a file into storage that was never cleared first.
    MemorySource(std::unique_ptr<char[]> bytes, uint64_t size) : block_(std::move(bytes)) {
        data_ = block_.get();
        size_ = size;
    }
    bool Read(uint64_t offset, size_t length, char* out) override {
        if (!Fits(offset, length)) return false;
        if (length != 0) std::memcpy(out, data_ + offset, length);
        return true;
    }
    const char* View(uint64_t offset, size_t length, std::string& /*buffer*/) override {
        if (!Fits(offset, length)) return nullptr;
        return data_ + offset;
    }

private:
    std::string text_;
    std::unique_ptr<char[]> block_;
    const char* data_ = nullptr;
};

class FileSource final : public ByteSource {
public:
    // Opens the file and tells its size; the file is not read yet.
    bool Open(const std::string& path) {
        // Unbuffered: every read is of a whole block the reader wants.
        in_.rdbuf()->pubsetbuf(nullptr, 0);
        in_.open(common::platform::ToPath(path), std::ios::binary);
        if (!in_) return false;
        in_.seekg(0, std::ios::end);
        const std::streamoff end = in_.tellg();
        if (end < 0) return false;
        size_ = static_cast<uint64_t>(end);
        return true;
    }
    // The whole file with one read; null when it cannot be read.
    std::unique_ptr<char[]> ReadAll() {
        auto bytes = std::make_unique_for_overwrite<char[]>(static_cast<size_t>(size_));
        if (!Read(0, static_cast<size_t>(size_), bytes.get())) return nullptr;
        return bytes;
    }
    bool Read(uint64_t offset, size_t length, char* out) override {
        if (!Fits(offset, length)) return false;
        in_.clear();
        in_.seekg(static_cast<std::streamoff>(offset));
        in_.read(out, static_cast<std::streamsize>(length));
        return in_.gcount() == static_cast<std::streamsize>(length);
    }
    const char* View(uint64_t offset, size_t length, std::string& buffer) override {
        if (!Fits(offset, length)) return nullptr;
        buffer.resize(length);
        return Read(offset, length, buffer.data()) ? buffer.data() : nullptr;
    }

private:
    std::ifstream in_;
};

// A block of directory bytes addressed by the offsets the archive uses for it: absolute
// file offsets for the v1 directory (base = its start), block offsets for v2 (base 0).
struct Region {
    std::string_view bytes;
    uint64_t base = 0;

    bool Has(uint64_t offset, uint64_t length) const {
        if (offset < base) return false;
        const uint64_t rel = offset - base;
        return rel <= bytes.size() && length <= bytes.size() - rel;
    }
    const char* At(uint64_t offset) const { return bytes.data() + (offset - base); }
    uint32_t U32(uint64_t offset) const { return GetU32(At(offset)); }
};

bool ReadName(const Region& region, uint64_t offset, std::string& name, std::string& error) {
    if (!region.Has(offset, 1)) return Fail(error, "entry name out of bounds");
    const char* p = region.At(offset);
    const uint64_t remaining = region.bytes.size() - (offset - region.base);
    const auto window = static_cast<size_t>(std::min<uint64_t>(remaining, kMaxNameLength + 1));
    const void* nul = std::memchr(p, '\0', window);
    if (nul == nullptr)
        return Fail(error,
                    window > kMaxNameLength ? "entry name too long" : "entry name not terminated");
    name.assign(p, static_cast<size_t>(static_cast<const char*>(nul) - p));
    if (!IsValidName(name)) return Fail(error, "invalid entry name");
    return true;
}

// Lookup key of an inner path (compared without regard to case): `/` taken as `\`, outer
// separators dropped. A path that needs no change is returned as it is; otherwise the key
// is made in `scratch`.
std::string_view KeyOf(std::string_view path, std::string& scratch) {
    const size_t first = path.find_first_not_of("\\/");
    if (first == std::string_view::npos) return {};
    const size_t last = path.find_last_not_of("\\/");
    path = path.substr(first, last - first + 1);
    if (path.find('/') == std::string_view::npos) return path;
    scratch.assign(path);
    std::replace(scratch.begin(), scratch.end(), '/', '\\');
    return scratch;
}

std::string HexWord(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

// Where a file's data lies.
struct Location {
    uint64_t offset = 0;          // absolute file offset
    uint32_t compressedSize = 0;  // v2: bytes of SQSH blocks, 0 = stored
    uint8_t method = 0;           // v1: 0 stored, 1 or 2 chunked
};

enum class AddResult { Added, Duplicate, Failed };

// Working space of the file readers, taken from a pool by every extraction: chunk tables
// and payloads copied to be deciphered or unscrambled, and the compressed bytes of a file
// read from an archive that is not held in memory.
struct Scratch {
    std::string table;
    std::string payload;
    std::string extent;
};

using ScratchPool = common::ReusePool<Scratch>;

ScratchPool& Scratches() {
    static ScratchPool pool;
    return pool;
}

// Gives back a scratch buffer that one large file made large, so the pool does not keep
// it for the life of the program.
void TrimScratch(Scratch& scratch) {
    constexpr size_t kKept = 1u << 20;
    for (std::string* buffer : {&scratch.table, &scratch.payload, &scratch.extent})
        if (buffer->capacity() > kKept) std::string().swap(*buffer);
}

}  // namespace

struct Archive::Impl {
    std::unique_ptr<ByteSource> source;
    int version = 0;
    uint8_t key = 0;
    std::vector<Entry> entries;
    std::vector<Location> locations;  // parallel to entries
    // Contents of each folder: slot 0 is the root, slot i + 1 entry i.
    std::vector<std::vector<uint32_t>> children;
    // The id of each entry that is not shadowed, under its path; a path met again (without
    // case) is not added.
    common::KeyedList<uint32_t> index;

    // The entry at `innerPath` (see KeyOf); null when there is none.
    const Entry* Find(std::string_view innerPath, size_t& id) const;
    // Entry records walked so far and the most a directory of its size can hold; counts
    // dropped duplicates too, so lists shared between folders cannot make the walk long.
    size_t walked = 0;
    size_t maxEntries = 0;
    uint64_t pathBytes = 0;

    bool Load(std::string& error);
    bool LoadTa(std::string& error);
    bool LoadTak(std::string& error);
    bool LoadTakBlock(uint32_t offset, uint32_t size, const char* what, std::string& block,
                      std::string& error);
    AddResult AddEntry(size_t folderSlot, const std::string& name, bool isFolder, uint32_t size,
                       const Location& location, std::string& error);
    // Decompresses entry `id` into `out` using `scratch` (Archive::ExtractEntry).
    bool Extract(size_t id, std::string& out, std::string& error, Scratch& scratch);
    bool ReadTaFile(const Location& at, uint32_t size, Scratch& scratch, std::string& out,
                    std::string& error);
    bool ReadTakFile(const Location& at, uint32_t size, Scratch& scratch, std::string& out,
                     std::string& error);
};

AddResult Archive::Impl::AddEntry(size_t folderSlot, const std::string& name, bool isFolder,
                                  uint32_t size, const Location& location, std::string& error) {
    std::string path = folderSlot == 0 ? name : entries[folderSlot - 1].path + '\\' + name;
    pathBytes += path.size();
    if (pathBytes > kMaxPathBytes) {
        Fail(error, "too many entries");
        return AddResult::Failed;
    }
    const auto id = static_cast<uint32_t>(entries.size());
    // First wins in lookups: a later entry with the same path (ignoring case), and all
    // below it, stays listed with its own data but is found by no name.
    const bool shadowed =
        (folderSlot != 0 && entries[folderSlot - 1].shadowed) || !index.Add(id, path);
    entries.push_back(Entry{std::move(path), isFolder, isFolder ? 0 : size, shadowed});
    locations.push_back(location);
    children.emplace_back();
    children[folderSlot].push_back(id);
    return shadowed ? AddResult::Duplicate : AddResult::Added;
}

bool Archive::Impl::Load(std::string& error) {
    char head[8];
    if (!source->Read(0, sizeof head, head) || GetU32(head + kMarkerAt) != kMarker)
        return Fail(error, "not an HPI archive");
    children.emplace_back();  // the root
    const uint32_t kind = GetU32(head + kVersionAt);
    if (kind == kVersionTa) {
        version = 1;
        return LoadTa(error);
    }
    if (kind == kVersionTak) {
        version = 2;
        return LoadTak(error);
    }
    if (kind == kSavedGame) return Fail(error, "saved game, not a data archive");
    return Fail(error, "unknown HPI version " + HexWord(kind));
}

bool Archive::Impl::LoadTa(std::string& error) {
    char header[kTaHeaderSize];
    if (!source->Read(0, sizeof header, header)) return Fail(error, "archive header cut off");
    const uint64_t dirEnd = GetU32(header + kTaDirEndAt);
    const uint64_t start = GetU32(header + kTaStartAt);
    if (start < kTaHeaderSize) return Fail(error, "directory starts inside the header");
    if (dirEnd < start + kDirHeaderSize) return Fail(error, "directory too small");
    if (dirEnd > source->Size()) return Fail(error, "directory out of bounds");
    if (dirEnd - start > kMaxDirectorySize) return Fail(error, "directory too large");
    key = CipherKey(GetU32(header + kTaHeaderKeyAt));

    std::string dir(static_cast<size_t>(dirEnd - start), '\0');
    if (!source->Read(start, dir.size(), dir.data())) return Fail(error, "cannot read directory");
    codec::ApplyCipher(dir.data(), dir.size(), start, key);
    const Region region{dir, start};
    // Every entry owns its 9 bytes, so a well-formed directory cannot hold more.
    maxEntries = std::min(kMaxEntries, dir.size() / kEntrySize);
    // An entry of an archive as packed also has a name of at least one character and its
    // file record or folder header: room is made once for as many as that allows, and the
    // paths with them, instead of growing every list entry by entry.
    constexpr size_t kLeastPackedEntry = kEntrySize + 2 + kDirHeaderSize;
    const size_t expected = std::min(maxEntries, dir.size() / kLeastPackedEntry);
    entries.reserve(expected);
    locations.reserve(expected);
    children.reserve(expected + 1);
    index.Reserve(expected, dir.size());

    struct Frame {
        uint64_t list;
        uint32_t count;
        uint32_t next;
        size_t folderSlot;
        size_t depth;
    };
    std::vector<Frame> stack;
    std::unordered_set<uint64_t> visited;
    auto enter = [&](uint64_t at, size_t folderSlot, size_t depth) {
        if (!region.Has(at, kDirHeaderSize)) return Fail(error, "directory header out of bounds");
        if (!visited.insert(at).second) return Fail(error, "directory cycle or shared directory");
        const uint32_t count = region.U32(at + kDirCountAt);
        const uint64_t list = region.U32(at + kDirListAt);
        if (!region.Has(list, uint64_t{count} * kEntrySize))
            return Fail(error, "entry list out of bounds");
        stack.push_back(Frame{list, count, 0, folderSlot, depth});
        return true;
    };
    if (!enter(start, 0, 0)) return false;

    std::string name;
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.count) {
            stack.pop_back();
            continue;
        }
        if (++walked > maxEntries) return Fail(error, "too many entries");
        const uint64_t at = frame.list + uint64_t{frame.next++} * kEntrySize;
        const size_t folderSlot = frame.folderSlot;
        const size_t depth = frame.depth;
        const uint64_t dataAt = region.U32(at + kEntryDataAt);
        const auto isFolder = static_cast<uint8_t>(*region.At(at + kEntryIsFolderAt));
        if (isFolder > 1) return Fail(error, "invalid folder flag");
        if (!ReadName(region, region.U32(at + kEntryNameAt), name, error)) return false;
        if (isFolder == 1) {
            if (depth + 1 > kMaxDepth) return Fail(error, "folders nested too deep");
            const AddResult added = AddEntry(folderSlot, name, true, 0, {}, error);
            if (added == AddResult::Failed) return false;
            if (!enter(dataAt, entries.size(), depth + 1)) return false;
            continue;
        }
        if (!region.Has(dataAt, kFileRecordSize)) return Fail(error, "file record out of bounds");
        Location location;
        location.offset = region.U32(dataAt + kFileStartAt);
        location.method = static_cast<uint8_t>(*region.At(dataAt + kFileMethodAt));
        if (location.method > 2) return Fail(error, "unknown compression method");
        const uint32_t size = region.U32(dataAt + kFileSizeAt);
        if (AddEntry(folderSlot, name, false, size, location, error) == AddResult::Failed)
            return false;
    }
    return true;
}

bool Archive::Impl::LoadTakBlock(uint32_t offset, uint32_t size, const char* what,
                                 std::string& block, std::string& error) {
    const std::string label = what;
    if (!source->Fits(offset, size)) return Fail(error, label + " block out of bounds");
    if (size > kMaxDirectorySize) return Fail(error, label + " block too large");
    std::string raw(size, '\0');
    if (!source->Read(offset, size, raw.data())) return Fail(error, "cannot read " + label);
    // A plain block never starts with the chunk marker: the directory block starts with
    // the root's name offset 0, the name block with the root's empty name.
    if (raw.size() < 4 || GetU32(raw.data()) != kChunkMarker) {
        block = std::move(raw);
        return true;
    }
    codec::ChunkHeader header;
    if (raw.size() < kChunkHeaderSize) return Fail(error, label + " block cut off");
    if (!codec::ParseChunkHeader(raw.data(), header, error)) {
        error = label + " block: " + error;
        return false;
    }
    if (header.compressedSize > raw.size() - kChunkHeaderSize)
        return Fail(error, label + " block cut off");
    if (header.uncompressedSize > kMaxDirectorySize) return Fail(error, label + " block too large");
    block.assign(header.uncompressedSize, '\0');
    if (!codec::DecodeChunkPayload(header, raw.data() + kChunkHeaderSize, block.data(), error)) {
        error = label + " block: " + error;
        return false;
    }
    return true;
}

bool Archive::Impl::LoadTak(std::string& error) {
    char header[kTakHeaderSize];
    if (!source->Read(0, sizeof header, header)) return Fail(error, "archive header cut off");
    std::string dir;
    std::string names;
    if (!LoadTakBlock(GetU32(header + kTakDirOffsetAt), GetU32(header + kTakDirSizeAt), "directory",
                      dir, error) ||
        !LoadTakBlock(GetU32(header + kTakNameOffsetAt), GetU32(header + kTakNameSizeAt), "name",
                      names, error))
        return false;
    const Region region{dir, 0};
    const Region nameRegion{names, 0};
    // Every folder and file owns a record of at least 20 bytes.
    maxEntries = std::min(kMaxEntries, dir.size() / kTakDirRecordSize);

    struct Frame {
        uint64_t subdirs;
        uint64_t subdirCount;
        uint64_t files;
        uint64_t total;  // sub-folders, then files
        uint64_t next;
        size_t folderSlot;
        size_t depth;
    };
    std::vector<Frame> stack;
    std::unordered_set<uint64_t> visited;
    auto enter = [&](uint64_t at, size_t folderSlot, size_t depth) {
        if (!region.Has(at, kTakDirRecordSize))
            return Fail(error, "directory record out of bounds");
        if (!visited.insert(at).second) return Fail(error, "directory cycle or shared directory");
        const uint64_t subdirs = region.U32(at + kTakDirSubdirsAt);
        const uint64_t subdirCount = region.U32(at + kTakDirSubdirCountAt);
        const uint64_t files = region.U32(at + kTakDirFilesAt);
        const uint64_t fileCount = region.U32(at + kTakDirFileCountAt);
        if (!region.Has(subdirs, subdirCount * kTakDirRecordSize))
            return Fail(error, "sub-folder list out of bounds");
        if (!region.Has(files, fileCount * kTakFileRecordSize))
            return Fail(error, "file list out of bounds");
        stack.push_back(
            Frame{subdirs, subdirCount, files, subdirCount + fileCount, 0, folderSlot, depth});
        return true;
    };
    if (!enter(0, 0, 0)) return false;

    std::string name;
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.total) {
            stack.pop_back();
            continue;
        }
        if (++walked > maxEntries) return Fail(error, "too many entries");
        const uint64_t i = frame.next++;
        const size_t folderSlot = frame.folderSlot;
        const size_t depth = frame.depth;
        if (i < frame.subdirCount) {
            const uint64_t at = frame.subdirs + i * kTakDirRecordSize;
            if (!ReadName(nameRegion, region.U32(at + kTakDirNameAt), name, error)) return false;
            if (depth + 1 > kMaxDepth) return Fail(error, "folders nested too deep");
            const AddResult added = AddEntry(folderSlot, name, true, 0, {}, error);
            if (added == AddResult::Failed) return false;
            if (!enter(at, entries.size(), depth + 1)) return false;
            continue;
        }
        const uint64_t at = frame.files + (i - frame.subdirCount) * kTakFileRecordSize;
        if (!ReadName(nameRegion, region.U32(at + kTakFileNameAt), name, error)) return false;
        Location location;
        location.offset = region.U32(at + kTakFileDataAt);
        location.compressedSize = region.U32(at + kTakFileCompressedAt);
        const uint32_t size = region.U32(at + kTakFileSizeAt);
        if (AddEntry(folderSlot, name, false, size, location, error) == AddResult::Failed)
            return false;
    }
    return true;
}

bool Archive::Impl::ReadTaFile(const Location& at, uint32_t size, Scratch& scratch,
                               std::string& out, std::string& error) {
    if (at.method == 0) {
        if (!source->Fits(at.offset, size)) return Fail(error, "file data out of bounds");
        out.resize(size);
        if (!source->Read(at.offset, size, out.data())) return Fail(error, "cannot read file data");
        codec::ApplyCipher(out.data(), out.size(), at.offset, key);
        return true;
    }

    // Chunk-size table, then the chunks back to back.
    const uint64_t count = (uint64_t{size} + kChunkSize - 1) / kChunkSize;
    const uint64_t tableBytes = count * 4;
    if (!source->Fits(at.offset, tableBytes)) return Fail(error, "chunk table out of bounds");
    const char* table = source->View(at.offset, static_cast<size_t>(tableBytes), scratch.table);
    if (table == nullptr) return Fail(error, "cannot read chunk table");
    if (key != 0) {
        if (table != scratch.table.data())
            scratch.table.assign(table, static_cast<size_t>(tableBytes));
        codec::ApplyCipher(scratch.table.data(), scratch.table.size(), at.offset, key);
        table = scratch.table.data();
    }
    // Check every chunk lies in the file before reading any.
    const uint64_t first = at.offset + tableBytes;
    uint64_t pos = first;
    for (uint64_t i = 0; i < count; ++i) {
        const uint32_t length = GetU32(table + 4 * i);
        if (length < kChunkHeaderSize) return Fail(error, "chunk size too small");
        if (!source->Fits(pos, length)) return Fail(error, "chunk out of bounds");
        pos += length;
    }
    // The chunks with one read (none when the archive is held in memory).
    const char* chunks = source->View(first, static_cast<size_t>(pos - first), scratch.extent);
    if (chunks == nullptr) return Fail(error, "cannot read chunk");

    // Emptied, then grown chunk by chunk: a damaged file fails before its pages are touched.
    out.clear();
    out.reserve(size);
    pos = first;
    for (uint64_t i = 0; i < count; ++i) {
        const uint32_t length = GetU32(table + 4 * i);
        const char* chunk = chunks + (pos - first);
        char head[kChunkHeaderSize];
        std::memcpy(head, chunk, kChunkHeaderSize);
        codec::ApplyCipher(head, kChunkHeaderSize, pos, key);
        codec::ChunkHeader header;
        if (!codec::ParseChunkHeader(head, header, error)) return false;
        if (uint64_t{header.compressedSize} + kChunkHeaderSize != length)
            return Fail(error, "chunk size differs from its table entry");
        const size_t done = out.size();
        const size_t expected = std::min(kChunkSize, size - done);
        if (header.uncompressedSize != expected)
            return Fail(error, "chunk holds the wrong number of bytes");
        out.resize(done + expected);
        const char* payload = chunk + kChunkHeaderSize;
        bool decoded = false;
        if (key != 0) {
            scratch.payload.assign(payload, header.compressedSize);
            codec::ApplyCipher(scratch.payload.data(), scratch.payload.size(),
                               pos + kChunkHeaderSize, key);
            decoded =
                codec::DecodeChunkPayload(header, scratch.payload.data(), out.data() + done, error);
        } else {
            decoded = codec::DecodeChunkPayloadFrom(header, payload, out.data() + done,
                                                    scratch.payload, error);
        }
        if (!decoded) return false;
        pos += length;
    }
    return true;
}

bool Archive::Impl::ReadTakFile(const Location& at, uint32_t size, Scratch& scratch,
                                std::string& out, std::string& error) {
    if (!source->Fits(at.offset, at.compressedSize == 0 ? size : at.compressedSize))
        return Fail(error, "file data out of bounds");
    if (at.compressedSize != 0 && size > codec::MaxOutput(2, at.compressedSize))
        return Fail(error, "file larger than its compressed data can hold");
    if (at.compressedSize == 0) {
        out.resize(size);
        if (!source->Read(at.offset, size, out.data())) return Fail(error, "cannot read file data");
        return true;
    }

    // SQSH blocks back to back until the file is complete; they must fill the stated
    // compressed size exactly.
    const char* blocks = source->View(at.offset, at.compressedSize, scratch.extent);
    if (blocks == nullptr) return Fail(error, "cannot read block");
    const uint64_t end = at.compressedSize;
    uint64_t pos = 0;
    out.clear();
    out.reserve(size);
    while (out.size() < size) {
        if (end - pos < kChunkHeaderSize) return Fail(error, "compressed data cut off");
        codec::ChunkHeader header;
        if (!codec::ParseChunkHeader(blocks + pos, header, error)) return false;
        pos += kChunkHeaderSize;
        if (header.uncompressedSize == 0) return Fail(error, "empty compressed block");
        const size_t produced = out.size();
        if (header.uncompressedSize > size - produced)
            return Fail(error, "blocks hold more than the file size");
        if (header.compressedSize > end - pos) return Fail(error, "compressed data cut off");
        out.resize(produced + header.uncompressedSize);
        if (!codec::DecodeChunkPayloadFrom(header, blocks + pos, out.data() + produced,
                                           scratch.payload, error))
            return false;
        pos += header.compressedSize;
    }
    if (pos != end) return Fail(error, "blocks do not fill the compressed size");
    return true;
}

Archive::Archive(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Archive::~Archive() = default;

std::unique_ptr<Archive> Archive::Load(std::unique_ptr<Impl> impl, std::string& error) {
    if (!impl->Load(error)) return nullptr;
    return std::unique_ptr<Archive>(new Archive(std::move(impl)));
}

std::unique_ptr<Archive> Archive::Open(const std::string& path, std::string& error,
                                       uint64_t wholeReadLimit) {
    auto file = std::make_unique<FileSource>();
    if (!file->Open(path)) {
        error = "cannot open file";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    // An archive of ordinary size is read whole with one read and decoded from memory; a
    // larger one is read a file at a time.
    if (file->Size() <= wholeReadLimit) {
        std::unique_ptr<char[]> bytes = file->ReadAll();
        if (!bytes) {
            error = "cannot read file";
            return nullptr;
        }
        impl->source = std::make_unique<MemorySource>(std::move(bytes), file->Size());
    } else {
        impl->source = std::move(file);
    }
    return Load(std::move(impl), error);
}

std::unique_ptr<Archive> Archive::OpenMemory(std::string bytes, std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->source = std::make_unique<MemorySource>(std::move(bytes));
    return Load(std::move(impl), error);
}

const std::vector<Entry>& Archive::Entries() const {
    return impl_->entries;
}

int Archive::Version() const {
    return impl_->version;
}

const Entry* Archive::Impl::Find(std::string_view innerPath, size_t& id) const {
    std::string scratch;
    const size_t position = index.PositionOf(KeyOf(innerPath, scratch));
    if (position == 0) return nullptr;
    id = index.Item(position);
    return &entries[id];
}

std::vector<size_t> Archive::ListIndexes(std::string_view folder) const {
    size_t slot = 0;
    std::string scratch;
    if (!KeyOf(folder, scratch).empty()) {
        size_t id = 0;
        const Entry* entry = impl_->Find(folder, id);
        if (entry == nullptr || !entry->isFolder) return {};
        slot = id + 1;
    }
    std::vector<size_t> out;
    out.reserve(impl_->children[slot].size());
    for (const uint32_t id : impl_->children[slot])
        if (!impl_->entries[id].shadowed) out.push_back(id);
    return out;
}

std::vector<Entry> Archive::List(std::string_view folder) const {
    std::vector<Entry> out;
    for (const size_t id : ListIndexes(folder)) {
        const Entry& entry = impl_->entries[id];
        out.push_back(Entry{common::FileNameOf(entry.path), entry.isFolder, entry.size});
    }
    return out;
}

bool Archive::Extract(std::string_view innerPath, std::string& out, std::string& error) const {
    size_t id = 0;
    if (impl_->Find(innerPath, id) == nullptr)
        return Fail(error, std::string(innerPath) + ": no such file in the archive");
    return ExtractEntry(id, out, error);
}

struct ExtractSpace::Buffers {
    Scratch scratch;
};

ExtractSpace::ExtractSpace() : buffers_(std::make_unique<Buffers>()) {}
ExtractSpace::~ExtractSpace() = default;

bool Archive::ExtractEntry(size_t id, std::string& out, std::string& error) const {
    const ScratchPool::Lease scratch(Scratches());
    const bool ok = impl_->Extract(id, out, error, *scratch);
    TrimScratch(*scratch);
    return ok;
}

bool Archive::ExtractEntry(size_t id, std::string& out, std::string& error,
                           ExtractSpace& space) const {
    return impl_->Extract(id, out, error, space.buffers_->scratch);
}

bool Archive::Impl::Extract(size_t id, std::string& out, std::string& error, Scratch& scratch) {
    if (id >= entries.size()) return Fail(error, "no such entry in the archive");
    const Entry& entry = entries[id];
    if (entry.isFolder) return Fail(error, entry.path + ": a folder, not a file");
    if (entry.size > kMaxFileSize) return Fail(error, entry.path + ": file too large");
    const Location& at = locations[id];
    std::string reason;
    const bool ok = version == 1 ? ReadTaFile(at, entry.size, scratch, out, reason)
                                 : ReadTakFile(at, entry.size, scratch, out, reason);
    if (!ok) {
        out.clear();
        error = entry.path + ": " + reason;
    }
    return ok;
}

}  // namespace hpi
