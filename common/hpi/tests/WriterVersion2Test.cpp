// TA: Kingdoms (version 2) archives written by hpi::Writer: read back byte for byte by the
// library's reader and by the test-only reader (its own decoding), and the layout of the
// game's own archives checked field by field.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>

#include "common/hpi/HpiArchive.h"
#include "common/hpi/tests/HpiTestArchives.h"
#include "tests/TestSupport.h"

namespace {

using hpitest::GetU32;

void Add(hpi::Writer& writer, const std::string& path, std::string bytes) {
    std::string error;
    ASSERT_TRUE(writer.Add(path, std::move(bytes), error)) << path << ": " << error;
}

void AddFolder(hpi::Writer& writer, const std::string& path) {
    std::string error;
    ASSERT_TRUE(writer.AddFolder(path, error)) << path << ": " << error;
}

// Default options are the value-initialised Version2Options;
// DefaultsGiveTheLayoutOfTheGamesArchives shows what they produce. A failed build is recorded as a
// failure and returns whatever bytes holds.
std::string Built(const hpi::Writer& writer, const hpi::Version2Options& options = {}) {
    std::string bytes;
    std::string error;
    EXPECT_TRUE(writer.BuildVersion2(options, bytes, error)) << error;
    return bytes;
}

std::vector<std::string> LibraryPaths(const hpi::Archive& archive) {
    std::vector<std::string> paths;
    for (const hpi::Entry& entry : archive.Entries()) paths.push_back(entry.path);
    return paths;
}

std::vector<std::string> TestReaderPaths(const hpitest::TakArchive& archive) {
    std::vector<std::string> paths;
    for (const hpitest::TakEntry& entry : archive.entries) paths.push_back(entry.path);
    return paths;
}

// A tree with what the game's archives hold: a unit file under both `units` and `unitscb`
// (one name in two folders), a file above 64 KiB, an incompressible one, an empty file,
// an empty folder, nested folders, names whose case differs.
struct Content {
    // Both ARAMAGE.fbi copies hold identical bytes. The layout test checks that each still gets
    // its own name and its own data.
    std::vector<std::pair<std::string, std::string>> files = {
        {"units\\ARAMAGE.fbi", hpitest::TextData(3000, 1)},
        {"unitscb\\ARAMAGE.fbi", hpitest::TextData(3000, 1)},
        {"anims\\buildpic\\aramage.jpg", hpitest::NoiseData(70000, 2)},
        {"maps\\big.tnt", hpitest::TextData(190 * 1024, 3)},
        {"empty.txt", ""},
        {"Readme.TXT", "hello"},
        {"a\\b\\c\\d\\deep.txt", "deep"}};
    // "anims\\buildpic" is already implied by a file, so AddFolder must accept an existing folder;
    // "anims\\weaponpic" stays empty.
    std::vector<std::string> folders = {"anims\\weaponpic", "anims\\buildpic"};

