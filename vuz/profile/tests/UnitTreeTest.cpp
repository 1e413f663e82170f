/*
 * Checks how BuildUnitTree turns a catalogue of units into a keyed tree under one root, and how
 * UnitTree::Add guards keys and parents. It also checks the two rules that sort units into views:
 * NodeHoldsUnit, which matches a unit to a tree node, and PassesViewFilter, which goes by the
 * archive a unit came from. Each test fills a Catalogue through the fixture's FillCatalogue and
 * then builds or queries a tree. Results are compared through Describe, so node order, parent
 * links and sibling rows are all checked in one list of strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vuz/profile/UnitTree.h"
#include "vuz/profile/tests/ProfileFixture.h"

namespace vuz {
namespace {

using testing::FillCatalogue;
using testing::UnitSpec;

// Each node as "key|text|image|parent key|row", in index order.
std::vector<std::string> Describe(const UnitTree& tree) {
    std::vector<std::string> out;
    for (size_t i = 0; i < tree.Count(); ++i) {
        const TreeNode& n = tree.Node(i);
        // The root's parent is kNoNode, shown as "-", so Node is never called with it.
        const std::string parent = n.Parent == UnitTree::kNoNode ? "-" : tree.Node(n.Parent).Key;
        // Row is the node's place among its parent's children, not its index in the tree; the two
        // classes under ARM have rows 0 and 1.
        out.push_back(n.Key + "|" + n.Text + "|" + std::to_string(n.Image) + "|" + parent + "|" +
                      std::to_string(n.Row));
    }
    return out;
}

TEST(UnitTreeTest, AnEmptyCatalogueGivesTheRootOnly) {
    Catalogue catalogue;
    UnitTree tree;
    BuildUnitTree(tree, catalogue);
    // An empty catalogue still gets the root, and the build selects it.
    EXPECT_EQ(Describe(tree), std::vector<std::string>{"TA_HIERARCHY_NODE|TA Units|1|-|0"});
    EXPECT_EQ(tree.Selected(), 0u);
}

TEST(UnitTreeTest, SidesAndClassesInOrderOfFirstAppearance) {
    Catalogue catalogue;
    FillCatalogue(catalogue, {{"A1", "ARM", "KBOT", "/g/a.hpi"},
                              {"C1", "core", "SPECIAL TANK", "/g/a.hpi"},
                              {"A2", "arm", "tank", "/g/a.hpi"},
                              {"A3", "Arm", "Kbot", "/g/a.hpi"},
                              {"N1", "NOVA", "KBOT", "/g/n.ufo"}});
    UnitTree tree;
    // This node must be gone after the build, so BuildUnitTree empties the tree before filling it.
    tree.Add("", "stale", "left from before", 1);
    BuildUnitTree(tree, catalogue);
    // Sides are merged without case and keep the spelling first seen, so "arm" and "Arm" join ARM.
    // The class key is the side key joined to the class as first seen, which gives ARMtank. Texts
    // get one capital followed by lower case, so "SPECIAL TANK" shows as "Special tank". KBOT
    // under NOVA is its own node, apart from KBOT under ARM.
    EXPECT_EQ(Describe(tree), (std::vector<std::string>{
                                  "TA_HIERARCHY_NODE|TA Units|1|-|0",
                                  "ARM|Arm|4|TA_HIERARCHY_NODE|0",
                                  "ARMKBOT|Kbot|7|ARM|0",
                                  "ARMtank|Tank|7|ARM|1",
                                  "core|Core|5|TA_HIERARCHY_NODE|1",
                                  "coreSPECIAL TANK|Special tank|7|core|0",
                                  "NOVA|Nova|6|TA_HIERARCHY_NODE|2",
                                  "NOVAKBOT|Kbot|7|NOVA|0",
                              }));
    EXPECT_EQ(tree.Selected(), 0u);
    EXPECT_EQ(tree.TopNodes(), std::vector<size_t>{0});
    // The root's children are the three side nodes at indices 1, 4 and 6, each followed by its own
    // classes.
    EXPECT_EQ(tree.Node(0).Children, (std::vector<size_t>{1, 4, 6}));
    // The build leaves every node collapsed.
    for (size_t i = 0; i < tree.Count(); ++i) EXPECT_FALSE(tree.Node(i).Expanded);
    // Find ignores case.
    EXPECT_EQ(tree.Find("armkbot"), 2u);
}

TEST(UnitTreeTest, ANodeWhoseKeyIsTakenIsSkippedAndTheBuildGoesOn) {
    Catalogue catalogue;
    // The side "ARMKBOT" has the key of ARM's class node KBOT; its class then goes under
    // the node that holds that key.
    FillCatalogue(catalogue, {{"A1", "ARM", "KBOT", "/g/a.hpi"},
                              {"B1", "ARMKBOT", "SHIP", "/g/a.hpi"},
                              {"C1", "CORE", "KBOT", "/g/a.hpi"}});
    UnitTree tree;
    BuildUnitTree(tree, catalogue);
    // Adding the side ARMKBOT is refused and the build goes on. SHIP's key ARMKBOTSHIP then names
    // ARM's class node as its parent, and CORE still becomes the second side at row 1.
    EXPECT_EQ(Describe(tree), (std::vector<std::string>{
                                  "TA_HIERARCHY_NODE|TA Units|1|-|0",
                                  "ARM|Arm|4|TA_HIERARCHY_NODE|0",
                                  "ARMKBOT|Kbot|7|ARM|0",
                                  "ARMKBOTSHIP|Ship|7|ARMKBOT|0",
                                  "CORE|Core|5|TA_HIERARCHY_NODE|1",
                                  "COREKBOT|Kbot|7|CORE|0",
                              }));
}

TEST(UnitTreeTest, AddRefusesEmptyAndTakenKeysAndMissingParents) {
    UnitTree tree;
    EXPECT_TRUE(tree.Add("", "root", "Root", 1));
    // Keys are unique without case, so ROOT clashes with root.
    EXPECT_FALSE(tree.Add("", "ROOT", "again", 1));
    EXPECT_FALSE(tree.Add("", "", "no key", 1));
    EXPECT_FALSE(tree.Add("nowhere", "child", "Child", 1));
    EXPECT_EQ(tree.Count(), 1u);
    // Select refuses an index past the last node, but kNoNode is taken and clears the selection.
    EXPECT_FALSE(tree.Select(5));
    EXPECT_TRUE(tree.Select(UnitTree::kNoNode));
    EXPECT_EQ(tree.SelectedNode(), nullptr);
}

TEST(UnitTreeTest, NodeRuleComparesSideAndSideWithClassWithoutCase) {
    Catalogue catalogue;
    FillCatalogue(catalogue, {{"A1", "ARM", "KBOT", "/g/a.hpi"},
                              {"C1", "CORE", "KBOT", "/g/a.hpi"},
                              {"C2", "CORE", "ARM", "/g/a.hpi"}});
    UnitTree tree;
    BuildUnitTree(tree, catalogue);
    TextStore texts;
    auto holds = [&](const char* key, const char* side, const char* unitClass) {
        UnitRecord unit;
        unit.Side = texts.Keep(side);
        unit.Class = texts.Keep(unitClass);
        return NodeHoldsUnit(tree, tree.Find(key), unit);
    };
    // The root holds every unit, even one with an empty side and class.
    EXPECT_TRUE(holds("TA_HIERARCHY_NODE", "", ""));
    EXPECT_TRUE(holds("ARM", "arm", "ANYTHING"));
    EXPECT_TRUE(holds("ARMKBOT", "Arm", "kbot"));
    // A class node also needs the side to match: CORE's KBOT unit is not in ARMKBOT.
    EXPECT_FALSE(holds("ARMKBOT", "CORE", "KBOT"));
    EXPECT_FALSE(holds("CORE", "ARM", "KBOT"));
    // Side and class are joined before comparing.
    EXPECT_TRUE(holds("ARMKBOT", "AR", "MKBOT"));
    // A class node whose text is a side's name holds that side's units.
    EXPECT_TRUE(holds("COREARM", "ARM", "TANK"));
}

TEST(UnitTreeTest, ViewFilterGoesByTheLastThreeLettersOfTheArchiveName) {
    const struct {
        const char* archive;
        bool cavedog;
        bool thirdParty;
    } cases[] = {
        {"/g/totala1.hpi", true, false}, {"/g/REV31.CCX", true, false},
        {"/g/rev31.xccx", true, false},  {"/g/a.xHpi", true, false},
        {"/g/nova.ufo", false, true},    {"/g/extra.XUFO", false, true},
        {"/g/odd.zip", false, false},    {"hp", false, false},
        {"/g/myhpi", true, false},
    };
    // A name ending in hpi or ccx, in any case, counts as the first kind and one ending in ufo as
    // the second, with or without a dot before the ending. A name shorter than three letters
    // matches neither.
    for (const auto& c : cases) {
        UnitRecord unit;
        unit.HPI = std::make_shared<GameArchive>();
        unit.HPI->Filename = c.archive;
        // The filter's first flag lets the first kind through and the second flag the other; with
        // both flags off, nothing passes.
        EXPECT_EQ(PassesViewFilter(unit, {true, false}), c.cavedog) << c.archive;
        EXPECT_EQ(PassesViewFilter(unit, {false, true}), c.thirdParty) << c.archive;
        EXPECT_FALSE(PassesViewFilter(unit, {false, false})) << c.archive;
    }
    // A unit with no archive passes even with both flags on.
    EXPECT_FALSE(PassesViewFilter(UnitRecord{}, {true, true}));
}

}  // namespace
}  // namespace vuz
