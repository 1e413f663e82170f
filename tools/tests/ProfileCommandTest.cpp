// vuz-cli units, set, category and import-ai on the demo installation: the profile edited
// from the command line, all or nothing.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "common/Files.h"
#include "common/Platform.h"
#include "common/StoreLock.h"
#include "tests/StoreHeldElsewhere.h"
#include "tests/TestSupport.h"
#include "tools/Cli.h"
#include "tools/tests/CliTestSupport.h"
#include "tools/tests/SetCommandChecks.h"
#include "vuz/profile/ProfileStore.h"

namespace cli {
namespace {

// Each test runs on its own demo installation under `root`. VUZ_HOME points at root/vuz, and
// `units` has run once, so the store exists before the test starts.
class ProfileCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The demo's own profile is left out, so the store holds only the defaults that `units`
        // writes.
        const Result demo = RunCli({"demo", root.path().string(), "--no-profile"});
        ASSERT_EQ(demo.status, 0) << demo.err;
        // Startup's defaults, so that later commands find the store as the window leaves it.
        const Result units = RunCli({"units"});
        ASSERT_EQ(units.status, 0) << units.err;
    }

    // As the program names it: the host's separator throughout.
    std::string StorePath() const { return common::JoinPath(root.file("vuz"), "ov.ini"); }
    // Raw bytes of the store, for comparisons byte for byte.
    std::string Store() const { return testsupport::readFile(StorePath()); }
    // Opens a new ProfileStore on each call, so it reads what the last command left on disk.
    std::string Read(const char* section, const char* key) const {
        vuz::ProfileStore store(root.file("vuz"));
        return store.Read(section, key);
    }
    // The line of `units` whose first cell is `name`.
    static std::string RowOf(const std::string& units, const std::string& name) {
        size_t at = 0;
        while (at < units.size()) {
            const size_t end = units.find('\n', at);
            const std::string line = units.substr(at, end - at);
            // Matching `name` plus a tab keeps ARMCOM from matching a longer name that begins with
            // it. A name not found gives an empty string.
            if (line.rfind(name + "\t", 0) == 0) return line;
            at = end + 1;
        }
        return {};
    }
    std::string SaveAi(const std::string& name) {
        // `ai` writes the AI text to the named file. Its contents are returned.
        const Result r = RunCli({"ai", root.file(name)});
        EXPECT_EQ(r.status, 0) << r.err;
        return testsupport::readFile(root.file(name));
    }

    testsupport::TempDir root;
    // Declared after `root`, so it is built from root's path and is restored before the folder is
    // removed.
    testsupport::ScopedEnv home{"VUZ_HOME", root.file("vuz")};
};

