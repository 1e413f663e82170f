#pragma once

#include <string>

#include "vuz/catalogue/Records.h"
#include "vuz/picture/Pcx.h"

namespace vuz {

// The path of a unit's build picture inside its own archive: "unitpics\NAME.pcx".
std::string UnitPicturePath(const UnitRecord& unit);

// Decodes the build picture of `unit` from the unit's own archive: the archive is reopened,
// the picture entry extracted into memory and the archive closed again, so no file is
// written anywhere. False, with `picture` unchanged, when the unit has no archive, the
// archive cannot be opened, it holds no such entry, or the entry does not decode.
bool LoadUnitPicture(const UnitRecord& unit, PCXPicture& picture);

}  // namespace vuz
