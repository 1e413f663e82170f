// Archives written by hpi::Writer: read back byte for byte by the reader, and decoded by
// hand at known offsets so reader and writer cannot agree on one mistake.

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>

#include "common/hpi/HpiArchive.h"
#include "common/hpi/tests/HpiTestArchives.h"
#include "tests/TestSupport.h"

namespace {

using hpitest::GetU32;

std::string Written(const hpi::Writer& writer, hpi::Compression method) {
    testsupport::TempDir dir;
    std::string error;
    EXPECT_TRUE(writer.Write(dir.file("out.hpi"), method, error)) << error;
    return testsupport::readFile(dir.file("out.hpi"));
}

// ASSERT_TRUE inside a void helper returns only from this helper, so a refused Add is reported but
// the calling test keeps running.
void Add(hpi::Writer& writer, const std::string& path, std::string bytes) {
    std::string error;
    ASSERT_TRUE(writer.Add(path, std::move(bytes), error)) << path << ": " << error;
}

// Undoes the per-byte scramble, keyed by each byte's index in the payload (j = i mod 256). It
// subtracts j modulo 256, then XORs with j. Example: a byte stored as 0x9E at index 1 becomes 0x9E
// - 1 = 0x9D, then 0x9D ^ 1 = 0x9C. Index 0 is always left as it is, because j is 0 there.
std::string Unscrambled(std::string payload) {
    for (size_t i = 0; i < payload.size(); ++i) {
        const unsigned j = i & 0xFF;
        payload[i] = static_cast<char>(((static_cast<unsigned char>(payload[i]) - j) & 0xFF) ^ j);
    }
    return payload;
}

class WriterRoundTrip : public testing::TestWithParam<hpi::Compression> {};

TEST_P(WriterRoundTrip, ReaderGetsEveryFileBack) {
    // The sizes straddle the 65536-byte chunk length checked in
    // MultiChunkFileHasOneTableEntryPerChunk: 300000 spans several chunks, 65536 fills one
    // exactly, and 65537 needs a second chunk for one byte. "Units" and "units" name the same
    // folder, and the empty file takes the no-data path.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"Units\\ARMCOM.fbi", hpitest::TextData(300000, 1)},
        {"readme.txt", "hello"},
        {"units\\armaak.fbi", hpitest::TextData(65536, 2)},
        {"empty.txt", ""},
        {"sounds\\boom.wav", hpitest::NoiseData(65537, 3)},
        {"anims\\deep\\er\\x.gaf", hpitest::NoiseData(100, 4)}};
    hpi::Writer writer;
    for (const auto& [path, data] : files) Add(writer, path, data);
    // FileCount counts files only: the six distinct paths, with no entry for the folders they
    // create.
    EXPECT_EQ(writer.FileCount(), files.size());

    std::string error;
    const auto archive = hpi::Archive::OpenMemory(Written(writer, GetParam()), error);
    ASSERT_TRUE(archive) << error;
    std::vector<std::string> paths;
    // Entries lists the implied folders as well as the files, so the expected list below has
    // eleven paths for six files.
    for (const hpi::Entry& entry : archive->Entries()) paths.push_back(entry.path);
    // Sorted without regard to case in each folder; a folder keeps its first spelling.
    EXPECT_EQ(paths, (std::vector<std::string>{"anims", "anims\\deep", "anims\\deep\\er",
                                               "anims\\deep\\er\\x.gaf", "empty.txt", "readme.txt",
                                               "sounds", "sounds\\boom.wav", "Units",
                                               "Units\\armaak.fbi", "Units\\ARMCOM.fbi"}));
    // Extraction uses each path as it was added. "units\\armaak.fbi" still resolves after its
    // folder kept the spelling "Units", which shows lookup ignores case.
    for (const auto& [path, data] : files) {
        std::string out;
        ASSERT_TRUE(archive->Extract(path, out, error)) << error;
        EXPECT_TRUE(out == data) << path;
    }
}

INSTANTIATE_TEST_SUITE_P(Methods, WriterRoundTrip,
                         testing::Values(hpi::Compression::None, hpi::Compression::Lz77,
                                         hpi::Compression::Zlib),
                         [](const testing::TestParamInfo<hpi::Compression>& tp) {
                             // Gives each instantiation a readable suffix instead of a parameter
                             // index.
                             return tp.param == hpi::Compression::None   ? "stored"
                                    : tp.param == hpi::Compression::Lz77 ? "lz77"
                                                                         : "zlib";
                         });