TEST_F(ProfileCommandTest, UnitsShowsTheCellsOfEveryRowAndTheTitle) {
    const Result r = RunCli({"units"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Cells are name, title, description, weight and limit, each checked against the store. The
    // last cell is copied from the row itself, so it is not checked.
    EXPECT_EQ(RowOf(r.out, "ARMCOM"),
              "ARMCOM\tArm Commander\tField commander and master builder\t" +
                  Read("ARMCOM", "weight") + "\t" + Read("ARMCOM", "limit") + "\t" +
                  RowOf(r.out, "ARMCOM").substr(RowOf(r.out, "ARMCOM").rfind('\t') + 1));
    // A line "--" separates the rows from the title line that follows them.
    EXPECT_NE(r.out.find("\n--\nDravik (Total Build Percentage = "), std::string::npos);

    // With --node the listing keeps only units under that node: Arm units, not Core ones.
    const Result arm = RunCli({"units", "--node", "ARM"});
    ASSERT_EQ(arm.status, 0) << arm.err;
    EXPECT_FALSE(RowOf(arm.out, "ARMCOM").empty());
    EXPECT_TRUE(RowOf(arm.out, "CORCOM").empty());
}

TEST_F(ProfileCommandTest, SetWritesEveryNamedUnitAsTheDialogAndToggleDo) {
    // Unit names match without regard to case. The limit "007" is stored as "7".
    const Result r =
        RunCli({"set", "armcom", "CORCOM", "--weight", "2.5", "--limit", "007", "--on"});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* unit : {"ARMCOM", "CORCOM"}) {
        EXPECT_EQ(Read(unit, "weight"), "2.5");
        EXPECT_EQ(Read(unit, "limit"), "7");  // as the limit box normalises it
        EXPECT_EQ(Read(unit, "disabled"), "no");
    }
    const Result units = RunCli({"units"});
    // After the set the row shows the new weight, limit and the 50% cell.
    EXPECT_NE(RowOf(units.out, "ARMCOM").find("\t2.5\t7\t50%"), std::string::npos) << units.out;

    // --off changes only the "disabled" key; the weight set before stays.
    ASSERT_EQ(RunCli({"set", "ARMCOM", "--off"}).status, 0);
    EXPECT_EQ(Read("ARMCOM", "disabled"), "yes");
    EXPECT_EQ(Read("ARMCOM", "weight"), "2.5");
}

TEST_F(ProfileCommandTest, CategorySetsTheSectionTheDialogWrites) {
    // The category is named in lower case but written to the section "Ship".
    const Result r = RunCli({"category", "ship", "--weight", "4", "--limit", "2", "--on"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Read("Ship", "weight"), "4");
    // Read here in lower case still finds the Ship section's value.
    EXPECT_EQ(Read("ship", "limit"), "2");
    EXPECT_EQ(Read("Ship", "disabled"), "no");
    // The AI text writes "limit" padded to the width of "weight", with CRLF line ends.
    EXPECT_NE(SaveAi("ai.txt").find("limit  Ship 2\r\nweight Ship 4\r\n"), std::string::npos);
}

class SetNodeCommand : public ProfileCommandTest,
                       public ::testing::WithParamInterface<NodeChoice> {};

// The shared check runs the in-process entry point and reads keys through this fixture's store.
TEST_P(SetNodeCommand, ChangesEveryUnitTheNodeListsAndTheNamedOnesAndNoOther) {
    ExpectSetChangesTheChosenUnitsOnly(
        cli::Run, GetParam(),
        [this](const std::string& unit, const char* key) { return Read(unit.c_str(), key); });
}

// Cases cover a node alone, a node named in lower case, a unit with a node, and two nodes mixed
// with a unit.
INSTANTIATE_TEST_SUITE_P(
    Nodes, SetNodeCommand,
    ::testing::Values(NodeChoice{{"--node", "ARM"}, {"ARM"}, {}},
                      NodeChoice{{"--node", "armkbot"}, {"ARMKBOT"}, {}},
                      NodeChoice{{"CORCOM", "--node", "ARM"}, {"ARM"}, {"CORCOM"}},
                      NodeChoice{{"--node", "ARMKBOT", "armcom", "--node", "CORE"},
                                 {"ARMKBOT", "CORE"},
                                 {"ARMCOM"}}));

class ProfileRefusalCommand : public ProfileCommandTest,
                              public ::testing::WithParamInterface<Refusal> {};

TEST_P(ProfileRefusalCommand, LeavesTheStoreByteForByte) {
    // Each refusal must fail with its message and leave the store's bytes unchanged.
    ExpectRefusedWithTheStoreKept(cli::Run, GetParam(), StorePath());
}

// `set` bounds the limit to -32768..32767, so 40000 is refused. Import reads limits in a wider
// range, as another test shows.
INSTANTIATE_TEST_SUITE_P(
    Refusals, ProfileRefusalCommand,
    ::testing::Values(
        Refusal{{"set", "ARMCOM", "NOSUCH", "--weight", "1"}, "NOSUCH: no unit of that name"},
        Refusal{{"set", "ARMCOM", "--weight", "abc"}, "abc: the weight is no number"},
        Refusal{{"set", "ARMCOM", "--weight", ""}, "the weight is no number"},
        Refusal{{"set", "ARMCOM", "--limit", "2.5"}, "2.5: the limit is no whole number"},
        Refusal{{"set", "ARMCOM", "--limit", "x"}, "x: the limit is no whole number"},
        Refusal{{"set", "ARMCOM", "--limit", "40000"}, "from -32768 to 32767"},
        Refusal{{"set", "ARMCOM", "--on", "--off"}, "--on and --off cannot both"},
        Refusal{{"set", "ARMCOM"}, "nothing to set"},
        Refusal{{"set", "--weight", "1"}, "usage: vuz-cli set"},
        Refusal{{"set", "ARMCOM", "--weight"}, "need a value"},
        Refusal{{"category", "Nowhere", "--on"}, "Nowhere: no category of that name"},
        Refusal{{"category", "Arm", "--limit", "1.5"}, "the limit is no whole number"},
        Refusal{{"category", "Arm", "Core", "--on"}, "usage: vuz-cli category"},
        Refusal{{"units", "--node", "NOSUCH"}, "NOSUCH: no such node"},
        Refusal{{"set", "--node", "NOSUCH", "--weight", "1"}, "NOSUCH: no such node"},
        Refusal{{"set", "--node", "ARM", "NOSUCH", "--weight", "1"},
                "NOSUCH: no unit of that name"},
        Refusal{{"set", "--node", "ARM", "--limit", "2.5"}, "2.5: the limit is no whole number"},
        Refusal{{"set", "--weight", "1", "--node"}, "--node needs a node of the unit tree"},
        Refusal{{"import-ai", "missing.txt"}, "missing.txt: cannot open file"}));

TEST_F(ProfileCommandTest, StoreThatCannotBeWrittenIsRefusedAndKept) {
    const std::string before = Store();
    // A store the program can read but not write.
    std::filesystem::permissions(StorePath(), std::filesystem::perms::owner_read);
    const Result r = RunCli({"set", "ARMCOM", "--weight", "3"});
    // Write permission is restored before any check, so the store can be read and removed
    // afterwards.
    std::filesystem::permissions(
        StorePath(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(r.status, 1);
    // The error names the store's path.
    EXPECT_NE(r.err.find(StorePath()), std::string::npos) << r.err;
    EXPECT_EQ(Store(), before);
}

// Another program (a window, another tool) in the middle of its change of the store.
TEST_F(ProfileCommandTest, WhileAnotherProgramHoldsTheStoreSetAndCategoryWaitThenWriteNothing) {
    // Another holder takes the store. Held() confirms it got it before the commands run.
    testsupport::StoreHeldElsewhere other(StorePath());
    ASSERT_TRUE(other.Held());
    const std::string before = Store();
    // Both commands run while the store is held. Each gives up with status 1 and writes nothing.
    const Result set = RunCli({"set", "ARMCOM", "--weight", "3"});
    const Result category = RunCli({"category", "Arm", "--on"});
    // Released before the checks, so the later set can get the store.
    other.Release();
    for (const Result& r : {set, category}) {
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("being changed by another program"), std::string::npos) << r.err;
    }
    EXPECT_EQ(Store(), before);
    // Its turn once the other program is done.
    EXPECT_EQ(RunCli({"set", "ARMCOM", "--weight", "3"}).status, 0);
    EXPECT_EQ(Read("ARMCOM", "weight"), "3");
}

TEST_F(ProfileCommandTest, ImportAiTextRoundTrip) {
    // Two units, one of them third-party NOVCOM, plus a category. "CorWisp" is given in mixed
    // case.
    ASSERT_EQ(
        RunCli({"set", "ARMCOM", "CorWisp", "--weight", "1.5", "--limit", "2", "--on"}).status, 0);
    ASSERT_EQ(RunCli({"set", "NOVCOM", "--weight", "3", "--limit", "1", "--on"}).status, 0);
    ASSERT_EQ(RunCli({"category", "Core", "--weight", "0.25", "--limit", "9", "--on"}).status, 0);
    // The reference text that the re-import must reproduce.
    const std::string saved = SaveAi("first.txt");

    // A fresh profile for the same game: only the game directory is kept.
    const std::string gameDir = Read("tapath", "tadir");
    // The store is removed, so the game directory has to be passed as an option from now on.
    ASSERT_TRUE(common::DeleteFile(StorePath()));
    const Result imported = RunCli({"import-ai", root.file("first.txt"), "--game-dir", gameDir});
    ASSERT_EQ(imported.status, 0) << imported.err;
    // Eight lines: a weight and a limit each for the three units and the one category set above.
    EXPECT_EQ(imported.out, "8 lines were imported.\n");
    EXPECT_EQ(imported.err, "");
    const Result again = RunCli({"ai", root.file("second.txt"), "--game-dir", gameDir});
    ASSERT_EQ(again.status, 0) << again.err;
    // A text saved after the import equals the first one, byte for byte.
    EXPECT_EQ(testsupport::readFile(root.file("second.txt")), saved);
}

TEST_F(ProfileCommandTest, ImportAiReportsSkippedLinesAndSwitchesOffWhatItDoesNotName) {
    ASSERT_EQ(RunCli({"set", "CORCOM", "--weight", "5", "--limit", "1", "--on"}).status, 0);
    testsupport::writeFile(root.file("mine.txt"),
                           "// my profile\r\nweight armcom 4\nbogus line here\rlimit ARMCOM 2\r\n"
                           "weight NOSUCH 1\r\n");
    const Result r = RunCli({"import-ai", root.file("mine.txt")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(
        r.err,
        "line 3: bogus line here (unreadable: not \"weight NAME VALUE\" or \"limit NAME VALUE\")\n"
        "line 5: weight NOSUCH 1 (unknown: NOSUCH is no unit and no category)\n");
    // Two lines imported: ARMCOM's weight and limit.
    EXPECT_EQ(r.out, "2 lines were imported.\n");
    EXPECT_EQ(Read("ARMCOM", "weight"), "4");
    EXPECT_EQ(Read("ARMCOM", "limit"), "2");
    EXPECT_EQ(Read("ARMCOM", "disabled"), "no");
    // CORCOM is not named in the text, so it is switched off.
    EXPECT_EQ(Read("CORCOM", "disabled"), "yes");
    EXPECT_EQ(Read("CORCOM", "weight"), "5");  // switched off, its values kept

    // A text of which no line can be read changes nothing.
    const std::string before = Store();
    // Neither line can be used, so the import fails with status 1.
    testsupport::writeFile(root.file("none.txt"), "nothing here\r\nweight NOSUCH 1\r\n");
    const Result none = RunCli({"import-ai", root.file("none.txt")});
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("no line could be read"), std::string::npos);
    EXPECT_EQ(Store(), before);
}

TEST_F(ProfileCommandTest, ImportUnderAViewChangesOnlyTheUnitsThatViewShows) {
    ASSERT_EQ(RunCli({"set", "ARMCOM", "--weight", "1.5", "--limit", "2", "--on"}).status, 0);
    ASSERT_EQ(RunCli({"set", "NOVCOM", "--weight", "3", "--limit", "1", "--on"}).status, 0);
    // --no-third-party leaves NOVCOM out of the saved text.
    const Result saved = RunCli({"ai", root.file("arm.txt"), "--no-third-party"});
    ASSERT_EQ(saved.status, 0) << saved.err;
    const std::string text = testsupport::readFile(root.file("arm.txt"));
    ASSERT_EQ(text.find("NOVCOM"), std::string::npos);

    // The same view: the third-party unit the text leaves out keeps its values and stays on.
    const std::string before = Store();
    // Imported under the same view, NOVCOM counts as hidden. It is neither changed nor switched
    // off, so the store's bytes stay the same.
    const Result same = RunCli({"import-ai", root.file("arm.txt"), "--no-third-party"});
    ASSERT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(same.err, "");
    EXPECT_EQ(Store(), before);
    // Saving again gives the same text.
    ASSERT_EQ(RunCli({"ai", root.file("again.txt"), "--no-third-party"}).status, 0);
    EXPECT_EQ(testsupport::readFile(root.file("again.txt")), text);

    // A hidden unit the text names is left as it is, and its line told.
    testsupport::writeFile(root.file("nova.txt"), "weight ARMCOM 4\r\nweight NOVCOM 9\r\n");
    // The hidden unit's line is reported and skipped, while ARMCOM's line is still imported.
    const Result hidden = RunCli({"import-ai", root.file("nova.txt"), "--no-third-party"});
    ASSERT_EQ(hidden.status, 0) << hidden.err;
    EXPECT_EQ(hidden.err, "line 2: weight NOVCOM 9 (not imported: the View menu hides NOVCOM)\n");
    EXPECT_EQ(Read("NOVCOM", "weight"), "3");
    EXPECT_EQ(Read("NOVCOM", "disabled"), "no");
    EXPECT_EQ(Read("ARMCOM", "weight"), "4");

    // With the Cavedog units hidden instead, ARMCOM is the one kept.
    ASSERT_EQ(RunCli({"import-ai", root.file("nova.txt"), "--no-cavedog"}).status, 0);
    EXPECT_EQ(Read("NOVCOM", "weight"), "9");
    EXPECT_EQ(Read("ARMCOM", "weight"), "4");
    EXPECT_EQ(Read("ARMCOM", "disabled"), "no");

    // Every unit in view: the text's units only, the rest switched off with their values.
    ASSERT_EQ(RunCli({"import-ai", root.file("arm.txt")}).status, 0);
    EXPECT_EQ(Read("NOVCOM", "disabled"), "yes");
    EXPECT_EQ(Read("NOVCOM", "weight"), "9");
}

TEST_F(ProfileCommandTest, ImportStoresNumbersAsTheDialogsDoAndTellsWhatTheyRefuse) {
    // "+3" is stored as "3", "007" as "7", "1.50" as "1.5" and "-1" as it is. "1e2", "2.5" and
    // "abc" are refused.
    testsupport::writeFile(root.file("numbers.txt"),
                           "weight ARMCOM +3\r\nlimit ARMCOM 007\r\nlimit CORCOM 1e2\r\n"
                           "limit CORCOM 2.5\r\nweight CORCOM abc\r\nweight CORWISP 1.50\r\n"
                           "limit CORWISP -1\r\n");
    const std::string corcomLimit = Read("CORCOM", "limit");
    const Result r = RunCli({"import-ai", root.file("numbers.txt")});
    ASSERT_EQ(r.status, 0) << r.err;
    // Import bounds the limit by the 32-bit range, unlike `set`.
    EXPECT_EQ(r.err,
              "line 3: limit CORCOM 1e2 (unreadable: the limit is no whole number from -2147483648 "
              "to 2147483647 written in digits)\n"
              "line 4: limit CORCOM 2.5 (unreadable: the limit is no whole number from -2147483648 "
              "to 2147483647 written in digits)\n"
              "line 5: weight CORCOM abc (unreadable: the weight is no number)\n");
    EXPECT_EQ(Read("ARMCOM", "weight"), "3");
    EXPECT_EQ(Read("ARMCOM", "limit"), "7");
    EXPECT_EQ(Read("CORWISP", "weight"), "1.5");
    EXPECT_EQ(Read("CORWISP", "limit"), "-1");
    // All of CORCOM's lines are unreadable, so its limit stays and it is treated as unnamed.
    EXPECT_EQ(Read("CORCOM", "limit"), corcomLimit);  // none of its lines could be read
    // Being unnamed, CORCOM ends up switched off.
    EXPECT_NE(Read("CORCOM", "disabled"), "no");
}

// The same text as Windows editors save it: line 3 names a unit in a character outside
// Windows-1252.
struct SavedText {
    // The label names the test case; the bytes are the file's contents.
    const char* label;
    std::string bytes;
};

// gtest prints the label instead of the bytes.
void PrintTo(const SavedText& c, std::ostream* os) {
    *os << c.label;
}

// U+0141 has no Windows-1252 code, so its line is refused.
constexpr std::u32string_view kEditorText =
    U"weight ARMCOM 4\r\nlimit ARMCOM 2\r\nweight \u0141UKASZ 1\r\n";

class ImportAiOfEditorsTexts : public ProfileCommandTest,
                               public ::testing::WithParamInterface<SavedText> {};

TEST_P(ImportAiOfEditorsTexts, ReadsEveryLineAndTellsTheNameOutsideWindows1252) {
    // Each encoding must give the same result.
    testsupport::writeFile(root.file("editor.txt"), GetParam().bytes);
    const Result r = RunCli({"import-ai", root.file("editor.txt")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "2 lines were imported.\n");
    // The unmappable character shows as "?" in the report.
    EXPECT_EQ(r.err, "line 3: weight ?UKASZ 1 (unreadable: a character outside Windows-1252)\n");
    EXPECT_EQ(Read("ARMCOM", "weight"), "4");
    EXPECT_EQ(Read("ARMCOM", "limit"), "2");
    EXPECT_EQ(Read("ARMCOM", "disabled"), "no");
}

INSTANTIATE_TEST_SUITE_P(
    WindowsEditors, ImportAiOfEditorsTexts,
    ::testing::Values(SavedText{"Utf8WithMark",
                                "\xEF\xBB\xBFweight ARMCOM 4\r\nlimit ARMCOM "
                                "2\r\nweight \xC5\x81UKASZ 1\r\n"},
                      SavedText{"Utf16LittleEndian",
                                testsupport::Utf16WithMark(kEditorText, false)},
                      SavedText{"Utf16BigEndian", testsupport::Utf16WithMark(kEditorText, true)}),
    [](const ::testing::TestParamInfo<SavedText>& param) {
        return std::string(param.param.label);
    });

TEST_F(ProfileCommandTest, AJunkFileOfEightMegabytesGivesABoundedReport) {
    // A junk file given to import-ai must fail without touching the store.
    testsupport::writeFile(root.file("junk.txt"), JunkText(12345));
    const std::string before = Store();
    const Result r = RunCli({"import-ai", root.file("junk.txt")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(Store(), before);
    std::vector<std::string> lines;
    // Splits standard error into lines. A last piece with no newline is still counted.
    for (size_t at = 0; at < r.err.size();) {
        const size_t end = r.err.find('\n', at);
        lines.push_back(r.err.substr(at, end - at));
        at = end == std::string::npos ? r.err.size() : end + 1;
    }
    // 100 lines told, how many more, and the refusal.
    ASSERT_EQ(lines.size(), 102u) << r.err.substr(0, 2000);
    for (size_t i = 0; i < 100; ++i) {
        ASSERT_TRUE(lines[i].starts_with("line ")) << lines[i];
        // The line's text, before why it was skipped.
        const size_t why = lines[i].rfind(" (unreadable: ");
        ASSERT_NE(why, std::string::npos) << lines[i];
        // The quoted text between "line N: " and " (unreadable: " is at most 200 bytes.
        EXPECT_LE(why - lines[i].find(": ") - 2, 200u);
    }
    EXPECT_TRUE(lines[100].starts_with("... and ")) << lines[100];
    EXPECT_TRUE(lines[100].ends_with(" more lines were skipped")) << lines[100];
    EXPECT_NE(lines[101].find("no line could be read"), std::string::npos);
}

}  // namespace
}  // namespace cli

namespace cli {
namespace {

// A demo run without --no-profile writes a profile of its own.
TEST(DemoProfile, TheDemoComesWithAProfileThatShowsChancesAndARealAiText) {
    testsupport::TempDir root;
    testsupport::ScopedEnv home{"VUZ_HOME", root.file("vuz")};
    ASSERT_EQ(RunCli({"demo", root.path().string()}).status, 0);
    const Result units = RunCli({"units"});
    ASSERT_EQ(units.status, 0) << units.err;
    EXPECT_NE(units.out.find("ARMMEX\t"), std::string::npos);
    // No title reports a total weight of 0.
    EXPECT_EQ(units.out.find("(Total Weight=0)"), std::string::npos) << units.out;
    const Result ai = RunCli({"ai", root.file("ai.txt")});
    ASSERT_EQ(ai.status, 0) << ai.err;
    const std::string text = testsupport::readFile(root.file("ai.txt"));
    // The demo's profile sets the Metal category and ARMMEX.
    EXPECT_NE(text.find("limit  Metal 30\r\nweight Metal 3\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("weight ARMMEX 5\r\n"), std::string::npos) << text;
    // ARMWALL is switched off, so the AI text leaves it out.
    EXPECT_EQ(text.find("ARMWALL"), std::string::npos);  // switched off
    // A second run keeps the store the user has since changed.
    ASSERT_EQ(RunCli({"set", "ARMMEX", "--weight", "9"}).status, 0);
    // Running the demo again must not overwrite the store with its own values.
    ASSERT_EQ(RunCli({"demo", root.path().string()}).status, 0);
    // The row no longer shows ARMMEX's demo weight of 5, so the 9 set above has survived.
    EXPECT_EQ(RunCli({"units"}).out.find("ARMMEX\tOre Drill\tPulls metal from a deposit\t5"),
              std::string::npos);
}

}  // namespace
}  // namespace cli
