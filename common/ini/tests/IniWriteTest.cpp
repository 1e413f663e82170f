/*
 * Checks how ini::IniFile::write changes a file. The edit table compares a file's bytes before and
 * after one write, byte for byte, and each write must read back through the instance the same as
 * through a fresh parse of the result. The other tests cover creating a file, number formatting,
 * refusing names and values that would not read back, and leaving the file alone when the value is
 * equal. They also cover failures that must leave both file and cache unchanged, files too large
 * to load, many writes inside a Batch, writes through a symbolic link, and read-only files. Each
 * test works in its own temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "common/ini/FileStamp.h"
#include "common/ini/IniFile.h"
#include "common/ini/tests/IniTestSupport.h"
#include "tests/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// A file's bytes before and after one write, byte for byte.
struct EditCase {
    const char* name;
    std::string before;
    std::string section;
    std::string key;
    std::string value;
    // The exact file content expected after the write, including the line end each new line gets.
    std::string after;
};

// Test names show the case's name, not its bytes.
void PrintTo(const EditCase& c, std::ostream* out) {
    *out << c.name;
}

class IniEditTest : public ::testing::TestWithParam<EditCase> {};

// The read is compared with a fresh parse of the expected bytes, not with the value itself. Values
// that read back trimmed, such as " a = b; ", then still match.
TEST_P(IniEditTest, WritesExactly) {
    const EditCase& c = GetParam();
    testsupport::TempDir dir;
    const std::string path = dir.file("store.ini");
    testsupport::writeFile(path, c.before);
    ini::IniFile file(path);
    ASSERT_TRUE(file.write(c.section, c.key, c.value)) << file.lastError();
    EXPECT_EQ(testsupport::readFile(path), c.after);
    EXPECT_EQ(file.read(c.section, c.key), initest::ValueIn(c.after, c.section, c.key));
}

// Edits keep every byte they do not touch. A replaced value keeps its line's indentation, key
// spelling and line end, but the text after the old value goes, as " ; hp  " shows. New lines are
// written with CRLF. A last line without an end first gets one, while a bare CR already ending the
// last line counts as an end.
const EditCase kEditCases[] = {
    {"ReplacesOnlyTheValue",
     "; profile store\n"
     "[Ship]   \r\n"
     "\tMaxDamage = 100 ; hp  \r\n"
     "odd   line without equals\r"
     "\r\n"
     "[Other]\n"
     "MaxDamage=7",
     "ship", "maxdamage", "250",
     "; profile store\n"
     "[Ship]   \r\n"
     "\tMaxDamage = 250\r\n"
     "odd   line without equals\r"
     "\r\n"
     "[Other]\n"
     "MaxDamage=7"},
    {"EditedLineKeepsItsLoneLineFeed", "[A]\nx=1\ny=2\n", "A", "x", "10", "[A]\nx=10\ny=2\n"},
    {"EditedLastLineGetsNoLineEnd", "[A]\nx=1", "A", "x", "2", "[A]\nx=2"},
    {"FirstOfDuplicateKeysIsWritten", "[A]\nx=1\nx=2\n", "A", "x", "5", "[A]\nx=5\nx=2\n"},
    {"KeyInLaterBlockWrittenThere", "[A]\nx=1\n[B]\n[a]\ny=2\n", "A", "y", "3",
     "[A]\nx=1\n[B]\n[a]\ny=3\n"},
    {"NewKeyAfterLastKeyBeforeBlankLine", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", "A", "z", "3",
     "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n"},
    {"NewKeyStaysInsideBraces", "[UNITINFO]\r\n\t{\r\n\tname=Knight;\r\n\t}\r\n", "UNITINFO",
     "side", "ARM;", "[UNITINFO]\r\n\t{\r\n\tname=Knight;\r\nside=ARM;\r\n\t}\r\n"},
    {"NewKeyOfSectionWithoutKeysFollowsHeader", "[A]\r\n\r\n[B]\r\n", "A", "x", "1",
     "[A]\r\nx=1\r\n\r\n[B]\r\n"},
    {"NewKeyGoesToLastBlockOfSection", "[A]\nx=1\n[B]\ny=2\n[A]\nw=0\n[C]\n", "a", "z", "3",
     "[A]\nx=1\n[B]\ny=2\n[A]\nw=0\nz=3\r\n[C]\n"},
    {"NewKeyAfterLastLineWithoutEnd", "[A]\nx=1", "A", "z", "3", "[A]\nx=1\r\nz=3\r\n"},
    {"NewSectionAtEnd", "[A]\r\nx=1\r\n\r\n", "B", "y", "2", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n"},
    {"NewSectionAfterLastLineWithoutEnd", "[A]\nx=1", "B", "y", "2", "[A]\nx=1\r\n[B]\r\ny=2\r\n"},
    {"NewSectionAfterLoneCarriageReturns", "[A]\rx=1\r", "B", "y", "2", "[A]\rx=1\r[B]\r\ny=2\r\n"},
    {"ByteOrderMarkKept", "\xEF\xBB\xBF[A]\r\nx=1\r\n", "a", "y", "2",
     "\xEF\xBB\xBF[A]\r\nx=1\r\ny=2\r\n"},
    {"NewSectionInEmptyFile", "", "A", "x", "1", "[A]\r\nx=1\r\n"},
    {"NamesWrittenTrimmed", "", " A\t", "\tx ", "1", "[A]\r\nx=1\r\n"},
    {"KeyAboveFirstSectionIsNotTheKey", "x=1\r\n[A]\r\n", "A", "x", "2", "x=1\r\n[A]\r\nx=2\r\n"},
    {"ValueStoredAsWritten", "[A]\r\nx=1\r\n", "A", "x", " a = b; ", "[A]\r\nx= a = b; \r\n"},
    {"EmptyValue", "[A]\r\nx=1\r\n", "A", "x", "", "[A]\r\nx=\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, IniEditTest, ::testing::ValuesIn(kEditCases),
                         [](const auto& test) { return std::string(test.param.name); });

// A new file gets a header and one key line, each ending in CRLF.
TEST(IniWrite, CreatesFile) {
    testsupport::TempDir dir;
    const std::string path = dir.file("new.ini");
    ini::IniFile file(path);
    ASSERT_TRUE(file.write("Profile", "Name", "Aggressive"));
    EXPECT_EQ(testsupport::readFile(path), "[Profile]\r\nName=Aggressive\r\n");
}

// The blanks are stored in the file, but the read trims them: "\t a b \t" reads back as "a b".
TEST(IniWrite, ValueWithBlanksReadsTrimmed) {
    testsupport::TempDir dir;
    ini::IniFile file(dir.file("store.ini"));
    ASSERT_TRUE(file.write("A", "x", "\t a b \t"));
    EXPECT_EQ(file.read("A", "x"), "a b");
}

// Numbers are written as plain decimals without exponent or trailing zeros. 1/3 keeps 15
// significant digits, and 1e20 is written as 21 digits. Each write replaces x, so the file holds
// only the latest one.
TEST(IniWrite, NumbersAsDecimalText) {
    struct Case {
        double number;
        const char* text;
    };
    const Case cases[] = {{30, "30"},
                          {12.5, "12.5"},
                          {-0.25, "-0.25"},
                          {1.0 / 3, "0.333333333333333"},
                          {1e20, "100000000000000000000"}};
    testsupport::TempDir dir;
    const std::string path = dir.file("store.ini");
    ini::IniFile file(path);
    for (const Case& c : cases) {
        ASSERT_TRUE(file.write("A", "x", c.number));
        EXPECT_EQ(testsupport::readFile(path), std::string("[A]\r\nx=") + c.text + "\r\n");
    }
    // setValue writes key y in section A, the section the earlier writes named, as the read of A/y
    // confirms.
    file.setKey("y");
    ASSERT_TRUE(file.setValue(7.0));
    EXPECT_EQ(file.read("A", "y"), "7");
}

// Names and values that would not read back as written are refused and change nothing.
TEST(IniWrite, RefusesWhatWouldNotReadBack) {
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    // Refused: empty or blank names, a section holding ']', a key holding '=' or brackets, and any
    // line break, even a lone CR or LF in a value.
    const Case cases[] = {
        {"", "x", "1"},     {" \t", "x", "1"},      {"A]", "x", "1"},  {"A\r\nB", "x", "1"},
        {"A", "", "1"},     {"A", " ", "1"},        {"A", "x=y", "1"}, {"A", "[x]", "1"},
        {"A", "x\ny", "1"}, {"A", "x", "1\r\n[B]"}, {"A", "x", "1\r"}, {"A", "x", "\n"},
    };
    testsupport::TempDir dir;
    const std::string path = dir.file("store.ini");
    const std::string before = "[A]\r\nx=old\r\n";
    testsupport::writeFile(path, before);
    ini::IniFile file(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "|" + c.key + "|" + c.value);
        EXPECT_FALSE(file.write(c.section, c.key, c.value));
        EXPECT_NE(file.lastError(), "");
        // After each refusal, both the bytes on disk and the cached read still show the old value.
        EXPECT_EQ(testsupport::readFile(path), before);
        EXPECT_EQ(file.read("A", "x"), "old");
    }
}

// Names with '=', ';' or a stray '[' are accepted because a fresh parse still finds them under the
// same names.
TEST(IniWrite, AcceptsOddButReadableNames) {
    testsupport::TempDir dir;
    const std::string path = dir.file("store.ini");
    ini::IniFile file(path);
    ASSERT_TRUE(file.write("a=b", "k;1", "v=w;"));
    ASSERT_TRUE(file.write("[x", "y[", "z"));
    const std::string bytes = testsupport::readFile(path);
    EXPECT_EQ(initest::ValueIn(bytes, "a=b", "k;1"), "v=w;");
    EXPECT_EQ(initest::ValueIn(bytes, "[x", "y["), "z");
}

// Equal stamps show the file was not rewritten. The stored "x = 5" already reads as "5", so the
// spacing around '=' does not make the value differ.
TEST(IniWrite, EqualValueLeavesFileUntouched) {
    testsupport::TempDir dir;
    const std::string path = dir.file("store.ini");
    testsupport::writeFile(path, "[A]\r\nx = 5\r\n");
    ini::IniFile file(path);
    ASSERT_EQ(file.read("A", "x"), "5");
    const auto before = ini::detail::ReadStamp(path);
    ASSERT_TRUE(file.write("A", "x", "5"));
    EXPECT_EQ(ini::detail::ReadStamp(path), before);
    ASSERT_TRUE(file.write("A", "x", "6"));
    EXPECT_NE(ini::detail::ReadStamp(path), before);
}

TEST(IniWrite, NoFileNameFails) {
    ini::IniFile file;
    EXPECT_FALSE(file.write("A", "x", "1"));
    EXPECT_NE(file.lastError(), "");
}

// A file whose name leaves no room for the temporary file written beside it: it can be
// read but not replaced, whoever runs the test.
std::string UnreplaceableName() {
    // 250 letters plus ".ini" give a 254-byte name, so a temporary name built from it is too long.
    return std::string(250, 'p') + ".ini";
}

TEST(IniWrite, FailedWriteKeepsFileAndCache) {
    testsupport::TempDir dir;
    const std::string path = dir.file(UnreplaceableName());
    const std::string before = "[A]\r\nx=1\r\n";
    testsupport::writeFile(path, before);
    ini::IniFile file(path);
    // A second instance on the same path shows whether the failed write left anything in the cache
    // the instances share.
    ini::IniFile other(path);
    ASSERT_EQ(file.read("A", "x"), "1");
    // Once the stamp is trusted, only the cache itself can tell what the file holds.
    initest::WaitForStampToSettle();
    ASSERT_EQ(file.read("A", "x"), "1");

    EXPECT_FALSE(file.write("A", "x", "2"));
    EXPECT_NE(file.lastError(), "");
    // A new section is refused the same way as a changed value.
    EXPECT_FALSE(file.write("B", "y", "3"));
    EXPECT_EQ(testsupport::readFile(path), before);
    EXPECT_EQ(file.read("A", "x"), "1");
    EXPECT_EQ(other.read("A", "x"), "1");
    EXPECT_EQ(other.read("B", "y"), "");
}

// The parent folder does not exist, so the file cannot be created. The later empty read shows the
// refused value was never cached.
TEST(IniWrite, FailedCreateLeavesNoValue) {
    testsupport::TempDir dir;
    const std::string path = (dir.path() / "no folder" / "store.ini").string();
    ini::IniFile file(path);
    EXPECT_FALSE(file.write("A", "x", "1"));
    EXPECT_NE(file.lastError(), "");
    EXPECT_EQ(file.read("A", "x"), "");
    EXPECT_FALSE(fs::exists(path));
}

// A file far larger than any INI file is not read into memory, and not replaced.
TEST(IniWrite, TooLargeFileIsLeftAlone) {
    testsupport::TempDir dir;
    const std::string path = dir.file("huge.ini");
    // The size limit in newlines plus ten bytes of content puts the file just over kMaxFileSize.
    const std::string huge =
        "[A]\r\nx=1\r\n" + std::string(ini::detail::IniDocument::kMaxFileSize, '\n');
    testsupport::writeFile(path, huge);
    ini::IniFile file(path);
    EXPECT_EQ(file.read("A", "x"), "");
    EXPECT_NE(file.lastError(), "");
    EXPECT_FALSE(file.write("A", "x", "2"));
    // The unchanged size shows the file was not replaced.
    EXPECT_EQ(std::filesystem::file_size(path), huge.size());
}

// Thousands of sections with the same key names, written into while the index grows:
// every value stays where it belongs.
TEST(IniWrite, ManySectionsWithSameKeyNames) {
    testsupport::TempDir dir;
    const std::string path = dir.file("store.ini");
    std::string text;
    for (int s = 0; s < 3000; ++s)
        text += "[S" + std::to_string(s) + "]\r\nKey0=" + std::to_string(s) + "\r\n";
    testsupport::writeFile(path, text);
    ini::IniFile file(path);
    {
        // The values reach the file by the time this scope ends, as the fresh parse below shows.
        ini::Batch batch;
        // Every seventh section gets three new keys: 429 sections and 1287 keys. The lower-case
        // "s" and upper-case "KEY" must still find the existing [S…] blocks.
        for (int s = 0; s < 3000; s += 7)
            for (int k = 1; k < 4; ++k)
                ASSERT_TRUE(file.write("s" + std::to_string(s), "KEY" + std::to_string(k),
                                       std::to_string(s * 10 + k)));
        // A new section is appended in the same batch, after the index has grown.
        ASSERT_TRUE(file.write("New", "Key0", "new"));
    }
    ini::detail::IniDocument written;  // the file parsed afresh
    written.load(testsupport::readFile(path));
    for (int s = 0; s < 3000; ++s) {
        const std::string section = "S" + std::to_string(s);
        ASSERT_EQ(file.read(section, "key0"), std::to_string(s));
        for (int k = 1; k < 4; ++k) {
            // Only sections whose number divides by 7 received Key1 to Key3. The rest must not
            // have picked up a neighbour's value.
            const std::string expected = s % 7 == 0 ? std::to_string(s * 10 + k) : "";
            ASSERT_EQ(file.read(section, "Key" + std::to_string(k)), expected) << section;
            ASSERT_EQ(written.value(section, "Key" + std::to_string(k)), expected);
        }
    }
    EXPECT_EQ(file.read("new", "key0"), "new");
}

}  // namespace

namespace {

// A player's store is often a link into another installation: the link stays, the file it
// names gets the value, and that file keeps its permissions.
TEST(IniWrite, WritesTheFileALinkNamesAndKeepsItsPermissions) {
    testsupport::TempDir dir;
    fs::create_directories(dir.path() / "wine");
    const fs::path real = dir.path() / "wine" / "ov.ini";
    testsupport::writeFile(real, "[ARMFLEA]\r\nweight=1\r\n");
    const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(real, mode);
    std::error_code ec;
    // The link's target is relative, so it is resolved from the link's own folder.
    fs::create_symlink(fs::path("wine") / "ov.ini", dir.path() / "ov.ini", ec);
    if (ec) GTEST_SKIP() << "this disk holds no symbolic links: " << ec.message();

    ini::IniFile file(dir.file("ov.ini"));
    ASSERT_TRUE(file.write("ARMFLEA", "weight", "2.5")) << file.lastError();
    EXPECT_TRUE(fs::is_symlink(dir.path() / "ov.ini"));
    EXPECT_EQ(testsupport::readFile(real), "[ARMFLEA]\r\nweight=2.5\r\n");
    // Permissions are compared exactly: the file that gets the value keeps the mode it had, not
    // the default of a new file.
    EXPECT_EQ(fs::status(real).permissions(), mode);

    // In a batch the write is only collected. commit reports whether it reached the file, and
    // error gives the reason when it did not.
    ini::Batch batch;
    EXPECT_TRUE(file.write("ARMFLEA", "limit", "3"));
    EXPECT_TRUE(batch.commit()) << batch.error();
    EXPECT_TRUE(fs::is_symlink(dir.path() / "ov.ini"));
    EXPECT_EQ(initest::ValueIn(testsupport::readFile(real), "armflea", "limit"), "3");
}

// A store made read-only is refused, named with the reason, and left as it was; the cache
// then shows what the file holds. Both a single write and a batch's write.
TEST(IniWrite, RefusesAReadOnlyFileAndNamesIt) {
    testsupport::TempDir dir;
    const std::string path = dir.file("ov.ini");
    const std::string before = "[ARMFLEA]\r\nweight=1\r\n";
    testsupport::writeFile(path, before);
    // Only read bits are left, so no one but a privileged user can write.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
    const std::string denied = std::make_error_code(std::errc::permission_denied).message();

    ini::IniFile file(path);
    EXPECT_FALSE(file.write("ARMFLEA", "weight", "2"));
    // The message names the path and the system's own wording for the denial.
    EXPECT_EQ(file.lastError(), "cannot write " + path + ": " + denied);
    EXPECT_EQ(file.read("ARMFLEA", "weight"), "1");

    {
        ini::Batch batch;
        // Inside a batch the write is accepted; the refusal shows only at commit.
        EXPECT_TRUE(file.write("ARMFLEA", "limit", "4"));
        EXPECT_FALSE(batch.commit());
        EXPECT_EQ(batch.error(), "cannot write " + path + ": " + denied);
    }
    // After the failed commit, the cache again shows the file, where limit is absent.
    EXPECT_EQ(file.read("ARMFLEA", "limit"), "");
    EXPECT_EQ(testsupport::readFile(path), before);
    // The owner gets write access back before the temporary folder is removed.
    fs::permissions(path, fs::perms::owner_all);
}

}  // namespace
