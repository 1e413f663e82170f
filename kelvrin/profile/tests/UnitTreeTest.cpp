/*
 * Checks the unit tree's Add rules on a small tree of a root, a side under it and a category under
 * the side, then its rejected keys, lookups by key and selection by index.
 */
#include <gtest/gtest.h>

#include "kelvrin/profile/Names.h"
#include "kelvrin/profile/UnitTree.h"

namespace kelvrin {
namespace {

TEST(KelvrinUnitTreeTest, KeysAreUniqueOverTheWholeTreeWithoutRegardToCase) {
    UnitTree tree;
    EXPECT_TRUE(tree.Add({}, kRootNode, kRootNode, kTreeImageRoot));
    EXPECT_TRUE(tree.Add(kRootNode, "Aramon", "Aramon", kTreeImageSide));
    EXPECT_TRUE(tree.Add("Aramon", "ARA MAGIC", "ARA MAGIC", kTreeImageCategory));
    // A key taken anywhere in the tree, under any parent, in any case.
    EXPECT_FALSE(tree.Add(kRootNode, "ARA MAGIC", "ARA MAGIC", kTreeImageSide));
    // This differs from the side's own key only in case, so it is refused even as a child of that
    // key.
    EXPECT_FALSE(tree.Add("Aramon", "aramon", "aramon", kTreeImageCategory));
    EXPECT_FALSE(tree.Add("Nowhere", "X", "X", kTreeImageCategory));
    EXPECT_FALSE(tree.Add(kRootNode, "", "", kTreeImageSide));
    ASSERT_EQ(tree.Count(), 3u);
    // Indices follow the order of successful adds (root 0, side 1, category 2). Rejected adds take
    // no index.
    EXPECT_EQ(tree.Node(2).Parent, 1u);
    EXPECT_EQ(tree.Node(1).Children, std::vector<size_t>{2});
    EXPECT_EQ(tree.Find("ara magic"), 2u);
    EXPECT_EQ(tree.Find("Zhon"), UnitTree::kNoNode);
    EXPECT_EQ(tree.SelectedNode(), nullptr);
    EXPECT_TRUE(tree.Select(2));
    EXPECT_EQ(tree.SelectedNode()->Text, "ARA MAGIC");
    // Index 3 is one past the last node, so this selection fails and the earlier choice, 2, stays.
    EXPECT_FALSE(tree.Select(3));
    EXPECT_EQ(tree.Selected(), 2u);
}

}  // namespace
}  // namespace kelvrin
