/*
 * Exercises the helpers of common/Files.h against real files in temporary folders: wildcard
 * matching and folder listing, atomic replacement of a file (through links, keeping its
 * permissions, refusing what may not be written), writability checks, renames that never replace,
 * zero-terminated strings, the program folder and reading ordinary files under a size cap. Each
 * test builds its files in a TempDir and checks both the returned value and what is left on disk.
 * WriteFileAtomic's order of flushes is observed through SetFlushWatcher, which is set around one
 * call and reset to null right after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/Files.h"
#include "common/NamesNoCase.h"
#include "common/Platform.h"
#include "common/Text.h"
#include "tests/TestSupport.h"

namespace common {
namespace {

using testsupport::TempDir;
using testsupport::writeFile;

// WildcardMatch takes the pattern first and the name second; case is ignored on both sides, '*'
// may match nothing, so ".hpi" alone matches "*.hpi", while '?' needs exactly one character, so
// "a?c" rejects "ac".
TEST(FilesTest, WildcardMatchIgnoresCase) {
    EXPECT_TRUE(WildcardMatch("*.hpi", "TOTALA1.HPI"));
    EXPECT_TRUE(WildcardMatch("*.hpi", ".hpi"));
    // The pattern needs the dot directly before "hpi", and in "totala1.xhpi" an 'x' stands there,
    // so the longer extension is not taken by the shorter pattern.
    EXPECT_FALSE(WildcardMatch("*.hpi", "totala1.xhpi"));
    EXPECT_TRUE(WildcardMatch("*.xhpi", "totala1.XHPI"));
    EXPECT_TRUE(WildcardMatch("a?c*", "abcdef"));
    EXPECT_FALSE(WildcardMatch("a?c", "ac"));
    EXPECT_TRUE(WildcardMatch("*", "anything"));
    // Several stars need the matcher to try more than one split: here "xx", "xx" and "xx" fill the
    // three stars around 'a' and 'b'.
    EXPECT_TRUE(WildcardMatch("*a*b*", "xxaxxbxx"));
}

TEST(FilesTest, ListFilesListsOrdinaryMatchingFilesSortedWithoutCase) {
    TempDir dir;
    writeFile(dir.path() / "TOTALA2.HPI", "x");
    writeFile(dir.path() / "totala1.hpi", "x");
    writeFile(dir.path() / "Btdata.hpi", "x");
    // A name starting with a dot is left out although "*.hpi" matches it.
    writeFile(dir.path() / ".hidden.hpi", "x");
    writeFile(dir.path() / "rev31.xhpi", "x");
    // A folder whose name matches is not listed either: only ordinary files are.
    std::filesystem::create_directory(dir.path() / "folder.hpi");

    // The list starts with "kept" to show that ListFiles appends to it and does not clear it.
    std::vector<std::string> found{"kept"};
    ListFiles(dir.path().string(), found, "*.hpi");
    // The order is case-blind: "Btdata" < "totala1" < "TOTALA2", whereas a byte-wise sort would
    // put the upper-case names first; entries are full paths, as dir.file builds them.
    const std::vector<std::string> expected{"kept", dir.file("Btdata.hpi"), dir.file("totala1.hpi"),
                                            dir.file("TOTALA2.HPI")};
    EXPECT_EQ(found, expected);

    std::vector<std::string> none;
    // A folder that does not exist adds nothing and raises no error.
    ListFiles(dir.file("missing"), none, "*");
    EXPECT_TRUE(none.empty());
}

TEST(FilesTest, ListFilesWithSeveralPatternsListsEachPatternInTurn) {
    TempDir dir;
    writeFile(dir.path() / "b.ccx", "x");
    writeFile(dir.path() / "A.hpi", "x");
    writeFile(dir.path() / "c.HPI", "x");
    writeFile(dir.path() / "a.ccx", "x");
    writeFile(dir.path() / "notes.txt", "x");

    // One reading of the folder gives what one listing per pattern gives, in pattern order;
    // a file that two patterns match is listed under both.
    std::vector<std::string> once{"kept"};
    // Traced: "*.ccx" gives a.ccx, b.ccx; "*.hpi" gives A.hpi, c.HPI (sorted without case); "a*"
    // gives a.ccx and A.hpi again, so each of those two appears twice and notes.txt never.
    ListFiles(dir.path().string(), once, std::vector<std::string_view>{"*.ccx", "*.hpi", "a*"});
    std::vector<std::string> each{"kept"};
    for (const char* pattern : {"*.ccx", "*.hpi", "a*"})
        ListFiles(dir.path().string(), each, pattern);
    EXPECT_EQ(once, each);
    EXPECT_EQ(once, (std::vector<std::string>{"kept", dir.file("a.ccx"), dir.file("b.ccx"),
                                              dir.file("A.hpi"), dir.file("c.HPI"),
                                              dir.file("a.ccx"), dir.file("A.hpi")}));
}

// The new bytes are on the disk before the rename makes them the target, and the folder
// holding the rename is flushed after it.
TEST(FilesTest, WriteFileAtomicFlushesTheFileBeforeTheRenameAndTheFolderAfter) {
    TempDir dir;
    const std::string target = dir.file("ai.dat");
    writeFile(target, "old");
    std::vector<std::string> seen;
    // The watcher is told which path was flushed and whether it is a folder; reading the target
    // inside it shows what the disk held at that moment.
    FlushWatcher watcher = [&](const std::string& path, bool folder) {
        if (folder) {
            seen.push_back("folder " + path + " target=" + testsupport::readFile(target));
            return;
        }
        // The temporary file, complete, beside the target, which is still the old one.
        EXPECT_EQ(std::filesystem::path(path).parent_path(), dir.path());
        EXPECT_EQ(testsupport::readFile(path), "new bytes");
        seen.push_back("file target=" + testsupport::readFile(target));
    };
    SetFlushWatcher(&watcher);
    // The result is kept and asserted only after the watcher is reset, so a failing ASSERT cannot
    // return before SetFlushWatcher(nullptr) runs while the local lambda is still registered.
    const bool written = WriteFileAtomic(target, "new bytes");
    SetFlushWatcher(nullptr);
    ASSERT_TRUE(written);
    // Exactly two flushes are expected: the temporary file while the target still reads "old",
    // then the folder once the target reads "new bytes".
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "file target=old", "folder " + dir.path().string() + " target=new bytes"}));
}

TEST(FilesTest, WriteFileAtomicReplacesTheWholeFileAndLeavesNoTemporary) {
    TempDir dir;
    const std::string target = dir.file("store.ini");
    // The old contents are longer than the new, so a writer that overwrote in place without
    // truncating would leave a tail behind.
    writeFile(target, "old contents that are longer");
    std::string error;
    ASSERT_TRUE(WriteFileAtomic(target, "new", &error)) << error;
    EXPECT_EQ(testsupport::readFile(target), "new");
    // One entry in the folder means the temporary file was renamed away and none is left over.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(FilesTest, WriteFileAtomicIntoAMissingFolderFailsCleanly) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(WriteFileAtomic(dir.file("no/such/folder/x.ini"), "x", &error));
    // A failure must say why through the error string.
    EXPECT_FALSE(error.empty());
}

// How a target is reached: the link chain in front of the file the bytes must land in.
struct LinkCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // link name, what it points to
    const char* written;                                     // the link the writer is given
    const char* file;                                        // the file at the chain's end
};

// Runs the test below once for each LinkCase listed in INSTANTIATE_TEST_SUITE_P.
class WriteThroughLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(WriteThroughLinks, WritesTheFileAtTheEndOfTheChainAndKeepsTheLinks) {
    const LinkCase& c = GetParam();
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "wine" / "drive_c");
    const std::filesystem::path file = dir.path() / c.file;
    // In the "dangling" case no file is made, so the link leads nowhere and the writer must create
    // the file at the chain's end.
    if (std::string(c.name) != "dangling") writeFile(file, "old");
    for (const auto& [link, pointsTo] : c.links) {
        // A target starting with "ABS/" is made absolute under the temporary folder, after the
        // four characters of that mark are cut off by substr(4); others are kept relative to the
        // link's own folder.
        const bool absolute = pointsTo.rfind("ABS/", 0) == 0;
        std::error_code ec;
        std::filesystem::create_symlink(
            absolute ? dir.path() / pointsTo.substr(4) : std::filesystem::path(pointsTo),
            dir.path() / link, ec);
        // Hosts that cannot make symbolic links skip the case instead of failing it.
        if (ec) GTEST_SKIP() << "this disk holds no symbolic links: " << ec.message();
    }

    std::string error;
    // The writer is given the first link of the chain, never the file itself.
    ASSERT_TRUE(WriteFileAtomic((dir.path() / c.written).string(), "new", &error)) << error;
    EXPECT_EQ(testsupport::readFile(file), "new");
    // Every link must still be a link afterwards: the bytes land in the final file instead of a
    // new file taking the link's place.
    for (const auto& link : c.links)
        EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / link.first)) << link.first;
    // No temporary left beside the link or the file.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(
    FilesTest, WriteThroughLinks,
    ::testing::Values(
        LinkCase{
            "absolute", {{"ai.txt", "ABS/wine/drive_c/ai.txt"}}, "ai.txt", "wine/drive_c/ai.txt"},
        LinkCase{"relative", {{"ai.txt", "wine/drive_c/ai.txt"}}, "ai.txt", "wine/drive_c/ai.txt"},
        LinkCase{"chain",
                 {{"wine/drive_c/link2", "ai.txt"}, {"ai.txt", "wine/drive_c/link2"}},
                 "ai.txt",
                 "wine/drive_c/ai.txt"},
        LinkCase{"dangling", {{"ai.txt", "wine/drive_c/ai.txt"}}, "ai.txt", "wine/drive_c/ai.txt"}),
    [](const ::testing::TestParamInfo<LinkCase>& param) { return std::string(param.param.name); });

// "a" points to "b" and "b" back to "a", so the chain has no end: the write must fail with a
// reason and leave "a" a link.
TEST(FilesTest, WriteFileAtomicRefusesALinkLoop) {
    TempDir dir;
    std::error_code ec;
    std::filesystem::create_symlink("b", dir.path() / "a", ec);
    if (ec) GTEST_SKIP() << "this disk holds no symbolic links: " << ec.message();
    std::filesystem::create_symlink("a", dir.path() / "b");
    std::string error;
    EXPECT_FALSE(WriteFileAtomic(dir.file("a"), "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "a"));
}

TEST(FilesTest, WriteFileAtomicKeepsTheTargetsPermissions) {
    // A host whose file system ignores case is taken here as one without owner permission bits,
    // and the test is skipped there.
    if (platform::FileSystemIgnoresCase()) GTEST_SKIP() << "no owner permissions on this host";
    using std::filesystem::perms;
    TempDir dir;
    const std::string target = dir.file("ai.txt");
    // Two modes, one owner-only and one readable by everyone, must both survive the replacement
    // bit for bit.
    for (const perms mode : {perms::owner_read | perms::owner_write,
                             perms::owner_all | perms::group_read | perms::others_read}) {
        writeFile(target, "old");
        std::filesystem::permissions(target, mode);
        std::string error;
        ASSERT_TRUE(WriteFileAtomic(target, "new", &error)) << error;
        EXPECT_EQ(testsupport::readFile(target), "new");
        EXPECT_EQ(std::filesystem::status(target).permissions(), mode);
    }
}

TEST(FilesTest, WriteFileAtomicRefusesAReadOnlyTargetAndLeavesIt) {
    // A file without any write permission is refused even for an administrator.
    TempDir dir;
    const std::string target = dir.file("ov.ini");
    writeFile(target, "old");
    // Only read bits remain; the test expects refusal even when the process runs as administrator.
    std::filesystem::permissions(
        target, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    std::string error;
    EXPECT_FALSE(WriteFileAtomic(target, "new", &error));
    // The error is exactly the system message for permission_denied, and the target keeps "old".
    EXPECT_EQ(error, std::make_error_code(std::errc::permission_denied).message());
    EXPECT_EQ(testsupport::readFile(target), "old");
    EXPECT_FALSE(CheckWritable(target, &error));
    // Write permission is given back so TempDir can remove the file.
    std::filesystem::permissions(target, std::filesystem::perms::owner_all);
}

TEST(FilesTest, WriteFileAtomicRefusesATargetInAFolderTheUserMayNotWrite) {
    if (platform::FileSystemIgnoresCase()) GTEST_SKIP() << "no owner permissions on this host";
    TempDir dir;
    const std::string target = dir.file("ov.ini");
    writeFile(target, "old");
    // Writable by its owner only; anyone else may not write it.
    std::filesystem::permissions(target, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_write |
                                             std::filesystem::perms::others_read);
    // The file is ours here; a folder we may not write stands in for another user's file.
    std::filesystem::permissions(
        dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    std::string probe;
    // If CheckWritable still passes, the process bypasses permissions; the folder is restored
    // before skipping so the temporary folder can be cleaned up.
    if (CheckWritable(target, &probe)) {
        std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
        GTEST_SKIP() << "an administrator writes any file";
    }
    std::string error;
    EXPECT_FALSE(WriteFileAtomic(target, "new", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(testsupport::readFile(target), "old");
    EXPECT_FALSE(CheckWritable(target, &error));
    // Write permission is given back to the folder so TempDir can remove it.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
}

TEST(FilesTest, CheckWritableSaysWhyAFolderTakesNoFile) {
    TempDir dir;
    std::string error;
    // A file that does not exist yet in a writable folder passes the check, and the count below
    // shows the check leaves nothing behind.
    EXPECT_TRUE(CheckWritable(dir.file("ov.ini"), &error)) << error;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              0);
    // A "folder" that is a file takes no file, whoever asks.
    writeFile(dir.file("plain"), "x");
    // The would-be parent folder is an ordinary file, so no file can be made inside it, and the
    // error says "cannot create file".
    EXPECT_FALSE(CheckWritable(JoinPath(dir.file("plain"), "ov.ini"), &error));
    EXPECT_NE(error.find("cannot create file"), std::string::npos) << error;
}

TEST(FilesTest, RenameNeverReplacesAnotherFile) {
    TempDir dir;
    writeFile(dir.path() / "a.hpi", "a");
    writeFile(dir.path() / "a.xhpi", "b");
    // The destination exists, so the rename is refused and "a.xhpi" keeps "b".
    EXPECT_FALSE(RenameFileNoReplace(dir.file("a.hpi"), dir.file("a.xhpi")));
    EXPECT_EQ(testsupport::readFile(dir.path() / "a.xhpi"), "b");
    // A missing source fails too.
    EXPECT_FALSE(RenameFileNoReplace(dir.file("missing.hpi"), dir.file("m.xhpi")));
    // With a free destination the file moves: "c.hpi" exists and "a.hpi" no longer does.
    EXPECT_TRUE(RenameFileNoReplace(dir.file("a.hpi"), dir.file("c.hpi")));
    EXPECT_TRUE(FileExists(dir.file("c.hpi")));
    EXPECT_FALSE(FileExists(dir.file("a.hpi")));
}

TEST(FilesTest, NulStringsRoundTripAndStopAtTheEnd) {
    std::string bytes;
    // Traced: "ARMCOM" plus a zero fills offsets 0 to 6, the empty string adds one zero at 7, and
    // "tail" takes 8 to 11, so reading moves pos 0 to 7 to 8 to 12, which is bytes.size().
    WriteNulString(bytes, "ARMCOM");
    WriteNulString(bytes, "");
    bytes += "tail";  // no zero byte: runs to the end
    size_t pos = 0;
    EXPECT_EQ(ReadNulString(bytes, pos), "ARMCOM");
    EXPECT_EQ(ReadNulString(bytes, pos), "");
    EXPECT_EQ(ReadNulString(bytes, pos), "tail");
    EXPECT_EQ(pos, bytes.size());
    // Reading at the end yields an empty string instead of failing.
    EXPECT_EQ(ReadNulString(bytes, pos), "");
}

TEST(FilesTest, ProgramFolderFollowsTheOverrideVariable) {
    TempDir dir;
    {
        // The trailing separator on the variable's value is dropped in the result.
        testsupport::ScopedEnv env("VUZ_TEST_HOME", dir.path().string() + "/");
        EXPECT_EQ(ProgramFolder("VUZ_TEST_HOME"), dir.path().string());
    }
    // An empty variable counts as unset: the folder of the running executable is used.
    testsupport::ScopedEnv empty("VUZ_TEST_HOME", "");
    EXPECT_EQ(ProgramFolder("VUZ_TEST_HOME"), FolderOf(platform::ExecutablePath()));
}

TEST(FilesTest, ReadWholeFileReadsOrdinaryFilesOnly) {
    TempDir dir;
    // The explicit length keeps the embedded zero and the bytes after it, which a plain C string
    // would cut off.
    const std::string bytes("list\0with zeros\xFF", 17);
    writeFile(dir.path() / "a.udf", bytes);
    writeFile(dir.path() / "empty.udf", "");
    // "stale" in the buffer shows that a successful read replaces its contents, since the empty
    // file must leave "".
    std::string read = "stale";
    EXPECT_TRUE(platform::ReadWholeFile(dir.file("a.udf"), read));
    EXPECT_EQ(read, bytes);
    EXPECT_TRUE(platform::ReadWholeFile(dir.file("empty.udf"), read));
    EXPECT_EQ(read, "");
    EXPECT_FALSE(platform::ReadWholeFile(dir.file("missing.udf"), read));
    // A folder is refused like a missing file.
    EXPECT_FALSE(platform::ReadWholeFile(dir.path().string(), read));  // a folder
}

TEST(FilesTest, ReadChosenFileReadsOrdinaryFilesUpToTheCap) {
    TempDir dir;
    writeFile(dir.path() / "profile.vuz", "[arasword]\r\nweight=1\r\n");
    std::string bytes;
    std::string error;
    ASSERT_TRUE(ReadChosenFile(dir.file("profile.vuz"), bytes, &error)) << error;
    EXPECT_EQ(bytes, "[arasword]\r\nweight=1\r\n");
    // A cap equal to the file's size is accepted, so the limit is inclusive.
    EXPECT_TRUE(ReadChosenFile(dir.file("profile.vuz"), bytes, &error, bytes.size()));
    bytes = "kept";
    // The file holds 22 bytes, more than the cap of 5, so it is refused with "file too large" and
    // the buffer keeps "kept".
    EXPECT_FALSE(ReadChosenFile(dir.file("profile.vuz"), bytes, &error, 5));
    EXPECT_EQ(error, "file too large");
    EXPECT_EQ(bytes, "kept");
}

}  // namespace
}  // namespace common
