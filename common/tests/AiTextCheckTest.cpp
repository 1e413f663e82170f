// The check of an AI text: what each game is told about its lines (unreadable, unknown
// names with the closest one, second values, values out of range), TA:Kingdoms' stop and
// the lines it never reads, and the encodings the reader takes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "common/AiTextCheck.h"
#include "common/Text.h"

namespace common {
namespace {

// Total Annihilation: units and categories; no stop, limits from 0.
AiNames TaNames() {
    // The units mix all-capital and mixed-case spellings (ArmFlea), so the cases check that
    // lookups and suggestions ignore case. The three categories let a query one edit from a
    // category, such as ARMC, be answered with that category.
    AiNames names;
    for (const char* unit : {"ARMCOM", "ARMCK", "CORCOM", "ArmFlea", "ARMSOLAR", "CORSOLAR"})
        names.AddUnit(unit);
    for (const char* category : {"Arm", "Core", "Cnstr"}) names.AddCategory(category);
    return names;
}

// TA:Kingdoms: units only; the game stops at an unreadable line, -1 is "no limit".
AiNames TakNames() {
    // Only units are added, so every unknown-name finding under Game::Tak reads "is no unit"
    // without "and no category", as the arasord cases expect.
    AiNames names;
    for (const char* unit : {"arasword", "aramage", "ARABARGE", "verknight"}) names.AddUnit(unit);
    return names;
}

// Default rules: words after a value make a line unreadable, reading goes on past an unreadable
// line, and a weight or limit below 0 is reported. The "reads on" and range cases rest on these.
const AiCheckRules kTa{};
// Words after a value are dropped. The first unreadable line is told together with the lines the
// game then never reads. A limit is reported only below -1, with limitLeastMeaning added in
// parentheses, and both upper bounds are cleared so no value is too large.
const AiCheckRules kTak{.lines = {.ignoreWordsAfterValue = true},
                        .stopsAtUnreadable = true,
                        .limitLeast = -1,
                        .limitLeastMeaning = "no limit",
                        .weightMost = std::nullopt,
                        .limitMost = std::nullopt};

// Chooses both the names and the rules that Check passes to CheckAiText.
enum class Game { Ta, Tak };

// Each finding as "LINE: TEXT".
std::vector<std::string> Check(std::string_view text, Game game) {
    // Names are built afresh on each call, so no case sees a name that another case added.
    const AiNames names = game == Game::Ta ? TaNames() : TakNames();
    std::vector<std::string> told;
    // Each finding becomes its line number and text, so a case's expected list fixes both the
    // order CheckAiText reports in and the exact wording.
    for (const AiFinding& finding : CheckAiText(text, game == Game::Ta ? kTa : kTak, names))
        told.push_back(std::to_string(finding.Line) + ": " + finding.Text);
    return told;
}

// `what` names the case in failure output through PrintTo. `told` is the exact, ordered list Check
// must return, and it is empty for a text with no findings.
struct CheckCase {
    const char* what;
    Game game;
    std::string text;
    std::vector<std::string> told;
};

// gtest finds this overload by argument-dependent lookup and prints it for a failing parameter, so
// the case shows its description rather than its raw bytes.
void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.what;
}

class CheckAiTextCase : public testing::TestWithParam<CheckCase> {};

TEST_P(CheckAiTextCase, TellsEachFindingInItsWords) {
    EXPECT_EQ(Check(GetParam().text, GetParam().game), GetParam().told);
}

// The text for a line that has neither entry form. The stop cases append the game's stop note to
// it after a semicolon.
const std::string kNotAnEntry = "unreadable: not \"weight NAME VALUE\" or \"limit NAME VALUE\"";

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckAiTextCase,
    testing::Values(
        CheckCase{"clean text",
                  Game::Ta,
                  "//header\r\n\r\nlimit  Arm 5\r\nweight Arm 10\r\nlimit armcom 1\r\n"
                  "weight ARMCOM 1.5\r\n",
                  {}},
        CheckCase{"names without regard to case",
                  Game::Tak,
                  "limit  ARASWORD 5\r\nweight AraSword 1\r\n",
                  {}},
        CheckCase{"unreadable lines of Total Annihilation",
                  Game::Ta,
                  "weight ARMCOM abc\nlimit ARMCOM 2.5\nhello\nweight ARMCOM 1 more\n"
                  "limit ARMCK 1\n",
                  {"1: unreadable: the weight is no number",
                   "2: unreadable: the limit is no whole number from -2147483648 to "
                   "2147483647 written in digits",
                   "3: " + kNotAnEntry, "4: " + kNotAnEntry}},
        CheckCase{"a character outside Windows-1252 and a control character",
                  Game::Ta,
                  "weight AR\x81M 1\nweight A\x01 1\n",
                  {"1: unreadable: a character outside Windows-1252",
                   "2: unreadable: a control character"}},
        CheckCase{
            "TA:Kingdoms stops at its first unreadable line",
            Game::Tak,
            "limit  arasword 5\r\nweight arasword\r\n\r\nlimit aramage 1\r\n"
            "// a comment\r\nweight aramage x\r\nweight ARABARGE 2\r\n// end\r\n\r\n",
            {"2: " + kNotAnEntry + "; the game stops reading here, so lines 3 to 7 are never read",
             "6: unreadable: the weight is no number"}},
        CheckCase{"one line never read",
                  Game::Tak,
                  "weight arasword\nweight aramage 1\n",
                  {"1: " + kNotAnEntry + "; the game stops reading here, so line 2 is never read"}},
        CheckCase{"a stop at the last line",
                  Game::Tak,
                  "weight aramage 1\nlimit aramage\n// c\n",
                  {"2: " + kNotAnEntry + "; the game stops reading here"}},
        CheckCase{"Total Annihilation reads on",
                  Game::Ta,
                  "weight ARMCOM\nweight ARMCK 1\n",
                  {"1: " + kNotAnEntry}},
        CheckCase{"words after the value in TA:Kingdoms",
                  Game::Tak,
                  "weight arasword 1 // x\nweight aramage 1 extra\n",
                  {}},
        CheckCase{"unknown names, near and far",
                  Game::Ta,
                  "weight ARMCOMX 1\nweight armcm 1\nweight ZZZZZZ 1\nweight armcomxyz 1\n"
                  "weight Cnstrx 1\n",
                  {"1: unknown: ARMCOMX is no unit and no category; did you mean ARMCOM?",
                   // One edit from ARMCK and from ARMCOM: the first without regard to case.
                   "2: unknown: armcm is no unit and no category; did you mean ARMCK?",
                   "3: unknown: ZZZZZZ is no unit and no category",
                   "4: unknown: armcomxyz is no unit and no category",
                   "5: unknown: Cnstrx is no unit and no category; did you mean Cnstr?"}},
        CheckCase{"two edits away, and the closest of several",
                  Game::Ta,
                  "weight ARMSOLRA 1\nweight corsolor 1\nweight ARMCOMM 1\nweight RAMCMO 1\n",
                  // A swap of neighbours is one edit; one from CORSOLAR, two from
                  // ARMSOLAR; one from ARMCOM, three from ARMCK; two swaps from ARMCOM.
                  {"1: unknown: ARMSOLRA is no unit and no category; did you mean ARMSOLAR?",
                   "2: unknown: corsolor is no unit and no category; did you mean CORSOLAR?",
                   "3: unknown: ARMCOMM is no unit and no category; did you mean ARMCOM?",
                   "4: unknown: RAMCMO is no unit and no category; did you mean ARMCOM?"}},
        CheckCase{"three edits are too far",
                  Game::Ta,
                  "weight ARMFLEA123 1\nweight ARMC 1\n",
                  {"1: unknown: ARMFLEA123 is no unit and no category",
                   // One edit from the category Arm, from ARMCK and from ARMCOM.
                   "2: unknown: ARMC is no unit and no category; did you mean Arm?"}},
        CheckCase{"TA:Kingdoms names no category",
                  Game::Tak,
                  "weight arasord 1\n",
                  {"1: unknown: arasord is no unit; did you mean arasword?"}},
        CheckCase{"a second weight and a second limit",
                  Game::Ta,
                  "weight ARMCOM 1\nlimit ARMCOM 1\n\nweight armcom 2\nlimit Arm 1\n"
                  "limit ARM 2\nlimit ARMCOM 3\n",
                  {"4: again: a second weight for armcom (the first is on line 1)",
                   "6: again: a second limit for ARM (the first is on line 5)",
                   "7: again: a second limit for ARMCOM (the first is on line 2)"}},
        CheckCase{"range in Total Annihilation",
                  Game::Ta,
                  "weight ARMCOM -0.5\nlimit ARMCOM -1\nweight ARMCK 0\nlimit ARMCK 0\n"
                  "limit Arm -2147483648\n",
                  {"1: range: the weight -0.5 of ARMCOM is below 0",
                   "2: range: the limit -1 of ARMCOM is below 0",
                   "5: range: the limit -2147483648 of Arm is below 0"}},
        CheckCase{"range in TA:Kingdoms: -1 is no limit",
                  Game::Tak,
                  "limit aramage -1\nlimit arasword -2\nweight arasword -1\n",
                  {"2: range: the limit -2 of arasword is below -1 (-1 means no limit)",
                   "3: range: the weight -1 of arasword is below 0"}},
        CheckCase{"several findings on one line",
                  Game::Ta,
                  "weight ARMCOMX -1\nweight armcomx 1\n",
                  {"1: unknown: ARMCOMX is no unit and no category; did you mean ARMCOM?",
                   "1: range: the weight -1 of ARMCOMX is below 0",
                   "2: unknown: armcomx is no unit and no category; did you mean ARMCOM?",
                   "2: again: a second weight for armcomx (the first is on line 1)"}},
        CheckCase{"UTF-8 with its mark",
                  Game::Ta,
                  "\xEF\xBB\xBFweight ARMCOM 1\r\nweight Ω 1\r\n",
                  {"2: unreadable: a character outside Windows-1252"}},
        CheckCase{"UTF-16 LE with its mark",
                  Game::Tak,
                  std::string("\xFF\xFEw\0e\0i\0g\0h\0t\0 \0a\0r\0a\0s\0o\0r\0d\0 \0001\0", 34),
                  {"1: unknown: arasord is no unit; did you mean arasword?"}},
        CheckCase{"UTF-16 BE with its mark",
                  Game::Tak,
                  std::string("\xFE\xFF\0l\0i\0m\0i\0t\0 \0a\0r\0a\0m\0a\0g\0e\0 \0-\0003", 34),
                  {"1: range: the limit -3 of aramage is below -1 (-1 means no limit)"}}));