    void AddTo(hpi::Writer& writer) const {
        for (const auto& [path, data] : files) Add(writer, path, data);
        for (const std::string& folder : folders) AddFolder(writer, folder);
    }
};

// In each folder: sub-folders first, then files, each group sorted without regard to case.
const std::vector<std::string> kContentPaths = {"a",
                                                "a\\b",
                                                "a\\b\\c",
                                                "a\\b\\c\\d",
                                                "a\\b\\c\\d\\deep.txt",
                                                "anims",
                                                "anims\\buildpic",
                                                "anims\\buildpic\\aramage.jpg",
                                                "anims\\weaponpic",
                                                "maps",
                                                "maps\\big.tnt",
                                                "units",
                                                "units\\ARAMAGE.fbi",
                                                "unitscb",
                                                "unitscb\\ARAMAGE.fbi",
                                                "empty.txt",
                                                "Readme.TXT"};

// Each of the low four bits switches one option. For example, 5 (binary 0101) compresses files and
// names but leaves the directory plain and unscrambled. Range(0, 16) therefore covers every
// combination.
hpi::Version2Options OptionsOf(int bits) {
    hpi::Version2Options options;
    options.compressFiles = (bits & 1) != 0;
    options.scrambleDirectory = (bits & 2) != 0;
    options.compressNames = (bits & 4) != 0;
    options.compressDirectory = (bits & 8) != 0;
    return options;
}

class Version2RoundTrip : public testing::TestWithParam<int> {};

TEST_P(Version2RoundTrip, BothReadersGetEveryEntryBack) {
    const hpi::Version2Options options = OptionsOf(GetParam());
    const Content content;
    hpi::Writer writer;
    content.AddTo(writer);
    const std::string bytes = Built(writer, options);

    std::string error;
    const auto archive = hpi::Archive::OpenMemory(bytes, error);
    ASSERT_TRUE(archive) << error;
    EXPECT_EQ(archive->Version(), 2);
    EXPECT_EQ(LibraryPaths(*archive), kContentPaths);
    for (const auto& [path, data] : content.files) {
        std::string out;
        ASSERT_TRUE(archive->Extract(path, out, error)) << error;
        EXPECT_TRUE(out == data) << path;
    }
    // An empty folder survives as an entry and lists nothing.
    EXPECT_TRUE(archive->List("anims\\weaponpic").empty());

    const hpitest::TakArchive read = hpitest::ReadTak(bytes);
    EXPECT_EQ(TestReaderPaths(read), kContentPaths);
    // The test reader decodes the file data itself, so this comparison does not depend on the
    // library's Extract.
    for (const hpitest::TakEntry& entry : read.entries) {
        if (entry.folder) continue;
        const auto it = std::find_if(content.files.begin(), content.files.end(),
                                     [&](const auto& f) { return f.first == entry.path; });
        ASSERT_NE(it, content.files.end()) << entry.path;
        EXPECT_TRUE(entry.data == it->second) << entry.path;
    }
}

TEST_P(Version2RoundTrip, LayoutFollowsTheOptions) {
    const hpi::Version2Options options = OptionsOf(GetParam());
    hpi::Writer writer;
    Content().AddTo(writer);
    const std::string bytes = Built(writer, options);
    const hpitest::TakArchive read = hpitest::ReadTak(bytes);

    // Header words, as used below: [1] version, [2] directory offset, [3] directory size, [4]
    // name-block offset, [5] name-block size, [6] start of file data.
    EXPECT_EQ(read.header[1], 0x00020000u);
    EXPECT_EQ(read.header[6], 32u);  // file data right after the header
    EXPECT_EQ(read.header[7], 0u);
    EXPECT_EQ(read.dirPacked, options.compressDirectory);
    if (read.dirPacked) {
        // Method 2 is the zlib method here, as the 78 9C header checked in
        // DefaultsGiveTheLayoutOfTheGamesArchives shows.
        EXPECT_EQ(read.dirBlock.method, 2);
        EXPECT_EQ(read.dirBlock.scrambled, options.scrambleDirectory);
    }
    EXPECT_EQ(read.namesPacked, options.compressNames);
    if (read.namesPacked) {
        EXPECT_EQ(read.nameBlock.method, 2);
        EXPECT_EQ(read.nameBlock.scrambled, options.scrambleDirectory);
    }

    // Every file whole in one zlib block, scramble flag clear, or stored; empty files stored.
    // Each entry has its own copy of its name: the name block holds exactly the root's empty
    // name and one name per entry.
    std::set<uint32_t> nameOffsets;
    // Starts at 1 for the root's empty name. Each entry then adds its last path component plus a
    // terminator: "a\\b" adds "b\0", that is 2 bytes.
    size_t nameBytes = 1;
    for (const hpitest::TakEntry& entry : read.entries) {
        EXPECT_TRUE(nameOffsets.insert(entry.nameOffset).second) << entry.path;
        // For a top-level path find_last_of returns npos, and npos + 1 wraps to 0, so the whole
        // path is taken.
        nameBytes += entry.path.substr(entry.path.find_last_of('\\') + 1).size() + 1;
        if (entry.folder) continue;
        if (options.compressFiles && entry.size > 0) {
            ASSERT_EQ(entry.blocks.size(), 1u) << entry.path;
            EXPECT_EQ(entry.blocks[0].method, 2) << entry.path;
            EXPECT_FALSE(entry.blocks[0].scrambled) << entry.path;
            EXPECT_EQ(entry.blocks[0].uncompressedSize, entry.size) << entry.path;
            // Compressed size covers the 19-byte block header plus the block's payload.
            EXPECT_EQ(entry.compressedSize, 19 + entry.blocks[0].compressedSize) << entry.path;
        } else {
            // A compressed size of 0 marks a stored file. That happens when compression is off,
            // and always for empty files.
            EXPECT_EQ(entry.compressedSize, 0u) << entry.path;
            EXPECT_TRUE(entry.blocks.empty()) << entry.path;
        }
    }
    EXPECT_EQ(read.names.size(), nameBytes);

    // From the header on the file is the data of each file, then the directory block, then
    // the name block, back to back: nothing unaccounted for, nothing shared.
    uint64_t pos = 32;
    for (const hpitest::TakEntry& entry : read.entries) {
        if (entry.folder) continue;
        EXPECT_EQ(entry.dataOffset, pos) << entry.path;
        // Stored files take their plain size and compressed ones their block size, so an empty
        // stored file advances pos by 0.
        pos += entry.compressedSize == 0 ? entry.size : entry.compressedSize;
    }
    EXPECT_EQ(read.header[2], pos);
    EXPECT_EQ(read.header[4], pos + read.header[3]);
    // The name block must end exactly at the end of the archive, leaving no trailing bytes.
    EXPECT_EQ(bytes.size(), uint64_t{read.header[4]} + read.header[5]);
}

TEST_P(Version2RoundTrip, WrittenFileHoldsTheBuiltBytes) {
    const hpi::Version2Options options = OptionsOf(GetParam());
    hpi::Writer writer;
    Content().AddTo(writer);
    testsupport::TempDir dir;
    std::string error;
    ASSERT_TRUE(writer.WriteVersion2(dir.file("out.hpi"), options, error)) << error;
    // WriteVersion2 must put on disk exactly what BuildVersion2 returns for the same options.
    EXPECT_TRUE(testsupport::readFile(dir.file("out.hpi")) == Built(writer, options));
}

INSTANTIATE_TEST_SUITE_P(Options, Version2RoundTrip, testing::Range(0, 16),
                         [](const testing::TestParamInfo<int>& tp) {
                             const hpi::Version2Options o = OptionsOf(tp.param);
                             return std::string(o.compressFiles ? "zlibFiles" : "storedFiles") +
                                    (o.compressDirectory ? "_packedDir" : "_plainDir") +
                                    (o.compressNames ? "_packedNames" : "_plainNames") +
                                    (o.scrambleDirectory ? "_scrambled" : "_unscrambled");
                         });

TEST(Version2Bytes, DefaultsGiveTheLayoutOfTheGamesArchives) {
    hpi::Writer writer;
    const std::string big = hpitest::TextData(190 * 1024, 7);
    Add(writer, "maps\\big.tnt", big);
    const std::string bytes = Built(writer);

    // The bytes 00 00 02 00 are the version 0x00020000 stored little-endian.
    EXPECT_EQ(bytes.substr(0, 8), std::string("HAPI\x00\x00\x02\x00", 8));
    // Byte 24 is header word [6], the start of file data.
    EXPECT_EQ(GetU32(bytes, 24), 32u);
    // The file: one block at 32 holding all 190 KiB, zlib, scramble flag clear, the zlib
    // header right after the block header.
    const std::string file = bytes.substr(32, 19);
    EXPECT_EQ(file.substr(0, 7), std::string("SQSH\x02\x02\x00", 7));
    EXPECT_EQ(GetU32(file, 11), big.size());
    EXPECT_EQ(bytes.substr(32 + 19, 2), "\x78\x9C");
    // The directory starts right after the single file block: 32 + 19 + its compressed size.
    EXPECT_EQ(GetU32(bytes, 8), 32 + 19 + GetU32(file, 7));
    // The directory: one zlib block with the scramble flag set, filling its stated size;
    // the name block likewise.
    for (const size_t field : {size_t{8}, size_t{16}}) {
        const uint32_t at = GetU32(bytes, field);
        EXPECT_EQ(bytes.substr(at, 7), std::string("SQSH\x02\x02\x01", 7)) << field;
        EXPECT_EQ(GetU32(bytes, field + 4), 19 + GetU32(bytes, at + 7)) << field;
    }
    // Scrambled, the zlib header 78 9C is stored as 78 9E (the second byte gains 1 twice).
    const uint32_t dirAt = GetU32(bytes, 8);
    EXPECT_EQ(bytes.substr(dirAt + 19, 2), "\x78\x9E");
}

TEST(Version2Bytes, PlainBlocksAtKnownOffsets) {
    hpi::Writer writer;
    Add(writer, "units\\b.fbi", "hi");
    AddFolder(writer, "anims");
    hpi::Version2Options options;
    options.compressFiles = false;
    options.compressDirectory = false;
    options.compressNames = false;
    const std::string bytes = Built(writer, options);
    // Header, "hi" at 32, directory at 34: root record, two folder records (anims, units),
    // then the file record of units.
    EXPECT_EQ(bytes.substr(32, 2), "hi");
    ASSERT_EQ(GetU32(bytes, 8), 34u);
    // Directory size: three 20-byte folder records (root, anims, units) plus one 24-byte file
    // record is 84 bytes.
    ASSERT_EQ(GetU32(bytes, 12), 20u + 2 * 20 + 24);
    const std::string dir = bytes.substr(34, 84);
    // Folder record words: name offset, sub-folder array offset, sub-folder count, file array
    // offset, file count. The root has an empty name at 0, two sub-folders starting at 20, and no
    // files.
    const std::vector<uint32_t> root = {0, 20, 2, 60, 0};
    // anims is empty: both counts are 0, and both array offsets point at 60, where the file record
    // happens to start.
    const std::vector<uint32_t> anims = {1, 60, 0, 60, 0};
    // Name offset 7 skips "\0anims\0". units' one file record is at 60, right after the three
    // folder records.
    const std::vector<uint32_t> units = {7, 60, 0, 60, 1};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(GetU32(dir, 4 * i), root[i]) << i;
        EXPECT_EQ(GetU32(dir, 20 + 4 * i), anims[i]) << i;
        EXPECT_EQ(GetU32(dir, 40 + 4 * i), units[i]) << i;
    }
    // File record: name, data offset, size, stored, date and checksum 0.
    const std::vector<uint32_t> file = {13, 32, 2, 0, 0, 0};
    // Name offset 13 skips "\0anims\0units\0" (1 + 6 + 6 bytes).
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(GetU32(dir, 60 + 4 * i), file[i]) << i;
    EXPECT_EQ(GetU32(bytes, 16), 34u + 84);
    EXPECT_EQ(bytes.substr(118), std::string("\0anims\0units\0b.fbi\0", 19));
}

