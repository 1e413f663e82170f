#include <gtest/gtest.h>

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

TEST(KeyedListTest, AddingAPresentKeyFailsAndAddsNothing) {
    KeyedList<std::string> list;
    EXPECT_TRUE(list.Add("first", "Key"));
    EXPECT_FALSE(list.Add("second", "KEY"));
    EXPECT_EQ(list.Count(), 1u);
    EXPECT_EQ(*list.Find("key"), "first");
}

}  // namespace
}  // namespace common
