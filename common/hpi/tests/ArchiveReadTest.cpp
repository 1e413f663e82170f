// Reading archives made by the test-only builders: both versions, every compression
// method, the cipher, lookups without regard to case, and every damaged structure a reader
// of untrusted files meets.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "common/hpi/HpiArchive.h"
#include "common/hpi/tests/HpiTestArchives.h"
#include "tests/TestSupport.h"

namespace {

using hpitest::Built;
using hpitest::File;
using hpitest::GetU32;
using hpitest::PutU32;

// Builds archives with the test-only hpitest builders and feeds them to hpi::Archive from memory
// or from a temporary file, then checks the listings, the extracted bytes or the text of each
// refusal. Each builder returns a Built: the archive bytes plus maps of where the start, directory
// end, entries, records and file data lie. The damage lambdas use those maps to corrupt one field
// before the archive is opened. The Open, OpenError and ExtractError helpers record a gtest
// failure whenever opening or extraction turns out differently than the test expects. Each
// parameterized suite pairs a case struct with a printer and a name generator, so every variant is
// reported as its own test.
std::unique_ptr<hpi::Archive> Open(const std::string& bytes) {
    std::string error;
    auto archive = hpi::Archive::OpenMemory(bytes, error);
    EXPECT_TRUE(archive) << error;
    return archive;
}

// Records a failure if the archive opens after all. Either way it returns whatever the error
// string holds, and the caller then searches that text for the expected reason.
std::string OpenError(const std::string& bytes) {
    std::string error;
    EXPECT_FALSE(hpi::Archive::OpenMemory(bytes, error));
    return error;
}

// The archive itself must open, since only extraction is expected to fail. If opening fails, a
// fixed sentence comes back instead, so the caller's substring check fails rather than the test
// dereferencing a null archive.
std::string ExtractError(const std::string& bytes, const std::string& path) {
    const auto archive = Open(bytes);
    if (!archive) return "archive did not open";
    std::string out;
    std::string error;
    EXPECT_FALSE(archive->Extract(path, out, error));
    return error;
}

// `path/` for a folder, `path size` for a file, one string per entry.
std::vector<std::string> Describe(const std::vector<hpi::Entry>& entries) {
    // Keeps the entries' order, so comparing two results checks both the contents and the listing
    // order.
    std::vector<std::string> out;
    for (const hpi::Entry& e : entries)
        out.push_back(e.isFolder ? e.path + "/" : e.path + " " + std::to_string(e.size));
    return out;
}

// An ASSERT failure inside this void helper only returns from the helper, and the calling test
// then goes on.
void ExpectContents(const hpi::Archive& archive, const std::vector<File>& files) {
    for (const File& file : files) {
        std::string out;
        std::string error;
        ASSERT_TRUE(archive.Extract(file.path, out, error)) << file.path << ": " << error;
        EXPECT_TRUE(out == file.data) << file.path << ": " << out.size() << " bytes";
    }
    // Read again one after another in one working space, large files and small ones
    // taking turns in it: each gives its own bytes.
    hpi::ExtractSpace space;
    // Looks up each file's index by exact, case-sensitive path, because ExtractEntry takes a
    // position in Entries() rather than a name.
    const std::vector<hpi::Entry>& entries = archive.Entries();
    for (const File& file : files) {
        const auto entry = std::find_if(entries.begin(), entries.end(),
                                        [&](const hpi::Entry& e) { return e.path == file.path; });
        ASSERT_NE(entry, entries.end()) << file.path;
        // Starting from non-empty text proves that ExtractEntry replaces the string's contents
        // rather than appending to them.
        std::string out = "left over";
        std::string error;
        ASSERT_TRUE(
            archive.ExtractEntry(static_cast<size_t>(entry - entries.begin()), out, error, space))
            << file.path << ": " << error;
        EXPECT_TRUE(out == file.data) << file.path << " in one space: " << out.size() << " bytes";
    }
}

// A small tree given out of order, with a multi-chunk file and an empty one.
std::vector<File> SampleFiles(int method, bool scramble) {
    // The fifth File field is left empty so the builder makes the chunks itself. With 65536-byte
    // chunks, the 200000-byte file needs 4 chunks and the 70000-byte one needs 2, and "Build menu
    // text\r\n" gives the 17 bytes expected for readme.txt.
    return {{"units\\armcom.fbi", hpitest::TextData(200000, 1), method, scramble, {}},
            {"readme.txt", "Build menu text\r\n", method, scramble, {}},
            {"units\\weapons\\laser.tdf", hpitest::TextData(3000, 2), method, scramble, {}},
            {"empty.txt", "", method, scramble, {}},
            {"sounds\\boom.wav", hpitest::NoiseData(70000, 3), method, scramble, {}}};
}

// Used only in test names, where any method other than 0 or 1 is labelled zlib.
std::string MethodName(int method) {
    return method == 0 ? "stored" : method == 1 ? "lz77" : "zlib";
}

// --- Version 1 -------------------------------------------------------------------------

struct TaCase {
    // 0, 1 or 2, which MethodName labels stored, lz77 and zlib.
    int method;
    // The per-file flag, passed as the fourth field of every sample File.
    bool scramble;
    // Passed as the first of the BuildTa options and written into the archive header.
    uint32_t headerKey;
};

// Lets gtest print the parameter in a failure message.
std::ostream& operator<<(std::ostream& os, const TaCase& c) {
    return os << "method " << c.method << (c.scramble ? " scrambled" : "") << " key "
              << c.headerKey;
}

class TaRead : public testing::TestWithParam<TaCase> {};

TEST_P(TaRead, ListsAndExtractsEveryFile) {
    const auto files = SampleFiles(GetParam().method, GetParam().scramble);
    // The remaining two options stay zero or empty here, so the directory starts right after the
    // header and no tail follows.
    const Built built = hpitest::BuildTa(files, {GetParam().headerKey, 0, {}});
    const auto archive = Open(built.bytes);
    ASSERT_TRUE(archive);
    // Version() reports 1 for archives from BuildTa and 2 for those from BuildTak.
    EXPECT_EQ(archive->Version(), 1);
    // Depth first, each folder followed by its contents, entries in stored order.
    EXPECT_EQ(Describe(archive->Entries()),
              (std::vector<std::string>{"units/", "units\\armcom.fbi 200000", "units\\weapons/",
                                        "units\\weapons\\laser.tdf 3000", "readme.txt 17",
                                        "empty.txt 0", "sounds/", "sounds\\boom.wav 70000"}));
    ExpectContents(*archive, files);
}

// The generator turns TaCase{2, true, 0x7D} into zlib_scrambled_key125, because std::to_string
// prints the key in decimal.
INSTANTIATE_TEST_SUITE_P(Methods, TaRead,
                         testing::Values(TaCase{0, false, 0}, TaCase{1, false, 0},
                                         TaCase{1, true, 0}, TaCase{2, false, 0},
                                         TaCase{2, true, 0}, TaCase{0, false, 0x7D},
                                         TaCase{1, true, 0x7D}, TaCase{2, true, 0x7D},
                                         TaCase{2, true, 0x1C0}, TaCase{2, true, 0x100}),
                         [](const testing::TestParamInfo<TaCase>& tp) {
                             return MethodName(tp.param.method) +
                                    (tp.param.scramble ? "_scrambled" : "") + "_key" +
                                    std::to_string(tp.param.headerKey);
                         });

TEST(TaReadLayout, FollowsStartAndIgnoresAPlainTail) {
    const auto files = SampleFiles(2, true);
    const Built built = hpitest::BuildTa(
        files, {0x7D, 7, "Packed by a tool. Total Annihilation Copyright 1997 Cavedog\r\n"});
    // The hand-built header later in this file is five u32 fields, 20 bytes. The second option
    // adds 7 bytes before the directory, so the start is 20 + 7 = 27.
    EXPECT_EQ(built.start, 27u);
    const auto archive = Open(built.bytes);
    ASSERT_TRUE(archive);
    // The text passed as the third option is not part of any file, and reading still succeeds with
    // it present.
    ExpectContents(*archive, files);
}

// An archive file is read whole when opened, or, above the limit, a file at a time: both
// give every file of every layout, ciphered or not.
struct DiskCase {
    // Also serves as the test name, so it must be a valid identifier.
    const char* name;
    // A factory rather than stored bytes, so each test builds its own archive.
    std::function<Built()> build;
    // The files the archive is expected to give back, in full.
    std::vector<File> files;
    // The _whole cases pass hpi::kWholeReadLimit. The _by_file cases pass 0, so any non-empty
    // archive is above the limit and is read a file at a time.
    uint64_t wholeReadLimit;
};

std::ostream& operator<<(std::ostream& os, const DiskCase& c) {
    return os << c.name;
}

class FromDisk : public testing::TestWithParam<DiskCase> {};

TEST_P(FromDisk, ReadsLikeFromMemory) {
    const DiskCase& c = GetParam();
    const Built built = c.build();
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("totala9.hpi"), built.bytes);
    std::string error;
    // The third argument is the size limit chosen by the case.
    const auto archive = hpi::Archive::Open(dir.file("totala9.hpi"), error, c.wholeReadLimit);
    ASSERT_TRUE(archive) << error;
    // The disk listing must equal the listing of the same bytes opened from memory.
    EXPECT_EQ(Describe(archive->Entries()), Describe(Open(built.bytes)->Entries()));
    ExpectContents(*archive, c.files);
}

