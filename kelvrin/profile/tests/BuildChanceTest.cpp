/*
 * Tests how build chances are worked out. CutChance gives a unit's share of the total weight as a
 * percent, cut rather than rounded to its first four characters, or no value when there is no
 * usable share. ChanceCell turns that into the column text, and CaptionText builds the main window
 * caption from the total weight and the summed percents. The table tests open a fresh Profile with
 * one unit file and one store section per case weight, and then check the "Build Chance" column
 * and caption that opening produces.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "kelvrin/profile/BuildChance.h"
#include "kelvrin/profile/tests/ProfileFixture.h"

namespace kelvrin {
namespace {

using testing::Profile;
using Texts = std::vector<std::string>;

// The caption that CaptionText builds for a total weight and a percent sum, both given as text.
std::string Caption(const std::string& weight, const std::string& percent) {
    return "TA:Kingdoms Dravik Beta-- (Total Weight= " + weight + " , Total Percent = " + percent +
           "% )";
}

struct CutCase {
    double weight;
    double total;
    std::optional<double> cut;
    const char* cell;
};

void PrintTo(const CutCase& c, std::ostream* os) {
    *os << c.weight << "/" << c.total;
}

class KelvrinCutChanceTable : public ::testing::TestWithParam<CutCase> {};

// For example, 2/3 gives 66.666…, cut to "66.6"; 1/19 gives 5.263…, cut to "5.26"; and 1/10001
// gives 0.0099…, cut to "0.00", which is 0. 123456/1 gives 12345600, cut to 1234. A zero total, or
// an infinite result as with 1e308/1e-308, gives no value.
TEST_P(KelvrinCutChanceTable, CutsAfterTheFourthCharacter) {
    const CutCase& c = GetParam();
    const std::optional<double> cut = CutChance(c.weight, c.total);
    ASSERT_EQ(cut.has_value(), c.cut.has_value());
    if (!cut) return;
    EXPECT_EQ(*cut, *c.cut);
    EXPECT_EQ(ChanceCell(*cut), c.cell);
}

// -1/3000 gives -0.033…, cut to "-0.0", which is negative zero; its cell is still "0%".
INSTANTIATE_TEST_SUITE_P(
    Shares, KelvrinCutChanceTable,
    ::testing::Values(CutCase{2, 3, 66.6, "66.6%"}, CutCase{1, 3, 33.3, "33.3%"},
                      CutCase{1, 7, 14.2, "14.2%"}, CutCase{1, 19, 5.26, "5.26%"},
                      CutCase{1, 2, 50, "50%"}, CutCase{5, 5, 100, "100%"},
                      CutCase{1, 10001, 0, "0%"},  // 0.0099...: below a hundredth
                      CutCase{1, 1000, 0.1, "0.1%"}, CutCase{3, 2, 150, "150%"},
                      CutCase{-1, 2, -50, "-50%"}, CutCase{-1, 3000, -0, "0%"},  // "-0.0"
                      CutCase{123456, 1, 1234, "1234%"}, CutCase{0, 4, 0, "0%"},
                      CutCase{1, 0, std::nullopt, ""}, CutCase{0, 0, std::nullopt, ""},
                      CutCase{1e308, 1e-308, std::nullopt, ""}));

TEST(KelvrinBuildChanceTest, CaptionText) {
    EXPECT_EQ(CaptionText(0, 0), Caption("0", "0"));
    EXPECT_EQ(CaptionText(2, 99.9), Caption("2", "99.9"));
    // The weight is printed with up to 15 significant digits, so 100/3 shows as
    // "33.3333333333333". 33.3 * 3 is 99.899… in doubles but still shows as "99.9".
    EXPECT_EQ(CaptionText(100.0 / 3, 33.3 + 33.3 + 33.3), Caption("33.3333333333333", "99.9"));
}

struct PercentCase {
    const char* name;
    Texts weights;      // stored "weight" of the first rows; nullptr-like "-" leaves it out
    Texts enabled;      // stored "enabled"
    Texts chances;      // the "Build Chance" column afterwards
    const char* total;  // T
    const char* percent;
};

void PrintTo(const PercentCase& c, std::ostream* os) {
    *os << c.name;
}

class KelvrinCalculatePercentTable : public ::testing::TestWithParam<PercentCase> {};

TEST_P(KelvrinCalculatePercentTable, ChancesAndCaptionFromTheStore) {
    const PercentCase& c = GetParam();
    Profile p;
    std::string store;
    for (size_t i = 0; i < c.weights.size(); ++i) {
        const std::string id = "U" + std::to_string(i);
        p.AddUnit({"u" + std::to_string(i) + ".fbi", id, "N", "Aramon", "ARA"});
        store += "[" + id + "]\r\nweight=" + c.weights[i] + "\r\nenabled=" + c.enabled[i] + "\r\n";
    }
    p.AddPicture("u0.jpg");
    p.WriteStore(store);
    p.model.OpenMainWindow();
    EXPECT_EQ(p.Column(kColumnBuildChance), c.chances);
    EXPECT_EQ(p.model.Caption(), Caption(c.total, c.percent));
}

// Weights that are no number ("abc", "1,5") count as 0. A total of 0 gives "0%" for every checked
// row without dividing. Unchecked rows get an empty cell and add nothing to the total. Cut shares
// can sum below 100: 5/7 = 71.42… gives 71.4 and 2/7 = 28.57… gives 28.5, for 99.9. Blanks around
// a number and an exponent are read.
INSTANTIATE_TEST_SUITE_P(
    Cases, KelvrinCalculatePercentTable,
    ::testing::Values(
        PercentCase{"OneUnit", {"5"}, {"Yes"}, {"100%"}, "5", "100"},
        PercentCase{"OneAndTwo", {"1", "2"}, {"Yes", "Yes"}, {"33.3%", "66.6%"}, "3", "99.9"},
        PercentCase{"Halves", {"0.5", "1.5"}, {"Yes", "Yes"}, {"25%", "75%"}, "2", "100"},
        PercentCase{"ThreeEqual",
                    {"1", "1", "1"},
                    {"Yes", "Yes", "Yes"},
                    {"33.3%", "33.3%", "33.3%"},
                    "3",
                    "99.9"},
        PercentCase{"NotANumber", {"abc", "4"}, {"Yes", "Yes"}, {"0%", "100%"}, "4", "100"},
        PercentCase{"Negative", {"3", "-1"}, {"Yes", "Yes"}, {"150%", "-50%"}, "2", "100"},
        PercentCase{"AllZero", {"0", "0"}, {"Yes", "Yes"}, {"0%", "0%"}, "0", "0"},
        PercentCase{"ZeroTotal", {"5", "-5"}, {"Yes", "Yes"}, {"0%", "0%"}, "0", "0"},
        PercentCase{"NoneOn", {"5", "3"}, {"No", "No"}, {"", ""}, "0", "0"},
        PercentCase{"OffRowLeftOut",
                    {"5", "3", "2"},
                    {"Yes", "No", "Yes"},
                    {"71.4%", "", "28.5%"},
                    "7",
                    "99.9"},
        PercentCase{
            "BlanksAndExponent", {" 2 ", "2e0"}, {"Yes", "Yes"}, {"50%", "50%"}, "4", "100"},
        PercentCase{"DecimalComma", {"1,5", "1"}, {"Yes", "Yes"}, {"0%", "100%"}, "1", "100"}));

TEST(KelvrinBuildChanceTest, ARowWhoseWeightOverflowsTheTotalStillGetsItsShare) {
    Profile p;
    p.AddUnit({"a.fbi", "A", "N", "Aramon", "ARA"});
    p.AddUnit({"b.fbi", "B", "N", "Aramon", "ARA"});
    p.AddPicture("a.jpg");
    p.WriteStore("[A]\r\nweight=1e308\r\n[B]\r\nweight=1e308\r\n");
    p.Open();
    // B cannot be added to the total, but its share of it is worked out all the same.
    EXPECT_EQ(p.Column(kColumnBuildChance), (Texts{"100%", "100%"}));
    EXPECT_NE(p.model.Caption().find(" , Total Percent = 200% )"), std::string::npos);
}

TEST(KelvrinBuildChanceTest, EmptyListGivesTheZeroCaption) {
    Profile p;
    p.model.CalculatePercent();
    EXPECT_EQ(p.model.Caption(), Caption("0", "0"));
}

TEST(KelvrinBuildChanceTest, AnEmptyStoredWeightIsWrittenAsZero) {
    Profile p;
    p.AddUnit({"a.fbi", "A", "N", "Aramon", "ARA"});
    p.AddUnit({"b.fbi", "B", "N", "Aramon", "ARA"});
    p.AddPicture("a.jpg");
    // The list is built before the store is written, so the "Weight" column keeps the values it
    // had when the profile was opened.
    p.Open();
    p.WriteStore("[A]\r\nweight=\r\nenabled=Yes\r\n[B]\r\nweight=2\r\nenabled=Yes\r\n");
    p.model.CalculatePercent();
    EXPECT_EQ(p.Read("A", "weight"), "0");
    EXPECT_EQ(p.Column(kColumnBuildChance), (Texts{"0%", "100%"}));
    // The weight is read from the store, not from the "Weight" column.
    EXPECT_EQ(p.Column(kColumnWeight), (Texts{"0", "0"}));
}

TEST(KelvrinBuildChanceTest, NumbersUseAPointWhateverTheLocale) {
    const char* locales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "C.UTF-8"};
    std::string old = std::setlocale(LC_ALL, nullptr);
    bool set = false;
    for (const char* name : locales)
        if (std::setlocale(LC_ALL, name) && std::string(name).rfind("C.", 0) != 0) {
            set = true;
            break;
        }
    Profile p;
    p.AddUnit({"a.fbi", "A", "N", "Aramon", "ARA"});
    p.AddUnit({"b.fbi", "B", "N", "Aramon", "ARA"});
    p.AddPicture("a.jpg");
    p.WriteStore("[A]\r\nweight=0.5\r\n[B]\r\nweight=1\r\n");
    // The chances and caption are worked out during Open, while the comma locale is active; the
    // locale is restored only after that.
    p.Open();
    std::setlocale(LC_ALL, old.c_str());
    EXPECT_EQ(p.Column(kColumnBuildChance), (Texts{"33.3%", "66.6%"}));
    EXPECT_EQ(p.model.Caption(), Caption("1.5", "99.9"));
    // The skip comes after the checks, so they still run where no comma locale is installed.
    if (!set) GTEST_SKIP() << "no locale with a decimal comma installed";
}

}  // namespace
}  // namespace kelvrin
