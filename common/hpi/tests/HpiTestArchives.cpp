/*
 * Builds in-memory HPI archives for tests in two layouts: version 1 through BuildTa and version 2
 * through BuildTak. Alongside them are the SQSH chunk and literal-only LZ77 encoders they use, an
 * independent reader for version 2 archives, and seeded text and noise generators. Both builders
 * turn the flat File list into a folder tree with MakeTree, reserve the header, and lay out
 * directory records whose offset fields start zeroed. They patch those fields once the targets are
 * placed and fill the header last. Built keeps entry, record and data offsets by path, so a test
 * can overwrite chosen fields of an otherwise valid archive. ReadTak walks a version 2 archive
 * back into entries and decoded data, and failures are thrown as exceptions.
 */
#include "common/hpi/tests/HpiTestArchives.h"

#include <zlib.h>

#include <deque>
#include <functional>
#include <stdexcept>

namespace hpitest {

namespace {

// One folder or file of the tree. Its path joins the names from the root with backslashes, and
// file points into the caller's File vector, which must outlive the tree. The root is a folder
// with an empty name and path.
struct TreeNode {
    std::string name;
    std::string path;
    bool folder = true;
    const File* file = nullptr;
    std::vector<TreeNode> children;
};

// Folders and files in the order the paths first name them; names compared exactly, so
// a test can put two spellings of one name side by side.
TreeNode MakeTree(const std::vector<File>& files) {
    TreeNode root;
    for (const File& file : files) {
        TreeNode* node = &root;
        size_t from = 0;
        for (;;) {
            // With no separator left, sep is npos, so part takes the rest of the string and path
            // the whole of it; e.g. "a\\b.txt" gives folder "a", then the file leaf "a\\b.txt".
            const size_t sep = file.path.find('\\', from);
            const std::string part = file.path.substr(from, sep - from);
            const std::string path = file.path.substr(0, sep);
            // The last component always becomes a new file leaf, and file paths are not merged, so
            // a path listed twice yields two entries.
            if (sep == std::string::npos) {
                node->children.push_back(TreeNode{part, path, false, &file, {}});
                break;
            }
            TreeNode* next = nullptr;
            // A folder is reused only when a folder child with exactly this name exists; a file
            // child of the same name does not count.
            for (TreeNode& child : node->children)
                if (child.folder && child.name == part) next = &child;
            if (next == nullptr) {
                node->children.push_back(TreeNode{part, path, true, nullptr, {}});
                next = &node->children.back();
            }
            node = next;
            from = sep + 1;
        }
    }
    return root;
}

// The growing vector doubles as the queue: index i walks it while children are pushed on. This
// puts the root first and then the folders level by level, in child order.
std::vector<const TreeNode*> FoldersBreadthFirst(const TreeNode& root) {
    std::vector<const TreeNode*> order{&root};
    for (size_t i = 0; i < order.size(); ++i)
        for (const TreeNode& child : order[i]->children)
            if (child.folder) order.push_back(&child);
    return order;
}

// Throws rather than truncating, so no offset or size is ever written wrapped modulo 2^32.
uint32_t U32(size_t value) {
    if (value > UINT32_MAX) throw std::length_error("test archive too large");
    return static_cast<uint32_t>(value);
}

// Splits the data into 65536-byte pieces, each its own SQSH chunk, behind a size table; e.g.
// 200000 bytes become pieces of 65536, 65536, 65536 and 3392 bytes. Empty data gives an empty
// string.
std::string ChunkedData(const std::string& data, int method, bool scramble) {
    std::vector<std::string> chunks;
    for (size_t i = 0; i < data.size(); i += 65536)
        chunks.push_back(Chunk(std::string_view(data).substr(i, 65536), method, scramble));
    return ChunkTable(chunks);
}

std::string Encoded(const File& file) {
    // Raw bytes, when set, take precedence over data and method, so a test can store any bytes it
    // likes; method 0 stores the data as is, with no chunk table.
    if (!file.raw.empty()) return file.raw;
    return file.method == 0 ? file.data : ChunkedData(file.data, file.method, file.scramble);
}

}  // namespace

// Little-endian; at() throws std::out_of_range when fewer than four bytes remain.
uint32_t GetU32(std::string_view bytes, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes.at(at + i))) << (8 * i);
    return v;
}

