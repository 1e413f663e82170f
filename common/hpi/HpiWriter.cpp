#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>

#include "common/Platform.h"
#include "common/Text.h"
#include "common/hpi/HpiArchive.h"
#include "common/hpi/HpiCodec.h"
#include "common/hpi/HpiFormat.h"

namespace hpi {

namespace fs = std::filesystem;
using namespace format;

struct Writer::Node {
    std::string name;  // as first added
    bool isFolder = true;
    std::string data;
    // Keyed by the lower-case name: one entry per name without regard to case, and the
    // order the folder is written in.
    std::map<std::string, std::unique_ptr<Node>> children;
    // The same entries in the order they were first added.
    std::vector<const Node*> added;
};

namespace {

bool Fail(std::string& error, std::string reason) {
    error = std::move(reason);
    return false;
}

std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t from = 0;
    for (;;) {
        const size_t sep = path.find('\\', from);
        parts.push_back(path.substr(from, sep == std::string_view::npos ? sep : sep - from));
        if (sep == std::string_view::npos) return parts;
        from = sep + 1;
    }
}

// The components of `path`; false, with `error` set, when the path is too deep or one of
// them is not a plain name.
bool SplitValidPath(std::string_view path, std::vector<std::string_view>& parts,
                    std::string& error) {
    parts = SplitPath(path);
    if (parts.size() > kMaxDepth) return Fail(error, std::string(path) + ": path too deep");
    for (const std::string_view part : parts)
        if (!IsValidName(part))
            return Fail(error, std::string(path) + ": invalid path in an archive");
    return true;
}

// The directory of an archive as it is laid out from the header on, with the position of
// each file record so the data offsets can be filled in once the data is written.
struct DirectoryImage {
    std::string bytes;  // starts at file offset kTaHeaderSize
    struct FileSlot {
        size_t record;  // position of the file record in `bytes`
        const std::string* data;
    };
    std::vector<FileSlot> files;

