// The handle-based functions as the programs call them: cursor loops over 255-blank name
// buffers, extraction to disk and memory, and building an archive file by file.

#include "common/hpi/HpiUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "common/hpi/HpiArchive.h"
#include "common/hpi/tests/HpiTestArchives.h"
#include "tests/TestSupport.h"

namespace {

// A caller's name buffer: 255 blanks, and a guard byte after it that must survive.
struct NameBuffer {
    // One byte past the name buffer holds the guard, so an overlong write by the library turns up
    // as a changed '#'.
    static constexpr size_t kBufferBytes = hpi::kNameBufferSize + 1;
    char bytes[kBufferBytes];
    NameBuffer() {
        std::memset(bytes, ' ', hpi::kNameBufferSize);
        bytes[hpi::kNameBufferSize] = '#';
    }
    // As the callers read it: up to the first zero byte, or without trailing blanks.
    std::string Text() const {
        // With no zero byte in the buffer, trailing blanks are trimmed. An all-blank buffer gives
        // find_last_not_of == npos, and npos + 1 wraps to 0, so erase(0) leaves "", as the handle
        // test expects.
        const char* end = bytes + hpi::kNameBufferSize;
        const char* nul = std::find(bytes, end, '\0');
        std::string text(bytes, nul);
        if (nul == end) text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }
    bool GuardIntact() const { return bytes[hpi::kNameBufferSize] == '#'; }
};

class HpiUtil : public testing::Test {
protected:
    void SetUp() override {
        // Four files covering the cases: zlib, LZ77, stored, a nested folder, and a 255-character
        // name. The listings expect that name back as 254 characters, which leaves room in the
        // 255-byte buffer for the zero byte.
        path_ = dir_.file("totala9.hpi");
        testsupport::writeFile(
            path_,
            hpitest::BuildTa({{"units\\armcom.fbi", hpitest::TextData(70000, 1), 2, true, {}},
                              {"readme.txt", "hello", 1, true, {}},
                              {"units\\weapons\\laser.tdf", "[LASER]", 0, false, {}},
                              {std::string(255, 'n'), "long", 0, false, {}}})
                .bytes);
        handle_ = hpi::HPIOpen(path_.c_str());
        // An ASSERT in SetUp ends the test there, so no test body runs with a zero handle.
        ASSERT_NE(handle_, 0) << hpi::HPILastError();
    }
    // ClosedHandleIsGone sets handle_ to 0 first, so this close then takes the quiet path for an
    // unknown handle.
    void TearDown() override { hpi::HPIClose(handle_); }

    // Entries of one folder as "name kind size".
    std::vector<std::string> Dir(const char* folder) {
        std::vector<std::string> out;
        NameBuffer name;
        int32_t kind = -1;
        int32_t size = -1;
        // Cursor 0 starts a listing, and each call returns the cursor for the next one. The first
        // call fills entry 0 and returns 1, and 0 ends the loop. A missing folder returns 0 at
        // once, giving the empty list.
        for (int32_t cursor = hpi::HPIDir(handle_, 0, folder, name.bytes, &kind, &size);
             cursor != 0; cursor = hpi::HPIDir(handle_, cursor, folder, name.bytes, &kind, &size)) {
            out.push_back(name.Text() + " " + std::to_string(kind) + " " + std::to_string(size));
            // Checked on every step, since each entry overwrites the same buffer.
            EXPECT_TRUE(name.GuardIntact());
        }
        return out;
    }