// Overwrites four existing bytes and never grows the string, so the slot must already be reserved.
void PutU32(std::string& bytes, size_t at, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void AppendU32(std::string& bytes, uint32_t value) {
    bytes.append(4, '\0');
    PutU32(bytes, bytes.size() - 4, value);
}

std::string LiteralLz77(std::string_view data) {
    std::string out;
    // Each group of up to eight literals gets a zero tag byte; a clear bit marks a literal, so no
    // reference is ever emitted.
    for (size_t i = 0; i < data.size(); i += 8) {
        out.push_back('\0');
        out.append(data.substr(i, 8));
    }
    // The end marker: a tag whose first bit is set, then the word 0.
    if (data.size() % 8 == 0) {
        // Every tag is full when the size is a multiple of eight, including zero, so the marker
        // needs a fresh tag with bit 0 set; empty input becomes 01 00 00.
        out.push_back('\x01');
    } else {
        // The last group holds size % 8 literals, so its tag sits that many bytes plus one before
        // the end, and bit size % 8 is its first free bit; e.g. "abc" gives 08 61 62 63 00 00.
        const size_t tagAt = out.size() - data.size() % 8 - 1;
        out[tagAt] = static_cast<char>(1 << (data.size() % 8));
    }
    out.append(2, '\0');
    return out;
}

std::string ZlibCompress(std::string_view data) {
    // compressBound is zlib's worst case, so a single compress call fits; the buffer is then
    // shrunk to the bytes actually written.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    if (compress(reinterpret_cast<Bytef*>(out.data()), &size,
                 reinterpret_cast<const Bytef*>(data.data()),
                 static_cast<uLong>(data.size())) != Z_OK)
        throw std::runtime_error("zlib failed");
    out.resize(size);
    return out;
}

// Method 0 stores, method 1 writes the literal-only LZ77 stream, and any other value uses zlib.
// Scrambling runs on the encoded payload, so RawChunk's checksum covers the scrambled bytes, while
// the stated uncompressed size is always plain's length.
std::string Chunk(std::string_view plain, int method, bool scramble) {
    std::string payload = method == 0   ? std::string(plain)
                          : method == 1 ? LiteralLz77(plain)
                                        : ZlibCompress(plain);
    if (scramble) {
        for (size_t i = 0; i < payload.size(); ++i) {
            const unsigned j = i & 0xFF;
            // Each byte is XORed with j, the low byte of its index, and then has j added; e.g.
            // 0x02 at index 1 becomes (0x02 ^ 1) + 1 = 0x04. DecodeSqsh undoes the two steps in
            // reverse order.
            payload[i] =
                static_cast<char>(((static_cast<unsigned char>(payload[i]) ^ j) + j) & 0xFF);
        }
    }
    return RawChunk(payload, method, scramble, U32(plain.size()));
}

// Writes the 19-byte header as given: "SQSH", version 2, method, scramble flag, payload size,
// uncompressed size and the payload's byte sum. Nothing is checked, so a test can pair flags or
// sizes with a payload they do not describe.
std::string RawChunk(std::string_view payload, int method, bool scrambleFlag,
                     uint32_t uncompressedSize) {
    uint32_t sum = 0;
    // The sum wraps modulo 2^32.
    for (const char c : payload) sum += static_cast<unsigned char>(c);
    std::string chunk = "SQSH";
    chunk.push_back('\x02');
    chunk.push_back(static_cast<char>(method));
    chunk.push_back(scrambleFlag ? '\x01' : '\x00');
    AppendU32(chunk, U32(payload.size()));
    AppendU32(chunk, uncompressedSize);
    AppendU32(chunk, sum);
    chunk += payload;
    return chunk;
}

std::string ChunkTable(const std::vector<std::string>& chunks) {
    std::string out;
    // All sizes come first and then the chunks; each size counts a whole chunk, including its
    // 19-byte header.
    for (const std::string& chunk : chunks) AppendU32(out, U32(chunk.size()));
    for (const std::string& chunk : chunks) out += chunk;
    return out;
}

