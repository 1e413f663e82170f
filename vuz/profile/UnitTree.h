#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "vuz/catalogue/Catalogue.h"

namespace vuz {

// One node of the unit tree.
struct TreeNode {
    std::string Key;
    std::string Text;
    int Image = 0;                                       // image number in ImgTvw (1-based)
    size_t Parent = std::numeric_limits<size_t>::max();  // parent's index; none for a top node
    size_t Row = 0;                // position among the parent's children, from 0
    std::vector<size_t> Children;  // indexes of the child nodes, in order
    bool Expanded = false;
};

// The tree TreeUnits as data: nodes with keys unique without regard to case, their
// order, and the selected node. The window shows it and forwards clicks (Select, then
// UnitListModel::TreeUnits_Click).
class UnitTree {
public:
    static constexpr size_t kNoNode = std::numeric_limits<size_t>::max();

    void Clear();
    // Adds a node as the last child of the node under `parentKey`, or as a top node when
    // `parentKey` is empty. False, and nothing added, when the key is empty or already in
    // the tree, or the parent is not.
    bool Add(std::string_view parentKey, std::string_view key, std::string_view text, int image);

    size_t Count() const { return nodes_.size(); }
    const TreeNode& Node(size_t index) const { return nodes_.at(index); }
    // Index of the node under `key` (without regard to case); kNoNode when there is none.
    size_t Find(std::string_view key) const;
    // Indexes of the top nodes, in order.
    const std::vector<size_t>& TopNodes() const { return top_; }

    // The selected node; kNoNode when none is.
    size_t Selected() const { return selected_; }
    const TreeNode* SelectedNode() const;
    // Selects a node (kNoNode clears the selection); false for an index out of range.
    bool Select(size_t index);
    void SetExpanded(size_t index, bool expanded);

private:
    std::vector<TreeNode> nodes_;
    std::vector<size_t> top_;
    std::unordered_map<std::string, size_t> index_;  // lower-case key -> node
    size_t selected_ = kNoNode;
};

// The archive-kind filter of the View menu.
struct ViewFilter {
    bool ShowCavedogUnits = true;     // archives whose file name ends in "hpi" or "ccx"
    bool ShowThirdPartyUnits = true;  // archives whose file name ends in "ufo"
};

// Whether the unit's archive passes the filter: the last three characters of its file
// name, without regard to case, are "hpi" or "ccx" (Cavedog) or "ufo" (third party), so
// the switched-off forms "*.xhpi", "*.xccx" and "*.xufo" pass like the others. A unit
// without an archive passes nothing.
bool PassesViewFilter(const clsUnit& unit, const ViewFilter& filter);

// The node rule, without the view filter: every unit belongs to the root (key
// "TA_HIERARCHY_NODE"); under any other node a unit belongs when its Side equals the
// node's text, or its Side followed by its Class equals the parent's text followed by the
// node's text, both without regard to case.
bool NodeHoldsUnit(const UnitTree& tree, size_t node, const clsUnit& unit);

// Builds the tree from the catalogue's side groups: the root "TA Units", one node per
// side (key: the side as first spelled; text: ProperCase of it; image 4 for arm, 5 for
// core, 6 otherwise) and under it one node per class of that side (key: side followed by
// class; text: ProperCase of the class; image 7). A node whose key is taken is skipped.
// All nodes collapsed; the root selected.
void BuildUnitTree(UnitTree& tree, const Catalogue& catalogue);

}  // namespace vuz
