#pragma once

#include <cstddef>

#include "common/UnitTree.h"
#include "vuz/catalogue/Catalogue.h"

namespace vuz {

// The unit tree as data: the root "TA Units", the sides and their classes
// (BuildUnitTree). The window shows it and forwards clicks (Select, then
// UnitListModel::ShowSelectedNode).
using common::TreeNode;
using common::UnitTree;

// The archive-kind filter of the View menu.
struct ViewFilter {
    bool ShowCavedogUnits = true;     // archives whose file name ends in "hpi" or "ccx"
    bool ShowThirdPartyUnits = true;  // archives whose file name ends in "ufo"
};

// Whether the unit's archive passes the filter: the last three characters of its file
// name, without regard to case, are "hpi" or "ccx" (Cavedog) or "ufo" (third party), so
// the switched-off forms "*.xhpi", "*.xccx" and "*.xufo" pass like the others. A unit
// without an archive passes nothing.
bool PassesViewFilter(const UnitRecord& unit, const ViewFilter& filter);

// The node rule, without the view filter: every unit belongs to the root (key
// "TA_HIERARCHY_NODE"); under any other node a unit belongs when its Side equals the
// node's text, or its Side followed by its Class equals the parent's text followed by the
// node's text, both without regard to case.
bool NodeHoldsUnit(const UnitTree& tree, size_t node, const UnitRecord& unit);

// Builds the tree from the catalogue's side groups: the root "TA Units", one node per
// side (key: the side as first spelled; text: ProperCase of it; image 4 for arm, 5 for
// core, 6 otherwise) and under it one node per class of that side (key: side followed by
// class; text: ProperCase of the class; image 7). A node whose key is taken is skipped.
// All nodes collapsed; the root selected.
void BuildUnitTree(UnitTree& tree, const Catalogue& catalogue);

}  // namespace vuz
