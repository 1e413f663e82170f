/*
 * Tests the unit-file parser over a table of layouts: line ends, comments, missing semicolons,
 * case, nested blocks, repeated keys, junk and size limits. It also tests reading unit files from
 * disk, and the UnitFileReader cache that skips parsing while a file's stamp is unchanged and
 * settled. Some tests swap the stamp reader through SetStampReader to fake a coarse clock or an
 * out-of-date size. They restore the previous reader before asserting anything, so a failure
 * cannot leave the fake reader in place.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "common/ini/FileStamp.h"
#include "kelvrin/catalogue/UnitFile.h"
#include "tests/TestSupport.h"

namespace fs = std::filesystem;

namespace {

using kelvrin::UnitKeys;

// A unit file in the layout of the game's own: tab, key, " = ", value, ";".
std::string RealLayout(const std::string& eol) {
    // This holds a nested [AdjustArmor] block inside UNITINFO and a later [WEAPON1] with its own
    // "name" key, so only top-level UNITINFO keys may be taken.
    const std::vector<std::string> lines = {
        "[UNITINFO]",
        "{",
        "\tunitname = aramage;",
        "\tname = Mage;",
        "\tobjectname = ARAMAGE;",
        "\tside = ARA;",
        "\ttedclass = Aramon;",
        "\tcategory = ARA MAGIC ATTACK;",
        "",
        "\t[AdjustArmor]",
        "\t{",
        "\t\tadjustment = 1.4;",
        "\t\tradius = 200;",
        "\t}",
        "}",
        "",
        "[WEAPON1]",
        "{",
        "\tname = Fire Bolt;",
        "\t[DAMAGE]",
        "\t\t{",
        "\t\tdefault = 57; // about two seconds",
        "\t\t}",
        "}",
    };
    std::string text;
    // The line end follows every line, the last one included.
    for (const auto& line : lines) text += line + eol;
    return text;
}

// These are the keys RealLayout must yield: objectname, name, tedclass and category, in that
// order.
const UnitKeys kMage{"ARAMAGE", "Mage", "Aramon", "ARA MAGIC ATTACK"};

struct ParseCase {
    const char* label;
    std::string bytes;
    bool ok;
    UnitKeys keys;       // when ok
    // The reason is matched as a substring, so "" accepts any non-empty reason, as with the junk
    // cases.
    const char* reason;  // part of the reason when not ok
};

std::vector<ParseCase> ParseCases() {
    std::string noFinalEol = RealLayout("\r\n");
    // The last two bytes are the final CRLF, so the text ends at the closing brace.
    noFinalEol.resize(noFinalEol.size() - 2);  // ends with "}" and no line end
    // A 200000-byte yardmap value comes before every wanted key, so a very long line must not hide
    // the keys after it.
    std::string longLine = "[UNITINFO]\n{\n\tyardmap = " + std::string(200000, 'o') +
                           ";\n\tobjectname = ZONBIG;\n\tname = Big;\n\ttedclass = Zhon;\n"
                           "\tcategory = ZON;\n}\n";
    std::string junk;
    for (int i = 0; i < 4096; ++i) junk.push_back(static_cast<char>((i * 131 + 7) % 256));
    // In "empty value" the four bytes "Mage" are removed, leaving "name = ;", which must fail as
    // an empty "name" and not as a missing one. "too large" is one byte over kMaxUnitFileSize,
    // even though it is all blanks.
    return {
        {"crlf", RealLayout("\r\n"), true, kMage, ""},
        {"lf", RealLayout("\n"), true, kMage, ""},
        {"cr", RealLayout("\r"), true, kMage, ""},
        {"no final line end", noFinalEol, true, kMage, ""},
        {"extra empty line at the end", RealLayout("\r\n") + "\r\n", true, kMage, ""},
        {"tab after the semicolon",
         "[UNITINFO]\r\n{\r\n\tobjectname = ARAMAGE;\t\r\n\tname = Mage;\t\r\n"
         "\ttedclass = Aramon;\t\r\n\tcategory = ARA MAGIC ATTACK;\t\r\n}",
         true, kMage, ""},
        {"comment after the value",
         "[UNITINFO]\n{\n\tobjectname = ARAMAGE; // the mage\n\tname = Mage;//x\n"
         "\ttedclass = Aramon;   // side\n\tcategory = ARA MAGIC ATTACK; // c = d;\n}\n",
         true, kMage, ""},
        {"value without semicolon taken whole",
         "[UNITINFO]\n{\n\tobjectname = ARAMAGE\n\tname = Mage\t\n\ttedclass = Aramon\n"
         "\tcategory = ARA MAGIC ATTACK\n}\n",
         true, kMage, ""},
        {"blanks inside and around a value",
         "[UNITINFO]\n{\n\tobjectname=ARAMAGE;\n\tname   =   Saber Tooth Tiger ;\n"
         "\ttedclass =\tAramon;\n\tcategory = ARA MAGIC ATTACK;\n}\n",
         true, UnitKeys{"ARAMAGE", "Saber Tooth Tiger", "Aramon", "ARA MAGIC ATTACK"}, ""},
        {"keys and section without case",
         "[unitInfo]\n{\n\tObjectName = ARAMAGE;\n\tNAME = Mage;\n\tTedClass = Aramon;\n"
         "\tCATEGORY = ARA MAGIC ATTACK;\n}\n",
         true, kMage, ""},
        {"first occurrence wins",
         "[UNITINFO]\n{\n\tobjectname = ARAMAGE;\n\tname = Mage;\n\tname = Other;\n"
         "\ttedclass = Aramon;\n\tcategory = ARA MAGIC ATTACK;\n\tobjectname = X;\n}\n",
         true, kMage, ""},
        {"keys after a nested block still count",
         "[UNITINFO]\n{\n\tobjectname = ARAMAGE;\n\t[AdjustJoy]\n\t{\n\t\tname = Joy;\n"
         "\t\ttedclass = Wrong;\n\t}\n\tname = Mage;\n\ttedclass = Aramon;\n"
         "\tcategory = ARA MAGIC ATTACK;\n}\n",
         true, kMage, ""},
        {"a nested block lends no keys",
         "[UNITINFO]\n{\n\tobjectname = ARAMAGE;\n\ttedclass = Aramon;\n"
         "\tcategory = ARA MAGIC ATTACK;\n\t[AdjustJoy]\n\t{\n\t\tname = Joy;\n\t}\n}\n",
         false,
         {},
         "no \"name\""},
        {"a weapon's name is never the unit's",
         "[UNITINFO]\n{\n\tobjectname = ARAMAGE;\n\ttedclass = Aramon;\n"
         "\tcategory = ARA MAGIC ATTACK;\n}\n\n[WEAPON1]\n{\n\tname = Fire Bolt;\n}\n",
         false,
         {},
         "no \"name\""},
        {"a second UNITINFO block fills missing keys",
         "[UNITINFO]\n{\n\tobjectname = ARAMAGE;\n\tname = Mage;\n}\n[WEAPON1]\n{\n"
         "\ttedclass = Weapon;\n}\n[UNITINFO]\n{\n\ttedclass = Aramon;\n\tname = Late;\n"
         "\tcategory = ARA MAGIC ATTACK;\n}\n",
         true, kMage, ""},
        {"without braces",
         "[UNITINFO]\nobjectname=ARAMAGE;\nname=Mage;\ntedclass=Aramon;\n"
         "category=ARA MAGIC ATTACK;\n[WEAPON1]\nname=Fire Bolt;\n",
         true, kMage, ""},
        {"braces in a comment line do not count",
         "[UNITINFO]\n{\n\t// } closed? no\n\tobjectname = ARAMAGE;\n\tname = Mage;\n"
         "\ttedclass = Aramon;\n\tcategory = ARA MAGIC ATTACK;\n}\n",
         true, kMage, ""},
        {"unbalanced closing braces",
         "}\n}\n[UNITINFO]\n{\n\tobjectname = ARAMAGE;\n\tname = Mage;\n\ttedclass = Aramon;\n"
         "\tcategory = ARA MAGIC ATTACK;\n}\n}\n}\n",
         true, kMage, ""},
        {"very long line", longLine, true, UnitKeys{"ZONBIG", "Big", "Zhon", "ZON"}, ""},
        {"empty value",
         RealLayout("\n").replace(RealLayout("\n").find("Mage;"), 4, ""),
         false,
         {},
         "empty \"name\""},
        {"semicolon only",
         "[UNITINFO]\n{\n\tobjectname = ;\n\tname = Mage;\n\ttedclass = Aramon;\n"
         "\tcategory = X;\n}\n",
         false,
         {},
         "empty \"objectname\""},
        {"missing category",
         "[UNITINFO]\n{\n\tobjectname = A;\n\tname = Mage;\n\ttedclass = Aramon;\n}\n",
         false,
         {},
         "no \"category\""},
        {"no UNITINFO", "[WEAPON1]\n{\n\tname = Fire Bolt;\n}\n", false, {}, "[UNITINFO]"},
        {"empty file", "", false, {}, "[UNITINFO]"},
        {"binary junk", junk, false, {}, ""},
        {"NUL bytes", std::string("\0\0\0[UNITINFO]\0\n", 16), false, {}, ""},
        {"too large", std::string(kelvrin::kMaxUnitFileSize + 1, ' '), false, {}, "larger"},
    };
}

TEST(UnitFile, ParseTable) {
    for (const auto& c : ParseCases()) {
        SCOPED_TRACE(c.label);
        UnitKeys keys;
        std::string reason;
        const bool ok = kelvrin::ParseUnitInfo(c.bytes, keys, reason);
        EXPECT_EQ(ok, c.ok);
        if (c.ok) {
            EXPECT_EQ(keys, c.keys);
            // A successful parse leaves the reason empty.
            EXPECT_EQ(reason, "");
        } else {
            EXPECT_NE(reason, "");
            EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        }
    }
}

// A missing key is reported while the keys found are kept: the command-line tool names
// the file and the key.
TEST(UnitFile, MissingKeyKeepsWhatWasFound) {
    UnitKeys keys;
    std::string reason;
    // The parse fails on the missing name, yet objectname and tedclass stay filled, and the reason
    // text is checked exactly.
    EXPECT_FALSE(
        kelvrin::ParseUnitInfo("[UNITINFO]\n{\nobjectname=A;\ntedclass=Taros;\n}\n", keys, reason));
    EXPECT_EQ(keys.objectname, "A");
    EXPECT_EQ(keys.tedclass, "Taros");
    EXPECT_EQ(reason, "no \"name\" in [UNITINFO]");
}

TEST(UnitFile, ReadUnitFileFromDisk) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir.path() / "aramage.fbi", RealLayout("\r\n"));
    UnitKeys keys;
    std::string reason;
    EXPECT_TRUE(kelvrin::ReadUnitFile(dir.file("aramage.fbi"), keys, reason));
    EXPECT_EQ(keys, kMage);
    // A missing file fails with some reason, while a folder fails with the exact reason "not a
    // file".
    EXPECT_FALSE(kelvrin::ReadUnitFile(dir.file("missing.fbi"), keys, reason));
    EXPECT_NE(reason, "");
    EXPECT_FALSE(kelvrin::ReadUnitFile(dir.path().string(), keys, reason));  // a folder
    EXPECT_EQ(reason, "not a file");
}

// The cache answers unchanged files without parsing, and sees every change.
class UnitFileReaderTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    // gtest builds a new fixture for each test, so each test's reader starts with its own parse
    // count.
    kelvrin::UnitFileReader reader;
    UnitKeys keys;
    std::string reason;
};

TEST_F(UnitFileReaderTest, UnchangedFileIsParsedOnceSettled) {
    const std::string path = dir.file("aramage.fbi");
    testsupport::writeFile(path, RealLayout("\r\n"));
    // Let the stamp settle: its times then lie more than the clock margin before the read.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    ASSERT_TRUE(reader.Read(path, keys, reason));
    // The first read parsed the file; the five reads after it find the same settled stamp and must
    // leave the count unchanged.
    const auto parses = reader.ParseCount();
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(reader.Read(path, keys, reason));
        EXPECT_EQ(keys, kMage);
    }
    EXPECT_EQ(reader.ParseCount(), parses);
}

TEST_F(UnitFileReaderTest, RewriteIsSeen) {
    const std::string path = dir.file("aramage.fbi");
    testsupport::writeFile(path, RealLayout("\r\n"));
    // This first read comes right after the write, while the stamp has not yet settled.
    ASSERT_TRUE(reader.Read(path, keys, reason));
    // Same size, same modification time: only the status-change time and the content differ.
    std::string changed = RealLayout("\r\n");
    // "Mage" and "Sage" have the same length, so the file size does not change.
    changed.replace(changed.find("Mage;"), 4, "Sage");
    const auto time = fs::last_write_time(path);
    testsupport::writeFile(path, changed);
    // The old modification time is put back, so only the status-change time and the content can
    // reveal the rewrite.
    fs::last_write_time(path, time);
    ASSERT_TRUE(reader.Read(path, keys, reason));
    EXPECT_EQ(keys.name, "Sage");
}

TEST_F(UnitFileReaderTest, SameStampWithinTheClockTickIsCompared) {
    // A host clock so coarse that two writes get one stamp: the reader must not trust it.
    static ini::detail::FileStamp fixed;
    const std::string path = dir.file("aramage.fbi");
    testsupport::writeFile(path, RealLayout("\r\n"));
    fixed = ini::detail::ReadHostStamp(path);
    // Both times are set to now, so the stamp never lies beyond the clock margin and the second
    // read must parse again even though the stamp matches.
    fixed.modifiedNs = fixed.changedNs = ini::detail::NowNs();
    const auto previous = ini::detail::SetStampReader([](const std::string&) { return fixed; });
    ASSERT_TRUE(reader.Read(path, keys, reason));
    std::string changed = RealLayout("\r\n");
    changed.replace(changed.find("Mage;"), 4, "Sage");
    testsupport::writeFile(path, changed);
    const bool ok = reader.Read(path, keys, reason);
    // The previous reader is restored before the assertion, so a failure cannot leave the fixed
    // stamp in force for other tests.
    ini::detail::SetStampReader(previous);
    ASSERT_TRUE(ok);
    EXPECT_EQ(keys.name, "Sage");
}

// The file is read as it is when it is read, even when it grew after the stat.
TEST_F(UnitFileReaderTest, FileLargerThanItsStampIsReadWhole) {
    static ini::detail::FileStamp small;
    const std::string path = dir.file("aramage.fbi");
    testsupport::writeFile(path, RealLayout("\r\n") + std::string(100000, ' '));
    small = ini::detail::ReadHostStamp(path);
    // The stamp claims 10 bytes while the file holds over 100000, so the read must use the bytes
    // actually read and not the stamp's size.
    small.size = 10;
    const auto previous = ini::detail::SetStampReader([](const std::string&) { return small; });
    const bool ok = reader.Read(path, keys, reason);
    ini::detail::SetStampReader(previous);
    EXPECT_TRUE(ok) << reason;
    EXPECT_EQ(keys, kMage);
}

TEST_F(UnitFileReaderTest, OversizedFileIsNoUnit) {
    const std::string path = dir.file("huge.fbi");
    // RealLayout followed by kMaxUnitFileSize blanks is larger than the limit by RealLayout's
    // length, so a valid unit cannot escape the size check.
    testsupport::writeFile(path, RealLayout("\n") + std::string(kelvrin::kMaxUnitFileSize, ' '));
    EXPECT_FALSE(reader.Read(path, keys, reason));
    EXPECT_NE(reason.find("larger"), std::string::npos);
}

TEST_F(UnitFileReaderTest, BrokenAndDeletedFiles) {
    const std::string path = dir.file("aranull.fbi");
    // This file has objectname but no name, so it fails with a reason naming "name".
    testsupport::writeFile(path, "[UNITINFO]\n{\nobjectname=A;\n}\n");
    EXPECT_FALSE(reader.Read(path, keys, reason));
    EXPECT_NE(reason.find("\"name\""), std::string::npos);
    // The rewrite is longer, so its stamp differs and the now-valid file is parsed again.
    testsupport::writeFile(path, RealLayout("\n") + "// longer now\n");
    EXPECT_TRUE(reader.Read(path, keys, reason));
    EXPECT_EQ(keys, kMage);
    fs::remove(path);
    // Once the file is deleted, the read fails, and the keys are reset to defaults rather than
    // kept from the earlier success.
    EXPECT_FALSE(reader.Read(path, keys, reason));
    EXPECT_EQ(keys, UnitKeys());
    EXPECT_NE(reason, "");
}

}  // namespace