TEST(Version2Bytes, EmptyArchiveHoldsTheRootAlone) {
    const hpi::Writer writer;
    // 0 turns every option off and 15 turns all of them on. An empty tree must give the same
    // readable root either way.
    for (const int bits : {0, 15}) {
        const std::string bytes = Built(writer, OptionsOf(bits));
        std::string error;
        const auto archive = hpi::Archive::OpenMemory(bytes, error);
        ASSERT_TRUE(archive) << error;
        EXPECT_TRUE(archive->Entries().empty());
        const hpitest::TakArchive read = hpitest::ReadTak(bytes);
        EXPECT_TRUE(read.entries.empty());
        // The root record: no name, empty arrays pointing at the end of the block.
        EXPECT_EQ(read.dir, std::string("\0\0\0\0\x14\0\0\0\0\0\0\0\x14\0\0\0\0\0\0\0", 20));
        EXPECT_EQ(read.names, std::string(1, '\0'));
        // With no file data, the directory starts right after the 32-byte header.
        EXPECT_EQ(read.header[2], 32u);
    }
}

TEST(Version2Bytes, EmptyFileIsStoredEvenWhenCompressing) {
    hpi::Writer writer;
    Add(writer, "a.txt", "");
    Add(writer, "b.txt", "b");
    const hpitest::TakArchive read = hpitest::ReadTak(Built(writer));
    ASSERT_EQ(read.entries.size(), 2u);
    EXPECT_EQ(read.entries[0].compressedSize, 0u);
    EXPECT_EQ(read.entries[0].size, 0u);
    EXPECT_EQ(read.entries[0].dataOffset, 32u);
    // The empty file takes no bytes, so it shares offset 32 with the next file's block.
    EXPECT_EQ(read.entries[1].dataOffset, 32u);
    EXPECT_EQ(read.entries[1].blocks.size(), 1u);
}

