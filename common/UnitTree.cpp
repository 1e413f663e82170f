/*
 * Keeps a tree of keyed nodes in one flat vector, where each node holds its parent's index, its
 * row among its siblings and its children's indexes. A map from the lower-cased key to the index
 * finds nodes without regard to case. Nodes are only ever appended, so an index stays valid until
 * Clear.
 */
#include "common/UnitTree.h"

#include <utility>

#include "common/Text.h"

namespace common {

void UnitTree::Clear() {
    nodes_.clear();
    top_.clear();
    index_.clear();
    // The selection is an index into nodes_, so it is reset together with the nodes.
    selected_ = kNoNode;
}

bool UnitTree::Add(std::string_view parentKey, std::string_view key, std::string_view text,
                   int image) {
    if (key.empty()) return false;
    std::string folded = ToLower(key);
    // Both refusals come before anything is appended, so a refused Add leaves nodes_, top_ and
    // index_ as they were.
    if (index_.contains(folded)) return false;
    size_t parent = kNoNode;
    if (!parentKey.empty()) {
        parent = Find(parentKey);
        if (parent == kNoNode) return false;
    }
    const size_t index = nodes_.size();
    TreeNode node;
    node.Key = std::string(key);
    node.Text = std::string(text);
    node.Image = image;
    node.Parent = parent;
    // siblings may point into nodes_, so it is pushed to before nodes_ grows; growing nodes_ first
    // could move the parent and leave this reference dangling.
    std::vector<size_t>& siblings = parent == kNoNode ? top_ : nodes_[parent].Children;
    // The row is the sibling count before the push: a parent's third child gets Row 2.
    node.Row = siblings.size();
    siblings.push_back(index);
    nodes_.push_back(std::move(node));
    index_.emplace(std::move(folded), index);
    return true;
}

size_t UnitTree::Find(std::string_view key) const {
    const auto it = index_.find(ToLower(key));
    return it == index_.end() ? kNoNode : it->second;
}

const TreeNode* UnitTree::SelectedNode() const {
    return selected_ < nodes_.size() ? &nodes_[selected_] : nullptr;
}

bool UnitTree::Select(size_t index) {
    // kNoNode passes this test on purpose, which is how the selection is cleared.
    if (index != kNoNode && index >= nodes_.size()) return false;
    selected_ = index;
    return true;
}

void UnitTree::SetImage(size_t index, int image) {
    if (index < nodes_.size()) nodes_[index].Image = image;
}

void UnitTree::SetExpanded(size_t index, bool expanded) {
    if (index < nodes_.size()) nodes_[index].Expanded = expanded;
}

}  // namespace common
