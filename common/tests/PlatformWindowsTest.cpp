// The platform file on Windows (run under Wine on the build machine): UTF-16 names from the
// archives' Windows-1252 bytes, atomic writes against attributes and programs that hold a
// file open, the per-user program folder, the drive letters.

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "common/Files.h"
#include "common/Platform.h"
#include "common/ProgramHome.h"
#include "tests/TestSupport.h"

namespace common {
namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

std::wstring Wide(const std::string& path) {
    return platform::ToPath(path).wstring();
}

TEST(PlatformWindowsTest, ArchiveNamesBecomeTheirCharactersInUtf8) {
    // "Übung", "Œuvre", "€" in Windows-1252.
    EXPECT_EQ(platform::FileNameFromArchive("\xDC"
                                            "bung.fbi"),
              "\xC3\x9C"
              "bung.fbi");
    EXPECT_EQ(platform::FileNameFromArchive("\x8C"
                                            "uvre\x80.jpg"),
              "\xC5\x92"
              "uvre\xE2\x82\xAC.jpg");
    EXPECT_EQ(platform::FileNameFromArchive("ARMCOM.FBI"), "ARMCOM.FBI");
    EXPECT_EQ(platform::ToPath(platform::FileNameFromArchive("\xDC")).wstring(), L"\u00DC");
}

TEST(PlatformWindowsTest, FileNamesGoIntoArchivesInWindows1252) {
    std::string name;
    ASSERT_TRUE(
        platform::ArchiveNameOfFile("\xC5\x92"
                                    "uvre \xC3\x9C"
                                    "bung\xE2\x82\xAC.fbi",
                                    name));
    EXPECT_EQ(name,
              "\x8Cuvre \xDC"
              "bung\x80.fbi");
    // Every character Windows-1252 has goes in and comes out as it was.
    for (int c = 0x20; c <= 0xFF; ++c) {
        if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) continue;  // unused
        const std::string archived(1, static_cast<char>(c));
        ASSERT_TRUE(platform::ArchiveNameOfFile(platform::FileNameFromArchive(archived), name))
            << c;
        EXPECT_EQ(name, archived) << c;
    }
    // No Windows-1252 form: "\u03A9", a Cyrillic letter, a character beyond 16 bits.
    for (const char* file : {"\xCE\xA9.fbi", "a\xD0\x9F", "\xF0\x9F\x98\x80"})
        EXPECT_FALSE(platform::ArchiveNameOfFile(file, name)) << file;
}

TEST(PlatformWindowsTest, PathsAreWideAtTheSystemBoundary) {
    EXPECT_EQ(platform::ToPath("C:\\Spiele\\\xC3\x9C"
                               "bung")
                  .wstring(),
              L"C:\\Spiele\\\u00DCbung");
    EXPECT_EQ(platform::PathText(fs::path(L"C:\\\u041F")), "C:\\\xD0\x9F");
    EXPECT_EQ(platform::ExecutablePath().substr(platform::ExecutablePath().size() - 4), ".exe");
    EXPECT_TRUE(FileExists(platform::ExecutablePath()));
}