// Built once at namespace scope. The capture-free lambdas below refer to these objects, and the
// expected contents are the same objects.
const std::vector<File> kTaFiles = SampleFiles(2, true);
const std::vector<File> kTaLz77Files = SampleFiles(1, true);
// Mixes a scrambled zlib file with a plain stored one in a single version 2 archive.
const std::vector<File> kTakFiles = {
    {"units\\armcom.fbi", hpitest::TextData(200000, 1), 2, true, {}},
    {"readme.txt", "hello", 0, false, {}}};

INSTANTIATE_TEST_SUITE_P(
    Layouts, FromDisk,
    testing::Values(DiskCase{"ta_whole", [] { return hpitest::BuildTa(kTaFiles); }, kTaFiles,
                             hpi::kWholeReadLimit},
                    DiskCase{"ta_by_file", [] { return hpitest::BuildTa(kTaFiles); }, kTaFiles, 0},
                    DiskCase{"ta_ciphered_whole",
                             [] {
                                 return hpitest::BuildTa(kTaLz77Files, {0x7D, 0, {}});
                             },
                             kTaLz77Files, hpi::kWholeReadLimit},
                    DiskCase{"ta_ciphered_by_file",
                             [] {
                                 return hpitest::BuildTa(kTaLz77Files, {0x7D, 0, {}});
                             },
                             kTaLz77Files, 0},
                    DiskCase{"tak_whole",
                             [] {
                                 // The options follow TakCase: pack the directory, pack the names,
                                 // and the block size.
                                 return hpitest::BuildTak(kTakFiles, {true, true, 65536});
                             },
                             kTakFiles, hpi::kWholeReadLimit},
                    DiskCase{"tak_by_file",
                             [] {
                                 return hpitest::BuildTak(kTakFiles, {true, true, 65536});
                             },
                             kTakFiles, 0}),
    [](const testing::TestParamInfo<DiskCase>& tp) { return std::string(tp.param.name); });

// Extraction reuses the caller's string: what it held before never shows through, and a
// file that cannot be read leaves it empty.
TEST(TaReadLayout, ExtractReplacesWhatTheStringHeld) {
    // The sizes range from two zlib chunks down to zero bytes, and one stored file is among them.
    const std::vector<File> files = {{"big.txt", hpitest::TextData(150000, 4), 2, true, {}},
                                     {"small.txt", "tiny", 2, true, {}},
                                     {"stored.txt", "kept as is", 0, false, {}},
                                     {"empty.txt", "", 2, true, {}}};
    Built built = hpitest::BuildTa(files, {0x7D, 0, {}});
    const auto archive = Open(built.bytes);
    ASSERT_TRUE(archive);
    std::string out;
    std::string error;
    // Big, small and then big again: a smaller result written after a larger one must not keep the
    // larger one's tail.
    for (const char* path : {"big.txt", "small.txt", "big.txt", "stored.txt", "empty.txt"}) {
        ASSERT_TRUE(archive->Extract(path, out, error)) << path << ": " << error;
        const auto it =
            std::find_if(files.begin(), files.end(), [&](const File& f) { return f.path == path; });
        // The data is matched by exact path in the input list, which every listed path is part of.
        EXPECT_TRUE(out == it->data) << path << ": " << out.size() << " bytes";
    }
    // Fills out with 150000 bytes first, so the failed extraction below has to empty a string that
    // was large.
    ASSERT_TRUE(archive->Extract("big.txt", out, error));
    // For a one-chunk file, Chunk0 is dataAt + 4. The byte changed is offset 19 of that chunk,
    // which is also the first byte the checksum test reaches as Chunk0 + 25 minus 6.
    ++built.bytes[built.dataAt.at("small.txt") + 4 + 19];  // a payload byte: checksum fails
    // The damaged bytes still open, because the directory is untouched and chunks are only checked
    // on extraction.
    const auto damaged = Open(built.bytes);
    ASSERT_TRUE(damaged);
    EXPECT_FALSE(damaged->Extract("small.txt", out, error));
    // After a failure the string is left empty, not holding the earlier big.txt.
    EXPECT_TRUE(out.empty());
}

