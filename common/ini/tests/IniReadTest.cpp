/*
 * Checks how ini::IniFile reads values. Each ReadCase's bytes are written to a file in a fresh
 * temporary folder and an IniFile is opened on that path. The value read for the case's section
 * and key must equal the expected text, with no error recorded. The table covers case-blind names,
 * blanks around names and values, every kind of line end, repeated keys and section blocks,
 * headers with text after them, and the bracketed unit layout. Further tests cover a missing file,
 * an instance without a file name, a multi-megabyte line, and random bytes that must still take
 * writes that read back.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>

#include "common/ini/IniFile.h"
#include "common/ini/tests/IniTestSupport.h"
#include "tests/TestSupport.h"

using namespace std::string_literals;

namespace {

// One read: the file's whole content, the section and key asked for, and the text the read must
// return. An expected empty string also stands for a key that is not found.
struct ReadCase {
    const char* name;
    std::string content;
    std::string section;
    std::string key;
    std::string expected;
};

// The game's unit definition layout: a nested bracketed block opens a section of its
// own, and the keys after its closing brace stay in it.
const std::string kUnitFile =
    "[UNITINFO]\r\n"
    "\t{\r\n"
    "\tname = Knight;\r\n"
    "\tUnitName=ARMKNIGHT;\r\n"
    "\t[customparams] \t\r\n"
    "\t\t{\r\n"
    "\t\tcolor=red;\r\n"
    "\t\t}\r\n"
    "\tmaxdamage=500;\r\n"
    "\t}\r\n"
    "// weapons follow\r\n"
    "[WEAPON1]\r\n"
    "\t{\r\n"
    "\tname=Sword;\r\n"
    "\t}\r\n";

// Test names show the case's name, not its bytes.
void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class IniReadTest : public ::testing::TestWithParam<ReadCase> {};

// Each case gets its own folder, so no case sees another's file. The empty lastError shows that a
// key that is not found counts as no error.
TEST_P(IniReadTest, ReadsValue) {
    const ReadCase& c = GetParam();
    testsupport::TempDir dir;
    const std::string path = dir.file("store.ini");
    testsupport::writeFile(path, c.content);
    ini::IniFile file(path);
    EXPECT_EQ(file.read(c.section, c.key), c.expected);
    EXPECT_EQ(file.lastError(), "");
}

// Later repeats are passed over: with "[A]...[a]", a key already in the first block answers from
// there (x=1), and only keys missing from it are found in the later block (z=4).
const ReadCase kReadCases[] = {
    {"Plain", "[A]\r\nx=1\r\n", "A", "x", "1"},
    {"SectionAndKeyIgnoreCase", "[Ship]\r\nMaxDamage=5\r\n", "SHIP", "maxdamage", "5"},
    {"AccentedLettersIgnoreCase", "[\xC9T\xC9]\r\nCL\xC9=1\r\n", "\xE9t\xE9", "cl\xE9", "1"},
    {"BlanksAroundHeaderKeyAndValue", "[customparams] \t\r\n\tname = Knight;\r\n", "customparams",
     "name", "Knight;"},
    {"BlanksAroundCallerNames", "[A]\r\nx=1\r\n", " \tA ", "x\t", "1"},
    {"ValueKeepsInnerTextAndEquals", "[A]\r\nx= a = b ;c \t\r\n", "A", "x", "a = b ;c"},
    {"EmptyValue", "[A]\r\nx=\r\ny=2\r\n", "A", "x", ""},
    {"FirstOccurrenceOfKeyWins", "[A]\nx=1\nX=2\n", "A", "x", "1"},
    {"LaterBlockOfSameSectionHoldsKeys", "[A]\nx=1\n[B]\ny=2\n[a]\nx=3\nz=4\n", "A", "z", "4"},
    {"EarlierBlockOfSameSectionWins", "[A]\nx=1\n[B]\ny=2\n[a]\nx=3\n", "A", "x", "1"},
    {"KeyOfOtherSectionNotSeen", "[A]\nx=1\n[B]\ny=2\n", "A", "y", ""},
    {"KeysAboveFirstSectionBelongToNone", "x=1\n[A]\n", "A", "x", ""},
    {"LineWithoutEqualsIsNoKey", "[A]\nx\nx 1\n", "A", "x", ""},
    {"NothingBeforeEqualsIsNoKey", "[A]\n=1\n", "A", "", ""},
    {"NoCommentSyntax", "[A]\n;x=1\n", "A", ";x", "1"},
    {"MissingSection", "[A]\r\nx=1\r\n", "B", "x", ""},
    {"MissingKey", "[A]\r\nx=1\r\n", "A", "y", ""},
    {"LoneLineFeeds", "[A]\ny=2\nx=1\n", "A", "x", "1"},
    {"LoneCarriageReturns", "[A]\ry=2\rx=1\r", "A", "x", "1"},
    {"MixedLineEndsAndNoFinalEnd", "[A]\r\ny=2\nw=0\rx=1", "A", "x", "1"},
    {"CarriageReturnBeforeCrLf", "[A]\r\r\nx=1\r\r\n", "A", "x", "1"},
    {"HeaderWithTextAfterBracket", "[A] // first\r\nx=1\r\n", "A", "x", "1"},
    {"UnclosedBracketIsNoHeader", "[A]\n[B\nx=1\n", "A", "x", "1"},
    {"BracketsInValueAreValue", "[A]\nx=[B]\ny=2\n", "A", "y", "2"},
    {"EmptyBracketsEndSectionOpenNone", "[A]\nx=1\n[]\ny=2\n", "A", "y", ""},
    {"EmptySectionNameFindsNothing", "[A]\nx=1\n[]\ny=2\n", "", "y", ""},
    {"ByteOrderMarkPassedOver", "\xEF\xBB\xBF[A]\r\nx=1\r\n", "A", "x", "1"},
    {"NulBytesAreText", "[A\0B]\nx=a\0b\n"s, "A\0B"s, "x", "a\0b"s},
    {"UnitInfoKey", kUnitFile, "UNITINFO", "name", "Knight;"},
    {"UnitInfoKeyAnyCase", kUnitFile, "unitinfo", "unitname", "ARMKNIGHT;"},
    {"WeaponDoesNotLeakIntoUnitInfo", kUnitFile, "WEAPON1", "name", "Sword;"},
    {"NestedBlockIsSection", kUnitFile, "customparams", "color", "red;"},
    {"KeysAfterNestedBlockStayInIt", kUnitFile, "customparams", "maxdamage", "500;"},
    {"KeysAfterNestedBlockNotInOuter", kUnitFile, "UNITINFO", "maxdamage", ""},
};

// The case's name becomes the test's name, so the names must be unique and use only letters,
// digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Cases, IniReadTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& test) { return std::string(test.param.name); });

// A missing file reads as empty and records no error, and reading never creates it.
TEST(IniRead, MissingFileReadsEmpty) {
    testsupport::TempDir dir;
    ini::IniFile file(dir.file("none.ini"));
    EXPECT_EQ(file.read("A", "x"), "");
    EXPECT_EQ(file.lastError(), "");
    EXPECT_FALSE(std::filesystem::exists(dir.file("none.ini")));
}

// Unlike a missing file, an instance with no path records an error even though the read also
// returns empty.
TEST(IniRead, NoFileNameReadsEmptyWithError) {
    ini::IniFile file;
    EXPECT_EQ(file.read("A", "x"), "");
    EXPECT_NE(file.lastError(), "");
}

// Three million bytes with no final line end must read back whole. Writing a new key first ends
// the last line with CRLF and then appends y=2.
TEST(IniRead, LongLineWithoutLineEnd) {
    testsupport::TempDir dir;
    const std::string path = dir.file("long.ini");
    const std::string value(3'000'000, 'v');
    testsupport::writeFile(path, "[A]\r\nx=" + value);
    ini::IniFile file(path);
    EXPECT_EQ(file.read("A", "x"), value);
    ASSERT_TRUE(file.write("A", "y", "2"));
    EXPECT_EQ(testsupport::readFile(path), "[A]\r\nx=" + value + "\r\ny=2\r\n");
}

// Random bytes rich in the characters the layout is made of: whatever they read as,
// reading must not fail, and written values must read back, through this instance and
// through a fresh look at the file.
TEST(IniRead, JunkBytesReadAndWriteSafely) {
    testsupport::TempDir dir;
    const std::string path = dir.file("junk.ini");
    // The fixed seed gives every run the same 50 files, so a failure can be repeated.
    std::mt19937 random(1234);
    // The s suffix keeps the NUL and the byte after it: a plain literal would stop at the NUL,
    // leaving 12 of the 14 characters.
    const std::string alphabet = "[]=\r\n\t ;{}ab\0\xFF"s;
    for (int round = 0; round < 50; ++round) {
        // Lengths run from 0 to 1999, so an empty file is among the possible inputs.
        std::string junk(random() % 2000, '\0');
        for (char& c : junk) c = alphabet[random() % alphabet.size()];
        testsupport::writeFile(path, junk);
        ini::IniFile file(path);
        // Return values are ignored here: these reads only have to complete before the writes
        // below.
        file.read("a", "b");
        file.read("", "");
        file.read("\0"s, "]");
        // The streamed lastError names the reason if a junk file is refused.
        ASSERT_TRUE(file.write("a", "b", "value")) << file.lastError();
        EXPECT_EQ(file.read("a", "b"), "value");
        ASSERT_TRUE(file.write("new section", "key", "x"));
        EXPECT_EQ(file.read("new section", "key"), "x");

        // The file is parsed apart from the shared cache, so a value held only in memory would
        // fail here.
        const std::string after = testsupport::readFile(path);
        EXPECT_EQ(initest::ValueIn(after, "a", "b"), "value");
        EXPECT_EQ(initest::ValueIn(after, "new section", "key"), "x");
    }
}

}  // namespace