// The text is built only through AppendAiHeading and AppendAiEntry and ends with kAiLineEnd. Any
// finding would mean these writers produce text the checker reports.
TEST(CheckAiText, TheSharedWritersTextGivesNothing) {
    // The lines both programs write, with their headings and blank lines.
    std::string text = "//Dravik by Quellhart";
    AppendAiHeading(text, "//Special --->");
    AppendAiEntry(text, "limit  ", "Arm", "5");
    AppendAiEntry(text, "weight ", "Arm", "10");
    AppendAiHeading(text, "//Limits --->");
    AppendAiEntry(text, "limit ", "ARMCOM", "1");
    AppendAiHeading(text, "//--->Weights");
    AppendAiEntry(text, "weight ", "ARMCOM", "1.5");
    text += kAiLineEnd;
    EXPECT_TRUE(Check(text, Game::Ta).empty());
}

// With no names, Closest returns an empty string and the finding carries no suggestion. Because
// there are no categories, the text also leaves out "and no category".
TEST(CheckAiText, WithoutNamesEveryNameIsUnknownAndNothingIsSuggested) {
    const AiNames none;
    EXPECT_EQ(none.Closest("ARMCOM"), "");
    // Default-constructed rules, the same as kTa.
    AiCheckRules rules;
    const std::vector<AiFinding> findings = CheckAiText("weight ARMCOM 1\r\n", rules, none);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].Text, "unknown: ARMCOM is no unit");
}