TEST(TaReadLayout, MissingFileIsReported) {
    std::string error;
    EXPECT_FALSE(hpi::Archive::Open("/nonexistent/totala1.hpi", error));
    // Open from disk reports a missing file with this exact text.
    EXPECT_EQ(error, "cannot open file");
}

TEST(TaReadLayout, ChunkMethodDecidesTheDecoder) {
    // The file record says LZ77, the chunks say zlib: the chunks win.
    File file{"a.txt", hpitest::TextData(1000, 5), 2, true, {}};
    Built built = hpitest::BuildTa({file});
    // Offset 8 of a file record is the method byte, also used by the bad_method case, and 1 labels
    // LZ77. The chunk headers still say zlib.
    built.bytes[built.recordAt["a.txt"] + 8] = 1;
    const auto archive = Open(built.bytes);
    ASSERT_TRUE(archive);
    ExpectContents(*archive, {file});
}

TEST(TaReadLayout, RecordsMaySharePackedData) {
    Built built =
        hpitest::BuildTa({{"a.txt", "shared bytes", 2, true, {}}, {"b.txt", "other", 2, true, {}}});
    // recordAt gives the offset of each file's record in the directory.
    const size_t a = built.recordAt["a.txt"];
    const size_t b = built.recordAt["b.txt"];
    // The first 9 record bytes are the data offset, the size and the method, as in the hand-built
    // 9-byte stored record below. Copying them makes b.txt point at a.txt's data with a.txt's
    // size.
    built.bytes.replace(b, 9, built.bytes.substr(a, 9));
    const auto archive = Open(built.bytes);
    ASSERT_TRUE(archive);
    std::string out;
    std::string error;
    ASSERT_TRUE(archive->Extract("b.txt", out, error)) << error;
    EXPECT_EQ(out, "shared bytes");
}

TEST(TaReadLayout, AcceptsSixtyFourFolderLevels) {
    std::string path;
    // 64 nested folders, each named d.
    for (int i = 0; i < 64; ++i) path += "d\\";
    const auto archive = Open(hpitest::BuildTa({{path + "f.txt", "deep", 0, false, {}}}).bytes);
    ASSERT_TRUE(archive);
    // 64 folder entries plus the one file gives 65.
    EXPECT_EQ(archive->Entries().size(), 65u);
}

// --- Lookups -----------------------------------------------------------------------------

class Lookup : public testing::Test {
protected:
    // If the sample archive fails to open, archive_ is null, so each test asserts on it before
    // use.
    void SetUp() override { archive_ = Open(hpitest::BuildTa(SampleFiles(2, true)).bytes); }
    std::unique_ptr<hpi::Archive> archive_;
};

TEST_F(Lookup, ListsOneFolderLevelWithBareNames) {
    ASSERT_TRUE(archive_);
    // List gives one level in stored order, with bare names. Folders carry no trailing separator
    // in their name, and Describe adds the slash.
    EXPECT_EQ(Describe(archive_->List("")),
              (std::vector<std::string>{"units/", "readme.txt 17", "empty.txt 0", "sounds/"}));
    EXPECT_EQ(Describe(archive_->List("units")),
              (std::vector<std::string>{"armcom.fbi 200000", "weapons/"}));
}

TEST_F(Lookup, FolderNamesMatchWithoutRegardToCase) {
    ASSERT_TRUE(archive_);
    // Case, a trailing separator and forward slashes in place of backslashes are all accepted.
    for (const char* folder : {"UNITS\\Weapons", "units\\weapons\\", "Units/WEAPONS"})
        EXPECT_EQ(Describe(archive_->List(folder)), (std::vector<std::string>{"laser.tdf 3000"}))
            << folder;
}

TEST_F(Lookup, ListOfAFileOrMissingFolderIsEmpty) {
    ASSERT_TRUE(archive_);
    // Listing a file path, or a path that does not exist, gives an empty result rather than an
    // error.
    EXPECT_TRUE(archive_->List("readme.txt").empty());
    EXPECT_TRUE(archive_->List("units\\nothing").empty());
}

TEST_F(Lookup, ExtractMatchesWithoutRegardToCase) {
    ASSERT_TRUE(archive_);
    std::string out;
    std::string error;
    ASSERT_TRUE(archive_->Extract("UNITS\\Weapons\\LASER.TDF", out, error)) << error;
    EXPECT_EQ(out, hpitest::TextData(3000, 2));
}

TEST_F(Lookup, ExtractRefusesFoldersAndMissingFiles) {
    ASSERT_TRUE(archive_);
    std::string out;
    std::string error;
    EXPECT_FALSE(archive_->Extract("units", out, error));
    // The error is prefixed with the path exactly as the caller wrote it.
    EXPECT_EQ(error, "units: a folder, not a file");
    EXPECT_FALSE(archive_->Extract("units\\armcom.tdf", out, error));
    EXPECT_EQ(error, "units\\armcom.tdf: no such file in the archive");
}

// `path/` or `path size`, with ` shadowed` for an entry found by no name.
std::vector<std::string> DescribeShadows(const std::vector<hpi::Entry>& entries) {
    // The shadowed flag is appended in place, so the index i still matches entries[i].
    std::vector<std::string> out = Describe(entries);
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].shadowed) out[i] += " shadowed";
    return out;
}

