// The platform file on every host: paths with characters beyond ASCII, text written byte
// for byte, the drive list.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/Files.h"
#include "common/FolderList.h"
#include "common/NamesNoCase.h"
#include "common/Platform.h"
#include "common/ProgramHome.h"
#include "common/Text.h"
#include "tests/TestSupport.h"

namespace common {
namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

// "Übung", "Profil é.vuz" and "Программа" in UTF-8, the programs' path text.
const std::string kGameFolder =
    "\xC3\x9C"
    "bung";
const std::string kProfileFile = "Profil \xC3\xA9.vuz";
const std::string kProgramFolder =
    "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB3\xD1\x80\xD0\xB0\xD0\xBC\xD0\xBC\xD0\xB0";

// The standard library's own path of UTF-8 text, independent of the platform file.
fs::path Utf8Path(const std::string& text) {
    return fs::path(std::u8string(text.begin(), text.end()));
}

// A program run to be measured reports its own peak memory and time: one that takes
// 48 MiB is told apart from one that takes nothing, and the 160 MiB the test process holds
// itself are no part of either figure.
TEST(PlatformTest, AMeasuredProgramReportsItsOwnPeakMemory) {
    constexpr size_t kMiB = size_t{1} << 20;
    const auto held = std::make_unique<volatile char[]>(160 * kMiB);
    for (size_t i = 0; i < 160 * kMiB; i += 4096) held[i] = 1;
    const std::string program =
        platform::PathText(fs::path(ALLOCATING_PROGRAM_PATH).make_preferred());
    platform::ProgramUsage large;
    ASSERT_EQ(platform::RunProgramMeasured(program, {"48"}, "", large), 0);
    platform::ProgramUsage small;
    ASSERT_EQ(platform::RunProgramMeasured(program, {"0"}, "", small), 0);
    EXPECT_GT(small.peakResidentBytes, 0u);
    EXPECT_GE(large.peakResidentBytes, small.peakResidentBytes + 40 * kMiB);
    EXPECT_LT(large.peakResidentBytes, 120 * kMiB);
    EXPECT_GT(large.wallMs, 0.0);

    platform::ProgramUsage missing;
    EXPECT_EQ(platform::RunProgramMeasured(program + "-missing", {}, "", missing), -1);
}

// Whether the host is Windows shows in its paths and in the name of the running program.
TEST(PlatformTest, AWindowsHostIsToldByItsPathsAndItsPrograms) {
    const bool windows = platform::IsWindowsHost();
    EXPECT_EQ(platform::kPathSeparator == '\\', windows);
    EXPECT_EQ(std::string(platform::kProgramExtension) == "exe", windows);
    EXPECT_EQ(EndsWithNoCase(platform::ExecutablePath(), ".exe"), windows)
        << platform::ExecutablePath();
}

TEST(PlatformTest, PathTextRoundTripsAndNamesTheRightCharactersOnDisk) {
    for (const std::string& name : {kGameFolder, kProfileFile, kProgramFolder}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(platform::PathText(platform::ToPath(name)), name);
        EXPECT_EQ(platform::ToPath(name), Utf8Path(name));
    }
}

// A game folder, a profile file and a program folder named beyond ASCII: made, written,
// listed, found without case, read and renamed through the programs' helpers, and each
// found on disk under its own characters.
TEST(PlatformTest, FoldersAndFilesWithNonAsciiNamesWork) {
    TempDir dir;
    const std::string root = platform::PathText(dir.path());
    const std::string game = JoinPath(root, kGameFolder);
    const std::string program = JoinPath(root, kProgramFolder);
    std::string path;
    ASSERT_EQ(MakeNewFolder(root, kGameFolder, path), NewFolderResult::Open);
    ASSERT_EQ(MakeNewFolder(root, kProgramFolder, path), NewFolderResult::Open);
    EXPECT_TRUE(FolderExists(game));
    EXPECT_TRUE(fs::is_directory(dir.path() / Utf8Path(kGameFolder)));
    EXPECT_TRUE(fs::is_directory(dir.path() / Utf8Path(kProgramFolder)));

    const std::string profile = JoinPath(program, kProfileFile);
    std::string error;
    ASSERT_TRUE(WriteFileAtomic(profile, "[A]\r\nx=1\r\n", &error)) << error;
    EXPECT_TRUE(
        fs::is_regular_file(dir.path() / Utf8Path(kProgramFolder) / Utf8Path(kProfileFile)));
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(profile, bytes, &error)) << error;
    EXPECT_EQ(bytes, "[A]\r\nx=1\r\n");
    ASSERT_TRUE(platform::ReadWholeFile(profile, bytes));
    EXPECT_EQ(bytes, "[A]\r\nx=1\r\n");

