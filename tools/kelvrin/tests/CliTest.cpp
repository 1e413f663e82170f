// kelvrin-cli run in-process: on the demo installation (scan, units, tree), on small program
// folders written here (the AI text byte for byte, the imports and the exchange of
// profiles), and on missing files and junk.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

#include "common/Files.h"
#include "common/Platform.h"
#include "common/Text.h"
#include "tests/TestSupport.h"
#include "tools/kelvrin/Cli.h"
#include "tools/kelvrin/demo/TakDemo.h"
#include "tools/kelvrin/tests/KelvrinCliTestSupport.h"
#include "tools/tests/CliTestSupport.h"

namespace {

namespace fs = std::filesystem;
namespace demo = kelvrin::demo;
using testsupport::TempDir;

using kelvrinclitest::Kelvrin;
using kelvrinclitest::LineCount;
using kelvrinclitest::SmallProfile;

// The listed demo units in the order the list adds them: file names sorted without regard
// to case.
std::vector<demo::DemoUnit> ListedInFileOrder() {
    std::vector<demo::DemoUnit> units;
    for (const demo::DemoUnit& unit : demo::Units())
        if (unit.listed) units.push_back(unit);
    // File names are lower case in the demo, but the comparison ignores case anyway, as the list's
    // own order does.
    std::sort(units.begin(), units.end(), [](const auto& a, const auto& b) {
        return common::LessNoCase(a.fileName, b.fileName);
    });
    return units;
}

// Field `n` (from 0) of a tab-separated line.
std::string Field(const std::string& line, size_t n) {
    // Skips n tabs from the start. For example, n = 2 on "A\tB\tC\tD" starts after the second tab
    // and returns "C". The last field runs to the end of the line, because find then gives npos.
    size_t start = 0;
    for (size_t i = 0; i < n; ++i) start = line.find('\t', start) + 1;
    return line.substr(start, line.find('\t', start) - start);
}

// The caption line that units prints after "--" when every weight is zero, as after a fresh scan.
const std::string kZeroCaption =
    "TA:Kingdoms Dravik Beta-- (Total Weight= 0 , Total Percent = 0% )";

// The demo written and scanned, with KELVRIN_HOME at its program folder.
class DemoCli : public ::testing::Test {
protected:
    // Writes the demo installation into the temporary folder and scans it. home_ has already set
    // KELVRIN_HOME when SetUp runs, so both commands use the demo's program folder.
    void SetUp() override {
        const cli::Result written = Kelvrin({"demo", dir_.path().string()});
        ASSERT_EQ(written.status, 0) << written.err;
        const cli::Result scanned = Kelvrin({"scan"});
        ASSERT_EQ(scanned.status, 0) << scanned.err;
        scanOut_ = scanned.out;
        scanErr_ = scanned.err;
    }

    TempDir dir_;
    // Declared after dir_ because this initializer reads its path. home_ in turn reads paths_, so
    // the three must stay in this order.
    demo::DemoPaths paths_ = demo::PathsOf(dir_.path().string());
    testsupport::ScopedEnv home_{"KELVRIN_HOME", paths_.programFolder};
    std::string scanOut_, scanErr_;
};

std::set<std::string> LowerNamesIn(const fs::path& folder) {
    std::set<std::string> names;
    // Only regular files count. Names are lower-cased, so "ARAPEASANT.jpg" and "araarcher.JPG"
    // compare with the expected set whatever case the archives used.
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file())
            names.insert(common::ToLower(entry.path().filename().string()));
    return names;
}

