/*
 * These tests cover the shared text helpers on the edge cases their callers meet. Path parts are
 * split at either separator, lines are cleaned of NULs and tabs, and case is folded over
 * Windows-1252 letters. They also cover line splitting at every kind of line end, decimal text
 * limited to fifteen significant digits, round-half-even, and numbers read with a point. Each test
 * calls the helpers directly with literal input and compares the result with the exact expected
 * text or value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/Text.h"

namespace common {
namespace {

TEST(TextTest, PathPartsSplitAtTheLastSeparator) {
    EXPECT_EQ(FileNameOf("units\\ARMCOM.FBI"), "ARMCOM.FBI");
    EXPECT_EQ(FileNameOf("/games/ta/totala1.hpi"), "totala1.hpi");
    EXPECT_EQ(FileNameOf("plain.hpi"), "plain.hpi");
    EXPECT_EQ(FolderOf("C:\\Games\\TA\\rev31.ccx"), "C:\\Games\\TA");
    // A name with no separator has an empty folder and is its own file name.
    EXPECT_EQ(FolderOf("plain.hpi"), "");
    // A trailing separator leaves an empty file name.
    EXPECT_EQ(FileNameOf("ends\\"), "");
}

TEST(TextTest, CleanLineDropsNulsAndTabsAnywhereThenTrimsBlanks) {
    EXPECT_EQ(CleanLine("\t\tName=Commander;"), "Name=Commander;");
    // The 11-byte string keeps its NUL. The NUL and the tab are removed and the "x" after the NUL
    // is kept, so the line is not cut at the NUL.
    EXPECT_EQ(CleanLine(std::string("Fast\tKbot\0x", 11)), "FastKbotx");
    EXPECT_EQ(CleanLine("  a b  "), "a b");
    EXPECT_EQ(CleanLine(" \t "), "");
}

TEST(TextTest, ProperCaseAndStripNull) {
    EXPECT_EQ(ProperCase("aRM"), "Arm");
    EXPECT_EQ(ProperCase(""), "");
    // StripNull cuts at the first NUL and then trims trailing blanks; a leading NUL gives an empty
    // result.
    EXPECT_EQ(StripNull(std::string("name\0   ", 8)), "name");
    EXPECT_EQ(StripNull("name   "), "name");
    EXPECT_EQ(StripNull(std::string("\0abc", 4)), "");
}

TEST(TextTest, CaseFoldingCoversWindows1252Letters) {
    EXPECT_TRUE(EqualsNoCase("TOTALA1.HPI", "totala1.hpi"));
    EXPECT_TRUE(EqualsNoCase("\xC9T\xC9", "\xE9t\xE9"));  // ÉTÉ / été
    // 0xD7 and 0xF7 are 32 apart like the letter pairs, yet they are not folded into each other.
    EXPECT_FALSE(EqualsNoCase("\xD7", "\xF7"));           // × and ÷ are no letters
    EXPECT_TRUE(LessNoCase("armcom", "ARMFLASH"));
    // Without case, "b" comes after "a", so "B" is not less.
    EXPECT_FALSE(LessNoCase("B", "a"));
}

TEST(TextTest, SplitLinesEndsAtCrCrLfAndLoneLf) {
    using V = std::vector<std::string>;
    EXPECT_EQ(SplitLines("a\r\nb\rc\nd"), (V{"a", "b", "c", "d"}));
    // A final line end adds no empty line.
    EXPECT_EQ(SplitLines("a\r\n"), (V{"a"}));
    EXPECT_EQ(SplitLines("a\r\n\r\nb"), (V{"a", "", "b"}));
    EXPECT_EQ(SplitLines(""), V{});
    // LF followed by CR is two line ends, not one CR LF, so it gives two empty lines.
    EXPECT_EQ(SplitLines("\n\r"), (V{"", ""}));
}

// Line ends are searched many bytes at a time: lines of every length up to a few times
// that, with every kind of line end, must split as a plain byte-by-byte reading does.
TEST(TextTest, SplitLinesFindsEveryLineEndWhateverTheLineLengths) {
    const char* const lineEnds[] = {"\r\n", "\r", "\n"};
    std::string text;
    std::vector<std::string> expected;
    for (size_t length = 0; length < 70; ++length) {
        // Each length gets its own letter, so a cut in the wrong place shows as wrong content and
        // not only as wrong lengths.
        const std::string line(length, static_cast<char>('a' + length % 26));
        expected.push_back(line);
        // length % 3 cycles through CR LF, CR and LF.
        text += line + lineEnds[length % 3];
    }
    EXPECT_EQ(SplitLines(text), expected);
    // Cut anywhere, even inside a CR LF, the text still reads as the bytes say.
    for (size_t cut = 0; cut <= 200; ++cut) {
        const std::string part = text.substr(0, cut);
        std::vector<std::string> plain;
        std::string line;
        for (size_t i = 0; i < part.size(); ++i) {
            if (part[i] != '\r' && part[i] != '\n') {
                line += part[i];
                continue;
            }
            plain.push_back(line);
            line.clear();
            // In the reference reading, CR followed by LF is one end. A CR at the very end of part
            // stands alone.
            if (part[i] == '\r' && i + 1 < part.size() && part[i + 1] == '\n') ++i;
        }
        // A last line with no end is kept, but an empty remainder adds nothing, as "a\r\n" giving
        // one line requires.
        if (!line.empty()) plain.push_back(line);
        ASSERT_EQ(SplitLines(part), plain) << "cut at " << cut;
    }
}

TEST(TextTest, DecimalTextHasAtMostFifteenSignificantDigits) {
    // Traced cases: 0.1 + 0.2 shows "0.3" because the binary noise lies past the fifteenth digit.
    // 123456789012345678 keeps 15 digits and fills the rest with zeros, and -0.0 prints with no
    // sign.
    const struct {
        double value;
        std::string text;
    } cases[] = {
        {30, "30"},
        {12.5, "12.5"},
        {100.0 / 3.0, "33.3333333333333"},
        {200.0 / 3.0, "66.6666666666667"},
        {0.1 + 0.2, "0.3"},
        {-2.25, "-2.25"},
        {0, "0"},
        {1e20, "100000000000000000000"},
        {1.5e-7, "0.00000015"},
        {123456789012345678.0, "123456789012346000"},
        {-0.0, "0"},
        // Large totals: the binary value's noise digits are not shown.
        {1e308, "1" + std::string(308, '0')},
        {-1.234567890123456789e40, "-123456789012346" + std::string(26, '0')},
        {2.5e15, "2500000000000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(DecimalText(c.value), c.text) << c.value;
}

TEST(TextTest, RoundHalfEvenTakesTheEvenNeighbourOfAnExactHalf) {
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfEven(2.4999), 2);
    // 0.5 lies halfway between 0 and 1 and goes to the even 0.
    EXPECT_EQ(RoundHalfEven(0.5), 0);
}

TEST(TextTest, NumbersAreReadWithAPointWhateverTheLocale) {
    EXPECT_EQ(LeadingNumber("42abc"), 42);
    EXPECT_EQ(LeadingNumber("  -1.5e2x"), -150);
    EXPECT_EQ(LeadingNumber("abc"), 0);
    EXPECT_EQ(LeadingNumber("0042"), 42);
    // "1e" with no exponent digits reads as 1. An exponent that underflows gives 0, and one that
    // overflows gives infinity.
    EXPECT_EQ(LeadingNumber("1e"), 1);
    EXPECT_EQ(LeadingNumber("1e-999"), 0);
    EXPECT_TRUE(std::isinf(LeadingNumber("1e999")));
    double v = 0;
    EXPECT_TRUE(ParseNumber(" 12.5 ", v));
    EXPECT_EQ(v, 12.5);
    // Unlike LeadingNumber, ParseNumber needs the whole text to be the number, apart from blanks.
    // It refuses empty text and values that overflow.
    EXPECT_FALSE(ParseNumber("12.5x", v));
    EXPECT_FALSE(ParseNumber("", v));
    EXPECT_FALSE(ParseNumber("1e999", v));
}

}  // namespace
}  // namespace common
