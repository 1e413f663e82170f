#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace common {

// One node of a unit tree.
struct TreeNode {
    std::string Key;
    std::string Text;
    int Image = 0;  // picture number in the tree's image list (1-based)
    size_t Parent = std::numeric_limits<size_t>::max();  // parent's index; none for a top node
    size_t Row = 0;                // position among the parent's (or the top) nodes, from 0
    std::vector<size_t> Children;  // indexes of the child nodes, in order
    bool Expanded = false;
};

// The unit tree of a main window as data: nodes with keys unique in the whole tree
// without regard to case, their order, and the selected node. Nodes are kept in the order
// they were made; a node's index (from 0) is its position minus one, so the node at
// position p (from 1, as the windows count) is Node(p - 1). What the nodes stand for, and
// which units a node holds, is each program's own; the window shows the tree and forwards
// the clicks (Select, then the program's click command).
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
    const std::vector<TreeNode>& Nodes() const { return nodes_; }
    // Index of the node under `key` (without regard to case); kNoNode when there is none.
    size_t Find(std::string_view key) const;
    // Indexes of the top nodes, in order.
    const std::vector<size_t>& TopNodes() const { return top_; }

    // The selected node; kNoNode when none is.
    size_t Selected() const { return selected_; }
    const TreeNode* SelectedNode() const;
    // Selects a node (kNoNode clears the selection); false for an index out of range.
    bool Select(size_t index);
    void SetImage(size_t index, int image);
    void SetExpanded(size_t index, bool expanded);

private:
    std::vector<TreeNode> nodes_;
    std::vector<size_t> top_;
    std::unordered_map<std::string, size_t> index_;  // lower-case key -> node
    size_t selected_ = kNoNode;
};

}  // namespace common