TEST(Version2Order, AsAddedKeepsTheOrderFoldersBeforeFiles) {
    for (const hpi::EntryOrder order : {hpi::EntryOrder::AsAdded, hpi::EntryOrder::Sorted}) {
        // AsAdded keeps the order of first appearance within each folder, but still puts folders
        // before files. At the root that gives b (through "b\\x") before A_dir, and z.txt before
        // a.txt. Sorted ignores case, so A_dir comes before b.
        hpi::Writer writer(order);
        Add(writer, "z.txt", "z");
        Add(writer, "b\\x", "x");
        Add(writer, "a.txt", "a");
        AddFolder(writer, "A_dir");
        const std::vector<std::string> expected =
            order == hpi::EntryOrder::AsAdded
                ? std::vector<std::string>{"b", "b\\x", "A_dir", "z.txt", "a.txt"}
                : std::vector<std::string>{"A_dir", "b", "b\\x", "a.txt", "z.txt"};
        const std::string bytes = Built(writer);
        std::string error;
        const auto archive = hpi::Archive::OpenMemory(bytes, error);
        ASSERT_TRUE(archive) << error;
        EXPECT_EQ(LibraryPaths(*archive), expected);
        EXPECT_EQ(TestReaderPaths(hpitest::ReadTak(bytes)), expected);
    }
}