TEST_F(DemoCli, TheScanExtractsTheWantedArchivesUnitFilesAndPictures) {
    // Five archives are marked wanted in demo::Archives, and the damaged or skipped ones add
    // nothing to stderr here.
    EXPECT_TRUE(scanOut_.starts_with("5 opened, ")) << scanOut_;
    EXPECT_EQ(scanErr_, "");
    const fs::path profiles = fs::path(paths_.programFolder) / "profiles";
    std::set<std::string> units, pictures;
    for (const demo::DemoUnit& unit : demo::Units()) {
        units.insert(unit.fileName + ".fbi");
        if (!unit.pictureName.empty())
            pictures.insert(common::ToLower(common::FileNameOf(unit.pictureName)));
    }
    // Every unit file is extracted, the rows left out of the list included.
    EXPECT_EQ(LowerNamesIn(profiles / "units"), units);
    EXPECT_EQ(LowerNamesIn(profiles / "anims" / "buildpic"), pictures);
    EXPECT_FALSE(fs::exists(profiles / "anims" / "weaponpic"));
    // No second folder spelled exactly "UNITS" is made beside "units".
    EXPECT_EQ(testsupport::namesIn(profiles).count("UNITS"), 0u);
    // patch.ufo comes after data.hpi: its copy stays.
    for (const demo::DemoUnit& unit : demo::Units()) {
        if (unit.fileName != "arasword") continue;
        // Units() holds the patched arasword, so this is the text that patch.ufo carries.
        EXPECT_EQ(testsupport::readFile(profiles / "units" / "arasword.fbi"),
                  demo::UnitFileText(unit));
    }
    // The scan records the directory it used and turns scandir to No.
    EXPECT_EQ(testsupport::readFile(paths_.settings),
              "[TAKPath]\r\nTAKDir=" + paths_.takDirectory + "\r\nscandir=No\r\n");
}

TEST_F(DemoCli, CheckAiOfTheSavedTextSaysNothing) {
    // The demo player's profile, so the text holds weights, limits and units off.
    const cli::Result imported =
        Kelvrin({"profile", "import", common::JoinPath(paths_.programFolder, "demo-profile.vuz")});
    ASSERT_EQ(imported.status, 0) << imported.err;
    // Saves the whole list, then only the Aramon node. The checker must accept either file in
    // silence.
    for (const cli::Args& save : {cli::Args{"ai", dir_.file("saved.txt")},
                                  cli::Args{"ai", dir_.file("saved.txt"), "--node", "Aramon"}}) {
        ASSERT_EQ(Kelvrin(save).status, 0);
        const cli::Result checked = Kelvrin({"check-ai", dir_.file("saved.txt")});
        EXPECT_EQ(checked.status, 0) << save.back();
        EXPECT_EQ(checked.out, "") << save.back();
        EXPECT_EQ(checked.err, "") << save.back();
    }
}

TEST_F(DemoCli, CheckAiTellsWhereTheGameStopsAndWhatItNeverReads) {
    const std::string file = dir_.file("edited.txt");
    testsupport::writeFile(file,
                           "//TA:Kingdoms Dravik by Quellhart\r\n"
                           "limit  arasword 5\r\n"
                           "limit  ARAMAGE -1\r\n"
                           "limit  aramage -2\r\n"
                           "weight arasord 2\r\n"
                           "weight arasword 1,5\r\n"
                           "\r\n"
                           "weight aramage 3 extra words\r\n"
                           "// the end\r\n");
    const cli::Result r = Kelvrin({"check-ai", file});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, file + ":4: again: a second limit for aramage (the first is on line 3)\n" +
                         file +
                         ":4: range: the limit -2 of aramage is below -1 (-1 means no limit)\n" +
                         file + ":5: unknown: arasord is no unit; did you mean ARASWORD?\n" + file +
                         ":6: unreadable: the weight is no number; the game stops reading here, "
                         "so lines 7 to 8 are never read\n");
}

TEST_F(DemoCli, CheckAiOfAFileThatCannotBeReadOrBeforeAScanIsStatusTwo) {
    const cli::Result missing = Kelvrin({"check-ai", dir_.file("missing.txt")});
    // Status 2, not 1: the file itself could not be read, so nothing was checked.
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err.rfind(dir_.file("missing.txt") + ": ", 0), 0u) << missing.err;
    EXPECT_EQ(Kelvrin({"check-ai"}).status, 2);

    // A program folder no scan has filled knows no unit: nothing to check against.
    TempDir other;
    ASSERT_EQ(Kelvrin({"demo", other.path().string()}).status, 0);
    // Sets KELVRIN_HOME to the folder that was never scanned, in place of the fixture's value, for
    // the rest of the test.
    testsupport::ScopedEnv otherHome{"KELVRIN_HOME",
                                     demo::PathsOf(other.path().string()).programFolder};
    testsupport::writeFile(dir_.file("one.txt"), "weight arasword 1\r\n");
    const cli::Result unscanned = Kelvrin({"check-ai", dir_.file("one.txt")});
    EXPECT_EQ(unscanned.status, 2);
    EXPECT_EQ(unscanned.out, "");
    EXPECT_NE(unscanned.err.find("run `kelvrin-cli scan` first"), std::string::npos)
        << unscanned.err;
}