    std::vector<std::string> listed;
    ListFiles(program, listed, "*.vuz");
    EXPECT_EQ(listed, std::vector<std::string>{profile});
    EXPECT_EQ(FindFileNoCase(program, "PROFIL \xC3\xA9.VUZ"), profile);

    const std::string renamed = JoinPath(game, "Kopie " + kProfileFile);
    ASSERT_TRUE(RenameFileNoReplace(profile, renamed));
    EXPECT_TRUE(FileExists(renamed));
    EXPECT_FALSE(FileExists(profile));

    const std::vector<FolderListEntry> entries = FolderListEntries(root);
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [&](const FolderListEntry& entry) {
        return !entry.Open && entry.Text == kGameFolder && entry.Path == game;
    }));
}

// The program folder named by its variable, beyond ASCII, is where the programs write.
TEST(PlatformTest, TheNameOnDiskIsTheSpellingTheDiskKeeps) {
    TempDir dir;
    testsupport::writeFile(dir.path() / "TOTALA1.HPI", "archive");
    fs::create_directories(dir.path() / "Units");
    EXPECT_EQ(platform::NameOnDisk(dir.file("TOTALA1.HPI")), "TOTALA1.HPI");
    EXPECT_EQ(platform::NameOnDisk(dir.file("Units")), "Units");
    // Another spelling names the file only where the host ignores case.
    EXPECT_EQ(platform::NameOnDisk(dir.file("totala1.hpi")),
              platform::FileSystemIgnoresCase() ? "TOTALA1.HPI" : "");
    EXPECT_EQ(platform::NameOnDisk(dir.file("units")),
              platform::FileSystemIgnoresCase() ? "Units" : "");
    EXPECT_EQ(platform::NameOnDisk(dir.file("missing.hpi")), "");
    // A wildcard matches nothing, though the host's search would take it as a pattern.
    EXPECT_EQ(platform::NameOnDisk(dir.file("TOTALA*.HPI")), "");
    EXPECT_EQ(platform::NameOnDisk(dir.file("TOTALA?.HPI")), "");
    // The lookups without regard to case give that spelling.
    EXPECT_EQ(FindFileNoCase(dir.path().string(), "totala1.hpi"), dir.file("TOTALA1.HPI"));
    EXPECT_EQ(ChildNoCase(dir.path().string(), "UNITS"), dir.file("Units"));
}

TEST(PlatformTest, AProgramFolderBeyondAsciiComesFromItsVariable) {
    TempDir dir;
    const std::string folder = JoinPath(platform::PathText(dir.path()), kProgramFolder);
    testsupport::ScopedEnv env("VELLUMARK_TEST_HOME", folder);
    EXPECT_EQ(platform::GetEnv("VELLUMARK_TEST_HOME"), folder);
    EXPECT_EQ(ProgramFolder("VELLUMARK_TEST_HOME"), folder);
}

TEST(PlatformTest, EnvironmentVariablesAreSetAndRemoved) {
    ASSERT_TRUE(platform::SetEnv("VELLUMARK_TEST_VALUE", kGameFolder));
    EXPECT_EQ(platform::GetEnv("VELLUMARK_TEST_VALUE"), kGameFolder);
    ASSERT_TRUE(platform::UnsetEnv("VELLUMARK_TEST_VALUE"));
    EXPECT_EQ(platform::GetEnv("VELLUMARK_TEST_VALUE"), "");
}

// Text files keep their line ends as written: CR LF, a lone LF, a lone CR, and a CR LF
// split over two writes' boundaries.
TEST(PlatformTest, TextFilesAreWrittenByteForByte) {
    TempDir dir;
    const std::string path = dir.file("ai.txt");
    const std::string text =
        "a\r\nb\nc\rd\r\n\x1A"
        "e\r\n";
    std::string error;
    ASSERT_TRUE(WriteFileAtomic(path, text, &error)) << error;
    EXPECT_EQ(testsupport::readFile(path), text);
    EXPECT_EQ(fs::file_size(dir.path() / "ai.txt"), text.size());
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(path, bytes, &error)) << error;
    EXPECT_EQ(bytes, text);
}

TEST(PlatformTest, TheDriveListHoldsReadableRootsOnly) {
    const std::vector<std::string> roots = platform::DriveRoots();
    ASSERT_FALSE(roots.empty());
    EXPECT_TRUE(std::is_sorted(roots.begin(), roots.end()));
    for (const std::string& root : roots) {
        SCOPED_TRACE(root);
        EXPECT_TRUE(FolderExists(root));
        EXPECT_TRUE(platform::ToPath(root).has_root_directory());
    }
}

