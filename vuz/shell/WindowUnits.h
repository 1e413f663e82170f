#pragma once

#include "common/gui/WindowUnits.h"
#include "vuz/shell/core/Layout.h"

// The layout-unit conversions of common/gui under the shell's names.
namespace vuz::shell {

using common::gui::PixelRect;
using common::gui::PixelSize;
using common::gui::PixelsToUnitsX;
using common::gui::PixelsToUnitsY;
using common::gui::PlaceControl;
using common::gui::UnitsToPixelsX;
using common::gui::UnitsToPixelsY;

}  // namespace vuz::shell
