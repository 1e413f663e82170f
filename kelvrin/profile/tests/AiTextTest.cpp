/*
 * Tests the AI text, which lists the limit and weight of each checked unit. It covers the exact
 * bytes that AiText and SavedAiText build from rows, how the model saves that text through a
 * prompt or to a path, how GetField splits a line into blank-separated words, and how ImportAiText
 * reads such text back into the store line by line. Profile sets up unit files and a store and
 * opens the model. ScriptedPrompts plays back queued file and yes/no answers and records each
 * question as "kind:title|text". The import tests check which lines are stored and which are
 * skipped by line number, and that a failed import leaves the store text as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "common/Files.h"
#include "kelvrin/profile/AiText.h"
#include "kelvrin/profile/tests/ProfileFixture.h"
#include "tests/TestSupport.h"

namespace kelvrin {
namespace {

using testing::Profile;
using testing::ScriptedPrompts;
using testing::StandardUnits;
using Texts = std::vector<std::string>;

// The text for a list with no checked unit: the header, then the "//Limits--->" and "//Weights
// --->" sections with no entries, with CRLF line ends throughout.
constexpr const char* kNoUnitText =
    "//TA:Kingdoms Dravik by Quellhart\r\n\r\n//Limits--->\r\n\r\n\r\n\r\n//Weights --->\r\n\r\n";

// Each entry line begins with its CRLF instead of ending with one, so the text stops right after
// the last weight. "limit" is followed by two spaces so that the unit names line up under "weight
// ". Limits come before weights, both in row order.
constexpr const char* kTwoUnitText =
    "//TA:Kingdoms Dravik by Quellhart\r\n\r\n//Limits--->\r\n\r\n"
    "\r\nlimit  arasword 5\r\nlimit  aramage 0"
    "\r\n\r\n//Weights --->\r\n\r\n"
    "\r\nweight arasword 1.5\r\nweight aramage 3";

// Sets only the id, limit, weight and check box; every other column stays empty, because the AI
// text reads none of them.
UnitRow Row(const std::string& id, const std::string& limit, const std::string& weight,
            bool checked) {
    UnitRow row;
    row.Text = id;
    row.Limit = limit;
    row.Weight = weight;
    row.Checked = checked;
    return row;
}

// --- The text ---

TEST(KelvrinAiTextTest, TwoUnitsByteForByte) {
    // The unchecked "taroff" row is left out, and the two checked rows keep their order, with
    // "aramage" after "arasword".
    const std::vector<UnitRow> rows{Row("arasword", "5", "1.5", true),
                                    Row("taroff", "9", "9", false), Row("aramage", "0", "3", true)};
    EXPECT_EQ(AiText(rows), kTwoUnitText);
    // The saved file is the same text with one more CRLF at its end.
    EXPECT_EQ(SavedAiText(rows), std::string(kTwoUnitText) + "\r\n");
}

TEST(KelvrinAiTextTest, NoUnitOnByteForByte) {
    EXPECT_EQ(AiText({}), kNoUnitText);
    // A list whose only row is unchecked gives the same text as an empty list.
    EXPECT_EQ(AiText({Row("a", "1", "1", false)}), kNoUnitText);
    EXPECT_EQ(SavedAiText({}), std::string(kNoUnitText) + "\r\n");
}

TEST(KelvrinAiTextTest, ValuesGoOutAsTheRowsHoldThem) {
    // A non-ASCII byte in the id and a weight that is no number go out unchanged. An empty limit
    // still leaves the blank after the name.
    const std::vector<UnitRow> rows{Row("x\xE9", "", "lots", true)};
    const std::string text = AiText(rows);
    EXPECT_NE(text.find("\r\nlimit  x\xE9 \r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nweight x\xE9 lots"), std::string::npos);
}

// --- From the list ---

void StoreTwoUnits(Profile& p) {
    // The store written below switches "taroff" off with enabled=No, so the opened list has it
    // unchecked and only arasword and aramage reach the AI text.
    p.AddUnit({"a.fbi", "arasword", "Swordsman", "Aramon", "ARA MELEE"});
    p.AddUnit({"b.fbi", "aramage", "Mage", "Aramon", "ARA MAGIC"});
    p.AddUnit({"c.fbi", "taroff", "Off", "Taros", "TAR"});
    p.AddPicture("arasword.jpg");
    p.WriteStore(
        "[arasword]\r\nweight=1.5\r\nlimit=5\r\nenabled=Yes\r\n"
        "[aramage]\r\nweight=3\r\nlimit=0\r\nenabled=Yes\r\n"
        "[taroff]\r\nweight=2\r\nlimit=2\r\nenabled=No\r\n");
}

TEST(KelvrinAiTextTest, SaveAiWritesTheTextOfTheList) {
    Profile p;
    StoreTwoUnits(p);
    p.Open();
    ScriptedPrompts prompts;
    // The answer has no extension; the file is read back under "out.txt", so the save adds the
    // ".txt" given as defaultExt.
    const std::string out = p.dir.file("out");
    prompts.fileAnswers.push_back(out);
    EXPECT_EQ(p.model.SaveAi(prompts), SaveAiResult::Saved);
    EXPECT_EQ(testsupport::readFile(out + ".txt"), std::string(kTwoUnitText) + "\r\n");
    ASSERT_EQ(prompts.requests.size(), 1u);
    EXPECT_EQ(prompts.requests[0].title, "Save AI");
    EXPECT_EQ(prompts.requests[0].filter, "Text (*.txt)|*.txt");
    EXPECT_EQ(prompts.requests[0].defaultExt, "txt");
    EXPECT_EQ(prompts.asked, (Texts{"save:Save AI"}));
    // The preview pane gets the same text, without the final line end.
    EXPECT_EQ(p.model.PreviewText(), kTwoUnitText);
    // The switched-off unit keeps its stored values.
    EXPECT_EQ(p.Read("taroff", "weight"), "2");

    std::string same;
    // Saving to a path directly, without prompts, writes the same bytes as the prompted save.
    ASSERT_TRUE(p.model.SaveAi(p.dir.file("same.txt"), &same));
    EXPECT_EQ(testsupport::readFile(p.dir.file("same.txt")), std::string(kTwoUnitText) + "\r\n");
}

TEST(KelvrinAiTextTest, SaveAiAfterASideClickWritesThatSideAndSelectsTheRoot) {
    Profile p(StandardUnits());
    // ARASWORD has no store section, yet it is listed and written with limit 0; the caption's
    // total of 1 comes from ARAMAGE alone.
    p.WriteStore("[ARAMAGE]\r\nweight=1\r\n[TARWOLF]\r\nweight=1\r\n");
    p.Open();
    p.Click("Aramon");
    const std::string text = p.model.PreviewAI();
    EXPECT_NE(text.find("limit  ARAMAGE 0"), std::string::npos);
    EXPECT_NE(text.find("limit  ARASWORD 0"), std::string::npos);
    EXPECT_EQ(text.find("TARWOLF"), std::string::npos);
    // After the preview, the tree's selection is node 0 while the list and NodeFilter still hold
    // the clicked side.
    EXPECT_EQ(p.tree.Selected(), 0u);
    EXPECT_EQ(p.Ids(), (Texts{"ARAMAGE", "ARASWORD"}));
    EXPECT_EQ(p.model.NodeFilter(), "Aramon;");
    EXPECT_EQ(p.model.Caption(),
              "TA:Kingdoms Dravik Beta-- (Total Weight= 1 , Total Percent = 100% )");
}

TEST(KelvrinAiTextTest, SaveAiCancelledShowsAnEmptyMessage) {
    Profile p;
    StoreTwoUnits(p);
    p.Open();
    ScriptedPrompts prompts;
    // With no file answer queued, the save prompt counts as cancelled, and a message with the
    // title "TAK Dravik" and empty text follows it.
    EXPECT_EQ(p.model.SaveAi(prompts), SaveAiResult::Cancelled);
    EXPECT_EQ(prompts.asked, (Texts{"save:Save AI", "message:TAK Dravik|"}));
}

TEST(KelvrinAiTextTest, SaveAiThatCannotWriteNamesTheFileAndKeepsWhatWasThere) {
    Profile p;
    StoreTwoUnits(p);
    p.Open();
    ScriptedPrompts prompts;
    // The folder "missing" does not exist, so the file inside it cannot be created.
    const std::string bad = common::JoinPath(p.dir.file("missing"), "ai.txt");
    prompts.fileAnswers.push_back(bad);
    EXPECT_EQ(p.model.SaveAi(prompts), SaveAiResult::Failed);
    ASSERT_EQ(prompts.asked.size(), 2u);
    // rfind at position 0 tests for a prefix only; the system's reason after the colon differs
    // between platforms.
    EXPECT_EQ(prompts.asked[1].rfind(
                  "message:TAK Dravik|The AI file " + bad + " could not be written: ", 0),
              0u)
        << prompts.asked[1];
    std::string error;
    EXPECT_FALSE(p.model.SaveAi(bad, &error));
    EXPECT_NE(error.find(bad), std::string::npos);
}

// --- GetField and the importer ---

struct FieldCase {
    const char* line;
    Texts words;  // words 1 to 4
};

void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << '"' << c.line << '"';
}

class KelvrinGetFieldTable : public ::testing::TestWithParam<FieldCase> {};

TEST_P(KelvrinGetFieldTable, SplitsAtRunsOfBlanks) {
    const FieldCase& c = GetParam();
    // Words are numbered from 1, and word 0 is always empty.
    for (size_t n = 1; n <= 4; ++n) EXPECT_EQ(GetField(n, c.line), c.words[n - 1]) << n;
    EXPECT_EQ(GetField(0, c.line), "");
}

// A run of spaces counts as one separator, a leading space makes word 1 empty, and a tab does not
// split words. Trailing blanks add no word, and words after the fourth are never reached.
INSTANTIATE_TEST_SUITE_P(
    Lines, KelvrinGetFieldTable,
    ::testing::Values(FieldCase{"limit  arasword 5", {"limit", "arasword", "5", ""}},
                      FieldCase{"weight   arasword   7", {"weight", "arasword", "7", ""}},
                      FieldCase{"weight arasword", {"weight", "arasword", "", ""}},
                      FieldCase{"//Limits--->", {"//Limits--->", "", "", ""}},
                      FieldCase{" weight a 1", {"", "weight", "a", "1"}},
                      FieldCase{"a b c d e", {"a", "b", "c", "d"}},
                      FieldCase{"a b  ", {"a", "b", "", ""}},
                      FieldCase{"a\tb c", {"a\tb", "c", "", ""}}, FieldCase{"", {"", "", "", ""}}));

TEST(KelvrinAiTextTest, ImportWritesOnlyTheKeysItReads) {
    Profile p;
    p.WriteStore("[arasword]\r\nweight=1\r\nlimit=2\r\nenabled=No\r\n[other]\r\nweight=9\r\n");
    const std::string text =
        "//TA:Kingdoms Dravik by Quellhart\r\n\r\nlimit  arasword 5\r\n"  // lines 1-3
        "weight   arasword   7\r"                                         // 4: CR alone ends a line
        "weight aramage\r\n"                                              // 5: no value: unreadable
        " weight lead 1\r\n"           // 6: blanks before the key
        "//Limits--->\r\n"             // 7: a comment
        "weight a\nweight b 2\r\n"     // 8, 9: a lone LF ends a line too
        "limit x]y 3\r\n"              // 10: a section the store cannot hold
        "enabled arasword Yes\r\n"     // 11: neither weight nor limit
        "weight new 0.5 extra words";  // 12: words after the value ignored; no line end
    const AiImportResult result = ImportAiText(p.store, text);
    EXPECT_EQ(result.Stored, 5u);
    std::vector<size_t> skipped;
    for (const common::SkippedLine& line : result.Skipped.Kept()) skipped.push_back(line.Line);
    EXPECT_EQ(skipped, (std::vector<size_t>{5, 8, 10, 11}));
    EXPECT_EQ(result.Skipped.Kept()[0].Text, "weight aramage");
    EXPECT_EQ(p.Read("arasword", "limit"), "5");
    EXPECT_EQ(p.Read("arasword", "weight"), "7");
    // The import writes only the key named on the line and leaves "enabled" as it was stored.
    EXPECT_EQ(p.Read("arasword", "enabled"), "No");
    EXPECT_EQ(p.Read("aramage", "weight"), "");
    EXPECT_EQ(p.Read("lead", "weight"), "1");
    // The header line is not taken as section "Dravik" with key "//TA:Kingdoms".
    EXPECT_EQ(p.Read("Dravik", "//TA:Kingdoms"), "");
    EXPECT_EQ(p.Read("new", "weight"), "0.5");
    EXPECT_EQ(p.Read("other", "weight"), "9");
    EXPECT_EQ(p.Read("a", "weight"), "");
    EXPECT_EQ(p.Read("b", "weight"), "2");
    // No "enabled" value is written by the import, so no unit is switched off by it.
    EXPECT_EQ(p.StoreText().find("disabled"), std::string::npos);
}

// "+3" is stored as "3" and "007" as "7". "1e2", the limit "2.5" and "abc" are refused, so three
// lines are skipped and aramage keeps its stored 3 and 0.
TEST(KelvrinAiTextTest, ImportStoresNumbersAsTheWeightDialogDoes) {
    Profile p;
    p.WriteStore("[aramage]\r\nweight=3\r\nlimit=0\r\n");
    const AiImportResult result = ImportAiText(
        p.store,
        "weight arasword +3\r\nlimit arasword 007\r\nlimit aramage 1e2\r\nlimit aramage 2.5\r\n"
        "weight aramage abc\r\n");
    EXPECT_EQ(result.Stored, 2u);
    EXPECT_EQ(result.Skipped.Count(), 3u);
    EXPECT_EQ(p.Read("arasword", "weight"), "3");
    EXPECT_EQ(p.Read("arasword", "limit"), "7");
    EXPECT_EQ(p.Read("aramage", "weight"), "3");
    EXPECT_EQ(p.Read("aramage", "limit"), "0");
}

// A round trip: the save leaves out the switched-off "taroff", and the store is then overwritten.
// The import brings back arasword's 1.5 and 5 and aramage's 3 and 0, while taroff keeps the weight
// 2 written after the save.
TEST(KelvrinAiTextTest, ImportOfASavedFileRestoresItsUnits) {
    Profile p;
    StoreTwoUnits(p);
    p.Open();
    const std::string saved = p.dir.file("saved.txt");
    ASSERT_TRUE(p.model.SaveAi(saved));
    p.WriteStore("[arasword]\r\nweight=0\r\nlimit=0\r\nenabled=Yes\r\n[taroff]\r\nweight=2\r\n");
    ASSERT_TRUE(p.model.ImportAiText(saved));
    p.model.RefillList();
    EXPECT_EQ(p.Column(kColumnWeight), (Texts{"1.5", "3", "2"}));
    EXPECT_EQ(p.Column(kColumnLimit), (Texts{"5", "0", "0"}));
    EXPECT_EQ(p.Read("taroff", "weight"), "2");
}

TEST(KelvrinAiTextTest, ImportOfJunkAndOfMissingFiles) {
    Profile p(StandardUnits());
    p.Open();
    std::string junk;
    // Fixed pseudo-random bytes, 4096 of them, so the result is the same on every run.
    for (int i = 0; i < 4096; ++i) junk += static_cast<char>((i * 7919) & 0xFF);
    testsupport::writeFile(p.dir.file("junk.txt"), junk);
    // No line of it can be read: refused, the store untouched, the lines told.
    const std::string before = p.StoreText();
    std::string error;
    AiImportResult result;
    EXPECT_FALSE(p.model.ImportAiText(p.dir.file("junk.txt"), &error, &result));
    EXPECT_EQ(error, p.dir.file("junk.txt") + ": no line could be read; the profile is unchanged");
    EXPECT_FALSE(result.Skipped.Empty());
    EXPECT_EQ(p.StoreText(), before);
    p.model.RefillList();
    // The list refilled from the unchanged store still holds the six standard units.
    EXPECT_EQ(p.model.RowCount(), 6u);
    EXPECT_FALSE(p.model.ImportAiText(p.dir.file("nothing.txt"), &error));
    EXPECT_NE(error.find("nothing.txt"), std::string::npos);
    // Folders and devices are no files: a device would never end.
    EXPECT_FALSE(p.model.ImportAiText(p.dir.path().string()));
    // "/dev/zero" exists only on some systems, so the device check runs only where it is present.
    if (std::filesystem::exists("/dev/zero")) {
        EXPECT_FALSE(p.model.ImportAiText("/dev/zero", &error));
        EXPECT_NE(error.find("not a file"), std::string::npos);
    }
}

// 100,001 lines. Unit i gets limit i % 100, so unit12345 gets 45, and weight "i.5". The final
// ARAMAGE line must also land, which row 0 shows.
TEST(KelvrinAiTextTest, ImportOfAHundredThousandLines) {
    Profile p(StandardUnits());
    p.Open();
    std::string text;
    for (int i = 0; i < 50000; ++i) {
        text += "limit  unit" + std::to_string(i) + " " + std::to_string(i % 100) + "\r\n";
        text += "weight unit" + std::to_string(i) + " " + std::to_string(i) + ".5\r\n";
    }
    text += "weight ARAMAGE 4\r\n";
    testsupport::writeFile(p.dir.file("big.txt"), text);
    std::string error;
    ASSERT_TRUE(p.model.ImportAiText(p.dir.file("big.txt"), &error)) << error;
    EXPECT_EQ(p.Read("unit0", "limit"), "0");
    EXPECT_EQ(p.Read("unit49999", "weight"), "49999.5");
    EXPECT_EQ(p.Read("unit12345", "limit"), "45");
    p.model.RefillList();
    EXPECT_EQ(p.model.Row(0).Weight, "4");
}

TEST(KelvrinAiTextTest, ImportIntoAStoreThatCannotBeReadFails) {
    Profile p(StandardUnits());
    p.Open();
    // A 17 MiB store (17 << 20 bytes) of a single repeated character. The import fails, and the
    // store keeps its size.
    const std::string big(17u << 20, 'x');
    p.WriteStore(big);
    testsupport::writeFile(p.dir.file("ai.txt"), "weight ARAMAGE 4\r\n");
    std::string error;
    EXPECT_FALSE(p.model.ImportAiText(p.dir.file("ai.txt"), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(p.StoreText().size(), big.size());
}

// --- "&Import AI" ---

TEST(KelvrinAiTextTest, ImportAiCommandAsksThenReloadsWithTheNodeFilter) {
    Profile p(StandardUnits());
    p.Open();
    p.Click("Aramon");
    // Row 1 is ARASWORD under the Aramon filter; the dialog gives it weight 5 and limit 5 before
    // the import.
    p.model.SelectUnit(1);
    ASSERT_TRUE(p.model.ApplyWeightDialog("5", "5"));
    testsupport::writeFile(p.dir.file("ai.txt"),
                           "weight ARAMAGE 3\r\nlimit ARAMAGE 4\r\nweight ARASWORD\r\n");
    ScriptedPrompts prompts;
    prompts.yesNoAnswers = {false};
    EXPECT_FALSE(p.model.ImportAiText(prompts));
    EXPECT_EQ(prompts.asked, (Texts{"yesno:Load AI|\r\nThis will reset your current profile, do "
                                    "you want to continue"}));
    prompts.asked.clear();
    prompts.yesNoAnswers = {true};
    // The yes/no answer is yes, but no file answer is queued, so the file dialog counts as
    // cancelled and ARAMAGE keeps weight 0.
    EXPECT_FALSE(p.model.ImportAiText(prompts));  // the dialog cancelled
    EXPECT_EQ(p.Read("ARAMAGE", "weight"), "0");
    prompts.yesNoAnswers = {true};
    prompts.fileAnswers = {p.dir.file("ai.txt")};
    prompts.asked.clear();
    EXPECT_TRUE(p.model.ImportAiText(prompts));
    // The line without a value is told as Vuz tells it.
    EXPECT_EQ(prompts.asked.back(), "message:" + std::string(kProgramTitle) +
                                        "|2 lines were imported.\r\n\r\n1 line was skipped:"
                                        "\r\nline 3: weight ARASWORD (unreadable: not \"weight "
                                        "NAME VALUE\" or \"limit NAME VALUE\")");
    ASSERT_EQ(prompts.requests.size(), 2u);
    EXPECT_EQ(prompts.requests[1].title, "Import AI TXT file");
    EXPECT_EQ(prompts.requests[1].filter, "Text Files (*.txt)|*.txt");
    // The reload keeps the Aramon node filter, so the list still holds only that side's units.
    EXPECT_EQ(p.Ids(), (Texts{"ARAMAGE", "ARASWORD"}));
    EXPECT_EQ(p.model.Row(0).Weight, "3");
    EXPECT_EQ(p.model.Row(0).Limit, "4");
    // 3 / (3 + 5) = 0.375, shown as "37.5%".
    EXPECT_EQ(p.model.Row(0).BuildChance, "37.5%");  // 3 of 3 + 5
    // "weight ARASWORD" could not be read: the weight is kept.
    EXPECT_EQ(p.model.Row(1).Weight, "5");
    EXPECT_EQ(p.model.Row(1).Limit, "5");
    // A file that cannot be read leaves the list as it was.
    prompts.yesNoAnswers = {true};
    prompts.fileAnswers = {p.dir.file("gone.txt")};
    EXPECT_FALSE(p.model.ImportAiText(prompts));
    EXPECT_EQ(p.Ids(), (Texts{"ARAMAGE", "ARASWORD"}));
    // So does a file of which no line can be read, with its lines told.
    testsupport::writeFile(p.dir.file("none.txt"), "weight ARAMAGE\r\nhello\r\n");
    const std::string before = p.StoreText();
    prompts.yesNoAnswers = {true};
    prompts.fileAnswers = {p.dir.file("none.txt")};
    EXPECT_FALSE(p.model.ImportAiText(prompts));
    EXPECT_EQ(prompts.asked.back(),
              "message:" + std::string(kProgramTitle) +
                  "|Nothing was imported: " + p.dir.file("none.txt") +
                  ": no line could be read; the profile is unchanged\r\n\r\n2 lines were "
                  "skipped:\r\nline 1: weight ARAMAGE (unreadable: not \"weight NAME VALUE\" or "
                  "\"limit NAME VALUE\")\r\nline 2: hello (unreadable: not \"weight NAME VALUE\" "
                  "or \"limit NAME VALUE\")");
    EXPECT_EQ(p.StoreText(), before);
}

// The preview moves the selection to the root while NodeFilter stays "Taros;". Under
// PassesNodeTest no unit can pass that pair, so the reload lists nothing until the side is clicked
// again.
TEST(KelvrinAiTextTest, ImportAfterPreviewWithASideClickedLeavesTheListEmpty) {
    Profile p(StandardUnits());
    p.Open();
    p.Click("Taros");
    p.model.PreviewAI();
    testsupport::writeFile(p.dir.file("ai.txt"), "weight TARWOLF 3\r\n");
    ScriptedPrompts prompts;
    prompts.yesNoAnswers = {true};
    prompts.fileAnswers = {p.dir.file("ai.txt")};
    EXPECT_TRUE(p.model.ImportAiText(prompts));
    EXPECT_EQ(p.model.RowCount(), 0u);
    p.Click("Taros");
    EXPECT_EQ(p.Ids(), (Texts{"TARWOLF"}));
    EXPECT_EQ(p.model.Row(0).Weight, "3");
}

}  // namespace
}  // namespace kelvrin