    uint32_t Absolute(size_t pos) const { return static_cast<uint32_t>(kTaHeaderSize + pos); }
};

// The entries of a folder in the order they are written.
template <typename Node>
std::vector<const Node*> Ordered(const Node& folder, EntryOrder order) {
    if (order == EntryOrder::AsAdded) return folder.added;
    std::vector<const Node*> entries;
    entries.reserve(folder.children.size());
    for (const auto& [key, child] : folder.children) entries.push_back(child.get());
    return entries;
}

// Lays out one folder as the game's packer does: its header and entry list, then for each
// entry its name followed by its file record or, recursively, its sub-folder.
template <typename Node>
void EmitFolder(const Node& folder, EntryOrder order, DirectoryImage& image) {
    const std::vector<const Node*> entries = Ordered(folder, order);
    std::string& out = image.bytes;
    AppendU32(out, static_cast<uint32_t>(entries.size()));
    AppendU32(out, image.Absolute(out.size() + 4));
    const size_t list = out.size();
    out.append(entries.size() * kEntrySize, '\0');
    size_t k = 0;
    for (const Node* child : entries) {
        const size_t entry = list + k++ * kEntrySize;
        PutU32(out.data() + entry + kEntryNameAt, image.Absolute(out.size()));
        out.append(child->name);
        out.push_back('\0');
        PutU32(out.data() + entry + kEntryDataAt, image.Absolute(out.size()));
        out[entry + kEntryIsFolderAt] = child->isFolder ? 1 : 0;
        if (child->isFolder) {
            EmitFolder(*child, order, image);
        } else {
            image.files.push_back({out.size(), &child->data});
            out.append(kFileRecordSize, '\0');
            PutU32(out.data() + image.files.back().record + kFileSizeAt,
                   static_cast<uint32_t>(child->data.size()));
        }
    }
}

// The bytes of one file at its data offset: stored as is, or the chunk-size table and
// the chunks. Empty on a compression failure of non-empty data.
bool EncodeFile(const std::string& data, Compression method, std::string& out) {
    out.clear();
    if (method == Compression::None) {
        out = data;
        return true;
    }
    const size_t count = (data.size() + kChunkSize - 1) / kChunkSize;
    out.assign(count * 4, '\0');
    for (size_t i = 0; i < count; ++i) {
        const std::string_view plain = std::string_view(data).substr(i * kChunkSize, kChunkSize);
        const std::string chunk = codec::EncodeChunk(plain, method, true);
        if (chunk.empty()) return false;
        PutU32(out.data() + 4 * i, static_cast<uint32_t>(chunk.size()));
        out += chunk;
    }
    return true;
}

std::string TempPathBeside(const std::string& path) {
    static std::random_device rd;
    return path + ".tmp" + std::to_string(rd() % 1000000);
}

// Writes `path` atomically: `fill` writes the contents into a temporary file beside it,
// which then replaces `path`. On any failure the temporary file goes and `path` is as it
// was. `fill` returns false with `error` set; a stream error after it is "cannot write file".
bool WriteAtomically(const std::string& path,
                     const std::function<bool(std::ofstream&, std::string&)>& fill,
                     std::string& error) {
    const std::string temp = TempPathBeside(path);
    std::ofstream out(common::platform::ToPath(temp), std::ios::binary | std::ios::trunc);
    if (!out) return Fail(error, "cannot create file");
    auto abandon = [&](std::string reason) {
        out.close();
        std::error_code ignored;
        fs::remove(common::platform::ToPath(temp), ignored);
        return Fail(error, std::move(reason));
    };
    std::string reason;
    if (!fill(out, reason)) return abandon(std::move(reason));
    out.flush();
    if (!out) return abandon("cannot write file");
    out.close();
    if (!out) return abandon("cannot write file");
    std::string why;
    if (!common::platform::ReplaceFileAtomically(temp, path, why)) return abandon(why);
    return true;
}

// What a reader takes from a version 2 archive at most: a writer that went past these
// would write an archive nobody opens.
constexpr uint64_t kMaxTakBlockSize = 64u * 1024 * 1024;  // directory or name block
constexpr uint64_t kMaxTakPathBytes = 64u * 1024 * 1024;  // all entry paths together
// The header field saying where file data starts: right after the header, the only value
// some extractors take.
constexpr size_t kTakDataStartAt = 24;

// The directory and name blocks of a version 2 archive as they are laid out, before
// compression, with the position of each file record so the data offsets can be filled in
// once the data is placed.
struct TakImage {
    std::string dir;
    std::string names{'\0'};  // starts with the root's empty name
    struct FileSlot {
        size_t record;  // position of the file record in `dir`
        const std::string* data;
    };
    std::vector<FileSlot> files;
    size_t entries = 0;
    uint64_t pathBytes = 0;
};

// Fills the directory record at `record` for `folder`: its sub-folder records and file
// records in two arrays appended to the block, each with its own copy of its name (names
// are never shared, as in the game's archives); then, depth first, each sub-folder.
// Depth is bounded by the paths Add and AddFolder accept.
template <typename Node>
void LayOutTakFolder(const Node& folder, size_t record, size_t pathLength, EntryOrder order,
                     TakImage& image) {
    std::vector<const Node*> folders;
    std::vector<const Node*> files;
    for (const Node* child : Ordered(folder, order))
        (child->isFolder ? folders : files).push_back(child);
    std::string& dir = image.dir;
    const size_t foldersAt = dir.size();
    dir.append(folders.size() * kTakDirRecordSize, '\0');
    const size_t filesAt = dir.size();
    dir.append(files.size() * kTakFileRecordSize, '\0');
    PutU32(dir.data() + record + kTakDirSubdirsAt, static_cast<uint32_t>(foldersAt));
    PutU32(dir.data() + record + kTakDirSubdirCountAt, static_cast<uint32_t>(folders.size()));
    PutU32(dir.data() + record + kTakDirFilesAt, static_cast<uint32_t>(filesAt));
    PutU32(dir.data() + record + kTakDirFileCountAt, static_cast<uint32_t>(files.size()));

    auto name = [&](const Node* child, size_t at) {
        PutU32(dir.data() + at, static_cast<uint32_t>(image.names.size()));
        image.names += child->name;
        image.names.push_back('\0');
        ++image.entries;
        image.pathBytes += pathLength + (pathLength == 0 ? 0 : 1) + child->name.size();
    };
    for (size_t i = 0; i < folders.size(); ++i) name(folders[i], foldersAt + i * kTakDirRecordSize);
    for (size_t i = 0; i < files.size(); ++i) {
        const size_t at = filesAt + i * kTakFileRecordSize;
        name(files[i], at + kTakFileNameAt);
        PutU32(dir.data() + at + kTakFileSizeAt, static_cast<uint32_t>(files[i]->data.size()));
    }
    for (size_t i = 0; i < folders.size(); ++i) {
        const size_t childLength = pathLength + (pathLength == 0 ? 0 : 1) + folders[i]->name.size();
        LayOutTakFolder(*folders[i], foldersAt + i * kTakDirRecordSize, childLength, order, image);
    }
    // The data follows the order a reader walks the tree in: the sub-folders' files first.
    for (size_t i = 0; i < files.size(); ++i)
        image.files.push_back({filesAt + i * kTakFileRecordSize, &files[i]->data});
}

// A directory or name block as written: one zlib SQSH block, or the bytes as they are.
bool EncodeTakBlock(const std::string& plain, bool compress, bool scramble, const char* what,
                    std::string& out, std::string& error) {
    if (plain.size() > kMaxTakBlockSize) return Fail(error, std::string(what) + " block too large");
    if (!compress) {
        out = plain;
        return true;
    }
    out = codec::EncodeChunk(plain, Compression::Zlib, scramble);
    if (out.empty()) return Fail(error, "compression failed");
    if (out.size() > kMaxTakBlockSize) return Fail(error, std::string(what) + " block too large");
    return true;
}

// Encodes a version 2 archive: the header's 32 bytes are reserved, then the file data (in
// the order of the directory walk: a folder's sub-folders, then its files), the directory
// block and the name block go to `emit` in order; `header` receives the header once
// everything is placed. `emit` returns false when the bytes cannot be kept.
template <typename Node>
bool EncodeTak(const Node& root, EntryOrder order, const Version2Options& options,
               const std::function<bool(std::string_view)>& emit, std::string& header,
               std::string& error) {
    TakImage image;
    image.dir.assign(kTakDirRecordSize, '\0');  // the root record, name offset 0
    LayOutTakFolder(root, 0, 0, order, image);
    if (image.entries > kMaxEntries) return Fail(error, "too many entries");
    if (image.pathBytes > kMaxTakPathBytes) return Fail(error, "too many entries");
    if (image.dir.size() > kMaxTakBlockSize) return Fail(error, "directory block too large");
    if (image.names.size() > kMaxTakBlockSize) return Fail(error, "name block too large");

    if (!emit(std::string(kTakHeaderSize, '\0'))) return Fail(error, "cannot write file");
    uint64_t pos = kTakHeaderSize;
    std::string blob;
    for (const TakImage::FileSlot& file : image.files) {
        // Empty files are stored: a compressed block must produce at least one byte.
        const bool compress = options.compressFiles && !file.data->empty();
        if (compress) {
            blob = codec::EncodeChunk(*file.data, Compression::Zlib, false);
            if (blob.empty()) return Fail(error, "compression failed");
        }
        const std::string_view bytes = compress ? std::string_view(blob) : *file.data;
        if (pos + bytes.size() > UINT32_MAX) return Fail(error, "archive larger than 4 GiB");
        char* record = image.dir.data() + file.record;
        PutU32(record + kTakFileDataAt, static_cast<uint32_t>(pos));
        PutU32(record + kTakFileCompressedAt, compress ? static_cast<uint32_t>(bytes.size()) : 0);
        if (!emit(bytes)) return Fail(error, "cannot write file");
        pos += bytes.size();
    }

    std::string dirBlock;
    std::string nameBlock;
    if (!EncodeTakBlock(image.dir, options.compressDirectory, options.scrambleDirectory,
                        "directory", dirBlock, error) ||
        !EncodeTakBlock(image.names, options.compressNames, options.scrambleDirectory, "name",
                        nameBlock, error))
        return false;
    const uint64_t dirAt = pos;
    const uint64_t namesAt = dirAt + dirBlock.size();
    if (namesAt + nameBlock.size() > UINT32_MAX) return Fail(error, "archive larger than 4 GiB");
    if (!emit(dirBlock) || !emit(nameBlock)) return Fail(error, "cannot write file");

    header.assign(kTakHeaderSize, '\0');
    PutU32(header.data() + kMarkerAt, kMarker);
    PutU32(header.data() + kVersionAt, kVersionTak);
    PutU32(header.data() + kTakDirOffsetAt, static_cast<uint32_t>(dirAt));
    PutU32(header.data() + kTakDirSizeAt, static_cast<uint32_t>(dirBlock.size()));
    PutU32(header.data() + kTakNameOffsetAt, static_cast<uint32_t>(namesAt));
    PutU32(header.data() + kTakNameSizeAt, static_cast<uint32_t>(nameBlock.size()));
    PutU32(header.data() + kTakDataStartAt, static_cast<uint32_t>(kTakHeaderSize));
    return true;
}

}  // namespace