TEST(WriterBytes, StoredFileInAFolderAtKnownOffsets) {
    hpi::Writer writer;
    Add(writer, "units\\b.fbi", "hi");
    // With Compression::None the file bytes follow the directory with no chunk table or SQSH
    // header, as the final check shows.
    const std::string bytes = Written(writer, hpi::Compression::None);
    // Header: marker, version, directory end (20 + 55 directory bytes), key 0, start 20.
    EXPECT_EQ(bytes.substr(0, 4), "HAPI");
    EXPECT_EQ(GetU32(bytes, 4), 0x00010000u);
    // 55 directory bytes: root header 8 + entry 9 + "units\0" 6 = 23, then folder header 8 + entry
    // 9 + "b.fbi\0" 6 = 23, then the 9-byte file record. 20 + 55 = 75.
    EXPECT_EQ(GetU32(bytes, 8), 75u);
    EXPECT_EQ(GetU32(bytes, 12), 0u);
    EXPECT_EQ(GetU32(bytes, 16), 20u);
    // Root header at 20: one entry, list at 28.
    EXPECT_EQ(GetU32(bytes, 20), 1u);
    EXPECT_EQ(GetU32(bytes, 24), 28u);
    // Entry at 28: name at 37, folder header at 43, folder flag.
    EXPECT_EQ(GetU32(bytes, 28), 37u);
    EXPECT_EQ(GetU32(bytes, 32), 43u);
    // Entry layout is name offset, data offset, then one flag byte: 1 here marks a folder, whose
    // data offset points at its own header.
    EXPECT_EQ(bytes[36], 1);
    EXPECT_EQ(bytes.substr(37, 6), std::string("units\0", 6));
    // Folder header at 43, its entry at 51: name at 60, file record at 66.
    EXPECT_EQ(GetU32(bytes, 43), 1u);
    EXPECT_EQ(GetU32(bytes, 47), 51u);
    EXPECT_EQ(GetU32(bytes, 51), 60u);
    EXPECT_EQ(GetU32(bytes, 55), 66u);
    // Flag 0: this entry's data offset leads to a file record rather than a folder header.
    EXPECT_EQ(bytes[59], 0);
    EXPECT_EQ(bytes.substr(60, 6), std::string("b.fbi\0", 6));
    // File record: data at 75, size 2, stored.
    EXPECT_EQ(GetU32(bytes, 66), 75u);
    EXPECT_EQ(GetU32(bytes, 70), 2u);
    EXPECT_EQ(bytes[74], 0);
    EXPECT_EQ(bytes.substr(75), "hi");
}

struct ChunkCase {
    hpi::Compression method;
    std::string data;
};

// Lets gtest print a ChunkCase in failure messages; only the data is shown.
std::ostream& operator<<(std::ostream& os, const ChunkCase& c) {
    return os << c.data;
}

class WriterChunk : public testing::TestWithParam<ChunkCase> {};

TEST_P(WriterChunk, LaysOutTableHeaderChecksumAndScrambledPayload) {
    hpi::Writer writer;
    Add(writer, "a.txt", GetParam().data);
    const std::string bytes = Written(writer, GetParam().method);
    // Directory: root 20..28, entry 28..37, "a.txt\0" 37..43, record 43..52.
    ASSERT_EQ(GetU32(bytes, 8), 52u);
    // A one-file archive: root header 8, entry 9, "a.txt\0" 6 and record 9 make 32 directory
    // bytes, so the directory ends at 20 + 32 = 52. For a compressed file the record's data offset
    // points at a table holding one u32 length per chunk.
    EXPECT_EQ(GetU32(bytes, 43), 52u);
    EXPECT_EQ(GetU32(bytes, 47), GetParam().data.size());
    // Byte 51 is the file record's method byte, so the record's method equals the Compression
    // value's underlying number.
    EXPECT_EQ(bytes[51], static_cast<char>(GetParam().method));
    const uint32_t chunkLength = GetU32(bytes, 52);
    const std::string chunk = bytes.substr(56);
    ASSERT_EQ(chunk.size(), chunkLength);
    EXPECT_EQ(chunk.substr(0, 4), "SQSH");
    EXPECT_EQ(chunk[4], 2);
    EXPECT_EQ(chunk[5], static_cast<char>(GetParam().method));
    EXPECT_EQ(chunk[6], 1);  // scrambled, as the game's archives are
    // Chunk header fields: compressed length at 7, uncompressed length at 11, checksum at 15,
    // payload from 19. The chunk's total length is therefore 19 plus the compressed length.
    const uint32_t compressed = GetU32(chunk, 7);
    EXPECT_EQ(chunkLength, 19 + compressed);
    EXPECT_EQ(GetU32(chunk, 11), GetParam().data.size());
    const std::string stored = chunk.substr(19);
    uint32_t sum = 0;
    // The checksum is the unsigned sum, modulo 2^32, of the payload bytes as stored, that is after
    // scrambling. It is taken over stored rather than the unscrambled payload.
    for (const char c : stored) sum += static_cast<unsigned char>(c);
    EXPECT_EQ(GetU32(chunk, 15), sum);

    const std::string payload = Unscrambled(stored);
    if (GetParam().method == hpi::Compression::Zlib) {
        // 78 9C is zlib's default-level stream header. Seeing it after unscrambling shows the
        // scramble is applied on top of an ordinary zlib stream.
        EXPECT_EQ(payload.substr(0, 2), "\x78\x9C");
        // uncompress needs the exact output size up front, taken from the original data.
        std::string out(GetParam().data.size(), '\0');
        uLongf outSize = static_cast<uLongf>(out.size());
        ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &outSize,
                             reinterpret_cast<const Bytef*>(payload.data()),
                             static_cast<uLong>(payload.size())),
                  Z_OK);
        EXPECT_EQ(out, GetParam().data);
    } else {
        // The documented example stream for this text.
        EXPECT_EQ(payload, std::string("\x18"
                                       "abc"
                                       "\x17\x00\x00\x00",
                                       8));
    }
}