Built BuildTa(const std::vector<File>& files, const TaOptions& options) {
    const TreeNode root = MakeTree(files);
    const std::vector<const TreeNode*> folders = FoldersBreadthFirst(root);
    Built built;
    std::string& out = built.bytes;
    // The first 20 bytes stay zero until the header is written last; gapBeforeDir zero bytes
    // follow, and start marks where the root folder's header goes.
    out.assign(20 + options.gapBeforeDir, '\0');
    built.start = out.size();

    std::map<const TreeNode*, size_t> headerAt;
    // Each folder header is an entry count, the offset of its entry array, and 9 zeroed bytes per
    // entry. All headers are laid out first, so every folder's offset is known before any entry is
    // filled.
    for (const TreeNode* folder : folders) {
        headerAt[folder] = out.size();
        AppendU32(out, U32(folder->children.size()));
        // After the count is appended, out.size() + 4 is the byte just past this 8-byte header;
        // e.g. a root at 20 stores 28.
        AppendU32(out, U32(out.size() + 4));
        out.append(9 * folder->children.size(), '\0');
    }
    // Names follow the headers, each ending in a NUL; the entry's first word gets the name offset
    // and its byte at +8 the folder flag.
    for (const TreeNode* folder : folders) {
        for (size_t k = 0; k < folder->children.size(); ++k) {
            const TreeNode& child = folder->children[k];
            const size_t entry = headerAt[folder] + 8 + 9 * k;
            built.entryAt[child.path] = entry;
            PutU32(out, entry, U32(out.size()));
            out += child.name;
            out.push_back('\0');
            out[entry + 8] = child.folder ? '\x01' : '\x00';
        }
    }
    std::vector<const TreeNode*> fileNodes;
    for (const TreeNode* folder : folders) {
        for (size_t k = 0; k < folder->children.size(); ++k) {
            const TreeNode& child = folder->children[k];
            const size_t entry = headerAt[folder] + 8 + 9 * k;
            // A folder entry's second word points at that folder's header, and a file entry's at a
            // new 9-byte record holding the data offset, uncompressed size and method byte.
            if (child.folder) {
                PutU32(out, entry + 4, U32(headerAt[&child]));
                continue;
            }
            built.recordAt[child.path] = out.size();
            PutU32(out, entry + 4, U32(out.size()));
            out.append(9, '\0');
            fileNodes.push_back(&child);
        }
    }
    // dirEnd covers the headers, names and file records, and goes into header word 8.
    built.dirEnd = out.size();

    // Data follows the directory in breadth-first tree order, and each record's first word is
    // patched to point at its data.
    for (const TreeNode* node : fileNodes) {
        const File& file = *node->file;
        const size_t record = built.recordAt[node->path];
        built.dataAt[node->path] = out.size();
        PutU32(out, record, U32(out.size()));
        // The record takes data.size() even when raw bytes are stored, so a raw file's stated size
        // can differ from what is stored.
        PutU32(out, record + 4, U32(file.data.size()));
        out[record + 8] = static_cast<char>(file.method);
        out += Encoded(file);
    }

    out.replace(0, 4, "HAPI");
    PutU32(out, 4, 0x00010000);
    PutU32(out, 8, U32(built.dirEnd));
    PutU32(out, 12, options.headerKey);
    PutU32(out, 16, U32(built.start));
    // Only the key's low byte counts, and zero means no encryption. That byte rotated left by two
    // becomes the key; each byte from offset 20 on is XORed with it and with the low byte of its
    // own offset, so the 20-byte header stays plain.
    const unsigned h = options.headerKey & 0xFF;
    if (h != 0) {
        const unsigned k = ((h << 2) | (h >> 6)) & 0xFF;
        for (size_t p = 20; p < out.size(); ++p)
            out[p] = static_cast<char>(static_cast<unsigned char>(out[p]) ^ (p & 0xFF) ^ k);
    }
    // The tail is appended after encryption, so it is stored as given.
    out += options.plainTail;
    return built;
}

