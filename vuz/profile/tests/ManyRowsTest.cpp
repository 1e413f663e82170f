// Several rows of the unit list at once: the unit dialog for all of them (a box left empty
// keeps each unit's own value), switching them on or off together, and "Select All Units"
// on some rows only. Each is one write of the store and one undo step.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/UndoHistory.h"
#include "tests/StoreWrites.h"
#include "vuz/profile/WeightDialog.h"
#include "vuz/profile/tests/ProfileFixture.h"

namespace vuz {
namespace {

using testing::Profile;
using testsupport::StoreWrites;

// Three units on the root: UNITA on (1, 2), UNITB off (1, 5), UNITC on (3, 2).
struct ThreeUnits : Profile {
    ThreeUnits()
        : Profile({{"UNITA", "ARM", "KBOT", "/g/a.hpi"},
                   {"UNITB", "ARM", "KBOT", "/g/a.hpi"},
                   {"UNITC", "ARM", "KBOT", "/g/a.hpi"}}) {
        WriteStore(
            "[UNITA]\r\nweight=1\r\nlimit=2\r\ndisabled=no\r\n"
            "[UNITB]\r\nweight=1\r\nlimit=5\r\ndisabled=yes\r\n"
            "[UNITC]\r\nweight=3\r\nlimit=2\r\ndisabled=no\r\n");
        Startup();
    }
};

struct OpenCase {
    std::vector<size_t> rows;
    const char* weight;
    const char* limit;
    std::optional<int> weightSlider;
    std::optional<int> limitSlider;
};

TEST(ManyRowsTest, TheDialogShowsWhatAllTheRowsShareAndLeavesTheRestEmpty) {
    const std::vector<OpenCase> cases = {
        {{0, 1}, "1", "", 100, std::nullopt},  // the weights agree, the limits do not
        {{0, 2}, "", "2", std::nullopt, 2},
        {{0, 1, 2}, "", "", std::nullopt, std::nullopt},
    };
    ThreeUnits p;
    for (const OpenCase& c : cases) {
        const WeightDialogValues values = UnitDialogValues(p.model, c.rows);
        EXPECT_EQ(values.Caption, std::to_string(c.rows.size()) + " units");
        EXPECT_EQ(values.WeightText, c.weight);
        EXPECT_EQ(values.LimitText, c.limit);
        EXPECT_EQ(values.WeightSlider, c.weightSlider);
        EXPECT_EQ(values.LimitSlider, c.limitSlider);
        EXPECT_TRUE(values.EmptyKeepsOwn);
    }
    // The dialog of one row is unchanged: it keeps no empty box.
    p.SelectUnit(1);
    EXPECT_FALSE(UnitDialogValues(p.model).EmptyKeepsOwn);
}

struct OkCase {
    const char* weight;  // typed; empty keeps each unit's own
    const char* limit;
    const char* weights[3];  // stored after OK, UNITA to UNITC (UNITC is not selected)
    const char* limits[3];
};

class DialogOkForRows : public ::testing::TestWithParam<OkCase> {};

TEST_P(DialogOkForRows, EveryRowTakesTheTypedValuesAndEmptyBoxesKeepTheirOwn) {
    const OkCase& c = GetParam();
    ThreeUnits p;
    p.SelectUnit(1);
    const std::string before = p.StoreText();
    common::UndoHistory history(p.store.Path());
    StoreWrites writes(p.store.Path());
    {
        common::UndoHistory::Step step(&history, "weight of 2 units");
        FinishUnitDialog(p.model, {0, 1}, true, c.weight, c.limit);
    }
    EXPECT_EQ(writes.count, 1);
    const char* names[] = {"UNITA", "UNITB", "UNITC"};
    for (size_t unit = 0; unit < 3; ++unit) {
        EXPECT_EQ(p.store.Read(names[unit], "weight"), c.weights[unit]) << names[unit];
        EXPECT_EQ(p.store.Read(names[unit], "limit"), c.limits[unit]) << names[unit];
        EXPECT_EQ(p.model.Row(unit).Weight, c.weights[unit]);
    }
    // On stays on, off stays off; the row selected before stays selected.
    EXPECT_EQ(p.model.Row(0).Mark, RowMark::On);
    EXPECT_EQ(p.model.Row(1).Mark, RowMark::Off);
    EXPECT_EQ(p.store.Read("UNITB", "disabled"), "yes");
    EXPECT_EQ(p.model.SelectedRow(), 0u);
    // One step takes it all back.
    EXPECT_EQ(history.UndoCount(), 1u);
    EXPECT_EQ(history.Undo(), common::UndoHistory::Result::Done);
    EXPECT_EQ(p.StoreText(), before);
}

INSTANTIATE_TEST_SUITE_P(Boxes, DialogOkForRows,
                         ::testing::Values(OkCase{"2.5", "7", {"2.5", "2.5", "3"}, {"7", "7", "2"}},
                                           OkCase{"", "7", {"1", "1", "3"}, {"7", "7", "2"}},
                                           OkCase{"4", "", {"4", "4", "3"}, {"2", "5", "2"}}));

TEST(ManyRowsTest, CancelOnTheDialogForRowsWritesNothing) {
    ThreeUnits p;
    const std::string before = p.StoreText();
    FinishUnitDialog(p.model, {0, 1}, false, "9", "9");
    EXPECT_EQ(p.StoreText(), before);
    EXPECT_FALSE(p.model.WriteRowsValues({0, 7}, "9", "9"));
    EXPECT_EQ(p.StoreText(), before);
}

TEST(ManyRowsTest, SwitchingRowsTogetherIsOneWriteAndLeavesTheOthers) {
    for (const bool on : {true, false}) {
        ThreeUnits p;
        p.SelectUnit(3);
        const std::string before = p.StoreText();
        common::UndoHistory history(p.store.Path());
        StoreWrites writes(p.store.Path());
        {
            common::UndoHistory::Step step(&history, "switch 2 units");
            p.model.SwitchRows({0, 1}, on);
        }
        EXPECT_EQ(writes.count, 1);
        for (const char* name : {"UNITA", "UNITB"})
            EXPECT_EQ(p.store.Read(name, "disabled"), on ? "no" : "yes") << name;
        EXPECT_EQ(p.model.Row(0).Mark, on ? RowMark::On : RowMark::Off);
        EXPECT_EQ(p.model.Row(1).Mark, on ? RowMark::On : RowMark::Off);
        EXPECT_EQ(p.store.Read("UNITC", "disabled"), "no");
        EXPECT_EQ(p.model.Row(0).Weight, "1");  // weights and limits kept
        EXPECT_EQ(p.model.SelectedRow(), 2u);
        ASSERT_EQ(history.Undo(), common::UndoHistory::Result::Done);
        EXPECT_EQ(p.StoreText(), before);
    }
}

TEST(ManyRowsTest, SelectAllOnSomeRowsWritesOnlyThoseAndComputesEveryChance) {
    ThreeUnits p;
    p.model.SwitchAllOff(std::vector<size_t>{0, 2});
    EXPECT_EQ(p.store.Read("UNITA", "disabled"), "yes");
    EXPECT_EQ(p.store.Read("UNITA", "weight"), "0");
    EXPECT_EQ(p.store.Read("UNITC", "disabled"), "yes");
    // UNITB is untouched: off, weight 1; the chances go over every row.
    EXPECT_EQ(p.store.Read("UNITB", "weight"), "1");
    EXPECT_EQ(p.model.Row(1).BuildChance, "100%");
    p.model.SwitchAllOn(std::vector<size_t>{1});
    EXPECT_EQ(p.store.Read("UNITB", "disabled"), "no");
    EXPECT_EQ(p.store.Read("UNITA", "disabled"), "yes");
}

}  // namespace
}  // namespace vuz
