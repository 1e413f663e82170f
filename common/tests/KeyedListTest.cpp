#include <gtest/gtest.h>

#include <string>

#include "common/KeyedList.h"

namespace common {
namespace {

TEST(KeyedListTest, PositionsCountFromOneAndKeysIgnoreCase) {
    KeyedList<int> list;
    EXPECT_TRUE(list.Add(10, "ARMCOM1"));
    list.Add(20);
    EXPECT_TRUE(list.Add(30, "corcom3"));
    EXPECT_EQ(list.Count(), 3u);
    EXPECT_EQ(list.Item(1), 10);
    EXPECT_EQ(list.Item(2), 20);
    EXPECT_EQ(list.PositionOf("armcom1"), 1u);
    EXPECT_EQ(list.PositionOf("CORCOM3"), 3u);
    EXPECT_EQ(list.PositionOf("missing"), 0u);
    ASSERT_NE(list.Find("CorCom3"), nullptr);
    EXPECT_EQ(*list.Find("CorCom3"), 30);
    EXPECT_EQ(list.KeyAt(3), "corcom3");
}

// Making room moves the table at once to its final size, before, between and after adds:
// every key stays findable, and a present key is still refused.
TEST(KeyedListTest, ReservingKeepsEveryKeyFindable) {
    for (const size_t reserveAt : {size_t{0}, size_t{5}, size_t{40}}) {
        SCOPED_TRACE(reserveAt);
        KeyedList<int> list;
        for (int i = 0; i < 60; ++i) {
            if (static_cast<size_t>(i) == reserveAt) list.Reserve(1000);
            ASSERT_TRUE(list.Add(i, "KEY" + std::to_string(i)));
        }
        list.Reserve(3);  // less than held: nothing changes
        for (int i = 0; i < 60; ++i) {
            EXPECT_EQ(list.PositionOf("key" + std::to_string(i)), static_cast<size_t>(i) + 1);
            EXPECT_FALSE(list.Add(-1, "Key" + std::to_string(i)));
        }
        EXPECT_EQ(list.Count(), 60u);
        EXPECT_EQ(list.PositionOf("key60"), 0u);
    }
}

TEST(KeyedListTest, AddingAPresentKeyFailsAndAddsNothing) {
    KeyedList<std::string> list;
    EXPECT_TRUE(list.Add("first", "Key"));
    EXPECT_FALSE(list.Add("second", "KEY"));
    EXPECT_EQ(list.Count(), 1u);
    EXPECT_EQ(*list.Find("key"), "first");
}

}  // namespace
}  // namespace common
