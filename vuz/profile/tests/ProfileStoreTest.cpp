/*
 * Tests ProfileStore, the ini-style ov.ini in the program folder. It covers reads of absent
 * values, ReadOrDefault writing "0", names no section can hold, and the game directory under
 * [tapath] tadir.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/Files.h"
#include "tests/TestSupport.h"
#include "vuz/profile/ProfileStore.h"

namespace vuz {
namespace {

TEST(ProfileStoreTest, LivesInTheProgramFolder) {
    testsupport::TempDir dir;
    ProfileStore store(dir.path().string());
    EXPECT_EQ(store.Path(), dir.file("ov.ini"));
    EXPECT_EQ(store.Read("ARMCOM", "weight"), "");
    EXPECT_FALSE(common::FileExists(store.Path()));  // reading creates nothing
}

// Section and key match without regard to case. An empty or absent value gets "0" written: in
// place for limit, and as a new CRLF section for CORAK.
TEST(ProfileStoreTest, ReadOrDefaultWritesZeroOnlyForAnEmptyValue) {
    testsupport::TempDir dir;
    ProfileStore store(dir.path().string());
    testsupport::writeFile(store.Path(), "[ARMCOM]\r\nweight=1.25\r\nlimit=\r\n");
    EXPECT_EQ(store.ReadOrDefault("armcom", "WEIGHT"), "1.25");
    EXPECT_EQ(store.ReadOrDefault("ARMCOM", "limit"), "0");
    EXPECT_EQ(store.ReadOrDefault("CORAK", "weight"), "0");
    EXPECT_EQ(testsupport::readFile(store.Path()),
              "[ARMCOM]\r\nweight=1.25\r\nlimit=0\r\n[CORAK]\r\nweight=0\r\n");
}

TEST(ProfileStoreTest, ANameTheFileCannotHoldStaysEmpty) {
    testsupport::TempDir dir;
    ProfileStore store(dir.path().string());
    // A "]" in the name, or an empty name, cannot form a section header. Nothing is read or
    // written, and LastError is set.
    EXPECT_EQ(store.ReadOrDefault("BAD]NAME", "weight"), "");
    EXPECT_EQ(store.ReadOrDefault("", "weight"), "");
    EXPECT_FALSE(store.LastError().empty());
    EXPECT_FALSE(common::FileExists(store.Path()));
}

TEST(ProfileStoreTest, GameDirectoryIsTapathTadirWhateverItsSpelling) {
    testsupport::TempDir dir;
    ProfileStore store(dir.path().string());
    testsupport::writeFile(store.Path(), "[TAPath]\r\nTADir=/games/ta/\r\n");
    EXPECT_EQ(store.GameDirectory(), "/games/ta/");
    // The write keeps the file's own spelling of the section and key.
    EXPECT_TRUE(store.SetGameDirectory("/other/"));
    EXPECT_EQ(testsupport::readFile(store.Path()), "[TAPath]\r\nTADir=/other/\r\n");
}

}  // namespace
}  // namespace vuz