TEST(Version2Names, SamePathAgainReplacesTheDataAndKeepsTheFirstSpelling) {
    hpi::Writer writer;
    Add(writer, "Units\\A.fbi", "1");
    Add(writer, "UNITS\\a.FBI", "2");
    // AddFolder on the existing folder with another spelling succeeds and changes neither the
    // entries nor the spelling "Units".
    AddFolder(writer, "units");
    const hpitest::TakArchive read = hpitest::ReadTak(Built(writer));
    ASSERT_EQ(TestReaderPaths(read), (std::vector<std::string>{"Units", "Units\\A.fbi"}));
    EXPECT_EQ(read.entries[1].data, "2");
}

TEST(WriterAddFolder, EmptyFolderIsKeptInBothVersions) {
    hpi::Writer writer;
    AddFolder(writer, "anims\\weaponpic");
    // "ANIMS" matches the folder already created as "anims"; the first spelling is kept in both
    // versions.
    Add(writer, "ANIMS\\buildpic\\a.jpg", "j");
    EXPECT_EQ(writer.FileCount(), 1u);
    const std::vector<std::string> expected = {"anims", "anims\\buildpic", "anims\\buildpic\\a.jpg",
                                               "anims\\weaponpic"};
    std::string error;
    const auto v2 = hpi::Archive::OpenMemory(Built(writer), error);
    ASSERT_TRUE(v2) << error;
    EXPECT_EQ(LibraryPaths(*v2), expected);

    testsupport::TempDir dir;
    ASSERT_TRUE(writer.Write(dir.file("v1.hpi"), hpi::Compression::Zlib, error)) << error;
    const auto v1 = hpi::Archive::Open(dir.file("v1.hpi"), error);
    ASSERT_TRUE(v1) << error;
    EXPECT_EQ(LibraryPaths(*v1), expected);
    EXPECT_TRUE(v1->List("anims\\weaponpic").empty());
    // Index 3 is "anims\\weaponpic". The version 1 archive keeps it as a folder entry even though
    // it has no contents.
    EXPECT_TRUE(v1->Entries()[3].isFolder);
}

TEST(WriterAddFolder, RefusesClashesWithFilesWithoutChangingAnything) {
    hpi::Writer writer;
    Add(writer, "units\\a.fbi", "a");
    AddFolder(writer, "anims");
    std::string error;
    EXPECT_FALSE(writer.AddFolder("UNITS\\A.FBI", error));
    EXPECT_EQ(error, "UNITS\\A.FBI: a file has that name");
    EXPECT_FALSE(writer.AddFolder("units\\a.fbi\\sub", error));
    EXPECT_EQ(error, "units\\a.fbi\\sub: a file stands where a folder should be");
    EXPECT_FALSE(writer.Add("Anims", "x", error));
    EXPECT_EQ(error, "Anims: a folder has that name");
    EXPECT_EQ(writer.FileCount(), 1u);
    EXPECT_EQ(TestReaderPaths(hpitest::ReadTak(Built(writer))),
              (std::vector<std::string>{"anims", "units", "units\\a.fbi"}));
}

TEST(WriterWriteVersion2, ReplacesAnExistingFileAndLeavesNoTemporaryFile) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("out.hpi"), "old contents");
    hpi::Writer writer;
    Add(writer, "a.txt", "new");
    std::string error;
    ASSERT_TRUE(writer.WriteVersion2(dir.file("out.hpi"), {}, error)) << error;
    const auto archive = hpi::Archive::Open(dir.file("out.hpi"), error);
    ASSERT_TRUE(archive) << error;
    EXPECT_EQ(archive->Version(), 2);
    size_t count = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++count;
    EXPECT_EQ(count, 1u);
}