Built BuildTak(const std::vector<File>& files, const TakOptions& options) {
    Built built;
    std::string& out = built.bytes;
    // Thirty-two header bytes are reserved and filled last; file data follows them in the order of
    // the list, not in tree order.
    out.assign(32, '\0');

    struct Placed {
        size_t offset;
        size_t compressed;
    };
    std::map<const File*, Placed> placed;
    for (const File& file : files) {
        const size_t at = out.size();
        built.dataAt[file.path] = at;
        // Raw or stored files go in whole. A compressed size of 0 marks stored data, and raw bytes
        // with a nonzero method record their own length as the compressed size.
        if (!file.raw.empty() || file.method == 0) {
            out += Encoded(file);
            placed[&file] = {at, file.method == 0 ? 0 : file.raw.size()};
            continue;
        }
        // A blockSize of 0 puts the whole file in one chunk; otherwise each blockSize piece
        // becomes its own chunk, back to back with no size table. Empty data makes no chunk, so
        // its compressed size is 0 and it reads as stored.
        const size_t step = options.blockSize == 0 ? file.data.size() : options.blockSize;
        for (size_t i = 0; i < file.data.size(); i += step)
            out += Chunk(std::string_view(file.data).substr(i, step), file.method, file.scramble);
        placed[&file] = {at, out.size() - at};
    }

    const TreeNode root = MakeTree(files);
    // Directory offsets are relative to the start of dir, not to the archive; the 20-byte root
    // record sits at 0, and its name word stays 0.
    std::string dir(20, '\0');
    std::string names(1, '\0');  // the root's empty name
    std::map<std::string, size_t> recordAt;
    // Breadth first: each dequeued folder appends its folder array (20 bytes per record) and its
    // file array (24 bytes per record), then patches words 4 to 16 of its own record with their
    // offsets and counts. Sub-folders are queued with their record offsets.
    std::deque<std::pair<const TreeNode*, size_t>> queue{{&root, 0}};
    while (!queue.empty()) {
        const auto [node, record] = queue.front();
        queue.pop_front();
        std::vector<const TreeNode*> subdirs;
        std::vector<const TreeNode*> fileNodes;
        for (const TreeNode& child : node->children)
            (child.folder ? subdirs : fileNodes).push_back(&child);
        const size_t subdirAt = dir.size();
        dir.append(20 * subdirs.size(), '\0');
        const size_t filesAt = dir.size();
        dir.append(24 * fileNodes.size(), '\0');
        PutU32(dir, record + 4, U32(subdirAt));
        PutU32(dir, record + 8, U32(subdirs.size()));
        PutU32(dir, record + 12, U32(filesAt));
        PutU32(dir, record + 16, U32(fileNodes.size()));
        for (size_t i = 0; i < subdirs.size(); ++i) {
            const size_t at = subdirAt + 20 * i;
            PutU32(dir, at, U32(names.size()));
            names += subdirs[i]->name;
            names.push_back('\0');
            recordAt[subdirs[i]->path] = at;
            queue.emplace_back(subdirs[i], at);
        }
        for (size_t i = 0; i < fileNodes.size(); ++i) {
            const size_t at = filesAt + 24 * i;
            const File& file = *fileNodes[i]->file;
            PutU32(dir, at, U32(names.size()));
            names += fileNodes[i]->name;
            names.push_back('\0');
            PutU32(dir, at + 4, U32(placed[&file].offset));
            PutU32(dir, at + 8, U32(file.data.size()));
            // Words 4, 8 and 12 of a file record hold the data offset, uncompressed size and
            // compressed size; its last eight bytes stay zero.
            PutU32(dir, at + 12, U32(placed[&file].compressed));
            recordAt[fileNodes[i]->path] = at;
        }
    }

    // The directory and names follow all file data. When packed, each is one scrambled zlib chunk,
    // and recordAt is left empty because offsets inside a packed block do not map to archive
    // bytes.
    const size_t dirAt = out.size();
    out += options.packDirectory ? Chunk(dir, 2, true) : dir;
    const size_t namesAt = out.size();
    out += options.packNames ? Chunk(names, 2, true) : names;
    if (!options.packDirectory)
        for (const auto& [path, at] : recordAt) built.recordAt[path] = dirAt + at;

    out.replace(0, 4, "HAPI");
    // From byte 4 on, the header holds the version, directory offset, directory length, name
    // offset, name length and then 32; bytes 28 to 31 stay zero.
    PutU32(out, 4, 0x00020000);
    PutU32(out, 8, U32(dirAt));
    PutU32(out, 12, U32(namesAt - dirAt));
    PutU32(out, 16, U32(namesAt));
    PutU32(out, 20, U32(out.size() - namesAt));
    PutU32(out, 24, 32);
    return built;
}

