// The one reader of AI lines: which lines are read and as what, the encodings Windows
// editors save in, and the bounded list of skipped lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/AiTextLines.h"
#include "tests/TestSupport.h"

namespace common {
namespace {

// What Unreadable was told. The text is stored as a string so the record outlives the view it was
// given.
struct UnreadableLine {
    size_t number = 0;
    std::string text;
    AiLineFault fault = AiLineFault::NotAnEntry;
};

// Every line the reader tells, in order.
struct Heard : AiLineSink {
    // Entries in the order the reader gives them. Their Number, Key, Name and Value are what the
    // tables compare.
    std::vector<AiLine> entries;
    // The decoded line passed with each entry, kept beside it. The encoding test shows that a
    // character outside Windows-1252 in a comment appears here as "?".
    std::vector<std::string> entryTexts;
    std::vector<UnreadableLine> unreadable;
    // The line is taken by rvalue and moved into the list.
    void Entry(AiLine&& line, std::string_view text) override {
        entries.push_back(std::move(line));
        entryTexts.emplace_back(text);
    }
    void Unreadable(size_t number, std::string_view text, AiLineFault fault) override {
        unreadable.push_back({number, std::string(text), fault});
    }
};

// Default rules refuse words after the value. Only the test that compares both rules passes
// ignoreWordsAfterValue.
Heard Read(std::string_view bytes, AiLineRules rules = {}) {
    Heard heard;
    ReadAiLines(bytes, rules, heard);
    return heard;
}

// Passed means the line gave neither an entry nor an unreadable report, as comments and blank
// lines do.
enum class Outcome { Entry, Passed, Unreadable };

// key, name and value count only for Outcome::Entry, and fault only for Outcome::Unreadable. value
// is the normalised text the reader stores, such as "7" for "007".
struct LineCase {
    const char* text;
    Outcome outcome;
    AiKey key = AiKey::Limit;
    const char* name = "";
    const char* value = "";  // as stored
    AiLineFault fault = AiLineFault::NotAnEntry;
};

// The text is printed in quotes so that blank and all-space lines remain visible in failure
// output.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

LineCase Weight(const char* text, const char* name, const char* value) {
    return {text, Outcome::Entry, AiKey::Weight, name, value};
}
LineCase Limit(const char* text, const char* name, const char* value) {
    return {text, Outcome::Entry, AiKey::Limit, name, value};
}
LineCase Passed(const char* text) {
    return {text, Outcome::Passed};
}
// For an unreadable line the key, name and value are not compared, so Limit and the empty texts
// are placeholders.
LineCase Bad(const char* text, AiLineFault fault) {
    return {text, Outcome::Unreadable, AiKey::Limit, "", "", fault};
}

class AiLineTable : public ::testing::TestWithParam<LineCase> {};

// Each case is one line with no line end, so every report must carry number 1, and an unreadable
// report must echo the line exactly as given.
TEST_P(AiLineTable, OneLineIsReadAsTheDialogsStoreItsValue) {
    const LineCase& c = GetParam();
    const Heard heard = Read(c.text);
    switch (c.outcome) {
        case Outcome::Passed:
            EXPECT_TRUE(heard.entries.empty());
            EXPECT_TRUE(heard.unreadable.empty());
            break;
        case Outcome::Unreadable:
            EXPECT_TRUE(heard.entries.empty());
            ASSERT_EQ(heard.unreadable.size(), 1u);
            EXPECT_EQ(heard.unreadable[0].number, 1u);
            EXPECT_EQ(heard.unreadable[0].text, c.text);
            EXPECT_EQ(heard.unreadable[0].fault, c.fault);
            break;
        case Outcome::Entry:
            EXPECT_TRUE(heard.unreadable.empty());
            ASSERT_EQ(heard.entries.size(), 1u);
            EXPECT_EQ(heard.entries[0].Number, 1u);
            EXPECT_EQ(heard.entries[0].Key, c.key);
            EXPECT_EQ(heard.entries[0].Name, c.name);
            EXPECT_EQ(heard.entries[0].Value, c.value);
            break;
    }
}

using F = AiLineFault;
// Weights normalise: +3 to 3, 007 to 7, 1.50 to 1.5, 1e2 to 100, .5 to 0.5. A limit must be an
// optional sign and digits within the 32-bit range, so 1e2, 2.5 and "3." are BadLimit, as is
// 2147483648, one past the largest. 1e999 is too large for a weight. A second value, a key joined
// to its name, or an unknown key gives NotAnEntry. 0x01 and 0x7F are control characters.
INSTANTIATE_TEST_SUITE_P(
    Lines, AiLineTable,
    ::testing::Values(
        Weight("weight ARMCOM 1.5", "ARMCOM", "1.5"), Limit("limit  ARMCOM 3", "ARMCOM", "3"),
        Weight("\tWEIGHT\t\tarmcom   2 ", "armcom", "2"),
        Limit("Limit ARMCOM 3 // the commander", "ARMCOM", "3"),
        Weight("weight ARMCOM -0.25", "ARMCOM", "-0.25"),
        // Numbers as the weights dialog stores the same typed text.
        Weight("weight A +3", "A", "3"), Weight("weight A 007", "A", "7"),
        Weight("weight A 1.50", "A", "1.5"), Weight("weight A 1e2", "A", "100"),
        Weight("weight A .5", "A", "0.5"), Limit("limit A +3", "A", "3"),
        Limit("limit A 007", "A", "7"), Limit("limit A -1", "A", "-1"),
        Limit("limit A -000", "A", "0"), Limit("limit A 99999", "A", "99999"),
        Limit("limit A 2147483647", "A", "2147483647"),
        Limit("limit A -2147483648", "A", "-2147483648"),
        Weight("weight Gr\xF6\xDF"
               "e 1",
               "Gr\xF6\xDF"
               "e",
               "1"),
        Passed("//Dravik by Quellhart"), Passed("   "), Passed("\t// weight ARMCOM 1"), Passed(""),
        // Values the dialogs refuse, and what the game would read as another number.
        Bad("weight A abc", F::BadWeight), Bad("weight A 1,5", F::BadWeight),
        Bad("weight A 1e999", F::BadWeight), Bad("limit A 1e2", F::BadLimit),
        Bad("limit A 2.5", F::BadLimit), Bad("limit A 3.", F::BadLimit),
        Bad("limit A abc", F::BadLimit), Bad("limit A +", F::BadLimit),
        Bad("limit A 2147483648", F::BadLimit),
        Bad("limit A 00000000000000000000001x", F::BadLimit), Bad("weight ARMCOM", F::NotAnEntry),
        Bad("weight ARMCOM 1 2", F::NotAnEntry), Bad("build ARMCOM 1", F::NotAnEntry),
        Bad("weightARMCOM 1", F::NotAnEntry), Bad("limit", F::NotAnEntry),
        Bad("weight A\x01 1", F::ControlCharacter), Bad("weight A\x7F 1", F::ControlCharacter)));

// Leading zeros are dropped before the range check, so a run of 22 zeros then 1 gives "1", not a
// failure for length. A sign without digits, and the empty text, give no value.
TEST(AiLimitValues, LeadingZerosGoWhateverTheirNumber) {
    EXPECT_EQ(AiLimitValue("00000000000000000000001"), "1");
    EXPECT_EQ(AiLimitValue("0"), "0");
    EXPECT_EQ(AiLimitValue("-"), std::nullopt);
    EXPECT_EQ(AiLimitValue(""), std::nullopt);
}

// Under the default rules anything after the value makes the line unreadable. With
// ignoreWordsAfterValue the value is kept, still normalised (007 to 7), and the rest is dropped.
TEST(AiLines, KelvrinIgnoresWordsAfterTheValueWhereVuzRefusesTheLine) {
    const std::string text = "weight new 0.5 extra words\r\nlimit new 007 x\r\n";
    const Heard vuz = Read(text);
    EXPECT_TRUE(vuz.entries.empty());
    EXPECT_EQ(vuz.unreadable.size(), 2u);
    const Heard kelvrin = Read(text, AiLineRules{.ignoreWordsAfterValue = true});
    ASSERT_EQ(kelvrin.entries.size(), 2u);
    EXPECT_EQ(kelvrin.entries[0].Value, "0.5");
    EXPECT_EQ(kelvrin.entries[1].Value, "7");
    // A missing value is missing under either rule.
    EXPECT_EQ(Read("weight new\r\n", AiLineRules{.ignoreWordsAfterValue = true}).unreadable.size(),
              1u);
}

TEST(AiLines, EveryLineEndCountsAndNumbersFollowTheText) {
    const Heard heard = Read("weight A 1\r\nlimit A 2\nbad\rweight B 3\r\n\r\nnonsense");
    ASSERT_EQ(heard.entries.size(), 3u);
    EXPECT_EQ(heard.entries[0].Number, 1u);
    EXPECT_EQ(heard.entries[1].Number, 2u);
    EXPECT_EQ(heard.entries[2].Number, 4u);
    EXPECT_EQ(heard.entries[2].Name, "B");
    ASSERT_EQ(heard.unreadable.size(), 2u);
    EXPECT_EQ(heard.unreadable[0].number, 3u);
    EXPECT_EQ(heard.unreadable[0].text, "bad");
    EXPECT_EQ(heard.unreadable[1].number, 6u);
}

// The same three lines as Windows editors save them: line 1 sets a weight of a name with
// an accented letter, line 2 names a unit with a character outside Windows-1252, line 3
// has one in its comment only.
struct EncodingCase {
    // The label becomes the generated test's name.
    const char* label;
    std::string bytes;
};

void PrintTo(const EncodingCase& c, std::ostream* os) {
    *os << c.label;
}

// Written as UTF-32 so that testsupport::Utf16WithMark can encode it in either byte order. The
// last character lies beyond the basic plane, so UTF-16 needs a surrogate pair for it. The UTF-8
// case spells the same text out by hand.
const std::u32string kText =
    U"weight J\u00FCrgen\u20AC 1.50\r\nlimit \u0141ukasz 2\r\nlimit plain 007 // \u2713 "
    U"\U0001F600\r\n";

class AiTextEncodings : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(AiTextEncodings, AreDecodedAndANameOutsideWindows1252IsUnreadable) {
    const Heard heard = Read(GetParam().bytes);
    ASSERT_EQ(heard.entries.size(), 2u);
    EXPECT_EQ(heard.entries[0].Number, 1u);
    EXPECT_EQ(heard.entries[0].Name, "J\xFCrgen\x80");
    EXPECT_EQ(heard.entries[0].Value, "1.5");
    EXPECT_EQ(heard.entries[1].Number, 3u);
    EXPECT_EQ(heard.entries[1].Name, "plain");
    EXPECT_EQ(heard.entries[1].Value, "7");
    EXPECT_EQ(heard.entryTexts[1], "limit plain 007 // ? ?");
    ASSERT_EQ(heard.unreadable.size(), 1u);
    EXPECT_EQ(heard.unreadable[0].number, 2u);
    EXPECT_EQ(heard.unreadable[0].text, "limit ?ukasz 2");
    EXPECT_EQ(heard.unreadable[0].fault, AiLineFault::NotWindows1252);
}

INSTANTIATE_TEST_SUITE_P(
    WindowsEditors, AiTextEncodings,
    ::testing::Values(
        EncodingCase{"Utf8WithMark",
                     "\xEF\xBB\xBFweight J\xC3\xBCrgen\xE2\x82\xAC 1.50\r\nlimit \xC5\x81ukasz "
                     "2\r\nlimit plain 007 // \xE2\x9C\x93 \xF0\x9F\x98\x80\r\n"},
        EncodingCase{"Utf16LittleEndian", testsupport::Utf16WithMark(kText, false)},
        EncodingCase{"Utf16BigEndian", testsupport::Utf16WithMark(kText, true)}),
    [](const ::testing::TestParamInfo<EncodingCase>& param) {
        // gtest accepts only letters, digits and underscores in a test name, so each label must
        // keep to those.
        return std::string(param.param.label);
    });

// A broken sequence makes only its own line unreadable, with "?" in its place, and reading goes on
// at the next line.
TEST(AiTextEncodings, BrokenSequencesMakeTheirLineUnreadable) {
    // A UTF-8 lead byte without its follower, an overlong "A", a UTF-16 lone surrogate and
    // an odd last byte.
    const Heard utf8 = Read("\xEF\xBB\xBFweight A\xC3 1\r\nweight \xC1\x81 1\r\nweight B 2");
    ASSERT_EQ(utf8.entries.size(), 1u);
    EXPECT_EQ(utf8.entries[0].Number, 3u);
    ASSERT_EQ(utf8.unreadable.size(), 2u);
    EXPECT_EQ(utf8.unreadable[0].text, "weight A? 1");
    // The overlong form is reported with the same fault as a character outside Windows-1252.
    EXPECT_EQ(utf8.unreadable[1].fault, AiLineFault::NotWindows1252);

    std::string utf16 = testsupport::Utf16WithMark(U"weight A 1\r\nweight ", false);
    utf16 += std::string("\x00\xD8", 2);  // a high surrogate followed by a blank
    // substr(2) drops the second mark, so only the first one leads the text.
    utf16 += testsupport::Utf16WithMark(U" 1\r\nweight C 3", false).substr(2);
    utf16 += 'x';
    const Heard wide = Read(utf16);
    ASSERT_EQ(wide.entries.size(), 1u);
    ASSERT_EQ(wide.unreadable.size(), 2u);
    EXPECT_EQ(wide.unreadable[0].number, 2u);
    EXPECT_EQ(wide.unreadable[1].number, 3u);
    EXPECT_EQ(wide.unreadable[1].text, "weight C 3?");
}

TEST(AiTextEncodings, AMarkAloneOrNoMarkReadsAsWindows1252) {
    // A text of only a mark has no lines that give anything.
    EXPECT_TRUE(Read("\xEF\xBB\xBF").entries.empty());
    EXPECT_TRUE(Read("\xFF\xFE").unreadable.empty());
    // Without a mark the bytes are the characters: UTF-8 bytes are two Latin-1 letters.
    const Heard heard = Read("weight J\xC3\xBCrgen 1");
    ASSERT_EQ(heard.entries.size(), 1u);
    EXPECT_EQ(heard.entries[0].Name, "J\xC3\xBCrgen");
    // 0x81 is no character of Windows-1252: shown as "?".
    const Heard undefined = Read("weight A\x81 1");
    EXPECT_TRUE(undefined.entries.empty());
    ASSERT_EQ(undefined.unreadable.size(), 1u);
    EXPECT_EQ(undefined.unreadable[0].text, "weight A? 1");
    EXPECT_EQ(undefined.unreadable[0].fault, AiLineFault::NotWindows1252);
}

// 250 lines, numbered 2 to 500, are added. Only the first kReportedLinesMax (100, since Told gives
// 100 lines plus one) are kept, each text cut to kReportedTextMax. Count still gives all 250, and
// Told adds one closing line for the 150 not kept.
TEST(SkippedLines, KeepsTheFirstHundredCutAndCountsTheRest) {
    SkippedLines skipped;
    const std::string longText(300, 'x');
    for (size_t line = 1; line <= 250; ++line)
        skipped.Add(line * 2, line == 1 ? "short" : longText);
    EXPECT_EQ(skipped.Count(), 250u);
    ASSERT_EQ(skipped.Kept().size(), kReportedLinesMax);
    EXPECT_EQ(skipped.Kept()[0].Text, "short");
    EXPECT_EQ(skipped.Kept()[1].Text, std::string(kReportedTextMax, 'x'));
    EXPECT_EQ(skipped.Kept()[99].Line, 200u);
    const std::vector<std::string> told = skipped.Told();
    ASSERT_EQ(told.size(), 101u);
    EXPECT_EQ(told[0], "line 2: short");
    EXPECT_EQ(told[100], "... and 150 more lines were skipped");

    // A reason given as the third argument is shown in parentheses after the line's text. Without
    // one, only the text follows the line number.
    SkippedLines few;
    few.Add(7, "bad");
    few.Add(9, "weight X y", "unreadable: the weight is no number");
    EXPECT_EQ(few.Told(),
              (std::vector<std::string>{
                  "line 7: bad", "line 9: weight X y (unreadable: the weight is no number)"}));
}

}  // namespace
}  // namespace common
