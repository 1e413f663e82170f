#pragma once

#include "common/UnitTree.h"

// The main window's tree as data: the game "TA:Kingdoms", its sides and their categories
// (UnitListModel::FillTreeView). The window shows it, selects the node the user clicked
// (Select) and then runs UnitListModel::ShowSelectedNode.
namespace kelvrin {

using common::TreeNode;
using common::UnitTree;

}  // namespace kelvrin