    testsupport::TempDir dir_;
    std::string path_;
    int32_t handle_ = 0;
};

TEST_F(HpiUtil, DirListsOneLevelWithFoldersAndBareNames) {
    // Kind 1 marks a folder, whose size reads 0. Entries come back in the order BuildTa wrote
    // them, which is the order the files were given, not sorted.
    EXPECT_EQ(Dir(""), (std::vector<std::string>{"units 1 0", "readme.txt 0 5",
                                                 std::string(254, 'n') + " 0 4"}));
    // "UNITS" finds "units", so folder lookup ignores case.
    EXPECT_EQ(Dir("UNITS"), (std::vector<std::string>{"armcom.fbi 0 70000", "weapons 1 0"}));
    EXPECT_EQ(Dir("units\\weapons"), (std::vector<std::string>{"laser.tdf 0 7"}));
    EXPECT_TRUE(Dir("nothing").empty());
}

TEST_F(HpiUtil, DirLoopsMayInterleave) {
    NameBuffer name;
    int32_t kind = 0;
    int32_t size = 0;
    const int32_t root = hpi::HPIDir(handle_, 0, "", name.bytes, &kind, &size);
    const int32_t units = hpi::HPIDir(handle_, 0, "units", name.bytes, &kind, &size);
    // A cursor is only a position within its folder. Calling with root's cursor 1 returns 2 and
    // the second root entry, even though a listing of "units" ran in between.
    ASSERT_EQ(hpi::HPIDir(handle_, root, "", name.bytes, &kind, &size), 2);
    EXPECT_EQ(name.Text(), "readme.txt");
    ASSERT_EQ(hpi::HPIDir(handle_, units, "units", name.bytes, &kind, &size), 2);
    EXPECT_EQ(name.Text(), "weapons");
}

TEST_F(HpiUtil, GetFilesWalksTheWholeTreeWithFullPaths) {
    std::vector<std::string> out;
    NameBuffer name;
    int32_t isFolder = -1;
    int32_t size = -1;
    // Depth first with full `\` paths: each folder, then its files and sub-folders in stored
    // order, before the next root entry.
    for (int32_t cursor = hpi::HPIGetFiles(handle_, 0, name.bytes, &isFolder, &size); cursor != 0;
         cursor = hpi::HPIGetFiles(handle_, cursor, name.bytes, &isFolder, &size))
        out.push_back(name.Text() + " " + std::to_string(isFolder) + " " + std::to_string(size));
    EXPECT_EQ(out, (std::vector<std::string>{"units 1 0", "units\\armcom.fbi 0 70000",
                                             "units\\weapons 1 0", "units\\weapons\\laser.tdf 0 7",
                                             "readme.txt 0 5", std::string(254, 'n') + " 0 4"}));
    EXPECT_TRUE(name.GuardIntact());
}

TEST_F(HpiUtil, ExtractFileWritesTheFile) {
    const std::string dest = dir_.file("ARMCOM.FBI");
    // The archive path's case differs from the stored one and still matches.
    EXPECT_EQ(hpi::HPIExtractFile(handle_, "Units\\ArmCom.fbi", dest.c_str()), 1);
    EXPECT_EQ(testsupport::readFile(dest), hpitest::TextData(70000, 1));
}

TEST_F(HpiUtil, ExtractFileFailsWithoutWriting) {
    const std::string dest = dir_.file("missing.fbi");
    // A missing archive path must not leave an empty destination file behind, as the check two
    // lines down shows.
    EXPECT_EQ(hpi::HPIExtractFile(handle_, "units\\missing.fbi", dest.c_str()), 0);
    EXPECT_EQ(hpi::HPILastError(), "units\\missing.fbi: no such file in the archive");
    EXPECT_FALSE(std::filesystem::exists(dest));
    // An unwritable destination, a null destination, and a null archive path each return 0.
    EXPECT_EQ(hpi::HPIExtractFile(handle_, "readme.txt", dir_.file("no/such/dir").c_str()), 0);
    EXPECT_EQ(hpi::HPIExtractFile(handle_, "readme.txt", nullptr), 0);
    EXPECT_EQ(hpi::HPIExtractFile(handle_, nullptr, dest.c_str()), 0);
}

TEST_F(HpiUtil, ExtractToMemory) {
    std::string out;
    ASSERT_TRUE(hpi::HPIExtractToMemory(handle_, "README.TXT", out)) << hpi::HPILastError();
    EXPECT_EQ(out, "hello");
    // A folder has no data, so extracting it to memory fails.
    EXPECT_FALSE(hpi::HPIExtractToMemory(handle_, "units", out));
}

TEST_F(HpiUtil, ClosedHandleIsGone) {
    // After closing, the same number no longer reaches the archive: listing and extraction fail as
    // for an unknown handle.
    EXPECT_EQ(hpi::HPIClose(handle_), 0);
    NameBuffer name;
    EXPECT_EQ(hpi::HPIDir(handle_, 0, "", name.bytes, nullptr, nullptr), 0);
    std::string out;
    EXPECT_FALSE(hpi::HPIExtractToMemory(handle_, "readme.txt", out));
    // Keeps TearDown from closing the released number a second time.
    handle_ = 0;
}

TEST(HpiUtilHandles, ZeroUnknownHandlesAndNullPointersFailQuietly) {
    NameBuffer name;
    int32_t value = 7;
    std::string out;
    // Zero, negative, and never-issued handles, for every call that takes a handle.
    for (const int32_t handle : {0, -1, 123456}) {
        EXPECT_EQ(hpi::HPIDir(handle, 0, "", name.bytes, &value, &value), 0);
        EXPECT_EQ(hpi::HPIGetFiles(handle, 0, name.bytes, &value, &value), 0);
        EXPECT_EQ(hpi::HPIExtractFile(handle, "a", "b"), 0);
        EXPECT_FALSE(hpi::HPIExtractToMemory(handle, "a", out));
        EXPECT_EQ(hpi::HPIAddFile(handle, "a", "b"), 0);
        EXPECT_EQ(hpi::HPIPackArchive(handle, 0), 0);
        EXPECT_EQ(hpi::HPIClose(handle), 0);
    }
    // Still 7, so no out pointer is written when a call fails.
    EXPECT_EQ(value, 7);
    EXPECT_EQ(name.Text(), "");  // untouched blanks read as an empty name
    EXPECT_EQ(hpi::HPIOpen(nullptr), 0);
    EXPECT_EQ(hpi::HPICreate(nullptr, nullptr), 0);
}

TEST_F(HpiUtil, NullOutPointersAreSkipped) {
    // Null name, kind and size pointers are skipped, and the cursor still advances to 1. Cursors
    // out of range, -5 or 1000, end the walk with 0.
    EXPECT_EQ(hpi::HPIDir(handle_, 0, nullptr, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(hpi::HPIGetFiles(handle_, 0, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(hpi::HPIDir(handle_, -5, "", nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(hpi::HPIGetFiles(handle_, 1000, nullptr, nullptr, nullptr), 0);
}

TEST(HpiUtilOpen, RefusesANonArchive) {
    testsupport::TempDir dir;
    // A file with a zip signature, so the magic check must reject it.
    testsupport::writeFile(dir.file("ArmImp.ufo"), "PK\x03\x04 not an archive");
    EXPECT_EQ(hpi::HPIOpen(dir.file("ArmImp.ufo").c_str()), 0);
    EXPECT_EQ(hpi::HPILastError(), "not an HPI archive");
}

// The progress callback handed to HPICreate. It ignores all eight arguments and returns 0.
int32_t IgnoringProgress(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {
    return 0;
}

// Pairs the method passed to HPIPackArchive with the method byte the file record is expected to
// carry.
struct PackCase {
    int32_t method;
    int chunkMethod;  // method byte of the file record
};

// Lets gtest print a readable name for each parameter.
std::ostream& operator<<(std::ostream& os, const PackCase& c) {
    return os << "method " << c.method;
}

class HpiUtilPack : public testing::TestWithParam<PackCase> {};

TEST_P(HpiUtilPack, CreateAddPackWritesAReadableArchive) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("armcom.fbi"), hpitest::TextData(5000, 3));
    testsupport::writeFile(dir.file("readme.txt"), "hi");
    const std::string target = dir.file("new.ufo");
    const int32_t handle = hpi::HPICreate(target.c_str(), IgnoringProgress);
    ASSERT_NE(handle, 0);
    // Adding returns nonzero on success. A missing source file and a path containing ".." are
    // refused with 0.
    EXPECT_NE(hpi::HPIAddFile(handle, "units\\armcom.fbi", dir.file("armcom.fbi").c_str()), 0);
    EXPECT_NE(hpi::HPIAddFile(handle, "readme.txt", dir.file("readme.txt").c_str()), 0);
    EXPECT_EQ(hpi::HPIAddFile(handle, "missing.txt", dir.file("missing.txt").c_str()), 0);
    EXPECT_EQ(hpi::HPIAddFile(handle, "bad\\..\\name", dir.file("readme.txt").c_str()), 0);
    EXPECT_NE(hpi::HPIPackArchive(handle, GetParam().method), 0) << hpi::HPILastError();
    // Packing released the handle.
    EXPECT_EQ(hpi::HPIAddFile(handle, "x.txt", dir.file("readme.txt").c_str()), 0);
    EXPECT_EQ(hpi::HPIPackArchive(handle, 0), 0);

    const std::string bytes = testsupport::readFile(target);
    // readme.txt is the first file record: root list, "readme.txt\0", then the record.
    EXPECT_EQ(bytes[20 + 8 + 18 + 11 + 8], static_cast<char>(GetParam().chunkMethod));
    const int32_t reader = hpi::HPIOpen(target.c_str());
    ASSERT_NE(reader, 0) << hpi::HPILastError();
    std::string out;
    ASSERT_TRUE(hpi::HPIExtractToMemory(reader, "units\\armcom.fbi", out));
    EXPECT_EQ(out, hpitest::TextData(5000, 3));
    hpi::HPIClose(reader);
}

// The default method writes zlib (2), LZ77 writes 1, and stored writes 0.
INSTANTIATE_TEST_SUITE_P(Methods, HpiUtilPack,
                         testing::Values(PackCase{hpi::kPackDefault, 2},
                                         PackCase{hpi::kPackZlib, 2}, PackCase{hpi::kPackLz77, 1},
                                         PackCase{hpi::kPackStored, 0}));

TEST(HpiUtilCreate, FailuresAreReported) {
    testsupport::TempDir dir;
    // Creation fails at once when the target's folder does not exist.
    EXPECT_EQ(hpi::HPICreate(dir.file("missing/new.hpi").c_str(), nullptr), 0);
    const int32_t handle = hpi::HPICreate(dir.file("new.hpi").c_str(), nullptr);
    ASSERT_NE(handle, 0);
    // Closing is for open archives; a new one stays until packed.
    EXPECT_EQ(hpi::HPIClose(handle), 0);
    // An unknown method fails before any file is written, as the existence check below confirms.
    EXPECT_EQ(hpi::HPIPackArchive(handle, 99), 0);
    EXPECT_EQ(hpi::HPILastError(), "unknown compression method");
    EXPECT_FALSE(std::filesystem::exists(dir.file("new.hpi")));
    EXPECT_EQ(hpi::HPIPackArchive(handle, 0), 0);  // released even though it failed
}

TEST(HpiUtilCreate, ReadHandlesAreNotBuildHandles) {
    testsupport::TempDir dir;
    // A one-file version 1 archive, opened for reading.
    testsupport::writeFile(dir.file("a.hpi"), hpitest::BuildTa({{"a", "b", 0, false, {}}}).bytes);
    const int32_t reader = hpi::HPIOpen(dir.file("a.hpi").c_str());
    ASSERT_NE(reader, 0);
    // A read handle refuses adding and packing but stays open: the walk below still returns cursor
    // 1.
    EXPECT_EQ(hpi::HPIAddFile(reader, "x", dir.file("a.hpi").c_str()), 0);
    EXPECT_EQ(hpi::HPIPackArchive(reader, 0), 0);
    NameBuffer name;
    EXPECT_EQ(hpi::HPIGetFiles(reader, 0, name.bytes, nullptr, nullptr), 1);
    hpi::HPIClose(reader);
}

}  // namespace