TEST(Duplicates, FirstEntryOfANameWinsLookupsAndLaterOnesKeepTheirOwnData) {
    // Both archive versions must agree on every expectation, and SCOPED_TRACE labels which one
    // failed.
    for (const bool tak : {false, true}) {
        SCOPED_TRACE(tak ? "version 2" : "version 1");
        // a.txt and A.TXT differ only in case, and so do the folders units and UNITS. y.fbi is
        // shadowed even though no other y exists, because it lives in the shadowed UNITS folder.
        const std::vector<File> files{{"a.txt", "first", 0, false, {}},
                                      {"A.TXT", "second", 0, false, {}},
                                      {"units\\x.fbi", "x", 0, false, {}},
                                      {"UNITS\\y.fbi", "y", 0, false, {}},
                                      {"UNITS\\X.FBI", "later x", 0, false, {}}};
        const auto archive =
            Open(tak ? hpitest::BuildTak(files).bytes : hpitest::BuildTa(files).bytes);
        ASSERT_TRUE(archive);
        const auto& entries = archive->Entries();
        // Both folders are walked, and every entry keeps its place in the listing.
        const auto described = DescribeShadows(entries);
        // Searched rather than compared in order, because the two versions list sub-folders and
        // files in a different order.
        for (const std::string expected :
             {"a.txt 5", "A.TXT 6 shadowed", "units/", "units\\x.fbi 1", "UNITS/ shadowed",
              "UNITS\\y.fbi 1 shadowed", "UNITS\\X.FBI 7 shadowed"})
            EXPECT_NE(std::find(described.begin(), described.end(), expected), described.end())
                << expected;
        // Five files plus two folders, so no entry is dropped.
        EXPECT_EQ(entries.size(), 7u);
        // Shadowed entries are left out of List, and sorting removes the order difference between
        // the versions.
        auto root = Describe(archive->List(""));
        std::sort(root.begin(), root.end());
        EXPECT_EQ(root, (std::vector<std::string>{"a.txt 5", "units/"}));
        // Listed by index, the same entries: the first of each name.
        std::vector<std::string> indexed;
        // ListIndexes resolves through the first folder of the name, units, so only x.fbi is
        // listed and not UNITS\X.FBI.
        for (const size_t i : archive->ListIndexes("Units")) indexed.push_back(entries[i].path);
        EXPECT_EQ(indexed, (std::vector<std::string>{"units\\x.fbi"}));
        std::string out;
        std::string error;
        // A.txt resolves to the first of its case-insensitive name, a.txt.
        ASSERT_TRUE(archive->Extract("A.txt", out, error)) << error;
        EXPECT_EQ(out, "first");
        // y.fbi is reachable only through the shadowed UNITS folder, so it cannot be found by
        // name.
        EXPECT_FALSE(archive->Extract("units\\y.fbi", out, error));
        // Each entry read by its place gives its own bytes.
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].isFolder) continue;
            const auto data = std::find_if(files.begin(), files.end(), [&](const File& f) {
                // Exact comparison, because the stored paths are distinct once case is counted.
                return f.path == entries[i].path;
            });
            ASSERT_NE(data, files.end()) << entries[i].path;
            // By index, shadowed entries give their own data too, such as later x for UNITS\X.FBI.
            ASSERT_TRUE(archive->ExtractEntry(i, out, error)) << error;
            EXPECT_EQ(out, data->data) << entries[i].path;
        }
        // An index one past the last entry is refused.
        EXPECT_FALSE(archive->ExtractEntry(entries.size(), out, error));
    }
}

// --- Version 1 archives that must be refused when opened ----------------------------------

struct Damage {
    // The test name, which must be a valid identifier.
    const char* name;
    // Corrupts the bytes produced by the base builder.
    std::function<void(Built&)> damage;
    // Only required to occur somewhere in the error text, not to equal it.
    const char* error;
};

std::ostream& operator<<(std::ostream& os, const Damage& d) {
    return os << d.name;
}

std::string DamageName(const testing::TestParamInfo<Damage>& tp) {
    return tp.param.name;
}

Built BaseTa() {
    // Two zlib files, one of them inside the folder units, so there are folder entries, file
    // records and chunk data to damage.
    return hpitest::BuildTa({{"units\\armcom.fbi", hpitest::TextData(100, 1), 2, true, {}},
                             {"readme.txt", "hello", 2, true, {}}});
}

// Entry offsets of the base archive.
size_t EntryOf(Built& b, const std::string& path) {
    // at() throws for a path the builder did not record, so a mistyped path fails the test instead
    // of writing at offset 0. An entry is 9 bytes: the name offset, the record or folder header
    // offset, and the folder flag at +8.
    return b.entryAt.at(path);
}

class TaOpenRefuses : public testing::TestWithParam<Damage> {};

