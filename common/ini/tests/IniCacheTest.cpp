/*
 * Tests the process-wide cache behind IniFile. Instances on one path share what is written, and
 * the three names persist between calls. Every kind of change on disk must be seen at the next
 * access: a same-size rewrite right after a read, one within a coarse clock tick, one that
 * restores size and modification time, a replacement by rename, deletion and recreation, and
 * content added by another writer before a write. A last test checks that entries for many files
 * keep the right values whether they are read again or held by instances.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "common/ini/IniFile.h"
#include "common/ini/tests/IniTestSupport.h"
#include "tests/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Long enough for any file stamp to be trusted without comparing content (FileStamp.h).
void WaitForStampToSettle() {
    // Relies on the settled threshold lying below 120 ms. FileStampTest expects a stamp 20 ms old
    // to be unsettled and one 200 ms old to be settled.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
}

TEST(IniCache, InstancesSeeEachOthersWrites) {
    testsupport::TempDir dir;
    const std::string path = dir.file("store.ini");
    ini::IniFile first(path);
    ini::IniFile second(path);
    // Reading a file that does not exist yet gives empty, and the first write below still creates
    // it.
    EXPECT_EQ(second.read("A", "x"), "");
    ASSERT_TRUE(first.write("A", "x", "1"));
    EXPECT_EQ(second.read("A", "x"), "1");
    ASSERT_TRUE(second.write("A", "x", "2"));
    ASSERT_TRUE(second.write("B", "y", "3"));
    EXPECT_EQ(first.read("A", "x"), "2");
    EXPECT_EQ(first.read("B", "y"), "3");
    // A new instance on the same path finds the same cache entry.
    EXPECT_EQ(ini::IniFile(path).read("B", "y"), "3");
    // Writes outside a batch are on disk at once, with section B appended after A.
    EXPECT_EQ(testsupport::readFile(path), "[A]\r\nx=2\r\n[B]\r\ny=3\r\n");
}

TEST(IniCache, NamesStaySetBetweenUses) {
    testsupport::TempDir dir;
    ini::IniFile file;
    file.setFileName(dir.file("store.ini"));
    file.setSection("Ship");
    file.setKey("Speed");
    ASSERT_TRUE(file.setValue("5"));
    EXPECT_EQ(file.value(), "5");
    file.setKey("Armour");
    // The double is stored as decimal text, so 2.5 reads back as "2.5".
    ASSERT_TRUE(file.setValue(2.5));
    EXPECT_EQ(file.value(), "2.5");
    file.setKey("Speed");
    EXPECT_EQ(file.value(), "5");
    EXPECT_EQ(file.fileName(), dir.file("store.ini"));
    EXPECT_EQ(file.section(), "Ship");
    EXPECT_EQ(file.key(), "Speed");

    file.setFileName(dir.file("other.ini"));
    // Only the file name changes: section and key stay Ship and Speed, which other.ini does not
    // have yet.
    EXPECT_EQ(file.value(), "");
    ASSERT_TRUE(file.setValue("9"));
    file.setFileName(dir.file("store.ini"));
    // The write of 9 went to other.ini only; store.ini still reads 5.
    EXPECT_EQ(file.value(), "5");
}

// Rewrites the file in place with the same size, as fast as possible: each rewrite
// within the same clock tick as the read before it, as often as the clock allows.
TEST(IniCache, SameSizeRewriteRightAfterReadIsSeen) {
    testsupport::TempDir dir;
    const std::string path = dir.file("store.ini");
    ini::IniFile file(path);
    // The values alternate over ten single digits, so the file keeps one size and each rewrite
    // follows the previous read as closely as possible.
    for (int i = 0; i < 200; ++i) {
        const std::string value = std::to_string(i % 10);
        testsupport::writeFile(path, "[A]\r\nx=" + value + "\r\n");
        ASSERT_EQ(file.read("A", "x"), value) << "round " << i;
    }
}

// Each rewrite lands in the clock tick of what the cache knows, right after a read that
// found the file unchanged, or right after this process wrote it.
TEST(IniCache, SameSizeRewriteWithinCoarseClockTickIsSeen) {
    initest::CoarseFileClock coarse;
    testsupport::TempDir dir;
    const std::string path = dir.file("store.ini");
    ini::IniFile file(path);
    for (int i = 0; i < 100; ++i) {
        SCOPED_TRACE("round " + std::to_string(i));
        testsupport::writeFile(path, "[A]\r\nx=" + std::to_string(i % 10) + "\r\n");
        ASSERT_EQ(file.read("A", "x"), std::to_string(i % 10));
        // The second read finds the file unchanged. The rewrite after it therefore lands right
        // after a read that trusted the stamp.
        ASSERT_EQ(file.read("A", "x"), std::to_string(i % 10));
        testsupport::writeFile(path, "[A]\r\nx=" + std::to_string((i + 1) % 10) + "\r\n");
        ASSERT_EQ(file.read("A", "x"), std::to_string((i + 1) % 10));

        // After this process's own write the cache knows x=a. The external x=b, of the same size,
        // must still replace it.
        ASSERT_TRUE(file.write("A", "x", "a"));
        testsupport::writeFile(path, "[A]\r\nx=b\r\n");
        ASSERT_EQ(file.read("A", "x"), "b");
    }
}

TEST(IniCache, RewriteKeepingSizeAndTimeIsSeen) {
    testsupport::TempDir dir;
    const std::string path = dir.file("store.ini");
    // A time a year back makes the file look old. Only the stamp's other parts or the content can
    // then reveal a rewrite.
    const auto oldTime = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365);
    testsupport::writeFile(path, "[A]\r\nx=1\r\n");
    fs::last_write_time(path, oldTime);
    ini::IniFile file(path);
    ASSERT_EQ(file.read("A", "x"), "1");
    // After the wait the stamp counts as settled, so the final read depends on the stamp itself
    // changing.
    WaitForStampToSettle();
    ASSERT_EQ(file.read("A", "x"), "1");

    testsupport::writeFile(path, "[A]\r\nx=2\r\n");
    // Size and modification time now match what the cache recorded before the rewrite.
    fs::last_write_time(path, oldTime);
    EXPECT_EQ(file.read("A", "x"), "2");
}

TEST(IniCache, ReplacementByRenameIsSeen) {
    testsupport::TempDir dir;
    const std::string path = dir.file("store.ini");
    const std::string spare = dir.file("spare.ini");
    const auto oldTime = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365);
    testsupport::writeFile(path, "[A]\r\nx=1\r\n");
    testsupport::writeFile(spare, "[A]\r\nx=2\r\n");
    fs::last_write_time(path, oldTime);
    fs::last_write_time(spare, oldTime);
    ini::IniFile file(path);
    ASSERT_EQ(file.read("A", "x"), "1");
    WaitForStampToSettle();
    ASSERT_EQ(file.read("A", "x"), "1");

    // The rename puts a different file, with the same size and time, in place of the first.
    fs::rename(spare, path);
    EXPECT_EQ(file.read("A", "x"), "2");
}

TEST(IniCache, DeletedAndRecreatedFileIsSeen) {
    testsupport::TempDir dir;
    const std::string path = dir.file("store.ini");
    testsupport::writeFile(path, "[A]\r\nx=1\r\n");
    ini::IniFile file(path);
    ASSERT_EQ(file.read("A", "x"), "1");
    fs::remove(path);
    // A deleted file reads as empty, like one that never existed.
    EXPECT_EQ(file.read("A", "x"), "");
    testsupport::writeFile(path, "[A]\r\nx=3\r\n");
    EXPECT_EQ(file.read("A", "x"), "3");
}

// A write applies to the file as it is on disk, not to an old copy of it.
TEST(IniCache, WriteKeepsExternalChange) {
    testsupport::TempDir dir;
    const std::string path = dir.file("store.ini");
    ini::IniFile file(path);
    ASSERT_TRUE(file.write("A", "x", "1"));
    // Another writer adds section B that the cache has not seen; the next write must keep it.
    testsupport::writeFile(path, "[A]\r\nx=1\r\n[B]\r\ny=2\r\n");
    ASSERT_TRUE(file.write("A", "z", "3"));
    EXPECT_EQ(testsupport::readFile(path), "[A]\r\nx=1\r\nz=3\r\n[B]\r\ny=2\r\n");
}

// Far more files than the cache keeps idle, through one instance and then through
// instances that each hold their file.
TEST(IniCache, ManyFiles) {
    testsupport::TempDir dir;
    const int count = 200;
    ini::IniFile file;
    for (int i = 0; i < count; ++i) {
        file.setFileName(dir.file(std::to_string(i) + ".ini"));
        ASSERT_TRUE(file.write("A", "x", std::to_string(i)));
    }
    std::vector<ini::IniFile> held;
    for (int i = 0; i < count; ++i) {
        held.emplace_back(dir.file(std::to_string(i) + ".ini"));
        EXPECT_EQ(held.back().read("A", "x"), std::to_string(i));
    }
    for (int i = 0; i < count; ++i) {
        file.setFileName(dir.file(std::to_string(i) + ".ini"));
        // The switching instance writes through entries that the held instances also use. Each
        // held read must show the new value at once.
        ASSERT_TRUE(file.write("A", "x", std::to_string(i + 1)));
        EXPECT_EQ(held[static_cast<size_t>(i)].read("A", "x"), std::to_string(i + 1));
    }
}

}  // namespace