TEST(PlatformWindowsTest, AtomicWritesKeepTheTargetsAttributes) {
    TempDir dir;
    const std::string path = dir.file("ov.ini");
    ASSERT_TRUE(WriteFileAtomic(path, "old"));
    ASSERT_TRUE(
        SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    std::string error;
    ASSERT_TRUE(WriteFileAtomic(path, "new", &error)) << error;
    EXPECT_EQ(testsupport::readFile(dir.path() / "ov.ini"), "new");
    EXPECT_NE(GetFileAttributesW(Wide(path).c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(dir.path())) files += entry.is_regular_file();
    EXPECT_EQ(files, 1u) << "no temporary file is left";
}

// The read-only attribute refuses the write with the words the Linux build uses.
TEST(PlatformWindowsTest, AReadOnlyFileIsRefusedAsOnLinux) {
    TempDir dir;
    const std::string path = dir.file("ov.ini");
    ASSERT_TRUE(WriteFileAtomic(path, "old"));
    ASSERT_TRUE(SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_TRUE(platform::FileIsReadOnly(path));
    std::string error;
    EXPECT_FALSE(WriteFileAtomic(path, "new", &error));
    EXPECT_EQ(error, std::make_error_code(std::errc::permission_denied).message());
    EXPECT_EQ(error, "Permission denied");
    EXPECT_FALSE(CheckWritable(path, &error));
    EXPECT_EQ(testsupport::readFile(dir.path() / "ov.ini"), "old");
    SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Another program holding the file open without sharing it: a write waits for it to let
// go; one that never does is reported, and the file is as it was.
TEST(PlatformWindowsTest, AFileHeldOpenIsRetriedThenReported) {
    TempDir dir;
    const std::string path = dir.file("ov.ini");
    ASSERT_TRUE(WriteFileAtomic(path, "old"));
    const auto hold = [&] {
        return CreateFileW(Wide(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    };

    HANDLE held = hold();
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(WriteFileAtomic(path, "new", &error));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(error, "the file is in use by another program");
    EXPECT_GE(waited, std::chrono::milliseconds(500));
    CloseHandle(held);
    EXPECT_EQ(testsupport::readFile(dir.path() / "ov.ini"), "old");
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(dir.path())) files += entry.is_regular_file();
    EXPECT_EQ(files, 1u) << "no temporary file is left";

    held = hold();
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::thread release([held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        CloseHandle(held);
    });
    EXPECT_TRUE(WriteFileAtomic(path, "new", &error)) << error;
    release.join();
    EXPECT_EQ(testsupport::readFile(dir.path() / "ov.ini"), "new");
}

// A replacement the system denies (here a folder stands at the target) is told as denied,
// not as a file another program holds, and not tried again.
TEST(PlatformWindowsTest, ADeniedReplacementIsToldAsDenied) {
    TempDir dir;
    const std::string replacement = dir.file(".ov.ini.tmp1");
    const std::string target = dir.file("ov.ini");
    ASSERT_TRUE(WriteFileAtomic(replacement, "new"));
    ASSERT_TRUE(fs::create_directory(platform::ToPath(target)));
    std::string error;
    EXPECT_FALSE(platform::ReplaceFileAtomically(replacement, target, error));
    EXPECT_EQ(error, std::error_code(ERROR_ACCESS_DENIED, std::system_category()).message());
    EXPECT_NE(error, "the file is in use by another program");
    EXPECT_TRUE(fs::is_directory(platform::ToPath(target)));
}

// A program folder 300 characters deep (a long user name, a deep "Documents"): the
// stores in it are read, written atomically (the temporary name is longer still), listed,
// renamed and removed; no path told back carries the system's long-path prefix.
TEST(PlatformWindowsTest, PathsBeyond260CharactersWork) {
    TempDir dir;
    std::string deep = platform::PathText(dir.path());
    while (deep.size() < 300) deep = JoinPath(deep, std::string(40, 'd') + "\xc3\xa9");
    ASSERT_TRUE(fs::create_directories(platform::ToPath(deep)));
    ASSERT_TRUE(FolderExists(deep));
    const std::string store = JoinPath(deep, "ov.ini");

    std::string error;
    ASSERT_TRUE(WriteFileAtomic(store, "[tapath]\r\n", &error)) << error;
    ASSERT_TRUE(WriteFileAtomic(store, "[tapath]\r\ntadir=C:\\TA\\\r\n", &error)) << error;
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(store, bytes, &error)) << error;
    EXPECT_EQ(bytes, "[tapath]\r\ntadir=C:\\TA\\\r\n");
    EXPECT_TRUE(ReadChosenFile(store, bytes, &error)) << error;
    EXPECT_TRUE(CheckWritable(store, &error)) << error;
    EXPECT_EQ(platform::ExamineFile(store).kind, platform::FileFacts::Kind::Regular);
    std::vector<std::string> listed;
    ListFiles(deep, listed, "*.ini");
    EXPECT_EQ(listed, std::vector<std::string>{store});
    EXPECT_EQ(platform::NameOnDisk(JoinPath(deep, "OV.INI")), "ov.ini");
    ASSERT_TRUE(RenameFileNoReplace(store, JoinPath(deep, "ai.dat")));
    EXPECT_TRUE(fs::remove(platform::ToPath(JoinPath(deep, "ai.dat"))));
    EXPECT_FALSE(FileExists(store));

    // The long form is the system's alone: paths come back as they went in.
    EXPECT_EQ(platform::PathText(platform::ToPath(store)), store);
    EXPECT_EQ(platform::ToPath(store).wstring().substr(0, 4), L"\\\\?\\");
    const std::string share = "\\\\server\\share\\" + std::string(250, 's') + "\\ov.ini";
    EXPECT_EQ(platform::ToPath(share).wstring().substr(0, 8), L"\\\\?\\UNC\\");
    EXPECT_EQ(platform::PathText(platform::ToPath(share)), share);
    // "/" and ".." the system no longer cleans in the long form are cleaned first.
    std::string mixed = deep + "/x/../ov.ini";
    EXPECT_EQ(platform::PathText(platform::ToPath(mixed)), store);
    // Short and relative paths are left as they are.
    EXPECT_EQ(platform::ToPath("C:/Games/TA").wstring(), L"C:/Games/TA");
    EXPECT_EQ(platform::ToPath(std::string(300, 'r')).wstring(), std::wstring(300, L'r'));
}

// A store whose path is 249 to 259 characters: read before, and now also written, though
// its temporary name beside it is longer than 260.
TEST(PlatformWindowsTest, AStoreJustUnder260CharactersIsWritten) {
    TempDir dir;
    std::string folder = platform::PathText(dir.path());
    folder = JoinPath(folder, std::string(250 - folder.size() - 8, 'f'));
    ASSERT_TRUE(fs::create_directories(platform::ToPath(folder)));
    const std::string store = JoinPath(folder, "ov.ini");
    ASSERT_GE(store.size(), 249u);
    ASSERT_LE(store.size(), 259u);
    std::string error;
    EXPECT_TRUE(WriteFileAtomic(store, "new", &error)) << error;
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(store, bytes));
    EXPECT_EQ(bytes, "new");
}

// The installer's case: the program's own folder may not be written, so the user's
// %LOCALAPPDATA%\Vellumark\Vuz is made and seeded, also under a user name beyond ASCII.
TEST(PlatformWindowsTest, AnUnwritableProgramFolderGivesLocalAppData) {
    TempDir dir;
    const std::string local = JoinPath(platform::PathText(dir.path()), "J\xC3\xBCrgen");
    const std::string bin = JoinPath(platform::PathText(dir.path()), "Program Files");
    ASSERT_TRUE(fs::create_directories(platform::ToPath(local)));
    ASSERT_TRUE(fs::create_directories(platform::ToPath(bin)));
    for (const char* name : {"palette.dat", "armZORVunit.fbi", "corZORVunit.fbi"})
        ASSERT_TRUE(WriteFileAtomic(JoinPath(bin, name), std::string("delivered ") + name));
    testsupport::ScopedEnv env("LOCALAPPDATA", local);
    EXPECT_EQ(platform::PerUserProgramFolder("Kelvrin"), local + "\\Vellumark\\Kelvrin");

    HomeHost host = RealHomeHost();
    host.getEnv = [](const char*) { return std::string(); };
    host.executableFolder = bin;
    host.folderWritable = [](const std::string&) { return false; };
    const ProgramHome home = ResolveProgramHome(HomeProgramFor("VUZ_HOME"), host);
    EXPECT_EQ(home.source, HomeSource::PerUser);
    EXPECT_EQ(home.folder, local + "\\Vellumark\\Vuz");
    EXPECT_EQ(home.problem, "");
    EXPECT_EQ(home.seeded.size(), 3u);
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(JoinPath(home.folder, "palette.dat"), bytes));
    EXPECT_EQ(bytes, "delivered palette.dat");

    // The portable copy: a folder that may be written is the program folder itself.
    host.folderWritable = [](const std::string&) { return true; };
    EXPECT_EQ(ResolveProgramHome(HomeProgramFor("VUZ_HOME"), host).folder, bin);
}

TEST(PlatformWindowsTest, TheDriveListIsTheDriveLetters) {
    const std::vector<std::string> roots = platform::DriveRoots();
    const DWORD drives = GetLogicalDrives();
    std::vector<std::string> expected;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        if ((drives & (DWORD{1} << (letter - 'A'))) != 0)
            expected.push_back(std::string(1, letter) + ":\\");
    EXPECT_EQ(roots, expected);
    EXPECT_NE(std::find(roots.begin(), roots.end(), "C:\\"), roots.end());
}

// NTFS names that differ only in case are one file.
TEST(PlatformWindowsTest, NamesDifferingInCaseAreOneFile) {
    TempDir dir;
    ASSERT_TRUE(WriteFileAtomic(dir.file("TOTALA1.HPI"), "a"));
    EXPECT_TRUE(platform::FileSystemIgnoresCase());
    EXPECT_TRUE(FileExists(dir.file("totala1.hpi")));
    EXPECT_FALSE(RenameFileNoReplace(dir.file("other.hpi"), dir.file("totala1.hpi")));
    ASSERT_TRUE(RenameFileNoReplace(dir.file("TOTALA1.HPI"), dir.file("totala1.hpi")));
    std::vector<std::string> listed;
    ListFiles(platform::PathText(dir.path()), listed, "*.hpi");
    EXPECT_EQ(listed, std::vector<std::string>{dir.file("totala1.hpi")});
}

}  // namespace
}  // namespace common
