#include <gtest/gtest.h>

#include <filesystem>

#include "common/Files.h"
#include "common/Platform.h"
#include "common/Text.h"
#include "tests/TestSupport.h"

namespace common {
namespace {

using testsupport::TempDir;
using testsupport::writeFile;

TEST(FilesTest, WildcardMatchIgnoresCase) {
    EXPECT_TRUE(WildcardMatch("*.hpi", "TOTALA1.HPI"));
    EXPECT_TRUE(WildcardMatch("*.hpi", ".hpi"));
    EXPECT_FALSE(WildcardMatch("*.hpi", "totala1.xhpi"));
    EXPECT_TRUE(WildcardMatch("*.xhpi", "totala1.XHPI"));
    EXPECT_TRUE(WildcardMatch("a?c*", "abcdef"));
    EXPECT_FALSE(WildcardMatch("a?c", "ac"));
    EXPECT_TRUE(WildcardMatch("*", "anything"));
    EXPECT_TRUE(WildcardMatch("*a*b*", "xxaxxbxx"));
}

TEST(FilesTest, ListFilesListsOrdinaryMatchingFilesSortedWithoutCase) {
    TempDir dir;
    writeFile(dir.path() / "TOTALA2.HPI", "x");
    writeFile(dir.path() / "totala1.hpi", "x");
    writeFile(dir.path() / "Btdata.hpi", "x");
    writeFile(dir.path() / ".hidden.hpi", "x");
    writeFile(dir.path() / "rev31.xhpi", "x");
    std::filesystem::create_directory(dir.path() / "folder.hpi");

    std::vector<std::string> found{"kept"};
    ListFiles(dir.path().string(), found, "*.hpi");
    const std::vector<std::string> expected{"kept", dir.file("Btdata.hpi"), dir.file("totala1.hpi"),
                                            dir.file("TOTALA2.HPI")};
    EXPECT_EQ(found, expected);

    std::vector<std::string> none;
    ListFiles(dir.file("missing"), none, "*");
    EXPECT_TRUE(none.empty());
}

TEST(FilesTest, FindFileNoCaseFindsAWineStyleName) {
    TempDir dir;
    writeFile(dir.path() / "TOTALA1.HPI", "x");
    EXPECT_EQ(FindFileNoCase(dir.path().string(), "totala1.hpi"), dir.file("TOTALA1.HPI"));
    EXPECT_EQ(FindFileNoCase(dir.path().string(), "totala2.hpi"), "");
}

TEST(FilesTest, WriteFileAtomicReplacesTheWholeFileAndLeavesNoTemporary) {
    TempDir dir;
    const std::string target = dir.file("store.ini");
    writeFile(target, "old contents that are longer");
    std::string error;
    ASSERT_TRUE(WriteFileAtomic(target, "new", &error)) << error;
    EXPECT_EQ(testsupport::readFile(target), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(FilesTest, WriteFileAtomicIntoAMissingFolderFailsCleanly) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(WriteFileAtomic(dir.file("no/such/folder/x.ini"), "x", &error));
    EXPECT_FALSE(error.empty());
}

TEST(FilesTest, RenameNeverReplacesAnotherFile) {
    TempDir dir;
    writeFile(dir.path() / "a.hpi", "a");
    writeFile(dir.path() / "a.xhpi", "b");
    EXPECT_FALSE(RenameFileNoReplace(dir.file("a.hpi"), dir.file("a.xhpi")));
    EXPECT_EQ(testsupport::readFile(dir.path() / "a.xhpi"), "b");
    EXPECT_FALSE(RenameFileNoReplace(dir.file("missing.hpi"), dir.file("m.xhpi")));
    EXPECT_TRUE(RenameFileNoReplace(dir.file("a.hpi"), dir.file("c.hpi")));
    EXPECT_TRUE(FileExists(dir.file("c.hpi")));
    EXPECT_FALSE(FileExists(dir.file("a.hpi")));
}

TEST(FilesTest, NulStringsRoundTripAndStopAtTheEnd) {
    std::string bytes;
    WriteNulString(bytes, "ARMCOM");
    WriteNulString(bytes, "");
    bytes += "tail";  // no zero byte: runs to the end
    size_t pos = 0;
    EXPECT_EQ(ReadNulString(bytes, pos), "ARMCOM");
    EXPECT_EQ(ReadNulString(bytes, pos), "");
    EXPECT_EQ(ReadNulString(bytes, pos), "tail");
    EXPECT_EQ(pos, bytes.size());
    EXPECT_EQ(ReadNulString(bytes, pos), "");
}

TEST(FilesTest, ProgramFolderFollowsTheOverrideVariable) {
    TempDir dir;
    {
        testsupport::ScopedEnv env("VUZ_TEST_HOME", dir.path().string() + "/");
        EXPECT_EQ(ProgramFolder("VUZ_TEST_HOME"), dir.path().string());
    }
    testsupport::ScopedEnv empty("VUZ_TEST_HOME", "");
    EXPECT_EQ(ProgramFolder("VUZ_TEST_HOME"), FolderOf(platform::ExecutablePath()));
}

}  // namespace
}  // namespace common