namespace {

[[noreturn]] void Bad(const std::string& what) {
    throw std::runtime_error(what);
}

// `size` bytes at `at` of `bytes`, or an error naming `what`.
std::string_view Slice(std::string_view bytes, uint64_t at, uint64_t size, const char* what) {
    // Checking that at lies within the bytes first keeps bytes.size() - at from wrapping; the
    // 64-bit arguments let callers pass 32-bit counts times record sizes without overflow.
    if (at > bytes.size() || size > bytes.size() - at) Bad(std::string(what) + " out of bounds");
    return bytes.substr(static_cast<size_t>(at), static_cast<size_t>(size));
}

// One SQSH block at the start of `bytes`: returns its header and appends its decoded
// bytes to `out`; `used` gets the bytes the block took.
SqshInfo DecodeSqsh(std::string_view bytes, std::string& out, size_t& used) {
    const std::string_view head = Slice(bytes, 0, 19, "SQSH header");
    if (head.substr(0, 4) != "SQSH") Bad("no SQSH marker");
    if (head[4] != 2) Bad("SQSH version not 2");
    SqshInfo info;
    info.method = static_cast<unsigned char>(head[5]);
    info.scrambled = head[6] != 0;
    info.compressedSize = GetU32(head, 7);
    info.uncompressedSize = GetU32(head, 11);
    std::string payload(Slice(bytes, 19, info.compressedSize, "SQSH payload"));
    uint32_t sum = 0;
    for (const char c : payload) sum += static_cast<unsigned char>(c);
    // The checksum is taken over the stored, still scrambled bytes, matching RawChunk.
    if (sum != GetU32(head, 15)) Bad("SQSH checksum mismatch");
    if (info.scrambled) {
        for (size_t i = 0; i < payload.size(); ++i) {
            const unsigned j = i & 0xFF;
            payload[i] =
                static_cast<char>(((static_cast<unsigned char>(payload[i]) - j) & 0xFF) ^ j);
        }
    }
    // Only stored (0) and zlib (2) payloads are decoded; a method 1 payload is refused.
    if (info.method == 0) {
        if (payload.size() != info.uncompressedSize) Bad("stored SQSH sizes differ");
        out += payload;
    } else if (info.method == 2) {
        std::string plain(info.uncompressedSize, '\0');
        uLongf size = static_cast<uLongf>(plain.size());
        // A spare byte in the output would show a stream longer than stated.
        plain.push_back('\0');
        ++size;
        // If the stream needs more than the stated size plus one byte, uncompress fails outright;
        // if it fills the spare byte or stops short, the size check below fails. E.g. stated 5
        // with 6 bytes decoded reports the wrong size.
        if (uncompress(reinterpret_cast<Bytef*>(plain.data()), &size,
                       reinterpret_cast<const Bytef*>(payload.data()),
                       static_cast<uLong>(payload.size())) != Z_OK)
            Bad("zlib payload does not decode");
        if (size != info.uncompressedSize) Bad("zlib payload of the wrong size");
        plain.resize(size);
        out += plain;
    } else {
        Bad("SQSH method " + std::to_string(info.method) + " not supported here");
    }
    // payload.size() equals compressedSize, so used spans the header and the whole payload.
    used = 19 + payload.size();
    return info;
}

// A directory or name block: decoded when it is one SQSH block, which must fill it.
std::string TakBlock(std::string_view bytes, uint32_t at, uint32_t size, bool& packed,
                     SqshInfo& info, const char* what) {
    const std::string_view raw = Slice(bytes, at, size, what);
    // A block counts as packed exactly when it starts with "SQSH", and info is written only in
    // that case.
    packed = raw.substr(0, 4) == "SQSH";
    if (!packed) return std::string(raw);
    std::string out;
    size_t used = 0;
    info = DecodeSqsh(raw, out, used);
    if (used != raw.size()) Bad(std::string(what) + ": SQSH block does not fill it");
    return out;
}

// at must lie inside names, and the name runs to the next NUL, which must exist.
std::string TakName(const std::string& names, uint32_t at) {
    if (at >= names.size()) Bad("name offset out of bounds");
    const size_t end = names.find('\0', at);
    if (end == std::string::npos) Bad("name not terminated");
    return names.substr(at, end - at);
}

}  // namespace