TEST(CheckAiText, FindingLinesAreFileLineText) {
    EXPECT_EQ(AiFindingLine("/tmp/ai.txt", {12, AiFindingKind::Again, "again: x"}),
              "/tmp/ai.txt:12: again: x");
}

// GAMMA1 matches gamma1 without regard to case, so it adds no second name, and only gamma1 can be
// suggested.
TEST(AiNames, TheClosestNameIsTheFirstSpellingAndTiesGoAlphabetically) {
    AiNames names;
    names.AddUnit("ZETA1");
    names.AddUnit("gamma1");
    names.AddUnit("GAMMA1");  // the same name again: the first spelling stays
    names.AddUnit("Beta1");
    // One edit from ZETA1, two from Beta1.
    EXPECT_EQ(names.Closest("zeta"), "ZETA1");
    // GAMA1 is one insertion away from gamma1, and the first spelling is the one returned.
    EXPECT_EQ(names.Closest("GAMA1"), "gamma1");
    // One edit from Beta1 and from ZETA1: the first without regard to case.
    EXPECT_EQ(names.Closest("eta1"), "Beta1");
    // a1 is three deletions from both Beta1 and ZETA1 and four from gamma1, beyond the two-edit
    // reach, so nothing is suggested.
    EXPECT_EQ(names.Closest("a1"), "");
    EXPECT_TRUE(names.Knows("zeta1"));
    // Knows needs the whole name: zeta is only within one edit of ZETA1.
    EXPECT_FALSE(names.Knows("zeta"));
    // Only AddUnit was called.
    EXPECT_FALSE(names.HasCategories());
}

