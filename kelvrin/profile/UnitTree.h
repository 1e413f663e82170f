#pragma once

#include "common/UnitTree.h"

// The tree TreeView1 as data: the game "TA:Kingdoms", its sides and their categories
// (UnitListModel::FillTreeView). The window shows it, selects the node the user clicked
// (Select) and then runs UnitListModel::TreeView1_Click.
namespace kelvrin {

using common::TreeNode;
using common::UnitTree;

}  // namespace kelvrin