// A file's facts change with an atomic rewrite even when size and contents stay.
TEST(PlatformTest, ExaminingAFileTellsAReplacementApart) {
    TempDir dir;
    const std::string path = dir.file("ov.ini");
    using Kind = platform::FileFacts::Kind;
    EXPECT_EQ(platform::ExamineFile(path).kind, Kind::Missing);
    ASSERT_TRUE(WriteFileAtomic(path, "[A]\r\n"));
    const platform::FileFacts before = platform::ExamineFile(path);
    EXPECT_EQ(before.kind, Kind::Regular);
    EXPECT_EQ(before.size, 5u);
    ASSERT_TRUE(WriteFileAtomic(path, "[A]\r\n"));
    const platform::FileFacts after = platform::ExamineFile(path);
    EXPECT_TRUE(after.inode != before.inode || after.changedNs != before.changedNs);
    EXPECT_EQ(platform::ExamineFile(platform::PathText(dir.path())).kind, Kind::Other);
    EXPECT_GE(platform::FileClockNowNs(), after.modifiedNs);
}

// A listing with facts tells each file's size and last-write time as a look at the file
// does (on Linux every fact), and ListFilesWithFacts keeps ListFiles' order.
TEST(PlatformTest, AListingTellsTheFactsOfEachFileItHolds) {
    TempDir dir;
    const std::string folder = platform::PathText(dir.path());
    testsupport::writeFile(dir.path() / Utf8Path(kProfileFile), "12345");
    testsupport::writeFile(dir.path() / "b.fbi", "");
    testsupport::writeFile(dir.path() / "A.fbi", std::string(70000, 'x'));
    fs::create_directory(dir.path() / "Sub");
    std::vector<platform::FolderEntry> entries;
    ASSERT_TRUE(platform::ListFolderWithFacts(folder, entries));
    ASSERT_EQ(entries.size(), 4u);
    for (const platform::FolderEntry& entry : entries) {
        SCOPED_TRACE(entry.name);
        const platform::FileFacts examined = platform::ExamineFile(JoinPath(folder, entry.name));
        EXPECT_EQ(entry.facts.kind, examined.kind);
        EXPECT_EQ(entry.file, examined.kind == platform::FileFacts::Kind::Regular);
        EXPECT_EQ(entry.folder, entry.name == "Sub");
        if (!entry.file) continue;
        EXPECT_EQ(entry.facts.size, examined.size);
        EXPECT_EQ(entry.facts.modifiedNs, examined.modifiedNs);
        if (platform::IsWindowsHost()) continue;
        EXPECT_EQ(entry.facts.device, examined.device);
        EXPECT_EQ(entry.facts.inode, examined.inode);
        EXPECT_EQ(entry.facts.changedNs, examined.changedNs);
    }

    std::vector<std::string> paths;
    ListFiles(folder, paths, "*");
    std::vector<ListedFile> listed;
    ListFilesWithFacts(folder, listed, "*");
    ASSERT_EQ(listed.size(), 3u);
    for (size_t i = 0; i < listed.size(); ++i) EXPECT_EQ(listed[i].path, paths[i]);
    EXPECT_EQ(listed[0].facts.size, 70000u);
    std::vector<platform::FolderEntry> none;
    EXPECT_FALSE(platform::ListFolderWithFacts(dir.file("missing"), none));
}

// Two opens of one lock file, as two programs make them: the second waits its turn.
TEST(PlatformTest, AFileLockKeepsEveryOtherOpenOutUntilItIsGivenUp) {
    TempDir dir;
    const std::string path = dir.file(kProfileFile + ".lock");
    using platform::LockAttempt;
    platform::LockHandle first = platform::kNoLock;
    platform::LockHandle second = platform::kNoLock;
    std::string error;
    ASSERT_EQ(platform::TryLockFile(path, first, error), LockAttempt::Locked) << error;
    EXPECT_TRUE(fs::is_regular_file(Utf8Path(path)));
    EXPECT_EQ(platform::TryLockFile(path, second, error), LockAttempt::HeldElsewhere);
    EXPECT_EQ(second, platform::kNoLock);
    // The lock stops nobody from reading or replacing the file beside it.
    EXPECT_TRUE(WriteFileAtomic(dir.file(kProfileFile), "[A]\r\n"));
    platform::UnlockFile(first);
    ASSERT_EQ(platform::TryLockFile(path, second, error), LockAttempt::Locked) << error;
    platform::UnlockFile(second);
    EXPECT_EQ(platform::TryLockFile(
                  dir.file("missing") + std::string(1, platform::kPathSeparator) + "x.lock", first,
                  error),
              LockAttempt::Failed);
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace common
