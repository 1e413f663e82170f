#pragma once

#include "common/gui/SharedLook.h"

// The shared look of common/gui under the shell's names.
namespace vuz::shell {

using common::gui::CentreOnOwner;
using common::gui::CentreOnScreen;
using common::gui::MakeBorderedLabel;
using common::gui::MakeTransparentLabel;
using common::gui::SetDesignFont;

}  // namespace vuz::shell
