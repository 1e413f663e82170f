// The weight dialogs' slider-and-box row both programs share: what a moved slider writes,
// and what typing does in each program's way (Vuz: the limit normalised as typed and the
// slider following; Kelvrin: the box kept as typed, the slider left alone).

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QWidget>

#include "common/gui/SliderBoxRow.h"

namespace {

using common::gui::SliderBoxRow;

struct Typed {
    SliderBoxRow::Kind kind;
    bool vuzTyping;  // normalise the limit and move the slider as typed
    const char* keys;
    const char* box;  // the box afterwards
    int slider;       // the slider afterwards (starts at 3)
};

class SliderBoxRowTyping : public testing::TestWithParam<Typed> {};

TEST_P(SliderBoxRowTyping, TypedKeysGiveTheBoxAndTheSlider) {
    const Typed& c = GetParam();
    QWidget owner;
    SliderBoxRow row(&owner, c.kind, {0, 100}, "Slider", "Box",
                     SliderBoxRow::RowTyping{c.vuzTyping, c.vuzTyping});
    row.Fill("3", 3);
    row.Box()->clear();
    QTest::keyClicks(row.Box(), QString::fromLatin1(c.keys));
    EXPECT_EQ(row.Box()->text(), QString::fromLatin1(c.box));
    EXPECT_EQ(row.Slider()->value(), c.slider);
    EXPECT_EQ(row.Text(), c.box);
}

INSTANTIATE_TEST_SUITE_P(BothWays, SliderBoxRowTyping,
                         testing::Values(
                             // Kelvrin: the box keeps every key, the slider stays.
                             Typed{SliderBoxRow::Kind::Limit, false, "2.5", "2.5", 3},
                             Typed{SliderBoxRow::Kind::Limit, false, "007", "007", 3},
                             Typed{SliderBoxRow::Kind::Weight, false, "0.5", "0.5", 3},
                             // Vuz: the limit becomes a whole number at each key (not while it ends
                             // in its point, so "2.5" typed key by key gives 2, not 25), and the
                             // slider follows what it can show.
                             Typed{SliderBoxRow::Kind::Limit, true, "007", "7", 7},
                             Typed{SliderBoxRow::Kind::Limit, true, "2.5", "2", 2},
                             Typed{SliderBoxRow::Kind::Limit, true, "3.5", "4", 4},
                             Typed{SliderBoxRow::Kind::Limit, true, "abc", "abc", 3},
                             Typed{SliderBoxRow::Kind::Weight, true, "0.5", "0.5", 50},
                             // "1" moves the slider to 100; 12 is beyond it.
                             Typed{SliderBoxRow::Kind::Weight, true, "12", "12", 100}));

// A moved slider writes its box; filling places the slider without touching the text.
TEST(SliderBoxRow, SliderWritesItsBoxAndFillKeepsTheText) {
    QWidget owner;
    SliderBoxRow weight(&owner, SliderBoxRow::Kind::Weight, {0, 1500}, "weightSlider", "weightBox",
                        {});
    weight.Fill("20", std::nullopt);
    EXPECT_EQ(weight.Text(), "20");
    EXPECT_EQ(weight.Slider()->value(), 0);
    weight.Fill("1.5", 150);
    EXPECT_EQ(weight.Text(), "1.5");
    weight.Slider()->setValue(7);
    EXPECT_EQ(weight.Text(), "0.07");
    SliderBoxRow limit(&owner, SliderBoxRow::Kind::Limit, {0, 100}, "limitSlider", "limitBox", {});
    limit.Slider()->setValue(42);
    EXPECT_EQ(limit.Text(), "42");
    EXPECT_EQ(limit.Slider()->focusPolicy(), Qt::StrongFocus);
}

}  // namespace
