/*
 * Tests the weight dialog's text conversions and its preparation on open, then how the profile
 * model opens and applies it. Slider positions are hundredths of a weight, and limits are whole
 * numbers. Opening fills weight, then limit, then picture and caption, and stops at the first step
 * that fails. Apply stores both boxes as typed and reloads the rows.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "kelvrin/profile/WeightDialog.h"
#include "kelvrin/profile/tests/ProfileFixture.h"

namespace kelvrin {
namespace {

using testing::Profile;
using testing::StandardUnits;

TEST(KelvrinWeightDialogTest, SliderTexts) {
    const std::vector<std::pair<int, std::string>> weights{
        {0, "0"},     {1, "0.01"},  {7, "0.07"},  {33, "0.33"},
        {150, "1.5"}, {1200, "12"}, {1500, "15"}, {1499, "14.99"},
    };
    // Position is in hundredths with trailing zeros dropped: 150 becomes "1.5" and 1200 becomes
    // "12".
    for (const auto& [position, text] : weights) EXPECT_EQ(WeightTextOfSlider(position), text);
    EXPECT_EQ(LimitTextOfSlider(0), "0");
    EXPECT_EQ(LimitTextOfSlider(100), "100");
}

TEST(KelvrinWeightDialogTest, LimitBoxIsNormalisedToAWholeNumber) {
    // Rounding takes halves to even, so 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. A result
    // outside -32768..32767, or text that is not a plain number, is returned as typed.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"2.5", "2"},           {"3.5", "4"},         {"007", "7"},   {" 7", "7"},
        {"-2.5", "-2"},         {"12", "12"},         {"1e2", "100"}, {"32767.4", "32767"},
        {"-32768.5", "-32768"},  // halves to even: in range
        {"32767.5", "32767.5"},  // 32768: out of range, left as typed
        {"99999", "99999"},     {"-40000", "-40000"}, {"", ""},       {"-", "-"},
        {"abc", "abc"},         {"5x", "5x"},         {"1,5", "1,5"},
    };
    for (const auto& [typed, shown] : cases) {
        EXPECT_EQ(NormaliseLimitText(typed), shown) << typed;
        // Normalising again must change nothing, since the box can be normalised more than once.
        EXPECT_EQ(NormaliseLimitText(NormaliseLimitText(typed)), shown) << typed;
    }
}

// One row of the open table. An empty slider optional means that step was never reached or failed.
struct OpenCase {
    const char* weight;
    const char* limit;
    std::optional<int> weightSlider;
    std::optional<int> limitSlider;
    const char* limitText;
    bool prepared;  // picture and label set
};

// Lets gtest name a failing parameter by its two inputs instead of dumping its bytes.
void PrintTo(const OpenCase& c, std::ostream* os) {
    *os << c.weight << " " << c.limit;
}

class KelvrinWeightDialogOpenTable : public ::testing::TestWithParam<OpenCase> {};

// When weight fails (above 15, negative or not a number), the limit slider stays empty and there
// is no picture or caption. A limit that is not a number stops before the picture, even with a
// weight slider set.
TEST_P(KelvrinWeightDialogOpenTable, PreparationStopsAtTheFirstFailure) {
    const OpenCase& c = GetParam();
    const WeightDialogValues values = WeightDialogValuesOf(c.weight, c.limit, "Mage");
    EXPECT_EQ(values.WeightText, c.weight);
    EXPECT_EQ(values.LimitText, c.limitText);
    EXPECT_EQ(values.WeightSlider, c.weightSlider);
    EXPECT_EQ(values.LimitSlider, c.limitSlider);
    EXPECT_EQ(values.ShowPicture, c.prepared);
    EXPECT_EQ(values.Caption, c.prepared ? "Mage" : "");
}

// Limits outside 0..100 still prepare: the slider sits at its nearest end while the text stays as
// typed. A limit such as "100.4" is normalised to "100".
INSTANTIATE_TEST_SUITE_P(
    Values, KelvrinWeightDialogOpenTable,
    ::testing::Values(OpenCase{"0", "0", 0, 0, "0", true}, OpenCase{"1.5", "5", 150, 5, "5", true},
                      OpenCase{"0.07", "2.5", 7, 2, "2", true},
                      OpenCase{"0.005", "0", 0, 0, "0", true},  // 0.5 halves to 0
                      OpenCase{"15", "100", 1500, 100, "100", true},
                      OpenCase{"20", "5", std::nullopt, std::nullopt, "5", false},
                      OpenCase{"15.01", "5", std::nullopt, std::nullopt, "5", false},
                      OpenCase{"-1", "5", std::nullopt, std::nullopt, "5", false},
                      OpenCase{"abc", "5", std::nullopt, std::nullopt, "5", false},
                      // Limits beyond the slider: at its nearest end, the unit shown.
                      OpenCase{"3", "101", 300, 100, "101", true},
                      OpenCase{"3", "-1", 300, 0, "-1", true},
                      OpenCase{"3", "99999", 300, 100, "99999", true},
                      OpenCase{"3", "-40000", 300, 0, "-40000", true},
                      OpenCase{"3", "x", 300, std::nullopt, "x", false},
                      OpenCase{"3", "100.4", 300, 100, "100", true}));

// TARWOLF's stored weight of 20 is over the slider's range, so the dialog opens with its texts but
// no slider or picture.
TEST(KelvrinWeightDialogTest, OpensOnTheSelectedRowOnly) {
    Profile p(StandardUnits());
    p.Open();
    p.WriteStore("[TARWOLF]\r\nweight=20\r\nlimit=3\r\n");
    p.Click(kRootNode);
    p.model.SelectUnit(3);
    ASSERT_TRUE(p.model.CanOpenWeightDialog());
    const WeightDialogValues values = p.model.WeightDialogOpen();
    EXPECT_EQ(values.WeightText, "20");
    EXPECT_EQ(values.LimitText, "3");
    EXPECT_FALSE(values.WeightSlider);
    EXPECT_FALSE(values.ShowPicture);
    // With no rows left there is no selected row, so the dialog can neither open nor apply.
    p.model.ClearRows();
    EXPECT_FALSE(p.model.CanOpenWeightDialog());
    EXPECT_FALSE(p.model.ApplyWeightDialog("1", "1"));
}

// The texts are written to the store exactly as typed, such as "2.50". Only the caption's total is
// parsed, and it shows 2.5.
TEST(KelvrinWeightDialogTest, OkStoresBothTextsUnchangedThenReloads) {
    Profile p(StandardUnits());
    p.Open();
    p.model.SelectUnit(1);
    p.events.Clear();
    ASSERT_TRUE(p.model.ApplyWeightDialog("2.50", "7"));
    EXPECT_EQ(p.Read("ARASWORD", "weight"), "2.50");
    EXPECT_EQ(p.Read("ARASWORD", "limit"), "7");
    EXPECT_EQ(p.model.Row(1).Weight, "2.50");
    EXPECT_EQ(p.model.Row(1).Limit, "7");
    // The only weighted unit gets 100%. Later, the weight "lots" counts as zero and gives 0%.
    EXPECT_EQ(p.model.Row(1).BuildChance, "100%");
    EXPECT_EQ(p.model.Caption(),
              "TA:Kingdoms Dravik Beta-- (Total Weight= 2.5 , Total Percent = 100% )");
    // The selected row survives the reload.
    EXPECT_EQ(p.model.SelectedRow(), 1u);  // SavedIndex
    EXPECT_EQ(p.model.SavedIndex(), 2u);
    // The weight box takes any text; it is stored as it stands.
    ASSERT_TRUE(p.model.ApplyWeightDialog("lots", "abc"));
    EXPECT_EQ(p.model.Row(1).Weight, "lots");
    EXPECT_EQ(p.model.Row(1).Limit, "abc");
    EXPECT_EQ(p.model.Row(1).BuildChance, "0%");
}

}  // namespace
}  // namespace kelvrin
