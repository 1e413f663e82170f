// Game installations a POSIX host has records of: none, as it keeps no registry of where
// games are installed.

#include "common/Platform.h"

namespace common::platform {

RecordedGameFolders ReadRecordedGameFolders() {
    return {};
}

}  // namespace common::platform
