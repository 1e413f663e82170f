/*
 * Decides which catalogue units the unit list shows for a tree node under the View filter, and
 * builds the side and class tree from the catalogue's side groups. BuildUnitTree keys each class
 * node as side followed by class, and NodeHoldsUnit matches a unit against node texts, never keys,
 * without regard to case. PassesViewFilter goes only by the archive file name's last three
 * characters.
 */
#include "vuz/profile/UnitTree.h"

#include "common/Text.h"
#include "vuz/profile/Names.h"

namespace vuz {

namespace {

// Whether a1 followed by a2 equals b1 followed by b2, without regard to case, without
// building the joined texts.
bool JoinedEqualsNoCase(std::string_view a1, std::string_view a2, std::string_view b1,
                        std::string_view b2) {
    // Unequal total lengths settle it at once, and equal ones keep every index below both pairs'
    // joined length, so `at` stays in range.
    if (a1.size() + a2.size() != b1.size() + b2.size()) return false;
    auto at = [](std::string_view first, std::string_view second, size_t i) {
        // Reads the i-th character of the joined pair: "arm"+"kbot" at i = 4 gives second[1], 'b'.
        return i < first.size() ? first[i] : second[i - first.size()];
    };
    const size_t length = a1.size() + a2.size();
    for (size_t i = 0; i < length; ++i)
        if (common::LowerChar(at(a1, a2, i)) != common::LowerChar(at(b1, b2, i))) return false;
    return true;
}

}  // namespace

bool PassesViewFilter(const UnitRecord& unit, const ViewFilter& filter) {
    if (!unit.HPI) return false;
    const std::string& name = unit.HPI->Filename;
    // Guards the size() - 3 below, which would wrap for a shorter name.
    if (name.size() < 3) return false;
    const std::string_view kind = std::string_view(name).substr(name.size() - 3);
    if (common::EqualsNoCase(kind, "hpi") || common::EqualsNoCase(kind, "ccx"))
        return filter.ShowCavedogUnits;
    if (common::EqualsNoCase(kind, "ufo")) return filter.ShowThirdPartyUnits;
    return false;
}

bool NodeHoldsUnit(const UnitTree& tree, size_t node, const UnitRecord& unit) {
    if (node >= tree.Count()) return false;
    const TreeNode& n = tree.Node(node);
    // The root matches every unit before any side or class test.
    if (common::EqualsNoCase(n.Key, kRootNodeKey)) return true;
    if (common::EqualsNoCase(unit.Side, n.Text)) return true;
    if (n.Parent == UnitTree::kNoNode) return false;
    // A class node: unit Side "ARM" and Class "kbot" match parent text "Arm" and node text "Kbot".
    return JoinedEqualsNoCase(unit.Side, unit.Class, tree.Node(n.Parent).Text, n.Text);
}

void BuildUnitTree(UnitTree& tree, const Catalogue& catalogue) {
    tree.Clear();
    tree.Add("", kRootNodeKey, kRootNodeText, kTreeImageRoot);
    for (const UnitGroupPtr& side : catalogue.SideGroups) {
        if (!side) continue;
        int image = kTreeImageOtherSide;
        if (common::EqualsNoCase(side->Name, "arm")) image = kTreeImageArm;
        if (common::EqualsNoCase(side->Name, "core")) image = kTreeImageCore;
        // Each node on its own: one refused (its key taken) leaves the others.
        tree.Add(kRootNodeKey, side->Name, common::ProperCase(side->Name), image);
        for (const std::string& unitClass : side->Keywords)
            tree.Add(side->Name, side->Name + unitClass, common::ProperCase(unitClass),
                     kTreeImageClass);
    }
    // Index 0 is the root, the first node added after Clear.
    tree.Select(0);
}

}  // namespace vuz