TakArchive ReadTak(std::string_view bytes) {
    TakArchive archive;
    const std::string_view head = Slice(bytes, 0, 32, "header");
    if (head.substr(0, 4) != "HAPI") Bad("no HAPI marker");
    // All eight header words are kept: [1] is the version, [2] and [3] the directory offset and
    // size, and [4] and [5] the name block offset and size.
    for (size_t i = 0; i < 8; ++i) archive.header.push_back(GetU32(head, 4 * i));
    if (archive.header[1] != 0x00020000) Bad("not a version 2 archive");
    archive.dir = TakBlock(bytes, archive.header[2], archive.header[3], archive.dirPacked,
                           archive.dirBlock, "directory block");
    archive.names = TakBlock(bytes, archive.header[4], archive.header[5], archive.namesPacked,
                             archive.nameBlock, "name block");
    const std::string& dir = archive.dir;
    if (archive.names.empty() || archive.names[0] != '\0') Bad("name block without root name");

    // Recurses depth first from the root record at dir offset 0, pushing each folder's entry
    // before its contents and its folders before its files. Entries therefore come out in
    // pre-order rather than in the breadth-first layout order. The depth check stops records that
    // point back at an ancestor.
    std::function<void(size_t, const std::string&, int)> walk = [&](size_t record,
                                                                    const std::string& path,
                                                                    int depth) {
        if (depth > 64) Bad("folders nested too deep");
        // Called for its bounds check: the 20-byte record, and then both arrays, must lie inside
        // dir before any word is read.
        Slice(dir, record, 20, "folder record");
        const uint32_t folders = GetU32(dir, record + 4);
        const uint32_t folderCount = GetU32(dir, record + 8);
        const uint32_t files = GetU32(dir, record + 12);
        const uint32_t fileCount = GetU32(dir, record + 16);
        Slice(dir, folders, uint64_t{folderCount} * 20, "sub-folder array");
        Slice(dir, files, uint64_t{fileCount} * 24, "file array");
        const std::string prefix = path.empty() ? "" : path + "\\";
        for (uint32_t i = 0; i < folderCount; ++i) {
            const size_t at = folders + size_t{i} * 20;
            TakEntry entry;
            entry.folder = true;
            entry.nameOffset = GetU32(dir, at);
            entry.path = prefix + TakName(archive.names, entry.nameOffset);
            const std::string childPath = entry.path;
            archive.entries.push_back(std::move(entry));
            walk(at, childPath, depth + 1);
        }
        for (uint32_t i = 0; i < fileCount; ++i) {
            const size_t at = files + size_t{i} * 24;
            TakEntry entry;
            entry.nameOffset = GetU32(dir, at);
            entry.path = prefix + TakName(archive.names, entry.nameOffset);
            entry.dataOffset = GetU32(dir, at + 4);
            entry.size = GetU32(dir, at + 8);
            entry.compressedSize = GetU32(dir, at + 12);
            // A compressed size of 0 means size bytes stored as is; otherwise SQSH blocks are
            // decoded back to back until the data reaches size.
            if (entry.compressedSize == 0) {
                entry.data = std::string(Slice(bytes, entry.dataOffset, entry.size, "file data"));
            } else {
                const std::string_view packed =
                    Slice(bytes, entry.dataOffset, entry.compressedSize, "file data");
                size_t pos = 0;
                while (entry.data.size() < entry.size) {
                    size_t used = 0;
                    const SqshInfo block = DecodeSqsh(packed.substr(pos), entry.data, used);
                    if (block.uncompressedSize == 0) Bad(entry.path + ": empty block");
                    entry.blocks.push_back(block);
                    pos += used;
                }
                // The last block may push the data past size. Bytes left after the last block are
                // refused, which includes a nonzero compressed size for an empty file, since the
                // loop never runs and pos stays 0.
                if (entry.data.size() != entry.size) Bad(entry.path + ": blocks overrun");
                if (pos != packed.size()) Bad(entry.path + ": blocks do not fill the data");
            }
            archive.entries.push_back(std::move(entry));
        }
    };
    walk(0, "", 0);
    return archive;
}

// Each step picks one of 16 tokens from the top byte of a linear congruential state, and the
// result is cut to size, so the last token may be partial. The small vocabulary makes the text
// highly repetitive, and the same seed always gives the same text.
std::string TextData(size_t size, uint32_t seed) {
    static const char* const kWords[] = {
        "UnitName",   "=", "ARMCOM", ";\r\n",       "Side", "ARM", "BuildCostEnergy", "1200",
        "[UNITINFO]", "{", "}",      "MaxVelocity", "1.5",  "\t",  "Category",        " "};
    std::string out;
    uint32_t state = seed * 2654435761u + 1;
    while (out.size() < size) {
        state = state * 1664525u + 1013904223u;
        out += kWords[(state >> 24) % 16];
    }
    out.resize(size);
    return out;
}

// Runs a 32-bit xorshift and keeps the low byte of each state. OR-ing 1 into the seed keeps the
// state nonzero, since a zero state would stay zero; seeds differing only in bit 0, such as 2 and
// 3, give the same bytes.
std::string NoiseData(size_t size, uint32_t seed) {
    std::string out(size, '\0');
    uint32_t state = seed | 1u;
    for (char& c : out) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        c = static_cast<char>(state & 0xFF);
    }
    return out;
}

}  // namespace hpitest
