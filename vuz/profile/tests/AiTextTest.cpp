/*
 * Tests the AI text that the save writes and the preview shows, built from the unit list and the
 * category list over one store. The Program fixture writes a store, builds the tree and both lists
 * in start-up order, and drives SaveAI through scripted prompts. These prompts record every
 * question and answer each file dialog from a queue. The tests fix the exact bytes of both texts,
 * which rows are left out, when the single disabled-units warning comes, how view filters choose
 * units, how the busy pointer is shown, and that a failed write changes nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "common/Files.h"
#include "common/Platform.h"
#include "tests/TestSupport.h"
#include "vuz/profile/AiText.h"
#include "vuz/profile/tests/ProfileFixture.h"

namespace vuz {
namespace {

using testsupport::crLfLines;

using testing::Profile;
using testing::ScriptedPrompts;
using testing::UnitSpec;

// This is the warning's record as ScriptedPrompts logs it: "message:", the title, a bar, then the
// text. Warnings() counts exact matches only, so this must match character for character.
const std::string kWarningAsked =
    "message:Dravik|You have disabled units, but stll assigned them weights and limits. They "
    "will be set to 0 in the AI profile";

// A program with a unit list and a category list over the same store, started up.
struct Program {
    // This member must be declared before categories. Members are built in declaration order, and
    // categories is constructed over profile.store.
    Profile profile;
    CategoryListModel categories{profile.store};
    SaveAiDialog dialog;
    ScriptedPrompts prompts;

    // The store is written before the tree and the lists are built, so both lists read it. An
    // empty string writes nothing, leaving every unit and category without a section.
    Program(const std::vector<UnitSpec>& units, const std::string& store) : profile(units) {
        if (!store.empty()) profile.WriteStore(store);
        BuildUnitTree(profile.tree, profile.catalogue);
        profile.model.FillUnitList();
        categories.BuildCategoryList();
        profile.model.ShowSelectedNode();
        profile.model.ShowBuildChance();
    }

    // "Save AI" answered with a file name; the file's bytes ("" when none).
    std::string Save(const std::string& name = "ai.txt") {
        // The path is queued as the answer to the next save dialog. An empty return means no file
        // appeared.
        const std::string path = profile.dir.file(name);
        prompts.fileAnswers.push_back(path);
        EXPECT_EQ(SaveAI(prompts, profile.tree, profile.model, categories, dialog),
                  SaveAiResult::Saved);
        return common::FileExists(path) ? testsupport::readFile(path) : "";
    }
    // The preview asks no questions and writes no file.
    std::string Preview() { return PreviewAI(profile.tree, profile.model, categories); }
    std::ptrdiff_t Warnings() const {
        return std::count(prompts.asked.begin(), prompts.asked.end(), kWarningAsked);
    }
};

// These are the three units the example store covers; the store turns UNITC off.
std::vector<UnitSpec> ThreeUnits() {
    return {{"UNITA", "ARM", "KBOT", "/g/a.hpi"},
            {"UNITB", "CORE", "TANK", "/g/a.hpi"},
            {"UNITC", "ARM", "TANK", "/g/a.hpi"}};
}

// Categories Arm (weight 10, limit 5) and Cnstr (0, 0) on, the rest off; UNITA and UNITB
// on, UNITC off.
const char* const kExampleStore =
    "[Arm]\r\nweight=10\r\nlimit=5\r\ndisabled=no\r\n"
    "[Cnstr]\r\nweight=0\r\nlimit=0\r\ndisabled=no\r\n"
    "[UNITA]\r\nweight=1.5\r\nlimit=1\r\ndisabled=no\r\n"
    "[UNITB]\r\nweight=2\r\nlimit=10\r\ndisabled=no\r\n"
    "[UNITC]\r\nweight=0\r\nlimit=4\r\ndisabled=yes\r\n";

TEST(AiTextTest, TheExampleIsSavedByteForByte) {
    Program program(ThreeUnits(), kExampleStore);
    // The saved order is Special, Limits, Weights. Category lines pad "limit" with two spaces,
    // unit lines use one. UNITC is off with weight "0", so it is left out and raises no warning.
    // The true argument gives the closing CRLF the saved file has.
    const std::string expected = crLfLines({"//Dravik by Quellhart",
                                            "",
                                            "//Special --->",
                                            "",
                                            "",
                                            "limit  Arm 5",
                                            "weight Arm 10",
                                            "limit  Cnstr 0",
                                            "weight Cnstr 0",
                                            "",
                                            "//Limits --->",
                                            "",
                                            "",
                                            "limit UNITA 1",
                                            "limit UNITB 10",
                                            "",
                                            "//--->Weights",
                                            "",
                                            "",
                                            "weight UNITA 1.5",
                                            "weight UNITB 2"},
                                           true);
    EXPECT_EQ(program.Save(), expected);
    EXPECT_EQ(program.Warnings(), 0);
}

TEST(AiTextTest, TheExampleIsPreviewedByteForByte) {
    Program program(ThreeUnits(), kExampleStore);
    // The preview orders Limits, Special, Weights and spells two headings differently from the
    // saved file. It pads unit limit lines with two spaces too, and it has no closing CRLF.
    const std::string expected = crLfLines({"//Dravik by Quellhart",
                                            "",
                                            "//Limits--->",
                                            "",
                                            "",
                                            "limit  UNITA 1",
                                            "limit  UNITB 10",
                                            "",
                                            "//Special --->",
                                            "",
                                            "",
                                            "limit  Arm 5",
                                            "weight Arm 10",
                                            "limit  Cnstr 0",
                                            "weight Cnstr 0",
                                            "",
                                            "//Weights --->",
                                            "",
                                            "",
                                            "weight UNITA 1.5",
                                            "weight UNITB 2"},
                                           false);
    EXPECT_EQ(program.Preview(), expected);
    EXPECT_TRUE(program.prompts.asked.empty());
    EXPECT_FALSE(common::FileExists(program.profile.dir.file("ai.txt")));
}

TEST(AiTextTest, NothingOnLeavesTheHeadingsAndTheirEmptyLines) {
    // With an empty store nothing is on, yet each heading keeps its empty lines. The preview keeps
    // Special because the category list still has rows, all off.
    Program program(ThreeUnits(), "");
    EXPECT_EQ(program.Save(), crLfLines({"//Dravik by Quellhart", "", "//Special --->", "", "", "",
                                         "//Limits --->", "", "", "", "//--->Weights", "", ""},
                                        true));
    EXPECT_EQ(program.Preview(), crLfLines({"//Dravik by Quellhart", "", "//Limits--->", "", "", "",
                                            "//Special --->", "", "", "", "//Weights --->", "", ""},
                                           false));
}

TEST(AiTextTest, ThePreviewLeavesOutTheSpecialSectionOnlyWithoutCategoryRows) {
    // PreviewAiText and SavedAiText take rows directly, so no store or prompts are needed. An
    // empty category vector is the one case where the preview drops Special.
    UnitRow unit;
    unit.Text = "U";
    unit.Weight = "1";
    unit.Limit = "2";
    EXPECT_EQ(PreviewAiText({unit}, {}),
              "//Dravik by Quellhart\r\n\r\n//Limits--->\r\n\r\n\r\nlimit  U 2\r\n\r\n"
              "//Weights --->\r\n\r\n\r\nweight U 1");
    // The saved file keeps its Special heading whatever the category list holds.
    EXPECT_EQ(SavedAiText({unit}, {}),
              "//Dravik by Quellhart\r\n\r\n//Special --->\r\n\r\n\r\n\r\n//Limits --->\r\n\r\n"
              "\r\nlimit U 2\r\n\r\n//--->Weights\r\n\r\n\r\nweight U 1\r\n");
}

TEST(AiTextTest, RowsWithAnEmptyWeightOrLimitOrWithoutTheOnMarkAreLeftOut) {
    auto unit = [](const char* name, const char* weight, const char* limit, RowMark mark) {
        UnitRow row;
        row.Text = name;
        row.Weight = weight;
        row.Limit = limit;
        row.Mark = mark;
        return row;
    };
    auto category = [](const char* name, const char* weight, const char* limit, RowMark mark) {
        CategoryRow row;
        row.Text = name;
        row.Weight = weight;
        row.Limit = limit;
        row.Mark = mark;
        return row;
    };
    // Each left-out row has either an empty weight, an empty limit or a mark other than On. KEPT
    // shows that "0" is a value, not an empty cell. Among the categories only Ship has both texts
    // and the On mark.
    const std::vector<UnitRow> units = {
        unit("NOWEIGHT", "", "1", RowMark::On), unit("NOLIMIT", "1", "", RowMark::On),
        unit("OFF", "1", "1", RowMark::Off), unit("ARCHIVEOFF", "1", "1", RowMark::ArchiveOff),
        unit("KEPT", "0", "0", RowMark::On)};
    const std::vector<CategoryRow> categories = {
        category("Arm", "", "1", RowMark::On), category("Core", "1", "", RowMark::On),
        category("Cnstr", "1", "1", RowMark::Off), category("Ship", "3", "4", RowMark::On)};
    EXPECT_EQ(SavedAiText(units, categories),
              crLfLines({"//Dravik by Quellhart", "", "//Special --->", "", "", "limit  Ship 4",
                         "weight Ship 3", "", "//Limits --->", "", "", "limit KEPT 0", "",
                         "//--->Weights", "", "", "weight KEPT 0"},
                        true));
}

TEST(AiTextTest, AUnitWhoseStateIsNeitherYesNorNoIsLeftOutWithoutAWarning) {
    // "Yes" is neither "yes" nor "no": the refresh leaves the row as listed, on with
    // empty cells, so the unit is not written and does not warn.
    Program program(ThreeUnits(),
                    "[UNITA]\r\nweight=5\r\nlimit=1\r\ndisabled=Yes\r\n"
                    "[UNITB]\r\nweight=2\r\nlimit=10\r\ndisabled=no\r\n");
    const std::string text = program.Save();
    // UNITA's weight of 5 would warn if the row counted as off. The zero count shows it stays on
    // with empty cells.
    EXPECT_EQ(text.find("UNITA"), std::string::npos);
    EXPECT_NE(text.find("\r\nlimit UNITB 10\r\n"), std::string::npos);
    EXPECT_EQ(program.Warnings(), 0);
}

// A case holds one store and the warnings a single save must raise. Its name becomes the test's
// suffix.
struct WarningCase {
    const char* name;
    std::string store;
    long warnings;
};

// With this, gtest prints a failing parameter by its name rather than as raw bytes.
void PrintTo(const WarningCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveWarning : public ::testing::TestWithParam<WarningCase> {};

TEST_P(SaveWarning, ComesAtMostOncePerSaveAndOnlyForOffUnitsWithAWeight) {
    // Several weighted units not marked on still raise a single warning. A section with a weight
    // but no disabled key is enough to warn, as OffWithAWeightThatIsNoNumber shows.
    const WarningCase& c = GetParam();
    Program program(ThreeUnits(), c.store);
    const std::string text = program.Save();
    EXPECT_EQ(program.Warnings(), c.warnings);
    // The warning comes before the save dialog, and off units stay out of the file.
    if (c.warnings) {
        EXPECT_EQ(program.prompts.asked.front(), kWarningAsked);
    }
    // The record carries the dialog's title, trailing space included.
    EXPECT_EQ(program.prompts.asked.back(), "save:Save AI ");
    EXPECT_EQ(text.find("UNITC"), std::string::npos);
}

// Only the weight text decides: exactly "0" stays silent even with limit 3, while "0.0" warns.
INSTANTIATE_TEST_SUITE_P(
    Stores, SaveWarning,
    ::testing::Values(
        WarningCase{"OffWithWeight0AndLimit3", "[UNITC]\r\nweight=0\r\nlimit=3\r\ndisabled=yes\r\n",
                    0},
        WarningCase{"OffWithWeight5", "[UNITC]\r\nweight=5\r\nlimit=0\r\ndisabled=yes\r\n", 1},
        WarningCase{"ThreeOffWithWeights",
                    "[UNITA]\r\nweight=5\r\ndisabled=yes\r\n[UNITB]\r\nweight=7\r\n"
                    "[UNITC]\r\nweight=5\r\nlimit=2\r\ndisabled=yes\r\n",
                    1},
        // Not exactly "0" is a weight, whatever number it reads as.
        WarningCase{"OffWithWeight0.0", "[UNITC]\r\nweight=0.0\r\ndisabled=yes\r\n", 1},
        WarningCase{"OffWithAWeightThatIsNoNumber", "[UNITC]\r\nweight=abc\r\n", 1},
        // Units that are on never warn.
        WarningCase{"OnWithWeight5",
                    "[UNITA]\r\nweight=5\r\nlimit=1\r\ndisabled=no\r\n"
                    "[UNITB]\r\nweight=5\r\nlimit=1\r\ndisabled=no\r\n",
                    0}),
    [](const auto& param) {
        std::string name = param.param.name;
        // gtest parameter names may hold only letters, digits and underscores, so
        // "OffWithWeight0.0" becomes "OffWithWeight0_0".
        std::replace(name.begin(), name.end(), '.', '_');
        return name;
    });

TEST(AiTextTest, TheSaveDialogProposesDefaultThenTheNameChosenLast) {
    Program program(ThreeUnits(), kExampleStore);
    const std::string first = program.Save("first.txt");
    // Only one dialog was shown; it proposes default.txt in the start folder, with a txt filter.
    ASSERT_EQ(program.prompts.requests.size(), 1u);
    const common::FileDialogRequest& request = program.prompts.requests[0];
    EXPECT_EQ(request.title, "Save AI ");
    EXPECT_EQ(request.fileName, "default.txt");
    EXPECT_EQ(request.filter, "*.txt");
    EXPECT_EQ(request.defaultExt, "txt");
    EXPECT_EQ(request.startFolder, "c:\\");

    // The second save proposes the first file; cancelling it leaves that file alone.
    program.profile.WriteStore("");
    EXPECT_EQ(SaveAI(program.prompts, program.profile.tree, program.profile.model,
                     program.categories, program.dialog),
              SaveAiResult::Cancelled);
    // The second dialog proposes the full path chosen the first time.
    EXPECT_EQ(program.prompts.requests[1].fileName, program.profile.dir.file("first.txt"));
    EXPECT_EQ(testsupport::readFile(program.profile.dir.file("first.txt")), first);
}

TEST(AiTextTest, SavingSelectsTheRootAndRereadsTheStore) {
    Program program(testing::StandardUnits(),
                    "[ARMCOM]\r\nweight=1\r\nlimit=1\r\ndisabled=no\r\n"
                    "[CORAK]\r\nweight=1\r\nlimit=1\r\ndisabled=no\r\n");
    // This moves the selection off the root, so that checking index 0 afterwards shows the save
    // moved it back.
    program.profile.Click("ARM");
    // Written behind the list's back: the save's refresh reads it.
    program.profile.store.Write("CORGOL", "disabled", "no");
    program.profile.store.Write("CORGOL", "weight", "3");
    const std::string text = program.Save();
    EXPECT_EQ(program.profile.tree.Selected(), 0u);
    EXPECT_NE(text.find("\r\nlimit ARMCOM 1\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nlimit CORAK 1\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nweight CORGOL 3\r\n"), std::string::npos);
    // No limit was ever written for CORGOL, yet its line reads 0.
    EXPECT_NE(text.find("\r\nlimit CORGOL 0\r\n"), std::string::npos);

    program.profile.store.Write("CORGOL", "weight", "4");
    const std::string preview = program.Preview();
    // The preview also rereads the store: the weight written after the save is its last line. With
    // no closing CRLF, the text from the last CRLF on is exactly that line.
    EXPECT_EQ(preview.substr(preview.rfind("\r\n")), "\r\nweight CORGOL 4");
}

TEST(AiTextTest, TheViewFiltersDecideWhichUnitsAreWritten) {
    // Every listed unit on with weight 1.
    std::string store;
    for (const char* name : {"ARMCOM", "ARMPW", "CORAK", "CORGOL", "NOVA1", "XBOT", "ODDITY"})
        store += std::string("[") + name + "]\r\nweight=1\r\nlimit=1\r\ndisabled=no\r\n";
    // This finds each "\r\nlimit " (8 characters), takes the name up to the next space, and
    // searches again from one past the match.
    auto limitLines = [](const std::string& text) {
        std::vector<std::string> names;
        for (size_t at = text.find("\r\nlimit "); at != std::string::npos;
             at = text.find("\r\nlimit ", at + 1)) {
            const size_t start = at + 8;
            names.push_back(text.substr(start, text.find(' ', start) - start));
        }
        return names;
    };
    using Names = std::vector<std::string>;

    Program all(testing::StandardUnits(), store);
    // ARMPW shows up in both filtered saves and twice when both are shown, so each listed row
    // writes its own line. ODDITY has a section but never a line.
    EXPECT_EQ(limitLines(all.Save()),
              (Names{"ARMCOM", "ARMPW", "CORAK", "CORGOL", "NOVA1", "XBOT", "ARMPW"}));

    Program noUfo(testing::StandardUnits(), store);
    // Each toggle hides one group of units, and the save writes only the units the list shows.
    noUfo.profile.model.ToggleThirdPartyUnits();
    EXPECT_EQ(limitLines(noUfo.Save()), (Names{"ARMCOM", "ARMPW", "CORAK", "CORGOL"}));

    Program noCavedog(testing::StandardUnits(), store);
    noCavedog.profile.model.ToggleCavedogUnits();
    EXPECT_EQ(limitLines(noCavedog.Save()), (Names{"NOVA1", "XBOT", "ARMPW"}));

    Program none(testing::StandardUnits(), store);
    none.profile.model.ToggleCavedogUnits();
    none.profile.model.ToggleThirdPartyUnits();
    EXPECT_EQ(limitLines(none.Save()), Names{});
}

TEST(AiTextTest, BadNumbersInTheStoreAreWrittenAsTheyStand) {
    // The build chance gives up on such weights; the AI text takes the texts unchanged,
    // 8-bit characters included.
    Program program({{"NAN", "ARM", "KBOT", "/g/a.hpi"},
                     {"HUGE", "ARM", "KBOT", "/g/a.hpi"},
                     {"NEG", "ARM", "KBOT", "/g/a.hpi"},
                     {"CAF\xC9", "ARM", "KBOT", "/g/a.hpi"}},
                    "[NAN]\r\nweight=lots\r\nlimit=some\r\ndisabled=no\r\n"
                    "[HUGE]\r\nweight=1e999\r\nlimit=99999999999999999999\r\ndisabled=no\r\n"
                    "[NEG]\r\nweight=-5\r\nlimit=-32769\r\ndisabled=no\r\n"
                    "[CAF\xC9]\r\nweight=1\r\nlimit=\xBD\r\ndisabled=no\r\n");
    const std::string text = program.Save();
    const std::string units =
        "limit NAN some\r\nlimit HUGE 99999999999999999999\r\nlimit NEG -32769\r\n"
        "limit CAF\xC9 \xBD\r\n\r\n//--->Weights\r\n\r\n\r\nweight NAN lots\r\nweight HUGE "
        "1e999\r\nweight NEG -5\r\nweight CAF\xC9 1\r\n";
    // This must hold, or the size_t subtraction below would wrap around to a huge start.
    ASSERT_GE(text.size(), units.size());
    EXPECT_EQ(text.substr(text.size() - units.size()), units);
    EXPECT_EQ(program.profile.model.Title(), "Dravik");  // the chances never got a title
}

// A prompt that records the pointer the user sees while it is shown.
struct PointerPrompts : ScriptedPrompts {
    // This must point at the test's flag before any prompt, because both overrides dereference it.
    const bool* busy = nullptr;
    std::vector<bool> busyWhileAsked;
    void Message(const std::string& title, const std::string& text,
                 common::MessageIcon icon) override {
        busyWhileAsked.push_back(*busy);
        ScriptedPrompts::Message(title, text, icon);
    }
    std::string SaveFileName(const common::FileDialogRequest& request) override {
        busyWhileAsked.push_back(*busy);
        return ScriptedPrompts::SaveFileName(request);
    }
};

TEST(AiTextTest, TheUserIsAskedWithTheNormalPointerAndItEndsNormal) {
    Program program(ThreeUnits(), "[UNITC]\r\nweight=5\r\ndisabled=yes\r\n");
    bool busy = false;
    std::vector<bool> shown;
    // This records every switch of the pointer in order.
    const BusyPointer pointer = [&](bool on) {
        busy = on;
        shown.push_back(on);
    };
    PointerPrompts prompts;
    prompts.busy = &busy;
    prompts.fileAnswers = {program.profile.dir.file("p.txt")};
    // UNITC is off with weight 5, so the save asks twice: the warning, then the file dialog.
    EXPECT_EQ(SaveAI(prompts, program.profile.tree, program.profile.model, program.categories,
                     program.dialog, pointer),
              SaveAiResult::Saved);
    // Both prompts saw the normal pointer, so the busy pointer is off while the user is asked.
    EXPECT_EQ(prompts.busyWhileAsked, (std::vector<bool>{false, false}));
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(shown.front());
    EXPECT_FALSE(shown.back());

    shown.clear();
    PreviewAI(program.profile.tree, program.profile.model, program.categories, pointer);
    // The preview asks nothing, so the pointer switches exactly once on and once off.
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
}

TEST(AiTextTest, AFileThatCannotBeWrittenIsNamedAndNothingElseChanges) {
    Program program(ThreeUnits(), kExampleStore);
    const std::string existing = program.profile.dir.file("kept.txt");
    testsupport::writeFile(existing, "old");
    const std::string folder = program.profile.dir.file("folder.txt");
    std::filesystem::create_directories(folder);
    testsupport::writeFile(program.profile.dir.file("folder.txt/inside"), "x");

    // These are three ways the chosen name cannot become a file.
    const std::vector<std::string> targets = {
        program.profile.dir.file("missing/ai.txt"),  // a folder that does not exist
        existing + "/ai.txt",                        // a "folder" that is a file
        folder,                                      // a name taken by a folder
    };
    for (const std::string& target : targets) {
        // The store text and the folder listing are taken afresh for each target.
        const std::string storeBefore = program.profile.StoreText();
        const auto listing = [&] {
            std::vector<std::string> names;
            for (const auto& entry :
                 std::filesystem::directory_iterator(program.profile.dir.path()))
                names.push_back(entry.path().filename().string());
            std::sort(names.begin(), names.end());
            return names;
        };
        const std::vector<std::string> before = listing();
        // Clearing the records makes index 0 the save dialog and index 1 the failure message. This
        // store raises no warning.
        program.prompts.asked.clear();
        program.prompts.fileAnswers = {target};
        EXPECT_EQ(SaveAI(program.prompts, program.profile.tree, program.profile.model,
                         program.categories, program.dialog),
                  SaveAiResult::Failed)
            << target;
        ASSERT_EQ(program.prompts.asked.size(), 2u) << target;
        const std::string& message = program.prompts.asked[1];
        // Named with the host's separators, as every path in a message.
        std::string named = target;
        std::replace(named.begin(), named.end(), '/', common::platform::kPathSeparator);
        EXPECT_EQ(
            message.rfind("message:Dravik|The AI file " + named + " could not be written: ", 0), 0u)
            << message;
        // The message goes on past the colon with a reason. The prefix built from target has the
        // same length as one built from named, because each replacement swaps one character.
        EXPECT_GT(message.size(),
                  ("message:Dravik|The AI file " + target + " could not be written: ").size());
        EXPECT_EQ(listing(), before) << target;  // no file, no left-over temporary file
        EXPECT_EQ(program.profile.StoreText(), storeBefore) << target;
    }
    // Files already at the failed targets' paths keep their contents.
    EXPECT_EQ(testsupport::readFile(existing), "old");
    EXPECT_EQ(testsupport::readFile(program.profile.dir.file("folder.txt/inside")), "x");
    // The dialog remembers the name it was closed with, so the user can correct it.
    EXPECT_EQ(program.dialog.FileName, folder);
}

}  // namespace
}  // namespace vuz
