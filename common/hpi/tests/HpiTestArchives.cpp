#include "common/hpi/tests/HpiTestArchives.h"

#include <zlib.h>

#include <deque>
#include <stdexcept>

namespace hpitest {

namespace {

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
            const size_t sep = file.path.find('\\', from);
            const std::string part = file.path.substr(from, sep - from);
            const std::string path = file.path.substr(0, sep);
            if (sep == std::string::npos) {
                node->children.push_back(TreeNode{part, path, false, &file, {}});
                break;
            }
            TreeNode* next = nullptr;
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

std::vector<const TreeNode*> FoldersBreadthFirst(const TreeNode& root) {
    std::vector<const TreeNode*> order{&root};
    for (size_t i = 0; i < order.size(); ++i)
        for (const TreeNode& child : order[i]->children)
            if (child.folder) order.push_back(&child);
    return order;
}

uint32_t U32(size_t value) {
    if (value > UINT32_MAX) throw std::length_error("test archive too large");
    return static_cast<uint32_t>(value);
}

std::string ChunkedData(const std::string& data, int method, bool scramble) {
    std::vector<std::string> chunks;
    for (size_t i = 0; i < data.size(); i += 65536)
        chunks.push_back(Chunk(std::string_view(data).substr(i, 65536), method, scramble));
    return ChunkTable(chunks);
}

std::string Encoded(const File& file) {
    if (!file.raw.empty()) return file.raw;
    return file.method == 0 ? file.data : ChunkedData(file.data, file.method, file.scramble);
}

}  // namespace

uint32_t GetU32(std::string_view bytes, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes.at(at + i))) << (8 * i);
    return v;
}

void PutU32(std::string& bytes, size_t at, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void AppendU32(std::string& bytes, uint32_t value) {
    bytes.append(4, '\0');
    PutU32(bytes, bytes.size() - 4, value);
}

std::string LiteralLz77(std::string_view data) {
    std::string out;
    for (size_t i = 0; i < data.size(); i += 8) {
        out.push_back('\0');
        out.append(data.substr(i, 8));
    }
    // The end marker: a tag whose first bit is set, then the word 0.
    if (data.size() % 8 == 0) {
        out.push_back('\x01');
    } else {
        const size_t tagAt = out.size() - data.size() % 8 - 1;
        out[tagAt] = static_cast<char>(1 << (data.size() % 8));
    }
    out.append(2, '\0');
    return out;
}

std::string ZlibCompress(std::string_view data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    if (compress(reinterpret_cast<Bytef*>(out.data()), &size,
                 reinterpret_cast<const Bytef*>(data.data()),
                 static_cast<uLong>(data.size())) != Z_OK)
        throw std::runtime_error("zlib failed");
    out.resize(size);
    return out;
}

std::string Chunk(std::string_view plain, int method, bool scramble) {
    std::string payload = method == 0   ? std::string(plain)
                          : method == 1 ? LiteralLz77(plain)
                                        : ZlibCompress(plain);
    if (scramble) {
        for (size_t i = 0; i < payload.size(); ++i) {
            const unsigned j = i & 0xFF;
            payload[i] =
                static_cast<char>(((static_cast<unsigned char>(payload[i]) ^ j) + j) & 0xFF);
        }
    }
    return RawChunk(payload, method, scramble, U32(plain.size()));
}

std::string RawChunk(std::string_view payload, int method, bool scrambleFlag,
                     uint32_t uncompressedSize) {
    uint32_t sum = 0;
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
    for (const std::string& chunk : chunks) AppendU32(out, U32(chunk.size()));
    for (const std::string& chunk : chunks) out += chunk;
    return out;
}

Built BuildTa(const std::vector<File>& files, const TaOptions& options) {
    const TreeNode root = MakeTree(files);
    const std::vector<const TreeNode*> folders = FoldersBreadthFirst(root);
    Built built;
    std::string& out = built.bytes;
    out.assign(20 + options.gapBeforeDir, '\0');
    built.start = out.size();

    std::map<const TreeNode*, size_t> headerAt;
    for (const TreeNode* folder : folders) {
        headerAt[folder] = out.size();
        AppendU32(out, U32(folder->children.size()));
        AppendU32(out, U32(out.size() + 4));
        out.append(9 * folder->children.size(), '\0');
    }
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
    built.dirEnd = out.size();

    for (const TreeNode* node : fileNodes) {
        const File& file = *node->file;
        const size_t record = built.recordAt[node->path];
        built.dataAt[node->path] = out.size();
        PutU32(out, record, U32(out.size()));
        PutU32(out, record + 4, U32(file.data.size()));
        out[record + 8] = static_cast<char>(file.method);
        out += Encoded(file);
    }

    out.replace(0, 4, "HAPI");
    PutU32(out, 4, 0x00010000);
    PutU32(out, 8, U32(built.dirEnd));
    PutU32(out, 12, options.headerKey);
    PutU32(out, 16, U32(built.start));
    const unsigned h = options.headerKey & 0xFF;
    if (h != 0) {
        const unsigned k = ((h << 2) | (h >> 6)) & 0xFF;
        for (size_t p = 20; p < out.size(); ++p)
            out[p] = static_cast<char>(static_cast<unsigned char>(out[p]) ^ (p & 0xFF) ^ k);
    }
    out += options.plainTail;
    return built;
}

Built BuildTak(const std::vector<File>& files, const TakOptions& options) {
    Built built;
    std::string& out = built.bytes;
    out.assign(32, '\0');

    struct Placed {
        size_t offset;
        size_t compressed;
    };
    std::map<const File*, Placed> placed;
    for (const File& file : files) {
        const size_t at = out.size();
        built.dataAt[file.path] = at;
        if (!file.raw.empty() || file.method == 0) {
            out += Encoded(file);
            placed[&file] = {at, file.method == 0 ? 0 : file.raw.size()};
            continue;
        }
        const size_t step = options.blockSize == 0 ? file.data.size() : options.blockSize;
        for (size_t i = 0; i < file.data.size(); i += step)
            out += Chunk(std::string_view(file.data).substr(i, step), file.method, file.scramble);
        placed[&file] = {at, out.size() - at};
    }

    const TreeNode root = MakeTree(files);
    std::string dir(20, '\0');
    std::string names(1, '\0');  // the root's empty name
    std::map<std::string, size_t> recordAt;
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
            PutU32(dir, at + 12, U32(placed[&file].compressed));
            recordAt[fileNodes[i]->path] = at;
        }
    }

    const size_t dirAt = out.size();
    out += options.packDirectory ? Chunk(dir, 2, true) : dir;
    const size_t namesAt = out.size();
    out += options.packNames ? Chunk(names, 2, true) : names;
    if (!options.packDirectory)
        for (const auto& [path, at] : recordAt) built.recordAt[path] = dirAt + at;

    out.replace(0, 4, "HAPI");
    PutU32(out, 4, 0x00020000);
    PutU32(out, 8, U32(dirAt));
    PutU32(out, 12, U32(namesAt - dirAt));
    PutU32(out, 16, U32(namesAt));
    PutU32(out, 20, U32(out.size() - namesAt));
    PutU32(out, 24, 32);
    return built;
}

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