TEST_P(TaOpenRefuses, WithAReason) {
    Built built = BaseTa();
    GetParam().damage(built);
    const std::string error = OpenError(built.bytes);
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Archives, TaOpenRefuses,
    testing::Values(
        Damage{"bad_magic", [](Built& b) { b.bytes.replace(0, 4, "PK\x03\x04"); },
               "not an HPI archive"},
        Damage{"empty_file", [](Built& b) { b.bytes.clear(); }, "not an HPI archive"},
        Damage{"shorter_than_marker", [](Built& b) { b.bytes.resize(6); }, "not an HPI archive"},
        Damage{"saved_game", [](Built& b) { b.bytes.replace(4, 4, "BANK"); },
               "saved game, not a data archive"},
        Damage{"unknown_version", [](Built& b) { PutU32(b.bytes, 4, 0x00030000); },
               "unknown HPI version 0x00030000"},
        Damage{"header_cut_off", [](Built& b) { b.bytes.resize(12); }, "header cut off"},
        Damage{"start_inside_header", [](Built& b) { PutU32(b.bytes, 16, 12); },
               "directory starts inside the header"},
        Damage{"directory_end_before_start", [](Built& b) { PutU32(b.bytes, 8, 24); },
               "directory too small"},
        Damage{"directory_out_of_bounds",
               [](Built& b) { PutU32(b.bytes, 8, static_cast<uint32_t>(b.bytes.size() + 1)); },
               "directory out of bounds"},
        Damage{"directory_end_at_4_gib", [](Built& b) { PutU32(b.bytes, 8, 0xFFFFFFFF); },
               "directory out of bounds"},
        Damage{"start_at_4_gib", [](Built& b) { PutU32(b.bytes, 16, 0xFFFFFFF9); },
               "directory too small"},
        Damage{"entry_count_huge", [](Built& b) { PutU32(b.bytes, b.start, 0xFFFFFFFF); },
               "entry list out of bounds"},
        Damage{"entry_list_before_directory", [](Built& b) { PutU32(b.bytes, b.start + 4, 4); },
               "entry list out of bounds"},
        Damage{"name_out_of_bounds",
               [](Built& b) {
                   // The name offset points at the first byte past the directory.
                   PutU32(b.bytes, EntryOf(b, "readme.txt"), static_cast<uint32_t>(b.dirEnd));
               },
               "entry name out of bounds"},
        Damage{"name_not_terminated",
               [](Built& b) {
                   // The last directory byte is a file record's method byte (2): no NUL follows.
                   PutU32(b.bytes, EntryOf(b, "readme.txt"), static_cast<uint32_t>(b.dirEnd - 1));
               },
               "entry name not terminated"},
        Damage{"name_with_separator",
               [](Built& b) { b.bytes[GetU32(b.bytes, EntryOf(b, "readme.txt")) + 2] = '\\'; },
               "invalid entry name"},
        Damage{"bad_folder_flag", [](Built& b) { b.bytes[EntryOf(b, "readme.txt") + 8] = 2; },
               "invalid folder flag"},
        Damage{"bad_method", [](Built& b) { b.bytes[b.recordAt["readme.txt"] + 8] = 3; },
               "unknown compression method"},
        Damage{"file_record_out_of_bounds",
               [](Built& b) {
                   // A file record needs 9 bytes, and only 4 remain before the directory ends.
                   PutU32(b.bytes, EntryOf(b, "readme.txt") + 4,
                          static_cast<uint32_t>(b.dirEnd - 4));
               },
               "file record out of bounds"},
        Damage{"directory_header_out_of_bounds",
               [](Built& b) {
                   // A folder header holds a count and a list offset, 8 bytes, and only 2 remain.
                   PutU32(b.bytes, EntryOf(b, "units") + 4, static_cast<uint32_t>(b.dirEnd - 2));
               },
               "directory header out of bounds"},
        Damage{"directory_cycle",
               [](Built& b) {
                   // The units folder now points back at the root header, which lists units again.
                   PutU32(b.bytes, EntryOf(b, "units") + 4, static_cast<uint32_t>(b.start));
               },
               "directory cycle"}),
    DamageName);

TEST(TaOpen, RefusesInvalidNames) {
    // Dots, a drive-style colon, a forward slash, a control character and an empty name each give
    // this exact message.
    for (const char* name : {".", "..", "c:x", "a/b", "tab\tname", ""}) {
        const Built built = hpitest::BuildTa({{name, "x", 0, false, {}}});
        const std::string error = OpenError(built.bytes);
        EXPECT_EQ(error, "invalid entry name") << name;
    }
}

TEST(TaOpen, RefusesOverlongNames) {
    // The limit falls between 255 and 256 bytes.
    EXPECT_EQ(OpenError(hpitest::BuildTa({{std::string(256, 'n'), "x", 0, false, {}}}).bytes),
              "entry name too long");
    EXPECT_TRUE(Open(hpitest::BuildTa({{std::string(255, 'n'), "x", 0, false, {}}}).bytes));
}

TEST(TaOpen, RefusesFoldersNestedDeeperThanTheLimit) {
    std::string path;
    // One level past the 64 that are accepted above.
    for (int i = 0; i < 65; ++i) path += "d\\";
    EXPECT_EQ(OpenError(hpitest::BuildTa({{path + "f", "x", 0, false, {}}}).bytes),
              "folders nested too deep");
}

TEST(TaOpen, RefusesSharedDirectory) {
    Built built = hpitest::BuildTa({{"a\\x", "1", 0, false, {}}, {"b\\y", "2", 0, false, {}}});
    // Offset 4 of a folder entry holds its directory header offset.
    const uint32_t header = GetU32(built.bytes, built.entryAt["a"] + 4);
    // Two folders now share one header without any cycle, and the message names both cases.
    PutU32(built.bytes, built.entryAt["b"] + 4, header);
    EXPECT_EQ(OpenError(built.bytes), "directory cycle or shared directory");
}

TEST(TaOpen, EntryListsSharedByManyFoldersStopEarly) {
    // Two folders walking one list of 40 entries: more entries than the directory's bytes
    // can hold, so the walk stops instead of multiplying.
    std::string dir;
    // The header is 20 bytes, so the directory starts right after it.
    const uint32_t start = 20;
    auto at = [&] { return static_cast<uint32_t>(start + dir.size()); };
    hpitest::AppendU32(dir, 2);  // root: two folders
    // The root entry list follows the root's own 8-byte header.
    hpitest::AppendU32(dir, start + 8);
    const size_t rootList = dir.size();
    // Room for two 9-byte root entries, filled in once the folder names have offsets.
    dir.append(18, '\0');
    const uint32_t nameAt = at();
    dir += std::string("n\0", 2);
    const uint32_t recordAt = at();
    dir.append(9, '\0');  // a stored empty file
    const uint32_t folderA = at();
    hpitest::AppendU32(dir, 40);
    // Both folders share one list, which starts right after the two 8-byte folder headers.
    hpitest::AppendU32(dir, folderA + 16);
    const uint32_t folderB = at();
    hpitest::AppendU32(dir, 40);
    hpitest::AppendU32(dir, folderA + 16);
    // 40 identical file entries, all naming "n" and the empty stored record.
    for (int i = 0; i < 40; ++i) {
        hpitest::AppendU32(dir, nameAt);
        hpitest::AppendU32(dir, recordAt);
        dir.push_back('\0');
    }
    for (int i = 0; i < 2; ++i) {
        const std::string folderName = i == 0 ? std::string("a\0", 2) : std::string("b\0", 2);
        const uint32_t folderNameAt = at();
        dir += folderName;
        // Each root entry gets its folder's name offset, its header offset and folder flag 1.
        PutU32(dir, rootList + 9 * static_cast<size_t>(i), folderNameAt);
        PutU32(dir, rootList + 9 * static_cast<size_t>(i) + 4, i == 0 ? folderA : folderB);
        dir[rootList + 9 * static_cast<size_t>(i) + 8] = 1;
    }
    // The header holds the magic, version 1, the directory end, a zero key and the start.
    std::string bytes = "HAPI";
    hpitest::AppendU32(bytes, 0x00010000);
    // The directory comes to 417 bytes. Walking both folders would yield 2 + 80 = 82 entries,
    // which at 9 bytes each would need 738 bytes.
    hpitest::AppendU32(bytes, static_cast<uint32_t>(start + dir.size()));
    hpitest::AppendU32(bytes, 0);
    hpitest::AppendU32(bytes, start);
    bytes += dir;
    EXPECT_EQ(OpenError(bytes), "too many entries");
}