TEST_F(DemoCli, ADamagedArchiveIsNamedAndTheScanGoesOn) {
    const fs::path broken = fs::path(paths_.takDirectory) / "broken.hpi";
    testsupport::writeFile(broken, "HAPI and nothing after it");
    const cli::Result rescan = Kelvrin({"scan"});
    ASSERT_EQ(rescan.status, 0) << rescan.err;
    // The extra archive changes nothing in the summary, so the wanted archives are still opened.
    EXPECT_EQ(rescan.out, scanOut_);
    // The damaged archive is named once on stderr, with the reason after "skipped: ".
    EXPECT_EQ(LineCount(rescan.err), 1u) << rescan.err;
    EXPECT_TRUE(rescan.err.starts_with(broken.string() + ": skipped: ")) << rescan.err;
}

// The original Windows program wrote "TAKDir" in Windows-1252: the folder "Modèles" (its
// name UTF-8 on disk) stored with the byte E8 is the one scanned, and the value stays.
TEST_F(DemoCli, ATakDirStoredInWindows1252IsScanned) {
    // Joined by hand: a test folder's file() takes names as UTF-8.
    const std::string stored =
        common::JoinPath(common::platform::PathText(dir_.path()), "Mod\xe8les");
    // Moves the demo folder to the UTF-8 spelling on disk, so only the Windows-1252 bytes in the
    // setting can lead there.
    fs::rename(common::platform::ToPath(paths_.takDirectory),
               common::platform::ToPath(dir_.file("Mod\xc3\xa8les")));
    testsupport::writeFile(paths_.settings,
                           "[TAKPath]\r\nTAKDir=" + stored + "\r\nscandir=yes\r\n");
    const cli::Result rescan = Kelvrin({"scan"});
    ASSERT_EQ(rescan.status, 0) << rescan.err;
    EXPECT_TRUE(rescan.out.starts_with("5 opened, ")) << rescan.out;
    // The stored bytes stay as they were; only scandir changes.
    EXPECT_EQ(testsupport::readFile(paths_.settings),
              "[TAKPath]\r\nTAKDir=" + stored + "\r\nscandir=No\r\n");
}

