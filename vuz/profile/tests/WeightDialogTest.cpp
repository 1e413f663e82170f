/*
 * Checks the text-and-slider logic of the weight and limit dialogs, and how finishing a dialog
 * writes back to the profile store. Weights are shown in hundredths on a 0..1000 slider. Limits
 * are whole numbers on a 0..50 unit slider or a 0..100 category slider. Each text converts to a
 * slider position, rounding halves to even, or to none when it is no number or out of range.
 * UnitDialogValues and CategoryDialogValues fill a WeightDialogValues from the selected row, and
 * FinishUnitDialog or FinishCategoryDialog store the boxes' texts on OK, which the tests read back
 * through the fixture's Profile.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "vuz/profile/WeightDialog.h"
#include "vuz/profile/tests/ProfileFixture.h"

namespace vuz {
namespace {

using testing::Profile;
using testing::UnitSpec;

// --- Sliders and the limit box ---

TEST(WeightDialogTest, AWeightSliderShowsHundredthsAsDecimalText) {
    // Position 125 gives 1.25 and 110 gives 1.1: the text is the position divided by 100, with
    // trailing zeros and a bare point dropped.
    const std::vector<std::pair<int, std::string>> cases = {
        {125, "1.25"}, {100, "1"},    {7, "0.07"},  {0, "0"},     {151, "1.51"},
        {1000, "10"},  {999, "9.99"}, {29, "0.29"}, {57, "0.57"}, {110, "1.1"}};
    for (const auto& [position, text] : cases)
        EXPECT_EQ(WeightTextOfSlider(position), text) << position;
    // A limit slider's position is its own text, with no scaling.
    EXPECT_EQ(LimitTextOfSlider(0), "0");
    EXPECT_EQ(LimitTextOfSlider(50), "50");
}

TEST(WeightDialogTest, EverySliderPositionReadsBackToItself) {
    // Reading each text back must land on the same position, so no text from WeightTextOfSlider is
    // refused or rounded off by one.
    for (int position = kUnitWeightSlider.Min; position <= kUnitWeightSlider.Max; ++position)
        ASSERT_EQ(WeightSliderPosition(WeightTextOfSlider(position), kUnitWeightSlider), position);
}

// Each slider field is none where the text places no slider; both sliders are read from the same
// text, each with its own range.
struct PositionCase {
    std::string text;
    std::optional<int> weightSlider;  // unit dialog, 0..1000
    std::optional<int> limitSlider;   // unit dialog, 0..50
};

// Lets gtest name a failing case by its text in failure messages.
void PrintTo(const PositionCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class SliderPositions : public ::testing::TestWithParam<PositionCase> {};

TEST_P(SliderPositions, PlaceTheSliderOrLeaveIt) {
    const PositionCase& c = GetParam();
    // A weight of 12 would be position 1200, beyond the slider's 1000, so it places nothing, while
    // the same text still puts the limit slider at 12.
    EXPECT_EQ(WeightSliderPosition(c.text, kUnitWeightSlider), c.weightSlider);
    EXPECT_EQ(LimitSliderPosition(c.text, kUnitLimitSlider), c.limitSlider);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SliderPositions,
    ::testing::Values(PositionCase{"1.5", 150, 2},  // a limit of 1.5 goes to the even 2
                      PositionCase{"12", std::nullopt, 12}, PositionCase{"0", 0, 0},
                      PositionCase{"10", 1000, 10}, PositionCase{"3", 300, 3},
                      PositionCase{"2.5", 250, 2},
                      PositionCase{"0.125", 12, 0},  // 12.5 hundredths: the even 12
                      PositionCase{"0.375", 38, 0},  // 37.5: the even 38
                      PositionCase{"10.01", std::nullopt, 10},
                      PositionCase{"-0.01", std::nullopt, 0}, PositionCase{"50", std::nullopt, 50},
                      PositionCase{"51", std::nullopt, std::nullopt},
                      PositionCase{"-1", std::nullopt, std::nullopt}, PositionCase{" 2 ", 200, 2},
                      PositionCase{"", std::nullopt, std::nullopt},
                      PositionCase{"abc", std::nullopt, std::nullopt},
                      PositionCase{"1.5x", std::nullopt, std::nullopt},
                      PositionCase{"1e999", std::nullopt, std::nullopt},
                      PositionCase{"-1e300", std::nullopt, std::nullopt}));

TEST(WeightDialogTest, TheCategoryLimitSliderRunsTo100) {
    EXPECT_EQ(LimitSliderPosition("100", kCategoryLimitSlider), 100);
    // 100.5 rounds to the even 100 and stays within the category range; 101 does not.
    EXPECT_EQ(LimitSliderPosition("100.5", kCategoryLimitSlider), 100);
    EXPECT_EQ(LimitSliderPosition("101", kCategoryLimitSlider), std::nullopt);
    // The unit limit slider stops at 50, so 60 places nothing there.
    EXPECT_EQ(LimitSliderPosition("60", kUnitLimitSlider), std::nullopt);
}

TEST(WeightDialogTest, TheLimitBoxTakesTheNearestWholeNumberOrLeavesTheText) {
    // Halves round to even: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. The rounded number must
    // fit -32768..32767. 32767.5 rounds up to 32768 and is left as typed, while -32768.5 rounds to
    // the even -32768 and is kept. Leading zeros, a plus sign and spaces go away.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"2.5", "2"},
        {"3.5", "4"},
        {"12.5", "12"},
        {" 7", "7"},
        {"7 ", "7"},
        {"-2.5", "-2"},
        {"+5", "5"},
        {"1e3", "1000"},
        {"-0.4", "0"},
        {"0012", "12"},
        {"32767", "32767"},
        {"32767.4", "32767"},
        {"-32768", "-32768"},
        {"-32768.5", "-32768"},
        // Outside the range, or no number: left as typed.
        {"32767.5", "32767.5"},
        {"32768", "32768"},
        {"-32769", "-32769"},
        {"99999999999999999999", "99999999999999999999"},
        {"", ""},
        {"-", "-"},
        {"abc", "abc"},
        {"7x", "7x"},
        {".", "."},
        {"1e999", "1e999"},
        {"\xE9", "\xE9"}};
    for (const auto& [typed, shown] : cases) {
        EXPECT_EQ(NormaliseLimitText(typed), shown) << '"' << typed << '"';
        // The normalised text written back into the box changes nothing more.
        EXPECT_EQ(NormaliseLimitText(shown), shown) << '"' << typed << '"';
    }
}

// --- The unit dialog ---

struct UnitDialogCase {
    // One unit's stored texts and the slider positions the dialog should open with.
    const char* weight;
    const char* limit;
    std::optional<int> weightSlider;
    std::optional<int> limitSlider;
};

TEST(WeightDialogTest, TheUnitDialogOpensWithTheRowsTextsAndPlacesWhatItCan) {
    // 1.5 places the weight slider at 150 and 3 places the limit slider at 3. A limit of 60, or
    // one that is no number, fails only the limit slider and leaves the weight slider placed.
    const std::vector<UnitDialogCase> cases = {
        {"1.5", "3", 150, 3},
        // A weight the slider cannot take stops the opening: the limit slider stays too.
        {"12", "3", std::nullopt, std::nullopt},
        {"heavy", "3", std::nullopt, std::nullopt},
        {"-5", "3", std::nullopt, std::nullopt},
        {"2", "60", 200, std::nullopt},
        {"2", "many", 200, std::nullopt},
    };
    for (const UnitDialogCase& c : cases) {
        // Each case builds a fresh single-unit profile, so no case's store carries into the next.
        Profile p({{"UNITA", "ARM", "KBOT", "/g/a.hpi"}});
        p.WriteStore(std::string("[UNITA]\r\nweight=") + c.weight + "\r\nlimit=" + c.limit +
                     "\r\ndisabled=no\r\n");
        p.Startup();
        p.SelectUnit(1);
        const WeightDialogValues values = UnitDialogValues(p.model);
        EXPECT_EQ(values.Caption, "UNITA -- Call UNITA");
        // The boxes show the stored texts unchanged, even those no slider can take.
        EXPECT_EQ(values.WeightText, c.weight);
        EXPECT_EQ(values.LimitText, c.limit);
        EXPECT_EQ(values.WeightSlider, c.weightSlider) << c.weight << " " << c.limit;
        EXPECT_EQ(values.LimitSlider, c.limitSlider) << c.weight << " " << c.limit;
    }
}

// One row of the finish table: the stored disabled value before, OK or Cancel, and what the row
// and store hold afterwards.
struct FinishCase {
    const char* name;
    const char* disabled;  // stored before; nullptr: no value
    bool ok;
    RowMark mark;        // after the dialog
    const char* stored;  // "disabled" after the dialog
    const char* weight;  // stored weight and limit after
    const char* limit;
};

void PrintTo(const FinishCase& c, std::ostream* os) {
    *os << c.name;
}

class FinishUnitDialogCases : public ::testing::TestWithParam<FinishCase> {};

// The dialog's toggle and the list's second toggle together leave the state as it was
// and write it out explicitly.
TEST_P(FinishUnitDialogCases, LeaveTheUnitAsItWasWithTheNewValues) {
    const FinishCase& c = GetParam();
    Profile p({{"UNITA", "ARM", "KBOT", "/g/a.hpi"},
               {"UNITB", "ARM", "KBOT", "/g/a.hpi"},
               {"UNITC", "ARM", "KBOT", "/g/a.hpi"}});
    std::string store = "[UNITA]\r\nweight=1\r\nlimit=1\r\ndisabled=no\r\n[UNITB]\r\n";
    // UNITB gets a disabled line only when the case has one, so the missing cases test a unit with
    // no stored state.
    if (c.disabled) store += std::string("disabled=") + c.disabled + "\r\n";
    store += "weight=1\r\nlimit=2\r\n[UNITC]\r\nweight=2\r\nlimit=1\r\ndisabled=no\r\n";
    p.WriteStore(store);
    p.Startup();
    // UNITB is the unit being edited. UNITA and UNITC sit around it, so a write to the wrong
    // section would show.
    p.SelectUnit(2);
    const size_t row = p.model.SelectedRow();

    // The boxes hold weight 2 and limit 7; on Cancel they are not stored.
    FinishUnitDialog(p.model, c.ok, "2", "7");

    EXPECT_EQ(p.model.Row(row).Mark, c.mark);
    EXPECT_EQ(p.store.Read("UNITB", "disabled"), c.stored);
    EXPECT_EQ(p.store.Read("UNITB", "weight"), c.weight);
    EXPECT_EQ(p.store.Read("UNITB", "limit"), c.limit);
    EXPECT_EQ(p.model.Row(row).Weight, c.weight);
    EXPECT_EQ(p.model.Row(row).Limit, c.limit);
    // The selection stays on the edited row.
    EXPECT_EQ(p.model.SelectedRow(), row);
    // The chances follow the new weight: UNITB weighs 2 of 5 after OK, 1 of 4 without.
    EXPECT_EQ(p.model.Row(row).BuildChance, c.ok ? "40%" : "25%");
    // The other units are untouched.
    EXPECT_EQ(p.store.Read("UNITA", "disabled"), "no");
    EXPECT_EQ(p.store.Read("UNITC", "weight"), "2");
}

// A unit with no disabled value shows as Off and comes out with "yes" written, on OK and on Cancel
// alike; stored states are kept as they were. Each case's name becomes the test suffix, so names
// must stay unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    States, FinishUnitDialogCases,
    ::testing::Values(FinishCase{"OnOk", "no", true, RowMark::On, "no", "2", "7"},
                      FinishCase{"OffOk", "yes", true, RowMark::Off, "yes", "2", "7"},
                      FinishCase{"MissingOk", nullptr, true, RowMark::Off, "yes", "2", "7"},
                      FinishCase{"OnCancel", "no", false, RowMark::On, "no", "1", "2"},
                      FinishCase{"MissingCancel", nullptr, false, RowMark::Off, "yes", "1", "2"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(WeightDialogTest, FinishingTheUnitDialogWithEmptyBoxesLeavesTheUnitOutOfTheProfile) {
    // OK writes what stands in the boxes, even nothing; the toggles write "0" back.
    Profile p({{"UNITA", "ARM", "KBOT", "/g/a.hpi"}});
    p.WriteStore("[UNITA]\r\nweight=4\r\nlimit=4\r\ndisabled=no\r\n");
    p.Startup();
    p.SelectUnit(1);
    FinishUnitDialog(p.model, true, "", "");
    EXPECT_EQ(p.store.Read("UNITA", "weight"), "0");
    EXPECT_EQ(p.store.Read("UNITA", "limit"), "0");
    // The unit stays On although both its values are now 0.
    EXPECT_EQ(p.model.Row(0).Mark, RowMark::On);
}

// --- The category dialog ---

struct CategoryProfile {
    // A profile with no units, so only the category list is under test. Members are built in
    // declaration order, so profile exists before model is built over its store.
    Profile profile{{}};
    CategoryListModel model{profile.store};
    explicit CategoryProfile(const std::string& store) {
        profile.WriteStore(store);
        // The list is built after the store text is written, so its rows reflect that text.
        model.BuildCategoryList();
    }
};

TEST(WeightDialogTest, TheCategoryDialogPlacesEachSliderOnItsOwn) {
    struct Case {
        const char* weight;
        const char* limit;
        std::optional<int> weightSlider;
        std::optional<int> limitSlider;
    };
    // Each slider is placed or left on its own. 99.5 rounds to the even 100, which the category
    // limit slider still takes, while 101 is beyond it.
    const std::vector<Case> cases = {
        {"2.5", "7", 250, 7},
        {"heavy", "7", std::nullopt, 7},  // unlike the unit dialog, the limit still goes
        {"12", "99.5", std::nullopt, 100},
        {"1", "101", 100, std::nullopt},
    };
    for (const Case& c : cases) {
        CategoryProfile cp(std::string("[ship]\r\nweight=") + c.weight + "\r\nlimit=" + c.limit +
                           "\r\n");
        // Row 3 is the Ship category, which reads the lower-case [ship] section.
        ASSERT_TRUE(cp.model.SelectRow(3));
        const WeightDialogValues values = CategoryDialogValues(cp.model);
        EXPECT_EQ(values.Caption, "Weights and Limits");
        EXPECT_EQ(values.Label, "Ship");
        EXPECT_EQ(values.WeightText, c.weight);
        EXPECT_EQ(values.LimitText, c.limit);
        EXPECT_EQ(values.WeightSlider, c.weightSlider) << c.weight;
        EXPECT_EQ(values.LimitSlider, c.limitSlider) << c.limit;
    }
}

TEST(WeightDialogTest, TheCategoryDialogWithoutASelectedRowIsEmptyAndWritesNothing) {
    CategoryProfile cp("");
    const WeightDialogValues values = CategoryDialogValues(cp.model);
    EXPECT_EQ(values.Caption, "Weights and Limits");
    EXPECT_EQ(values.Label + values.WeightText + values.LimitText, "");
    // With no row selected, every text is empty and no slider is placed.
    EXPECT_FALSE(values.WeightSlider.has_value());
    EXPECT_FALSE(values.LimitSlider.has_value());
    const std::string before = cp.profile.StoreText();
    // FinishCategoryDialog returns false when it writes nothing; with no row selected it writes
    // nothing even on OK.
    EXPECT_FALSE(FinishCategoryDialog(cp.model, true, "3", "3"));
    EXPECT_EQ(cp.profile.StoreText(), before);
}

TEST(WeightDialogTest, OkOnShipWritesTheSectionReadBackAsShipAndKeepsRowFour) {
    CategoryProfile cp("[ship]\r\nweight=1\r\nlimit=1\r\ndisabled=no\r\n");
    ASSERT_TRUE(cp.model.SelectRow(3));
    const WeightDialogValues values = CategoryDialogValues(cp.model);
    // The user moves the weight slider one step up and types a limit.
    const std::string weight = WeightTextOfSlider(*values.WeightSlider + 1);
    const std::string limit = NormaliseLimitText("6.5");
    EXPECT_TRUE(FinishCategoryDialog(cp.model, true, weight, limit));

    EXPECT_EQ(cp.model.Row(3).Weight, "1.01");
    EXPECT_EQ(cp.model.Row(3).Limit, "6");
    EXPECT_EQ(cp.model.Row(3).Mark, RowMark::On);
    EXPECT_EQ(cp.model.SelectedRow(), 3u);
    EXPECT_EQ(cp.profile.store.Read("ship", "weight"), "1.01");
    // Sections are read without case, so ship and SHIP reach the same values.
    EXPECT_EQ(cp.profile.store.Read("SHIP", "limit"), "6");
    const std::string text = cp.profile.StoreText();
    EXPECT_EQ(text.find("[Ship]"), std::string::npos);  // no second section
    // OK rewrites the existing [ship] section in place instead of adding a section spelt like the
    // row label.
    EXPECT_NE(text.find("[ship]\r\nweight=1.01\r\nlimit=6\r\n"), std::string::npos);
}

TEST(WeightDialogTest, CancelOnTheCategoryDialogWritesNothing) {
    CategoryProfile cp("[Arm]\r\nweight=1\r\nlimit=1\r\n");
    ASSERT_TRUE(cp.model.SelectRow(0));
    const std::string before = cp.profile.StoreText();
    // Cancel returns false and leaves both the store and the row's texts alone.
    EXPECT_FALSE(FinishCategoryDialog(cp.model, false, "9", "9"));
    EXPECT_EQ(cp.profile.StoreText(), before);
    EXPECT_EQ(cp.model.Row(0).Weight, "1");
}

// --- What OK refuses ---

struct RefusalCase {
    // Each text is tried in both boxes; true means OK accepts it in that box.
    const char* text;
    bool weightStored;  // a weight box holding it is stored
    bool limitStored;   // a limit box holding it is stored
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class DialogRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(DialogRefusals, OkStoresWhatTheGameReadsAndNamesTheBoxOtherwise) {
    const RefusalCase& c = GetParam();
    // Each refusal is an empty string when the text is accepted and otherwise a message naming the
    // box.
    const std::string weight = WeightTextRefusal(c.text);
    const std::string limit = LimitTextRefusal(c.text);
    EXPECT_EQ(weight.empty(), c.weightStored) << weight;
    EXPECT_EQ(limit.empty(), c.limitStored) << limit;
    if (!weight.empty()) {
        EXPECT_NE(weight.find("Weight box"), std::string::npos);
    }
    if (!limit.empty()) {
        EXPECT_NE(limit.find("Limit box"), std::string::npos);
    }
}

// Weights take decimals such as 1.5 and 0.25, while limits take only whole numbers. Both take
// negatives, surrounding spaces and values no slider holds, like 12 as a weight. A comma as
// decimal mark, a lone sign or point, and trailing letters are refused by both.
INSTANTIATE_TEST_SUITE_P(
    Texts, DialogRefusals,
    ::testing::Values(RefusalCase{"0", true, true}, RefusalCase{"1.5", true, false},
                      RefusalCase{"0.25", true, false}, RefusalCase{"12", true, true},
                      RefusalCase{" 7 ", true, true}, RefusalCase{"-3", true, true},
                      RefusalCase{"40", true, true}, RefusalCase{"abc", false, false},
                      RefusalCase{"", false, false}, RefusalCase{"-", false, false},
                      RefusalCase{"1.5x", false, false}, RefusalCase{"1,5", false, false},
                      RefusalCase{".", false, false}));

}  // namespace
}  // namespace vuz