// --- Version 1 files that must be refused when extracted ----------------------------------

struct BadFile {
    const char* name;
    // Always named f, because the tests extract "f".
    File file;
    // Applied to the built archive after building.
    std::function<void(Built&)> damage;
    // Must occur in the error text, which must also begin with "f: ".
    const char* error;
};

std::ostream& operator<<(std::ostream& os, const BadFile& d) {
    return os << d.name;
}

// 3000 bytes fit in one 65536-byte chunk, and 140000 bytes need three.
const std::string kText = hpitest::TextData(3000, 11);
const std::string kBig = hpitest::TextData(140000, 12);

// Offset of chunk 0's header in file "f".
size_t Chunk0(Built& b) {
    // The chunk table has one u32 per started 65536 bytes of the size at record +4. For kBig,
    // (140000 + 65535) / 65536 = 3, so chunk 0's header is at dataAt + 12.
    return b.dataAt.at("f") + 4 * ((GetU32(b.bytes, b.recordAt.at("f") + 4) + 65535) / 65536);
}

// The placeholder string sets the file's length. The fifth field supplies prebuilt chunks in place
// of those the builder would make from the data.
File Raw(const std::vector<std::string>& chunks, uint32_t size, int method = 2) {
    return {"f", std::string(size, '?'), method, false, hpitest::ChunkTable(chunks)};
}

std::string ZlibPayload(const std::string& data) {
    return hpitest::ZlibCompress(data);
}

class TaExtractRefuses : public testing::TestWithParam<BadFile> {};

TEST_P(TaExtractRefuses, WithAReason) {
    // Only the file f goes into the archive.
    Built built = hpitest::BuildTa({GetParam().file});
    GetParam().damage(built);
    const std::string error = ExtractError(built.bytes, "f");
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
    // rfind with position 0 checks that the error begins with the path and a colon.
    EXPECT_EQ(error.rfind("f: ", 0), 0u) << error;
}

// For cases whose fault is already inside the prebuilt chunks.
const auto kNoDamage = [](Built&) {};

// Chunk header bytes changed here: +3 is the last marker byte, +4 the format version, +5 the
// method, +11 the stated unpacked size, and +25 lies in the payload. Record +4 is the declared
// size, and dataAt is the first chunk table entry. 400u << 20 is 400 MiB, beyond the archive but
// below the size limit, while 0xFFFFFFFF is above that limit.
INSTANTIATE_TEST_SUITE_P(
    Files, TaExtractRefuses,
    testing::Values(
        BadFile{"truncated_chunk",
                {"f", kBig, 2, true, {}},
                [](Built& b) { b.bytes.resize(Chunk0(b) + 30); },
                "chunk out of bounds"},
        BadFile{"chunk_table_cut_off",
                {"f", kBig, 2, true, {}},
                [](Built& b) { b.bytes.resize(b.dataAt["f"] + 6); },
                "chunk table out of bounds"},
        BadFile{"declared_size_beyond_archive",
                {"f", kText, 2, true, {}},
                [](Built& b) { PutU32(b.bytes, b.recordAt["f"] + 4, 400u << 20); },
                "chunk table out of bounds"},
        BadFile{"size_above_limit",
                {"f", kText, 2, true, {}},
                [](Built& b) { PutU32(b.bytes, b.recordAt["f"] + 4, 0xFFFFFFFF); },
                "file too large"},
        BadFile{"stored_data_out_of_bounds",
                {"f", kText, 0, false, {}},
                [](Built& b) { b.bytes.resize(b.bytes.size() - 1); },
                "file data out of bounds"},
        BadFile{"chunk_size_below_header",
                {"f", kText, 2, true, {}},
                [](Built& b) { PutU32(b.bytes, b.dataAt["f"], 18); },
                "chunk size too small"},
        BadFile{
            "table_disagrees_with_chunk",
            {"f", kText, 2, true, {}},
            [](Built& b) { PutU32(b.bytes, b.dataAt["f"], GetU32(b.bytes, b.dataAt["f"]) - 1); },
            "differs from its table entry"},
        BadFile{"bad_chunk_marker",
                {"f", kText, 2, true, {}},
                [](Built& b) { b.bytes[Chunk0(b) + 3] = 'X'; },
                "without SQSH marker"},
        BadFile{"bad_chunk_version",
                {"f", kText, 2, true, {}},
                [](Built& b) { b.bytes[Chunk0(b) + 4] = 3; },
                "unknown chunk format version"},
        BadFile{"unknown_chunk_method",
                {"f", kText, 2, true, {}},
                [](Built& b) { b.bytes[Chunk0(b) + 5] = 7; },
                "unknown chunk compression"},
        BadFile{"chunk_size_not_the_expected",
                {"f", kBig, 2, true, {}},
                [](Built& b) { PutU32(b.bytes, Chunk0(b) + 11, 1000); },
                "wrong number of bytes"},
        BadFile{"stored_chunk_sizes_differ",
                {"f", kText, 2, true, {}},
                [](Built& b) { b.bytes[Chunk0(b) + 5] = 0; },
                "stored chunk with differing sizes"},
        BadFile{"checksum_mismatch",
                {"f", kText, 2, true, {}},
                [](Built& b) { ++b.bytes[Chunk0(b) + 25]; },
                "checksum mismatch"},
        BadFile{"chunk_claims_more_than_payload_holds",
                Raw({hpitest::RawChunk(ZlibPayload("x"), 2, false, 65536)}, 65536), kNoDamage,
                "claims more data"},
        BadFile{"corrupt_zlib",
                Raw({hpitest::RawChunk(std::string(40, '\xFF'), 2, false, 100)}, 100), kNoDamage,
                "corrupt zlib"},
        BadFile{"raw_deflate_without_zlib_header",
                Raw({hpitest::RawChunk(ZlibPayload(kText).substr(2), 2, false, 3000)}, 3000),
                kNoDamage, "corrupt zlib"},
        BadFile{
            "zlib_longer_than_stated",
            Raw({hpitest::RawChunk(ZlibPayload(std::string(200000, 'z')), 2, false, 65536)}, 65536),
            kNoDamage, "longer than its stated size"},
        BadFile{"zlib_shorter_than_stated",
                Raw({hpitest::RawChunk(ZlibPayload(kText), 2, false, 3001)}, 3001), kNoDamage,
                "shorter than its stated size"},
        BadFile{"zlib_cut_off",
                Raw({hpitest::RawChunk(ZlibPayload(kText).substr(0, 100), 2, false, 3000)}, 3000),
                kNoDamage, "zlib chunk cut off"},
        BadFile{
            "lz77_without_end_marker",
            Raw({hpitest::RawChunk(hpitest::LiteralLz77("abc").substr(0, 4), 1, false, 3)}, 3, 1),
            kNoDamage, "no end marker"},
        BadFile{"lz77_longer_than_stated",
                Raw({hpitest::RawChunk(hpitest::LiteralLz77("abcd"), 1, false, 3)}, 3, 1),
                kNoDamage, "LZ77 chunk longer"}),
    [](const testing::TestParamInfo<BadFile>& tp) { return tp.param.name; });

