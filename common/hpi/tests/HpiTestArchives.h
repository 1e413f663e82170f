#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Test-only archive builders, written apart from the library (their own byte layout,
// their own chunk code, a literal-only LZ77 encoder) so a mistake shared by the library's
// reader and writer still shows up. They also report where each structure landed, so a
// test can damage one field at a known offset.
namespace hpitest {

uint32_t GetU32(std::string_view bytes, size_t at);
void PutU32(std::string& bytes, size_t at, uint32_t value);
void AppendU32(std::string& bytes, uint32_t value);

// LZ77 stream of literals only (a zero tag before every 8 bytes) and the end marker.
std::string LiteralLz77(std::string_view data);
std::string ZlibCompress(std::string_view data);

// One SQSH chunk around `plain`: method 0 stored, 1 LZ77 (literal-only), 2 zlib.
std::string Chunk(std::string_view plain, int method, bool scramble);
// A chunk around a payload given as stored (no scramble applied here), with a correct
// checksum and the given uncompressed size: for chunks that lie about their contents.
std::string RawChunk(std::string_view payload, int method, bool scrambleFlag,
                     uint32_t uncompressedSize);
// The v1 chunk-size table followed by the chunks.
std::string ChunkTable(const std::vector<std::string>& chunks);

struct File {
    std::string path;  // `\` separated
    std::string data;
    int method = 2;  // v1: file record method; v2: 0 stored, else SQSH blocks of this method
    bool scramble = true;
    std::string raw;  // when set: the bytes at the data offset, in place of encoding `data`
};

struct Built {
    std::string bytes;
    size_t start = 0;   // v1: root directory header
    size_t dirEnd = 0;  // v1
    // By path: where the entry (v1) or the directory/file record (v2, plain blocks only)
    // and the file record (v1) and the data start.
    std::map<std::string, size_t> entryAt;
    std::map<std::string, size_t> recordAt;
    std::map<std::string, size_t> dataAt;
};

struct TaOptions {
    uint32_t headerKey = 0;   // the cipher is applied from offset 20 on when its low byte != 0
    size_t gapBeforeDir = 0;  // bytes between header and directory (Start = 20 + gap)
    std::string plainTail;    // appended unencrypted after the data
};

// A version 1 archive. Folders and entries in the order the files are given (unsorted);
// directory: all folder headers and entry lists, then all names, then all file records.
Built BuildTa(const std::vector<File>& files, const TaOptions& options = {});

struct TakOptions {
    bool packDirectory = false;  // directory block as one SQSH block
    bool packNames = false;      // name block as one SQSH block
    size_t blockSize = 0;        // 0: one SQSH block per file; else blocks of this many bytes
};

// A version 2 archive: header, file data, directory block, name block.
Built BuildTak(const std::vector<File>& files, const TakOptions& options = {});

// What a test-only reader found in the header of one SQSH block.
struct SqshInfo {
    int method = 0;
    bool scrambled = false;
    uint32_t compressedSize = 0;  // payload bytes after the 19-byte header
    uint32_t uncompressedSize = 0;
};

// One entry of a version 2 archive as the test-only reader found it.
struct TakEntry {
    std::string path;  // `\` separated
    bool folder = false;
    uint32_t nameOffset = 0;  // into the decoded name block
    // Files only: the record's fields, the SQSH blocks found at the data offset (none when
    // stored) and the decoded data.
    uint32_t dataOffset = 0;
    uint32_t size = 0;
    uint32_t compressedSize = 0;
    std::vector<SqshInfo> blocks;
    std::string data;
};

struct TakArchive {
    std::vector<uint32_t> header;  // the eight words of the 32-byte header
    bool dirPacked = false;        // the directory block is an SQSH block (then `dirBlock`)
    SqshInfo dirBlock;
    bool namesPacked = false;
    SqshInfo nameBlock;
    std::string dir;    // decoded directory block
    std::string names;  // decoded name block
    // Each folder followed by its sub-folders (each with its contents), then its files.
    std::vector<TakEntry> entries;
};

// Reads a whole version 2 archive with its own decoding (its own header, record, SQSH,
// scramble and checksum code; zlib for the payloads) and checks every structure strictly:
// SQSH blocks fill their stated sizes exactly, a file's blocks fill its compressed size,
// checksums match. Throws std::runtime_error naming the first fault. LZ77 blocks are
// refused (no version 2 archive this project writes has them).
TakArchive ReadTak(std::string_view bytes);

// Deterministic test data: `size` bytes of text-like, compressible content.
std::string TextData(size_t size, uint32_t seed);
// Deterministic incompressible bytes.
std::string NoiseData(size_t size, uint32_t seed);

}  // namespace hpitest