TEST_F(DemoCli, UnitsListsEveryPlayerUnitInFileOrderWithTheDefaults) {
    const cli::Result result = Kelvrin({"units"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    std::string expected;
    // After a scan, every listed unit has weight 0, limit 0, is switched on and has 0%.
    for (const demo::DemoUnit& unit : ListedInFileOrder())
        expected += unit.objectName + "\t" + unit.name + "\t" + unit.tedclass + "\t" +
                    unit.category + "\t0\t0\t1\t0%\n";
    expected += "--\n" + kZeroCaption + "\n";
    EXPECT_EQ(result.out, expected);

    // Creon and "Npc" are listed; "Monster", "Animal", "NPC", "npc" and "Mission" are not.
    std::set<std::string> sides;
    // Only unit rows contain tabs, so the "--" line and the caption are passed over.
    for (const std::string& line : common::SplitLines(result.out))
        if (line.find('\t') != std::string::npos) sides.insert(Field(line, 2));
    EXPECT_EQ(sides, (std::set<std::string>{"Aramon", "Creon", "Npc", "Taros", "Veruna", "Zhon"}));
}

TEST_F(DemoCli, AClickOnASideOrACategoryNarrowsTheList) {
    const cli::Result side = Kelvrin({"units", "--node", "Zhon"});
    ASSERT_EQ(side.status, 0) << side.err;
    std::string expected;
    // The side's units keep file-name order. The list shows no header row before them.
    for (const demo::DemoUnit& unit : ListedInFileOrder())
        if (unit.tedclass == "Zhon")
            expected +=
                unit.objectName + "\t" + unit.name + "\tZhon\t" + unit.category + "\t0\t0\t1\t0%\n";
    EXPECT_EQ(side.out, expected + "--\n" + kZeroCaption + "\n");

    // "SHIP TRANSPORT" stands under Aramon, the first side that has it: only Aramon's ship.
    const cli::Result category = Kelvrin({"units", "--node", "SHIP TRANSPORT"});
    ASSERT_EQ(category.status, 0) << category.err;
    EXPECT_EQ(category.out, "ARABARGE\tRiver Barge\tAramon\tSHIP TRANSPORT\t0\t0\t1\t0%\n--\n" +
                                kZeroCaption + "\n");
}

TEST_F(DemoCli, TheTreeHoldsSidesThenCategoriesUnderTheirFirstSide) {
    const cli::Result result = Kelvrin({"tree"});
    ASSERT_EQ(result.status, 0) << result.err;
    // Sides in order of first appearance; only the first five nodes get side pictures.
    std::string expected =
        "1\tTA:Kingdoms\t4\t\n"
        "2\tAramon\t5\tTA:Kingdoms\n"
        "3\tCreon\t1\tTA:Kingdoms\n"
        "4\tNpc\t1\tTA:Kingdoms\n"
        "5\tTaros\t6\tTA:Kingdoms\n"
        "6\tVeruna\t1\tTA:Kingdoms\n"
        "7\tZhon\t1\tTA:Kingdoms\n";
    // Keys are unique without regard to case: the category "NPC" of the side "Npc" has no
    // node of its own.
    std::set<std::string> seen{"ta:kingdoms", "aramon", "creon", "npc", "taros", "veruna", "zhon"};
    // Nodes 1 to 7 are the root and the six sides, so categories are numbered from 8.
    size_t position = 8;
    for (const demo::DemoUnit& unit : ListedInFileOrder()) {
        // Lower-cased, so the category "NPC" collides with the side "Npc". A category shared
        // between sides is added only at its first unit in file order.
        if (!seen.insert(common::ToLower(unit.category)).second) continue;
        expected +=
            std::to_string(position++) + "\t" + unit.category + "\t2\t" + unit.tedclass + "\n";
    }
    EXPECT_EQ(result.out, expected);
}

TEST_F(DemoCli, ARescanKeepsACopyOfTheProfileAndStartsFromTheDefaults) {
    const fs::path text = dir_.path() / "weights.txt";
    testsupport::writeFile(text, "weight arasword 4\r\nlimit arasword 2\r\n");
    // Gives the store some weights, so the rescan has a profile to back up.
    ASSERT_EQ(Kelvrin({"import-ai", text.string()}).status, 0);
    const std::string store = testsupport::readFile(fs::path(paths_.programFolder) / "tmpai.dat");

    const cli::Result rescan = Kelvrin({"scan"});
    ASSERT_EQ(rescan.status, 0) << rescan.err;
    EXPECT_EQ(LineCount(rescan.err), 1u) << rescan.err;  // names the copy
    const fs::path backups = fs::path(paths_.programFolder) / "backups";
    // Exactly one backup, and it holds the store as it was before the scan.
    ASSERT_EQ(std::distance(fs::directory_iterator(backups), fs::directory_iterator()), 1);
    EXPECT_EQ(testsupport::readFile(fs::directory_iterator(backups)->path()), store);
    // The store is removed, so the list starts again from the defaults.
    EXPECT_FALSE(fs::exists(fs::path(paths_.programFolder) / "tmpai.dat"));
    // The rescanned list still shows the patched name, with zero weight and limit.
    EXPECT_NE(Kelvrin({"units"}).out.find("ARASWORD\tSwordsman Veteran\tAramon\tARA MELEE "
                                          "ATTACK\t0\t0\t1\t0%\n"),
              std::string::npos);
}

// SmallProfile (KelvrinCliTestSupport.h): a program folder of three units and a store.
TEST_F(SmallProfile, AiWritesExactlyWhatSaveAiWrites) {
    const std::string out = File("out.txt");
    const cli::Result result = Kelvrin({"ai", out});
    ASSERT_EQ(result.status, 0) << result.err;
    // The file is the only output; stdout stays empty.
    EXPECT_EQ(result.out, "");
    // File order: aramage, arasword; tarimp is switched off.
    EXPECT_EQ(testsupport::readFile(out),
              "//TA:Kingdoms Dravik by Quellhart\r\n\r\n//Limits--->\r\n\r\n"
              "\r\nlimit  aramage 0\r\nlimit  arasword 5"
              "\r\n\r\n//Weights --->\r\n\r\n"
              "\r\nweight aramage 3\r\nweight arasword 1.5\r\n");

    // Restricted to Taros, whose only unit, tarimp, is switched off. The file keeps its headers
    // and holds no limit or weight lines.
    const cli::Result taros = Kelvrin({"ai", out, "--node", "Taros"});
    ASSERT_EQ(taros.status, 0) << taros.err;
    EXPECT_EQ(testsupport::readFile(out),
              "//TA:Kingdoms Dravik by Quellhart\r\n\r\n//Limits--->\r\n\r\n"
              "\r\n\r\n//Weights --->\r\n\r\n\r\n");
}

TEST_F(SmallProfile, UnitsShowsTheStoreAndTheChances) {
    const cli::Result result = Kelvrin({"units"});
    ASSERT_EQ(result.status, 0) << result.err;
    // Percentages count only switched-on units and are cut to one decimal, not rounded. 3 / 4.5 is
    // 66.66…%, shown as 66.6; 1.5 / 4.5 is shown as 33.3; the total is 99.9%. tarimp's weight 2 is
    // left out of the total 4.5.
    EXPECT_EQ(result.out,
              "aramage\tMage\tAramon\tARA MAGIC ATTACK\t3\t0\t1\t66.6%\n"
              "arasword\tSwordsman\tAramon\tARA MELEE ATTACK\t1.5\t5\t1\t33.3%\n"
              "tarimp\tImp\tTaros\tTAR BUILDER\t2\t9\t0\t\n"
              "--\nTA:Kingdoms Dravik Beta-- (Total Weight= 4.5 , Total Percent = 99.9% )\n");
}

TEST_F(SmallProfile, ImportAiMergesTheTextAndPrintsTheList) {
    const std::string text = File("in.txt");
    // Runs of blanks, a lone LF, a comment line, a line without value.
    testsupport::writeFile(text,
                           "//Weights --->\r\n\r\nweight   arasword   7\r\nlimit tarimp 4\nweight "
                           "tarimp 8\rweight aramage\r\n");
    const cli::Result result = Kelvrin({"import-ai", text});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(
        result.err,
        "line 6: weight aramage (unreadable: not \"weight NAME VALUE\" or \"limit NAME VALUE\")\n");
    // tarimp is stored but stays switched off; aramage keeps its weight.
    EXPECT_EQ(result.out,
              "aramage\tMage\tAramon\tARA MAGIC ATTACK\t3\t0\t1\t30%\n"
              "arasword\tSwordsman\tAramon\tARA MELEE ATTACK\t7\t5\t1\t70%\n"
              "tarimp\tImp\tTaros\tTAR BUILDER\t8\t4\t0\t\n"
              "--\nTA:Kingdoms Dravik Beta-- (Total Weight= 10 , Total Percent = 100% )\n");
}

TEST_F(SmallProfile, ImportAiStoresNumbersAsTheDialogDoesAndTellsWhatItRefuses) {
    const std::string text = File("numbers.txt");
    testsupport::writeFile(text,
                           "weight arasword +3\r\nlimit arasword 007\r\nlimit aramage 1e2\r\n"
                           "limit aramage 2.5\r\nweight aramage abc\r\n");
    const cli::Result result = Kelvrin({"import-ai", text});
    ASSERT_EQ(result.status, 0) << result.err;
    // A leading plus and leading zeros are accepted. A limit written with an exponent or a
    // fraction is refused, and so is a weight of letters.
    EXPECT_EQ(result.err,
              "line 3: limit aramage 1e2 (unreadable: the limit is no whole number from "
              "-2147483648 to 2147483647 written in digits)\n"
              "line 4: limit aramage 2.5 (unreadable: the limit is no whole number from "
              "-2147483648 to 2147483647 written in digits)\n"
              "line 5: weight aramage abc (unreadable: the weight is no number)\n");
    // aramage keeps its stored weight 3 and limit 0, because every line about it was refused.
    EXPECT_NE(result.out.find("aramage\tMage\tAramon\tARA MAGIC ATTACK\t3\t0\t1\t"),
              std::string::npos)
        << result.out;
    // "+3" is stored as the weight 3 and "007" as the limit 7.
    EXPECT_NE(result.out.find("arasword\tSwordsman\tAramon\tARA MELEE ATTACK\t3\t7\t1\t"),
              std::string::npos)
        << result.out;
}

TEST_F(SmallProfile, ImportAiOfNoReadableLineIsRefusedWithTheStoreUntouched) {
    const std::string text = File("none.txt");
    testsupport::writeFile(text,
                           "//TA:Kingdoms Dravik by Quellhart\r\nhello there\r\nweight x\r\n");
    const std::string before = testsupport::readFile(store_);
    const cli::Result result = Kelvrin({"import-ai", text});
    // When no line is readable, the status is 1: each skipped line is told, then one line names
    // the file.
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(
        result.err,
        "line 2: hello there (unreadable: not \"weight NAME VALUE\" or \"limit NAME VALUE\")\n"
        "line 3: weight x (unreadable: not \"weight NAME VALUE\" or \"limit NAME VALUE\")\n" +
            text + ": no line could be read; the profile is unchanged\n");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(testsupport::readFile(store_), before);
}

TEST_F(SmallProfile, ImportAiReadsTheEncodingsOfWindowsEditors) {
    // Line 3 names a unit in a character outside Windows-1252 (U+0141).
    constexpr std::u32string_view kText =
        U"weight arasword 4\r\nlimit arasword 2\r\nweight \u0141ukasz 1\r\n";
    for (const std::string& bytes :
         {std::string(
              "\xEF\xBB\xBFweight arasword 4\r\nlimit arasword 2\r\nweight \xC5\x81ukasz 1\r\n"),
          testsupport::Utf16WithMark(kText, false), testsupport::Utf16WithMark(kText, true)}) {
        // Empties the store before each pass, so every encoding starts from the same state.
        testsupport::writeFile(store_, "");
        testsupport::writeFile(File("editor.txt"), bytes);
        const cli::Result result = Kelvrin({"import-ai", File("editor.txt")});
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err,
                  "line 3: weight ?ukasz 1 (unreadable: a character outside Windows-1252)\n");
        EXPECT_NE(result.out.find("arasword\tSwordsman\tAramon\tARA MELEE ATTACK\t4\t2\t1\t"),
                  std::string::npos)
            << result.out;
    }
}

TEST_F(SmallProfile, ImportAiOfEightMegabytesOfJunkGivesABoundedReport) {
    testsupport::writeFile(File("junk.txt"), cli::JunkText(54321));
    const std::string before = testsupport::readFile(store_);
    const cli::Result result = Kelvrin({"import-ai", File("junk.txt")});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(testsupport::readFile(store_), before);
    // 100 lines told, each cut to 200 characters, how many more, and the refusal.
    ASSERT_EQ(LineCount(result.err), 102u) << result.err.substr(0, 2000);
    size_t at = 0;
    for (int line = 0; line < 100; ++line) {
        const size_t end = result.err.find('\n', at);
        ASSERT_EQ(result.err.compare(at, 5, "line "), 0);
        // The line's text, before why it was skipped.
        const size_t why = result.err.rfind(" (unreadable: ", end);
        ASSERT_TRUE(why != std::string::npos && why > at);
        // The distance from the text after "line N: " to " (unreadable: " is the printed length of
        // the line's text, which may not exceed 200.
        EXPECT_LE(why - result.err.find(": ", at) - 2, 200u);
        at = end + 1;
    }
    // After the hundredth line, one line counts the rest, then the refusal follows.
    EXPECT_EQ(result.err.compare(at, 8, "... and "), 0);
    EXPECT_NE(result.err.find("no line could be read", at), std::string::npos);
}

TEST_F(SmallProfile, AnExportedProfileImportsBackByteForByte) {
    const std::string saved = File("saved.vuz");
    const cli::Result before = Kelvrin({"units"});
    ASSERT_EQ(Kelvrin({"profile", "export", saved}).status, 0);
    const std::string storeBytes = testsupport::readFile(store_);
    // Export copies the store's bytes unchanged.
    EXPECT_EQ(testsupport::readFile(saved), storeBytes);

    const std::string text = File("in.txt");
    testsupport::writeFile(text, "weight aramage 10\r\nlimit arasword 1\r\n");
    ASSERT_EQ(Kelvrin({"import-ai", text}).status, 0);
    // Makes sure the import really changed the store before the saved profile restores it.
    ASSERT_NE(testsupport::readFile(store_), storeBytes);

    const cli::Result imported = Kelvrin({"profile", "import", saved});
    ASSERT_EQ(imported.status, 0) << imported.err;
    // After the restore, the list prints exactly as before the export.
    EXPECT_EQ(imported.out, before.out);
    EXPECT_EQ(testsupport::readFile(store_), storeBytes);
}

TEST_F(SmallProfile, AJunkUnitFileIsNamedAndTheListingGoesOn) {
    const fs::path junk = dir_.path() / "profiles" / "units" / "arajunk.fbi";
    static constexpr char kJunk[] = "\x01\x02[UNITINFO]\0\xff{name=";
    // sizeof minus one drops only the terminator, so the embedded zero byte is written too, where
    // a C-string constructor would stop.
    testsupport::writeFile(junk, std::string(kJunk, sizeof kJunk - 1));
    const cli::Result result = Kelvrin({"units"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(LineCount(result.err), 1u) << result.err;
    EXPECT_TRUE(result.err.starts_with(junk.string() + ": skipped: ")) << result.err;
    // Three units, "--" and the caption make five lines; the junk file adds none.
    EXPECT_EQ(LineCount(result.out), 5u) << result.out;
}

TEST_F(SmallProfile, JunkImportedAsAProfileNeverCrashesTheReload) {
    const std::string junk = File("junk.vuz");
    std::string bytes;
    // A fixed 4096-byte pattern computed from the index, so every run imports the same bytes.
    for (int i = 0; i < 4096; ++i) bytes.push_back(static_cast<char>((i * 131 + 7) % 256));
    testsupport::writeFile(junk, bytes);
    const cli::Result result = Kelvrin({"profile", "import", junk});
    // Either the reload lists the units or the store is named as the failure; one line.
    if (result.status != 0) {
        EXPECT_EQ(LineCount(result.err), 1u) << result.err;
    }
    // No line of junk reads as an AI line: its lines are told, then the refusal.
    const cli::Result text = Kelvrin({"import-ai", junk});
    // Read as AI text, the same bytes give status 1 and leave the store as it was.
    EXPECT_EQ(text.status, 1);
    EXPECT_NE(text.err.find(": no line could be read; the profile is unchanged\n"),
              std::string::npos)
        << text.err;
}

// Each failing command: exit status 1 and one line on stderr naming the file.
struct FailureCase {
    const char* name;
    std::vector<std::string> args;  // "@" stands for the temporary folder
    std::string named;              // what the line starts with, "@" as above
};

class CliFailures : public ::testing::TestWithParam<FailureCase> {};

// Each case gets its own empty program folder with a units folder, and a "foreign" folder whose
// TAK folder already holds a data.hpi.
TEST_P(CliFailures, PrintOneLineNamingTheFile) {
    TempDir dir;
    testsupport::ScopedEnv home("KELVRIN_HOME", dir.path().string());
    fs::create_directories(dir.path() / "profiles" / "units");
    testsupport::writeFile(dir.path() / "foreign" / "TAK" / "data.hpi", "not ours");
    const std::string root = dir.path().string();
    // Replaces only the first "@" with the folder path; no case uses more than one.
    auto expand = [&](std::string text) {
        const size_t at = text.find('@');
        return at == std::string::npos ? text : text.replace(at, 1, root);
    };
    cli::Args args;
    for (const std::string& arg : GetParam().args) args.push_back(expand(arg));
    const cli::Result result = Kelvrin(args);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(LineCount(result.err), 1u) << result.err;
    EXPECT_TRUE(result.err.starts_with(expand(GetParam().named) + ": ")) << result.err;
    EXPECT_EQ(result.out, "");
}

// The ai.dat path is expected with the platform's own separator, unlike the "/" written into the
// other cases.
const char kSep = static_cast<char>(fs::path::preferred_separator);

INSTANTIATE_TEST_SUITE_P(
    Kelvrin, CliFailures,
    ::testing::Values(
        FailureCase{"ImportAiOfAMissingFile", {"import-ai", "@/missing.txt"}, "@/missing.txt"},
        FailureCase{
            "ProfileImportOfAMissingFile", {"profile", "import", "@/missing.vuz"}, "@/missing.vuz"},
        FailureCase{"AiIntoAMissingFolder", {"ai", "@/no/such/out.txt"}, "@/no/such/out.txt"},
        FailureCase{"ScanWithoutADirectory", {"scan"}, std::string("@") + kSep + "ai.dat"},
        FailureCase{"ScanOfAMissingDirectory", {"scan", "--tak-dir", "@/none"}, "@/none"},
        FailureCase{"ANodeThatIsNotInTheTree", {"units", "--node", "Nowhere"}, "Nowhere"},
        FailureCase{"DemoOverAForeignInstallation", {"demo", "@/foreign"}, "@/foreign"}),
    [](const ::testing::TestParamInfo<FailureCase>& param) {
        // Uses each case's name as the name of its test.
        return std::string(param.param.name);
    });

TEST(KelvrinCli, AProgramFolderThatCannotBeMadeIsNamed) {
    TempDir dir;
    const std::string file = dir.file("plain-file");
    testsupport::writeFile(file, "x");
    // KELVRIN_HOME names a plain file, so no program folder can be made there, and the file's
    // content must survive.
    testsupport::ScopedEnv home("KELVRIN_HOME", file);
    for (const cli::Args& args : std::vector<cli::Args>{{"units"}, {"scan", "--tak-dir", "."}}) {
        const cli::Result result = Kelvrin(args);
        EXPECT_EQ(result.status, 1) << args[0];
        EXPECT_EQ(LineCount(result.err), 1u) << result.err;
        EXPECT_TRUE(result.err.starts_with(file + ": ")) << result.err;
    }
    EXPECT_EQ(testsupport::readFile(file), "x");
}

TEST(KelvrinCli, UsageErrorsExitWithOne) {
    for (const cli::Args& args : std::vector<cli::Args>{
             {}, {"nonsense"}, {"units", "--node"}, {"profile", "copy", "x"}, {"ai"}}) {
        const cli::Result result = Kelvrin(args);
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err, "");
        EXPECT_EQ(result.out, "");
    }
}

}  // namespace

namespace {

TEST(FindGamesCli, PrintsEachInstallationWithWhereItWasFound) {
    if (common::platform::kPathSeparator != '/')
        GTEST_SKIP() << "a Linux home folder (Wine prefixes, Steam under ~/.local/share)";
    TempDir root;
    const fs::path home = root.path() / "home";
    const fs::path program = root.path() / "kelvrin";
    testsupport::ScopedEnv homeVar("HOME", home.string());
    // XDG_DATA_HOME and WINEPREFIX are set empty, leaving HOME and the library file written below
    // as what the expected output depends on.
    testsupport::ScopedEnv data("XDG_DATA_HOME", "");
    testsupport::ScopedEnv prefix("WINEPREFIX", "");
    testsupport::ScopedEnv kelvrinHome("KELVRIN_HOME", program.string());
    const fs::path library = root.path() / "data" / "SteamLibrary";
    const fs::path game = library / "steamapps/common/TA Kingdoms";
    fs::create_directories(game);
    testsupport::writeFile(game / "data.hpi", "");
    testsupport::writeFile(game / "English.HPI", "");
    fs::create_directories(home / ".steam/steam/steamapps");
    // The library list names a folder outside HOME. The game found there is reported together with
    // that library.
    testsupport::writeFile(
        home / ".steam/steam/steamapps/libraryfolders.vdf",
        "\"libraryfolders\" { \"1\" { \"path\" \"" + library.string() + "\" } }");
    fs::create_directories(program);

    const cli::Result result = Kelvrin({"find-games"});
    EXPECT_EQ(result.status, 0) << result.err;
    // One tab-separated line: the game folder, then where it was found.
    EXPECT_EQ(result.out, game.string() + "\tSteam library " + library.string() + "\n");
    // An unknown option fails with status 1.
    EXPECT_EQ(Kelvrin({"find-games", "--x"}).status, 1);
}

}  // namespace