// --- Version 2 -----------------------------------------------------------------------------

std::vector<File> TakFiles(int method) {
    // "Kingdoms\r\n" is 10 bytes, and readme.txt alone is left unscrambled.
    return {{"units\\armcom.fbi", hpitest::TextData(200000, 1), method, true, {}},
            {"readme.txt", "Kingdoms\r\n", method, false, {}},
            {"empty.txt", "", method, true, {}},
            {"anims\\x.gaf", hpitest::NoiseData(70000, 3), method, true, {}}};
}

struct TakCase {
    // 0, 1 or 2, applied to every file.
    int method;
    // Passed as the first BuildTak option.
    bool packDirectory;
    // Passed as the second BuildTak option.
    bool packNames;
    // Passed as the third BuildTak option. The cases try 0, 1000 and 65536.
    size_t blockSize;
};

// Omits the pack flags, which appear only in the generated test names.
std::ostream& operator<<(std::ostream& os, const TakCase& c) {
    return os << "method " << c.method << " blocks " << c.blockSize;
}

class TakRead : public testing::TestWithParam<TakCase> {};

TEST_P(TakRead, ListsAndExtractsEveryFile) {
    const TakCase& c = GetParam();
    const auto files = TakFiles(c.method);
    const Built built = hpitest::BuildTak(files, {c.packDirectory, c.packNames, c.blockSize});
    const auto archive = Open(built.bytes);
    ASSERT_TRUE(archive);
    EXPECT_EQ(archive->Version(), 2);
    // Sub-folders of a folder first, then its files.
    EXPECT_EQ(Describe(archive->Entries()),
              (std::vector<std::string>{"units/", "units\\armcom.fbi 200000", "anims/",
                                        "anims\\x.gaf 70000", "readme.txt 10", "empty.txt 0"}));
    ExpectContents(*archive, files);
    // Version 2 folder lookups ignore case too, and list bare names.
    EXPECT_EQ(Describe(archive->List("ANIMS")), (std::vector<std::string>{"x.gaf 70000"}));
}

INSTANTIATE_TEST_SUITE_P(Layouts, TakRead,
                         testing::Values(TakCase{2, false, false, 0}, TakCase{2, true, true, 0},
                                         TakCase{2, true, false, 65536},
                                         TakCase{2, false, true, 65536},
                                         TakCase{1, true, true, 65536},
                                         TakCase{2, false, false, 1000},
                                         TakCase{0, false, false, 0}, TakCase{0, true, true, 0}),
                         [](const testing::TestParamInfo<TakCase>& tp) {
                             const TakCase& c = tp.param;
                             return MethodName(c.method) + (c.packDirectory ? "_packed_dir" : "") +
                                    (c.packNames ? "_packed_names" : "") + "_blocks" +
                                    std::to_string(c.blockSize);
                         });

Built BaseTak() {
    // Two zlib files, one inside units, the same shape as the version 1 base.
    return hpitest::BuildTak({{"units\\armcom.fbi", hpitest::TextData(100, 1), 2, true, {}},
                              {"readme.txt", "hello", 2, true, {}}});
}

class TakOpenRefuses : public testing::TestWithParam<Damage> {};

