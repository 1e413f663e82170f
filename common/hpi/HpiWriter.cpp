#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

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

// Lays out one folder as the game's packer does: its header and entry list, then for each
// entry its name followed by its file record or, recursively, its sub-folder.
template <typename Node>
void EmitFolder(const Node& folder, EntryOrder order, DirectoryImage& image) {
    std::vector<const Node*> entries;
    if (order == EntryOrder::AsAdded) {
        entries = folder.added;
    } else {
        for (const auto& [key, child] : folder.children) entries.push_back(child.get());
    }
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

}  // namespace

Writer::Writer(EntryOrder order) : root_(std::make_unique<Node>()), order_(order) {}
Writer::~Writer() = default;

bool Writer::Add(std::string_view innerPath, std::string bytes, std::string& error) {
    const std::string shown(innerPath);
    const std::vector<std::string_view> parts = SplitPath(innerPath);
    if (parts.size() > kMaxDepth) return Fail(error, shown + ": path too deep");
    for (const std::string_view part : parts)
        if (!IsValidName(part)) return Fail(error, shown + ": invalid path in an archive");
    if (bytes.size() > kMaxFileSize) return Fail(error, shown + ": file too large");

    // Check for clashes before creating any folder, so a refused path changes nothing.
    std::vector<std::string> keys;
    for (const std::string_view part : parts) keys.push_back(common::ToLower(part));
    const Node* probe = root_.get();
    for (size_t i = 0; probe != nullptr && i < parts.size(); ++i) {
        const auto it = probe->children.find(keys[i]);
        if (it == probe->children.end()) break;
        const bool last = i + 1 == parts.size();
        if (!last && !it->second->isFolder)
            return Fail(error, shown + ": a file stands where a folder should be");
        if (last && it->second->isFolder) return Fail(error, shown + ": a folder has that name");
        probe = it->second.get();
    }

    Node* node = root_.get();
    for (size_t i = 0; i < parts.size(); ++i) {
        std::unique_ptr<Node>& slot = node->children[keys[i]];
        if (!slot) {
            slot = std::make_unique<Node>();
            slot->name = std::string(parts[i]);
            slot->isFolder = i + 1 < parts.size();
            if (!slot->isFolder) ++fileCount_;
            node->added.push_back(slot.get());
        }
        node = slot.get();
    }
    node->data = std::move(bytes);
    return true;
}

bool Writer::Write(const std::string& path, Compression method, std::string& error) const {
    if (method != Compression::None && method != Compression::Lz77 && method != Compression::Zlib)
        return Fail(error, "unknown compression method");

    DirectoryImage image;
    EmitFolder(*root_, order_, image);
    const uint64_t dirEnd = kTaHeaderSize + uint64_t{image.bytes.size()};
    if (dirEnd > UINT32_MAX) return Fail(error, "directory too large");

    const std::string temp = TempPathBeside(path);
    std::ofstream out(fs::path(temp), std::ios::binary | std::ios::trunc);
    if (!out) return Fail(error, "cannot create file");
    auto abandon = [&](std::string reason) {
        out.close();
        std::error_code ignored;
        fs::remove(fs::path(temp), ignored);
        return Fail(error, std::move(reason));
    };

    // The directory is written once the data offsets are known; reserve its place.
    out.write(std::string(static_cast<size_t>(dirEnd), '\0').data(),
              static_cast<std::streamsize>(dirEnd));
    uint64_t pos = dirEnd;
    std::string blob;
    for (const DirectoryImage::FileSlot& file : image.files) {
        // Empty files are stored: a chunked file of no chunks is refused by some readers.
        const Compression fileMethod = file.data->empty() ? Compression::None : method;
        if (!EncodeFile(*file.data, fileMethod, blob)) return abandon("compression failed");
        if (pos + blob.size() > UINT32_MAX) return abandon("archive larger than 4 GiB");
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
    out.flush();
    if (!out) return abandon("cannot write file");
    out.close();
    if (!out) return abandon("cannot write file");

    std::error_code ec;
    fs::rename(fs::path(temp), fs::path(path), ec);
    if (ec) return abandon(ec.message());
    return true;
}

}  // namespace hpi
