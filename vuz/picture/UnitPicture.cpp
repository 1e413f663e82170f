#include "vuz/picture/UnitPicture.h"

namespace vuz {

std::string UnitPicturePath(const UnitRecord& unit) {
    return "unitpics\\" + unit.Name + ".pcx";
}

bool LoadUnitPicture(const UnitRecord& unit, PCXPicture& picture) {
    if (!unit.HPI) return false;
    GameArchive& archive = *unit.HPI;
    std::string bytes;
    bool extracted = false;
    if (archive.Handle != 0) {
        // Already open for someone else: read through that handle and leave it open, as
        // reopening would lose the handle without closing it.
        extracted = archive.ExtractToMemory(UnitPicturePath(unit), bytes);
    } else {
        archive.LoadFile("");  // an empty name reopens the archive's own file
        extracted = archive.ExtractToMemory(UnitPicturePath(unit), bytes);
        archive.CloseFile();
    }
    return extracted && LoadPCX(bytes, picture);
}

}  // namespace vuz