TEST(WriterWriteVersion2, FailureLeavesTheTargetAndFolderAsTheyWere) {
    testsupport::TempDir dir;
    hpi::Writer writer;
    Add(writer, "a.txt", "new");
    std::string error;
    EXPECT_FALSE(writer.WriteVersion2(dir.file("missing/out.hpi"), {}, error));
    EXPECT_EQ(error, "cannot create file");
    std::filesystem::create_directory(dir.path() / "taken.hpi");
    testsupport::writeFile(dir.path() / "taken.hpi" / "inside.txt", "x");
    EXPECT_FALSE(writer.WriteVersion2(dir.file("taken.hpi"), {}, error));
    // A folder standing at the target makes the write fail with some error; the message text is
    // not fixed here.
    EXPECT_FALSE(error.empty());
    size_t count = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++count;
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(testsupport::readFile(dir.path() / "taken.hpi" / "inside.txt"), "x");
}

// The reader refuses a tree whose paths come to more than 64 MiB together; the writer
// refuses to write one rather than leave an archive nobody opens. 63 folders of 255-byte
// names make each file path 16,383 bytes: 4,000 files stay below the limit, 4,200 do not.
TEST(Version2Limits, PathsTheReaderRefusesAreNotWritten) {
    std::string folder;
    for (int i = 0; i < 63; ++i) folder += (i == 0 ? "" : "\\") + std::string(255, 'd');
    hpi::Writer writer;
    auto addFiles = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            // Adding 10000 keeps every suffix five digits long, so each file name stays 255 bytes
            // and every name is distinct.
            const std::string number = std::to_string(10000 + i);
            Add(writer, folder + "\\" + std::string(250, 'f') + number, "");
        }
    };
    addFiles(0, 4000);
    std::string bytes;
    std::string error;
    ASSERT_TRUE(writer.BuildVersion2({}, bytes, error)) << error;
    EXPECT_TRUE(hpi::Archive::OpenMemory(bytes, error)) << error;
    addFiles(4000, 4200);
    // Adding 200 more paths pushes the total past the limit. The build fails with a fixed message
    // instead of producing an archive the reader refuses.
    EXPECT_FALSE(writer.BuildVersion2({}, bytes, error));
    EXPECT_EQ(error, "too many entries");
    testsupport::TempDir dir;
    EXPECT_FALSE(writer.WriteVersion2(dir.file("out.hpi"), {}, error));
    // The refused write creates nothing at all in the target folder, not even a temporary file.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// The test-only reader is only worth something if it notices faults: the builder's
// archives (one block per file or 100-byte blocks back to back) read back, damaged ones
// do not.
TEST(TestOnlyReader, ReadsTheBuildersArchivesAndRefusesDamage) {
    const std::vector<hpitest::File> files = {
        {"units\\a.fbi", hpitest::TextData(1000, 1), 2, false, {}},
        {"b.txt", "stored", 0, false, {}}};
    // A block size of 0 puts each file whole in one block. 100 splits the 1000-byte text into ten
    // blocks written back to back.
    for (const size_t blockSize : {size_t{0}, size_t{100}}) {
        const hpitest::TakArchive read =
            hpitest::ReadTak(hpitest::BuildTak(files, {true, true, blockSize}).bytes);
        ASSERT_EQ(TestReaderPaths(read),
                  (std::vector<std::string>{"units", "units\\a.fbi", "b.txt"}));
        EXPECT_EQ(read.entries[1].data, files[0].data);
        EXPECT_EQ(read.entries[1].blocks.size(), blockSize == 0 ? 1u : 10u);
        EXPECT_EQ(read.entries[2].data, "stored");
    }

    hpi::Writer writer;
    Add(writer, "a.txt", hpitest::TextData(500, 2));
    const std::string good = Built(writer);
    // Each offset falls inside a checked field: a payload byte of the file's first block, the
    // block's compressed-size field, a byte of the directory payload, and the version bytes of the
    // header.
    const std::vector<std::pair<const char*, size_t>> damage = {
        {"file payload", 32 + 19 + 5},                    // checksum no longer matches
        {"file compressed size", 32 + 7},                 // block overruns the file data
        {"directory payload", GetU32(good, 8) + 19 + 3},  // directory checksum
        {"version", 6}};
    for (const auto& [what, at] : damage) {
        std::string bad = good;
        // Each damage is applied to a fresh copy of the good archive, so exactly one byte differs
        // per case.
        ++bad[at];
        EXPECT_THROW(hpitest::ReadTak(bad), std::runtime_error) << what;
    }
}

}  // namespace