INSTANTIATE_TEST_SUITE_P(Methods, WriterChunk,
                         testing::Values(ChunkCase{hpi::Compression::Zlib, "hello, world"},
                                         ChunkCase{hpi::Compression::Lz77, "abcabcabcabc"}),
                         [](const testing::TestParamInfo<ChunkCase>& tp) {
                             return tp.param.method == hpi::Compression::Zlib ? "zlib" : "lz77";
                         });

// Zlib was requested, yet a zero-byte file gets method 0 and no chunk table, so nothing follows
// the directory.
TEST(WriterBytes, EmptyFileIsStoredEvenWhenCompressing) {
    hpi::Writer writer;
    Add(writer, "a.txt", "");
    const std::string bytes = Written(writer, hpi::Compression::Zlib);
    EXPECT_EQ(GetU32(bytes, 43), 52u);  // data at the end of the directory
    EXPECT_EQ(GetU32(bytes, 47), 0u);
    EXPECT_EQ(bytes[51], 0);
    EXPECT_EQ(bytes.size(), 52u);
}

TEST(WriterBytes, MultiChunkFileHasOneTableEntryPerChunk) {
    hpi::Writer writer;
    // 65536 * 2 + 1 = 131073 bytes gives three chunks: 65536, 65536 and 1.
    Add(writer, "a.txt", hpitest::TextData(65536 * 2 + 1, 5));
    const std::string bytes = Written(writer, hpi::Compression::Zlib);
    // The chunk table holds three u32 lengths at 52..64, so the first chunk starts at 64.
    size_t pos = 52 + 3 * 4;
    for (size_t i = 0; i < 3; ++i) {
        const uint32_t length = GetU32(bytes, 52 + 4 * i);
        EXPECT_EQ(bytes.substr(pos, 4), "SQSH");
        EXPECT_EQ(GetU32(bytes, pos + 11), i < 2 ? 65536u : 1u);
        // Each chunk begins where the previous table length says the last one ended; any gap or
        // overlap would move the "SQSH" check off target.
        pos += length;
    }
    // The final chunk must end exactly at the end of the archive.
    EXPECT_EQ(pos, bytes.size());
}

TEST(WriterAdd, RefusesUnusablePaths) {
    std::string path65;
    // Sixty-five "d\\" levels; with the final "f" the path nests the file 65 folders deep.
    for (int i = 0; i < 65; ++i) path65 += "d\\";
    for (const std::string& path :
         {std::string(), std::string("\\a"), std::string("a\\"), std::string("a\\\\b"),
          std::string("."), std::string("a\\..\\b"), std::string("c:\\x"), std::string("a/b"),
          std::string("tab\tname"), std::string(256, 'n'), path65 + "f"}) {
        hpi::Writer writer;
        std::string error;
        // Each path must be refused by both Add and AddFolder, each time with a non-empty message.
        EXPECT_FALSE(writer.Add(path, "x", error)) << path;
        EXPECT_FALSE(error.empty());
        error.clear();
        EXPECT_FALSE(writer.AddFolder(path, error)) << path;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(writer.FileCount(), 0u);
        std::string bytes;
        // After every refusal the writer must still be empty: a version 2 build succeeds and reads
        // back with no entries.
        ASSERT_TRUE(writer.BuildVersion2({}, bytes, error)) << error;
        const auto archive = hpi::Archive::OpenMemory(bytes, error);
        ASSERT_TRUE(archive) << error;
        EXPECT_TRUE(archive->Entries().empty()) << path;
    }
}

