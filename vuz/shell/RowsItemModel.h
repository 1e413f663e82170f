#pragma once

#include "common/gui/RowsItemModel.h"

namespace vuz::shell {

using RowsItemModel = common::gui::RowsItemModel;

}  // namespace vuz::shell
