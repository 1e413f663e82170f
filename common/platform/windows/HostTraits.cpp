// What sets Windows apart as a host: "\" between path parts, programs told by ".exe",
// file names that ignore case.

#include "common/Platform.h"

namespace common::platform {

const char kPathSeparator = '\\';
const char* const kProgramExtension = "exe";

bool IsWindowsHost() {
    return true;
}

bool FileSystemIgnoresCase() {
    return true;
}

}  // namespace common::platform