TEST(WriterAdd, RefusesFileFolderClashesWithoutChangingAnything) {
    hpi::Writer writer;
    Add(writer, "units\\a.fbi", "a");
    Add(writer, "readme.txt", "r");
    std::string error;
    EXPECT_FALSE(writer.Add("UNITS", "x", error));
    EXPECT_EQ(error, "UNITS: a folder has that name");
    EXPECT_FALSE(writer.Add("readme.txt\\new\\b.txt", "x", error));
    EXPECT_EQ(error, "readme.txt\\new\\b.txt: a file stands where a folder should be");
    // Both refused calls leave the two files in place and add nothing.
    EXPECT_EQ(writer.FileCount(), 2u);
    const auto archive = hpi::Archive::OpenMemory(Written(writer, hpi::Compression::Zlib), error);
    ASSERT_TRUE(archive) << error;
    // Three entries: the folder "units", its file and readme.txt. No partial "readme.txt\\new"
    // folder was created by the failed call.
    EXPECT_EQ(archive->Entries().size(), 3u);
}

TEST(WriterAdd, SamePathAgainReplacesTheDataAndKeepsTheFirstSpelling) {
    hpi::Writer writer;
    Add(writer, "Units\\A.txt", "1");
    Add(writer, "UNITS\\a.TXT", "2");
    EXPECT_EQ(writer.FileCount(), 1u);
    std::string error;
    const auto archive = hpi::Archive::OpenMemory(Written(writer, hpi::Compression::Zlib), error);
    ASSERT_TRUE(archive) << error;
    ASSERT_EQ(archive->Entries().size(), 2u);
    // Entries()[0] is the folder "Units". The file keeps the first spelling while its data comes
    // from the second Add.
    EXPECT_EQ(archive->Entries()[1].path, "Units\\A.txt");
    std::string out;
    ASSERT_TRUE(archive->Extract("units\\a.txt", out, error)) << error;
    EXPECT_EQ(out, "2");
}

TEST(WriterWrite, ReplacesAnExistingFileAndLeavesNoTemporaryFile) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("out.hpi"), "old contents");
    hpi::Writer writer;
    Add(writer, "a.txt", "new");
    std::string error;
    ASSERT_TRUE(writer.Write(dir.file("out.hpi"), hpi::Compression::Zlib, error)) << error;
    const auto archive = hpi::Archive::Open(dir.file("out.hpi"), error);
    ASSERT_TRUE(archive) << error;
    size_t count = 0;
    // Exactly one directory entry means the target was replaced and any intermediate file was
    // removed.
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++count;
    EXPECT_EQ(count, 1u);
}

TEST(WriterWrite, FailureLeavesTheTargetAndFolderAsTheyWere) {
    testsupport::TempDir dir;
    hpi::Writer writer;
    Add(writer, "a.txt", "new");
    std::string error;
    // The parent folder does not exist, so creating the output fails before anything is written.
    EXPECT_FALSE(writer.Write(dir.file("missing/out.hpi"), hpi::Compression::Zlib, error));
    EXPECT_EQ(error, "cannot create file");
    // A folder where the archive should go: the rename fails, the temporary file goes.
    std::filesystem::create_directory(dir.path() / "taken.hpi");
    testsupport::writeFile(dir.path() / "taken.hpi" / "inside.txt", "x");
    EXPECT_FALSE(writer.Write(dir.file("taken.hpi"), hpi::Compression::Zlib, error));
    size_t count = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++count;
    // The only entry left is the folder "taken.hpi" itself; the failed write left no file beside
    // it.
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(testsupport::readFile(dir.path() / "taken.hpi" / "inside.txt"), "x");
}

TEST(WriterWrite, EmptyArchiveOpens) {
    hpi::Writer writer;
    std::string error;
    const auto archive = hpi::Archive::OpenMemory(Written(writer, hpi::Compression::Zlib), error);
    ASSERT_TRUE(archive) << error;
    // A writer with nothing added still yields an archive the reader accepts.
    EXPECT_TRUE(archive->Entries().empty());
}

}  // namespace