Writer::Writer(EntryOrder order) : root_(std::make_unique<Node>()), order_(order) {}
Writer::~Writer() = default;

Writer::Node* Writer::MakePath(std::string_view innerPath, bool lastIsFolder, std::string& error) {
    const std::string shown(innerPath);
    std::vector<std::string_view> parts;
    if (!SplitValidPath(innerPath, parts, error)) return nullptr;

    // Check for clashes before creating any folder, so a refused path changes nothing.
    std::vector<std::string> keys;
    for (const std::string_view part : parts) keys.push_back(common::ToLower(part));
    const Node* probe = root_.get();
    for (size_t i = 0; probe != nullptr && i < parts.size(); ++i) {
        const auto it = probe->children.find(keys[i]);
        if (it == probe->children.end()) break;
        const bool last = i + 1 == parts.size();
        const char* clash = nullptr;
        if (!last && !it->second->isFolder) clash = ": a file stands where a folder should be";
        if (last && it->second->isFolder && !lastIsFolder) clash = ": a folder has that name";
        if (last && !it->second->isFolder && lastIsFolder) clash = ": a file has that name";
        if (clash != nullptr) {
            Fail(error, shown + clash);
            return nullptr;
        }
        probe = it->second.get();
    }

    Node* node = root_.get();
    for (size_t i = 0; i < parts.size(); ++i) {
        std::unique_ptr<Node>& slot = node->children[keys[i]];
        if (!slot) {
            slot = std::make_unique<Node>();
            slot->name = std::string(parts[i]);
            slot->isFolder = lastIsFolder || i + 1 < parts.size();
            if (!slot->isFolder) ++fileCount_;
            node->added.push_back(slot.get());
        }
        node = slot.get();
    }
    return node;
}