TEST_P(TakOpenRefuses, WithAReason) {
    Built built = BaseTak();
    GetParam().damage(built);
    const std::string error = OpenError(built.bytes);
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// The u32 at header offset 8 locates the directory block. The records inside it use offsets
// relative to this point.
size_t DirBlock(Built& b) {
    return GetU32(b.bytes, 8);
}

// The cases alter header fields 12 and 16 and the root record's fields at +8 and +16. A header
// shorter than 24 bytes plus one is reported as cut off.
INSTANTIATE_TEST_SUITE_P(
    Archives, TakOpenRefuses,
    testing::Values(
        Damage{"header_cut_off", [](Built& b) { b.bytes.resize(24); }, "header cut off"},
        Damage{"directory_block_out_of_bounds",
               [](Built& b) { PutU32(b.bytes, 12, static_cast<uint32_t>(b.bytes.size())); },
               "directory block out of bounds"},
        Damage{"name_block_at_4_gib", [](Built& b) { PutU32(b.bytes, 16, 0xFFFFFFF0); },
               "name block out of bounds"},
        Damage{"directory_block_too_small", [](Built& b) { PutU32(b.bytes, 12, 12); },
               "directory record out of bounds"},
        Damage{"subfolder_list_out_of_bounds",
               [](Built& b) { PutU32(b.bytes, DirBlock(b) + 8, 0x10000000); },
               "sub-folder list out of bounds"},
        Damage{"file_list_out_of_bounds", [](Built& b) { PutU32(b.bytes, DirBlock(b) + 16, 3); },
               "file list out of bounds"},
        Damage{"name_out_of_bounds",
               [](Built& b) { PutU32(b.bytes, b.recordAt["readme.txt"], 5000); },
               "entry name out of bounds"},
        Damage{"directory_cycle",
               [](Built& b) {
                   // The folder `units` lists itself as its own sub-folder.
                   const size_t units = b.recordAt["units"];
                   // The sub-folder list offset is relative to the directory block, so this points
                   // at the units record itself.
                   PutU32(b.bytes, units + 4, static_cast<uint32_t>(units - DirBlock(b)));
                   // A count of one makes the single listed sub-folder units.
                   PutU32(b.bytes, units + 8, 1);
               },
               "directory cycle"}),
    DamageName);

TEST(TakOpen, RefusesPackedDirectoryWithBadChecksum) {
    Built built = hpitest::BuildTak({{"readme.txt", "hello", 2, true, {}}}, {true, false, 0});
    // The directory block is packed into a chunk, and this byte lies past a 19-byte chunk header.
    // The error names the block before the chunk reason.
    ++built.bytes[DirBlock(built) + 19];
    EXPECT_EQ(OpenError(built.bytes), "directory block: chunk checksum mismatch");
}

TEST(TakOpen, RefusesPackedBlockCutOff) {
    Built built = hpitest::BuildTak({{"readme.txt", "hello", 2, true, {}}}, {false, true, 0});
    // Header offset 20 holds the packed name block's length, and one byte less leaves the block
    // short.
    PutU32(built.bytes, 20, GetU32(built.bytes, 20) - 1);
    EXPECT_EQ(OpenError(built.bytes), "name block cut off");
}

class TakExtractRefuses : public testing::TestWithParam<BadFile> {};

TEST_P(TakExtractRefuses, WithAReason) {
    // With 1000-byte blocks, kText's 3000 bytes need three blocks.
    Built built = hpitest::BuildTak({GetParam().file}, {false, false, 1000});
    GetParam().damage(built);
    const std::string error = ExtractError(built.bytes, "f");
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// Record fields changed here: +4 is the data offset, +8 the file size and +12 the compressed size.
// The first case supplies a zlib block that unpacks to nothing for a 3-byte file.
INSTANTIATE_TEST_SUITE_P(
    Files, TakExtractRefuses,
    testing::Values(BadFile{"block_yields_nothing",
                            {"f", "xyz", 2, false, hpitest::RawChunk(ZlibPayload(""), 2, false, 0)},
                            kNoDamage,
                            "empty compressed block"},
                    BadFile{"blocks_overrun_compressed_size",
                            {"f", kText, 2, true, {}},
                            [](Built& b) {
                                // The compressed size is now one byte smaller than the blocks
                                // need.
                                const size_t at = b.recordAt["f"] + 12;
                                PutU32(b.bytes, at, GetU32(b.bytes, at) - 1);
                            },
                            "compressed data cut off"},
                    BadFile{"blocks_short_of_compressed_size",
                            {"f", kText, 2, true, {}},
                            [](Built& b) {
                                // The compressed size is now one byte larger than the blocks fill.
                                const size_t at = b.recordAt["f"] + 12;
                                PutU32(b.bytes, at, GetU32(b.bytes, at) + 1);
                            },
                            "blocks do not fill the compressed size"},
                    BadFile{"blocks_hold_more_than_the_file",
                            {"f", kText, 2, true, {}},
                            [](Built& b) { PutU32(b.bytes, b.recordAt["f"] + 8, 2999); },
                            "blocks hold more than the file size"},
                    BadFile{"size_beyond_compressed_data",
                            {"f", kText, 2, true, {}},
                            [](Built& b) { PutU32(b.bytes, b.recordAt["f"] + 8, 0x10000000); },
                            "larger than its compressed data can hold"},
                    BadFile{"stored_data_out_of_bounds",
                            {"f", kText, 0, false, {}},
                            [](Built& b) { PutU32(b.bytes, b.recordAt["f"] + 4, 0xFFFFFF00); },
                            "file data out of bounds"},
                    BadFile{"block_checksum_mismatch",
                            {"f", kText, 2, true, {}},
                            [](Built& b) { ++b.bytes[b.dataAt["f"] + 20]; },
                            "checksum mismatch"}),
    [](const testing::TestParamInfo<BadFile>& tp) { return tp.param.name; });

// A scan's workers are threads that start, extract and end. Many such threads extracting
// from the same archives at once each get the right bytes, and their end is clean: the
// readers' working space once lived in thread_local objects, whose destructors crash a
// thread's end in programs built with mingw-w64.
TEST(ArchiveThreads, ShortLivedThreadsExtractAtOnceAndEndCleanly) {
    // 70000 bytes exceed one 65536-byte chunk, so two are needed.
    const std::string text = hpitest::TextData(70000, 3);  // two chunks
    hpitest::TaOptions ciphered;
    ciphered.headerKey = 0x7D;
    const auto ta = Open(hpitest::BuildTa({{"a\\big.txt", text, 2, true, {}},
                                           {"a\\lz.txt", text.substr(0, 5000), 1, true, {}}},
                                          ciphered)
                             .bytes);
    const auto tak = Open(hpitest::BuildTak({{"b\\big.txt", text, 2, true, {}}}).bytes);
    ASSERT_TRUE(ta && tak);
    // Atomic because several threads may increment it at once.
    std::atomic<int> wrong{0};
    // 300 rounds of 4 threads, 1200 short-lived threads in all.
    for (int round = 0; round < 300; ++round) {
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&, t] {
                std::string out, error;
                switch (t % 3) {
                    case 0:
                        if (!ta->Extract("a\\big.txt", out, error) || out != text) ++wrong;
                        break;
                    case 1:
                        if (!ta->Extract("a\\lz.txt", out, error) || out != text.substr(0, 5000))
                            ++wrong;
                        break;
                    default:
                        if (!tak->Extract("b\\big.txt", out, error) || out != text) ++wrong;
                }
            });
        // Every thread is joined before the vector is destroyed, because destroying a joinable
        // std::thread terminates the program.
        for (std::thread& thread : threads) thread.join();
    }
    // Any failed or mismatched extraction in any thread shows up in this count.
    EXPECT_EQ(wrong, 0);
}

}  // namespace