// The distance of two names as a plain full table (insertions, deletions, substitutions,
// swaps of neighbours), to hold the search against.
size_t PlainDistance(const std::string& a, const std::string& b) {
    // d[i][j] holds the distance between the first i letters of a and the first j letters of b.
    // Row 0 and column 0 count pure insertions or deletions, so d[i][0] is i.
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j) {
            // A deletion, an insertion, or a substitution that costs nothing when the letters
            // match.
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1,
                                d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            // Two swapped neighbours cost one edit, counted from before both letters. For "ab"
            // against "ba", substitutions give 2, but d[0][0] + 1 gives 1.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

// A brute-force check: each query's answer from Closest must equal the nearest name within two
// edits that PlainDistance finds, with ties going to the smallest name.
TEST(AiNames, TheSearchFindsWhatMeasuringEveryNameFinds) {
    // Names over few letters, so that many lie within two edits of each other.
    uint32_t state = 2026;
    // A fixed linear congruential generator seeded with 2026, so every run draws the same names.
    // Its upper bits are taken (>> 16) because the low bits of such a generator repeat quickly.
    auto next = [&state] { return state = state * 1103515245u + 12345u; };
    auto word = [&] {
        std::string text;
        // (x >> 16) % 9 lies from 0 to 8, so a word has 1 to 9 letters.
        const size_t length = 1 + (next() >> 16) % 9;
        for (size_t i = 0; i < length; ++i) text += static_cast<char>('a' + (next() >> 16) % 4);
        return text;
    };
    AiNames names;
    std::vector<std::string> all;
    for (int i = 0; i < 400; ++i) {
        const std::string name = word();
        // Repeated draws are skipped, so `all` holds each name once, just as `names` does.
        if (std::find(all.begin(), all.end(), name) != all.end()) continue;
        names.AddUnit(name);
        all.push_back(name);
    }
    for (int i = 0; i < 300; ++i) {
        // Every third query ends in X, a letter no name holds, which pushes it at least one edit
        // further from every name.
        const std::string query = word() + (i % 3 == 0 ? "X" : "");
        // A known query is skipped: the reference loop would find that same name at distance 0.
        if (names.Knows(query)) continue;
        std::string best;
        // Starting at 3 keeps only names within two edits. The names are all lower case, so `name
        // < best` orders them as a case-blind comparison would, and `best` stays empty when no
        // name is close enough.
        size_t bestDistance = 3;
        for (const std::string& name : all) {
            const size_t distance = PlainDistance(query, name);
            if (distance < bestDistance || (distance == bestDistance && name < best)) {
                best = name;
                bestDistance = distance;
            }
        }
        // The query is upper-cased, so Closest must match without regard to case and still return
        // the stored spelling.
        EXPECT_EQ(names.Closest(ToUpper(query)), best) << query;
    }
    // A name added after a search is found by the next one.
    names.AddUnit("zzzzzzzzzz");
    // Nine z's are one insertion short of the ten-letter name added just before.
    EXPECT_EQ(names.Closest("zzzzzzzzz"), "zzzzzzzzzz");
}

// \r\n, a lone \r and a lone \n each end a line, and a text with no final line end still gives its
// last line.
TEST(AiTextLinesOf, NumbersTheLinesAsTheReaderDoes) {
    EXPECT_EQ(AiTextLinesOf("a\r\nb\rc\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    // After the UTF-8 mark, a letter Windows-1252 holds becomes its single byte, and a character
    // outside it becomes "?".
    EXPECT_EQ(AiTextLinesOf("\xEF\xBB\xBFx\xC3\xA9\r\n\xCE\xA9"),
              (std::vector<std::string>{"x\xE9", "?"}));
}

}  // namespace
}  // namespace common