bool Writer::Add(std::string_view innerPath, std::string bytes, std::string& error) {
    if (bytes.size() > kMaxFileSize) {
        // An unusable path is the first fault named, as for any other file.
        std::vector<std::string_view> parts;
        if (!SplitValidPath(innerPath, parts, error)) return false;
        return Fail(error, std::string(innerPath) + ": file too large");
    }
    Node* node = MakePath(innerPath, false, error);
    if (node == nullptr) return false;
    node->data = std::move(bytes);
    return true;
}

bool Writer::AddFolder(std::string_view innerPath, std::string& error) {
    return MakePath(innerPath, true, error) != nullptr;
}

bool Writer::Write(const std::string& path, Compression method, std::string& error) const {
    if (method != Compression::None && method != Compression::Lz77 && method != Compression::Zlib)
        return Fail(error, "unknown compression method");

    DirectoryImage image;
    EmitFolder(*root_, order_, image);
    const uint64_t dirEnd = kTaHeaderSize + uint64_t{image.bytes.size()};
    if (dirEnd > UINT32_MAX) return Fail(error, "directory too large");

    return WriteAtomically(
        path,
        [&](std::ofstream& out, std::string& reason) {
            // The directory is written once the data offsets are known; reserve its place.
            out.write(std::string(static_cast<size_t>(dirEnd), '\0').data(),
                      static_cast<std::streamsize>(dirEnd));
            uint64_t pos = dirEnd;
            std::string blob;
            for (const DirectoryImage::FileSlot& file : image.files) {
                // Empty files are stored: a chunked file of no chunks is refused by some
                // readers.
                const Compression fileMethod = file.data->empty() ? Compression::None : method;
                if (!EncodeFile(*file.data, fileMethod, blob))
                    return Fail(reason, "compression failed");
                if (pos + blob.size() > UINT32_MAX)
                    return Fail(reason, "archive larger than 4 GiB");
                char* record = image.bytes.data() + file.record;
                PutU32(record + kFileStartAt, static_cast<uint32_t>(pos));
                record[kFileMethodAt] = static_cast<char>(fileMethod);
                out.write(blob.data(), static_cast<std::streamsize>(blob.size()));
                pos += blob.size();
            }

            std::string header(kTaHeaderSize, '\0');
            PutU32(header.data() + kMarkerAt, kMarker);
            PutU32(header.data() + kVersionAt, kVersionTa);
            PutU32(header.data() + kTaDirEndAt, static_cast<uint32_t>(dirEnd));
            PutU32(header.data() + kTaHeaderKeyAt, 0);  // not encrypted
            PutU32(header.data() + kTaStartAt, static_cast<uint32_t>(kTaHeaderSize));
            out.seekp(0);
            out.write(header.data(), static_cast<std::streamsize>(header.size()));
            out.write(image.bytes.data(), static_cast<std::streamsize>(image.bytes.size()));
            return true;
        },
        error);
}

bool Writer::WriteVersion2(const std::string& path, const Version2Options& options,
                           std::string& error) const {
    return WriteAtomically(
        path,
        [&](std::ofstream& out, std::string& reason) {
            std::string header;
            const auto emit = [&out](std::string_view bytes) {
                out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
                return static_cast<bool>(out);
            };
            if (!EncodeTak(*root_, order_, options, emit, header, reason)) return false;
            out.seekp(0);
            out.write(header.data(), static_cast<std::streamsize>(header.size()));
            return true;
        },
        error);
}

bool Writer::BuildVersion2(const Version2Options& options, std::string& out,
                           std::string& error) const {
    std::string bytes;
    std::string header;
    const auto emit = [&bytes](std::string_view piece) {
        bytes.append(piece);
        return true;
    };
    if (!EncodeTak(*root_, order_, options, emit, header, error)) return false;
    bytes.replace(0, header.size(), header);
    out = std::move(bytes);
    return true;
}

}  // namespace hpi
