/*
 * Tests batches. While a batch is open, writes change only the shared cache and every instance
 * sees them at once; each changed file is written once when the outermost batch ends, by commit()
 * or by the destructor. Other cases cover a file changed on disk during a batch, where the batch's
 * own writes are applied again to the new content. They also cover a write that fails at commit
 * and is forgotten by the cache, a refused write, and a batch that only reads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ini/IniFile.h"
#include "common/ini/tests/IniTestSupport.h"
#include "tests/TestSupport.h"

namespace {

TEST(IniBatch, ReadsSeePendingWritesAndFileIsWrittenWhenOutermostEnds) {
    testsupport::TempDir dir;
    const std::string path = dir.file("store.ini");
    // CRLF line ends match what the component writes for new lines, so the expected contents below
    // compare byte for byte.
    const std::string before = "[A]\r\nx=1\r\n";
    testsupport::writeFile(path, before);
    ini::IniFile writer(path);
    ini::IniFile reader(path);
    {
        ini::Batch outer;
        ASSERT_TRUE(writer.write("A", "x", "2"));
        EXPECT_EQ(reader.read("A", "x"), "2");
        {
            ini::Batch inner;
            ASSERT_TRUE(writer.write("B", "y", "3"));
            // Ending the inner batch writes nothing; the file keeps its old bytes until the outer
            // commit.
            EXPECT_TRUE(inner.commit());
        }
        EXPECT_EQ(reader.read("B", "y"), "3");
        EXPECT_EQ(testsupport::readFile(path), before);
        EXPECT_TRUE(outer.commit());
        EXPECT_EQ(testsupport::readFile(path), "[A]\r\nx=2\r\n[B]\r\ny=3\r\n");
        // A second commit returns the first result and writes nothing more.
        EXPECT_TRUE(outer.commit());
    }
    EXPECT_EQ(reader.read("A", "x"), "2");
}

TEST(IniBatch, EndOfScopeWrites) {
    testsupport::TempDir dir;
    const std::string path = dir.file("store.ini");
    ini::IniFile file(path);
    {
        ini::Batch batch;
        ASSERT_TRUE(file.write("A", "x", "1"));
        ASSERT_TRUE(file.write("A", "x", "2"));
        // Inside the batch not even a new file is created; both writes land in the cache, and only
        // the last value reaches disk.
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    EXPECT_EQ(testsupport::readFile(path), "[A]\r\nx=2\r\n");
}

TEST(IniBatch, WritesEveryChangedFile) {
    testsupport::TempDir dir;
    ini::IniFile file;
    {
        ini::Batch batch;
        for (int i = 0; i < 100; ++i) {
            // One instance switched across a hundred paths gives a hundred cache entries, and the
            // one commit must write each of them.
            file.setFileName(dir.file(std::to_string(i) + ".ini"));
            ASSERT_TRUE(file.write("A", "x", std::to_string(i)));
        }
        // Fresh instances, so through the cache's own lookup of each file.
        for (int i = 0; i < 100; ++i)
            EXPECT_EQ(ini::IniFile(dir.file(std::to_string(i) + ".ini")).read("A", "x"),
                      std::to_string(i));
        EXPECT_TRUE(batch.commit());
    }
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(testsupport::readFile(dir.file(std::to_string(i) + ".ini")),
                  "[A]\r\nx=" + std::to_string(i) + "\r\n");
}

// Should the file change on disk during a batch after all, the batch's writes are applied
// to what the file then holds.
TEST(IniBatch, FileChangedDuringBatchKeepsBothChanges) {
    testsupport::TempDir dir;
    const std::string path = dir.file("store.ini");
    testsupport::writeFile(path, "[A]\r\nx=1\r\ny=1\r\n");
    ini::IniFile file(path);
    ini::Batch batch;
    ASSERT_TRUE(file.write("A", "x", "2"));
    // Writing the stored value changes nothing now, yet it counts as a write of this batch. After
    // the rewrite below sets y=7, commit therefore puts y=1 back.
    ASSERT_TRUE(file.write("A", "y", "1"));  // unchanged now, but written in this batch
    // This rewrite changes the size, which the commit's check sees. At commit, x and y take the
    // batch's values and the new section B is kept.
    testsupport::writeFile(path, "[A]\r\nx=7\r\ny=7\r\n[B]\r\nz=9\r\n");
    EXPECT_TRUE(batch.commit());
    EXPECT_EQ(testsupport::readFile(path), "[A]\r\nx=2\r\ny=1\r\n[B]\r\nz=9\r\n");
    EXPECT_EQ(file.read("B", "z"), "9");
}

TEST(IniBatch, SameSizeChangeDuringBatchKeepsBothChanges) {
    initest::CoarseFileClock coarse;
    testsupport::TempDir dir;
    const std::string path = dir.file("store.ini");
    testsupport::writeFile(path, "[A]\r\nx=1\r\ny=1\r\n");
    ini::IniFile file(path);
    ini::Batch batch;
    ASSERT_TRUE(file.write("A", "x", "2"));
    // This rewrite keeps the file's size, so only the stamp's other parts or the content can show
    // the change at commit.
    testsupport::writeFile(path, "[A]\r\nx=1\r\ny=5\r\n");
    EXPECT_TRUE(batch.commit());
    EXPECT_EQ(testsupport::readFile(path), "[A]\r\nx=2\r\ny=5\r\n");
}

// A batch's writes are applied again only within that batch: an earlier batch that
// changed nothing leaves nothing behind.
TEST(IniBatch, WritesOfEarlierBatchAreNotAppliedAgain) {
    testsupport::TempDir dir;
    const std::string path = dir.file("store.ini");
    testsupport::writeFile(path, "[A]\r\nx=1\r\n");
    ini::IniFile file(path);
    {
        ini::Batch batch;
        // The value equals the stored one, so this batch has nothing to write; its x=1 is not
        // carried into later batches.
        ASSERT_TRUE(file.write("A", "x", "1"));
    }
    ASSERT_TRUE(file.write("A", "x", "5"));
    {
        ini::Batch batch;
        ASSERT_TRUE(file.write("A", "y", "2"));
        // Only y=2 from this batch is applied to the new content at its end. The disk's x=5 stays
        // rather than the first batch's x=1 being replayed, and z=9 is kept.
        testsupport::writeFile(path, "[A]\r\nx=5\r\ny=0\r\nz=9\r\n");
    }
    EXPECT_EQ(testsupport::readFile(path), "[A]\r\nx=5\r\ny=2\r\nz=9\r\n");
}

TEST(IniBatch, FailedWriteIsReportedAndForgotten) {
    testsupport::TempDir dir;
    // This long name is what makes the batch's write of this file fail while fine.ini succeeds, as
    // the assertions below expect.
    const std::string blocked = dir.file(std::string(250, 'p') + ".ini");
    const std::string fine = dir.file("fine.ini");
    testsupport::writeFile(blocked, "[A]\r\nx=1\r\n");
    ini::IniFile file(blocked);
    ASSERT_EQ(file.read("A", "x"), "1");
    // The reads on both sides of the wait leave the cache holding this file with a settled stamp
    // before the batch starts.
    initest::WaitForStampToSettle();
    ASSERT_EQ(file.read("A", "x"), "1");
    {
        ini::Batch batch;
        file.setFileName(blocked);
        ASSERT_TRUE(file.write("A", "x", "2"));
        file.setFileName(fine);
        ASSERT_TRUE(file.write("A", "x", "2"));
        // Commit fails because of the blocked file, but fine.ini is still written, as the last
        // check shows.
        EXPECT_FALSE(batch.commit());
        EXPECT_NE(batch.error().find(blocked), std::string::npos);
        EXPECT_FALSE(batch.commit());
    }
    EXPECT_EQ(testsupport::readFile(blocked), "[A]\r\nx=1\r\n");
    // A fresh instance reads 1, so the cache dropped the failed x=2 instead of keeping it.
    EXPECT_EQ(ini::IniFile(blocked).read("A", "x"), "1");
    EXPECT_EQ(testsupport::readFile(fine), "[A]\r\nx=2\r\n");
}

TEST(IniBatch, RefusedWriteInBatchFailsAtOnce) {
    testsupport::TempDir dir;
    ini::IniFile file(dir.file("store.ini"));
    ini::Batch batch;
    // An empty key is refused at once, even inside a batch, and sets lastError. The batch records
    // nothing, so its commit succeeds and no file is created.
    EXPECT_FALSE(file.write("A", "", "1"));
    EXPECT_NE(file.lastError(), "");
    EXPECT_TRUE(batch.commit());
    EXPECT_FALSE(std::filesystem::exists(dir.file("store.ini")));
}

TEST(IniBatch, ReadsOnlyWriteNothing) {
    testsupport::TempDir dir;
    const std::string path = dir.file("store.ini");
    // The file has LF line ends and no final line end. The write below stores an equal value, so
    // nothing is rewritten and these bytes survive.
    testsupport::writeFile(path, "[A]\nx=1");
    ini::IniFile file(path);
    {
        ini::Batch batch;
        EXPECT_EQ(file.read("A", "x"), "1");
        ASSERT_TRUE(file.write("A", "x", "1"));
    }
    EXPECT_EQ(testsupport::readFile(path), "[A]\nx=1");
}

}  // namespace
