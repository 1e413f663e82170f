// Several rows of the unit list at once: the weight and limit dialog for all of them (a
// box left empty keeps each unit's own value), their check boxes switched together, and
// "Select All Untis..." on some rows only. Each is one write of the store and one undo
// step.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/UndoHistory.h"
#include "kelvrin/profile/WeightDialog.h"
#include "kelvrin/profile/tests/ProfileFixture.h"
#include "tests/StoreWrites.h"

namespace kelvrin {
namespace {

using testing::Profile;
using testing::StandardUnits;
using testsupport::StoreWrites;

// The stored weights and limits of the rows opened together, and what the dialog should show for
// them. An empty text or nullopt slider means the rows disagree or the value has no slider
// position.
struct ManyCase {
    std::vector<std::string_view> weights;
    std::vector<std::string_view> limits;
    const char* weightText;
    const char* limitText;
    std::optional<int> weightSlider;
    std::optional<int> limitSlider;
};

// Worked cases: a shared weight "1.5" gives slider 150, and differing limits 3 and 4 leave that
// box empty. A shared limit "-1" gives slider 0. A shared limit "2.5" shows as "2" with slider 2,
// while a shared weight "20" has text but no slider position.
TEST(KelvrinManyRowsTest, TheDialogShowsWhatAllShareAndLeavesTheRestEmpty) {
    const std::vector<ManyCase> cases = {
        {{"1.5", "1.5"}, {"3", "4"}, "1.5", "", 150, std::nullopt},
        {{"1", "2"}, {"-1", "-1"}, "", "-1", std::nullopt, 0},  // "no limit": the low end
        {{"20", "20"}, {"2.5", "2.5"}, "20", "2", std::nullopt, 2},
        {{"1", "2", "1"}, {"3", "3", "4"}, "", "", std::nullopt, std::nullopt},
    };
    for (const ManyCase& c : cases) {
        // The two vectors run in parallel, one entry per selected row.
        const WeightDialogValues values = WeightDialogValuesOfMany(c.weights, c.limits);
        EXPECT_EQ(values.WeightText, c.weightText);
        EXPECT_EQ(values.LimitText, c.limitText);
        EXPECT_EQ(values.WeightSlider, c.weightSlider) << c.weightText;
        EXPECT_EQ(values.LimitSlider, c.limitSlider) << c.limitText;
        // With several rows the caption is just the count, for example "2 units", and no picture
        // is shown.
        EXPECT_EQ(values.Caption, std::to_string(c.weights.size()) + " units");
        EXPECT_FALSE(values.ShowPicture);
        EXPECT_TRUE(values.EmptyKeepsOwn);
    }
}

// The store starts as ARAMAGE 1/2, ARASWORD 3/4 and CREKNIGHT 5/6 (weight/limit). Only rows 0 and
// 1 go through the dialog, so CREKNIGHT must keep 5 and 6.
struct OkCase {
    const char* weightText;  // typed; empty keeps each unit's own
    const char* limitText;
    const char* weights[3];  // stored after OK: ARAMAGE, ARASWORD, CREKNIGHT (not selected)
    const char* limits[3];
};

class KelvrinDialogOkForRows : public ::testing::TestWithParam<OkCase> {};

TEST_P(KelvrinDialogOkForRows, EveryRowTakesTheTypedValuesAndEmptyBoxesKeepTheirOwn) {
    const OkCase& c = GetParam();
    Profile p(StandardUnits());
    p.Open();
    p.WriteStore(
        "[ARAMAGE]\r\nweight=1\r\nlimit=2\r\nenabled=Yes\r\n"
        "[ARASWORD]\r\nweight=3\r\nlimit=4\r\nenabled=Yes\r\n"
        "[CREKNIGHT]\r\nweight=5\r\nlimit=6\r\nenabled=Yes\r\n");
    // Clicking the root refills the list so the rows show the store just written.
    p.Click(kRootNode);
    // Row 1 is selected beforehand and must still be selected once the dialog is applied.
    p.model.SelectUnit(1);
    const std::string before = p.StoreText();
    // UndoHistory and StoreWrites both watch the store path. The Step opened in the block below
    // groups everything written inside it into one undo step, which closes with the block.
    common::UndoHistory history(p.store.Path());
    StoreWrites writes(p.store.Path());
    {
        common::UndoHistory::Step step(&history, "weight of 2 units");
        ASSERT_TRUE(p.model.ApplyWeightDialog({0, 1}, c.weightText, c.limitText));
    }
    // Both rows are stored in a single write, not one write per row.
    EXPECT_EQ(writes.count, 1);
    const char* names[] = {"ARAMAGE", "ARASWORD", "CREKNIGHT"};
    for (size_t unit = 0; unit < 3; ++unit) {
        EXPECT_EQ(p.Read(names[unit], "weight"), c.weights[unit]) << names[unit];
        EXPECT_EQ(p.Read(names[unit], "limit"), c.limits[unit]) << names[unit];
        EXPECT_EQ(p.model.Row(unit).Weight, c.weights[unit]);
    }
    EXPECT_EQ(p.model.SelectedRow(), 1u);
    EXPECT_EQ(history.UndoCount(), 1u);
    // That single undo step restores both rows' old values together.
    ASSERT_EQ(history.Undo(), common::UndoHistory::Result::Done);
    EXPECT_EQ(p.StoreText(), before);
}

// Cases: both boxes typed; an empty weight keeps 1 and 3 while the limit becomes 7; an empty limit
// keeps 2 and 4 while the weight becomes 9.
INSTANTIATE_TEST_SUITE_P(Boxes, KelvrinDialogOkForRows,
                         ::testing::Values(OkCase{"2.5", "7", {"2.5", "2.5", "5"}, {"7", "7", "6"}},
                                           OkCase{"", "7", {"1", "3", "5"}, {"7", "7", "6"}},
                                           OkCase{"9", "", {"9", "9", "5"}, {"2", "4", "6"}}));

// Row 99 does not exist, so the whole call fails and row 0 is not written either.
TEST(KelvrinManyRowsTest, OkForRowsOutOfRangeWritesNothing) {
    Profile p(StandardUnits());
    p.Open();
    const std::string before = p.StoreText();
    EXPECT_FALSE(p.model.ApplyWeightDialog({0, 99}, "1", "1"));
    EXPECT_EQ(p.StoreText(), before);
}

// With weights 1, 1 and 2, switching the first two rows off leaves CREKNIGHT with 2 of the 2
// checked weight, giving 100%. All of this happens in one write and one undo step.
TEST(KelvrinManyRowsTest, CheckingRowsTogetherIsOneWriteAndRecomputesTheChances) {
    Profile p(StandardUnits());
    p.Open();
    p.WriteStore("[ARAMAGE]\r\nweight=1\r\n[ARASWORD]\r\nweight=1\r\n[CREKNIGHT]\r\nweight=2\r\n");
    p.Click(kRootNode);
    p.model.SelectUnit(2);
    const std::string before = p.StoreText();
    common::UndoHistory history(p.store.Path());
    StoreWrites writes(p.store.Path());
    {
        common::UndoHistory::Step step(&history, "switch 2 units off");
        p.model.CheckRows({0, 1}, false);
    }
    EXPECT_EQ(writes.count, 1);
    EXPECT_EQ(p.Checks(), (std::vector<bool>{false, false, true, true, true, true}));
    EXPECT_EQ(p.Read("ARAMAGE", "enabled"), "No");
    EXPECT_EQ(p.Read("ARASWORD", "enabled"), "No");
    EXPECT_EQ(p.model.Row(2).BuildChance, "100%");
    EXPECT_EQ(p.model.SelectedRow(), 2u);
    ASSERT_EQ(history.Undo(), common::UndoHistory::Result::Done);
    EXPECT_EQ(p.StoreText(), before);
}

// Only rows 3 and 5 (TARWOLF and ZHON1) are switched off; the other rows keep their boxes and
// stored values, and the selection ends on row 3.
TEST(KelvrinManyRowsTest, SelectAllOnSomeRowsWritesOnlyThose) {
    Profile p(StandardUnits());
    p.Open();
    p.model.SetAllChecked(false, {3, 5});
    EXPECT_EQ(p.Checks(), (std::vector<bool>{true, true, true, false, true, false}));
    EXPECT_EQ(p.Read("TARWOLF", "enabled"), "No");
    EXPECT_EQ(p.Read("ARAMAGE", "enabled"), "Yes");
    EXPECT_EQ(p.model.SelectedRow(), 3u);
}

}  // namespace
}  // namespace kelvrin
