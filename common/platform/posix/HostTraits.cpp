// What sets a POSIX host apart: "/" between path parts, programs told by their executable
// flag rather than their name, file names that tell case apart.

#include "common/Platform.h"

namespace common::platform {

const char kPathSeparator = '/';
const char* const kProgramExtension = "";

bool IsWindowsHost() {
    return false;
}

bool FileSystemIgnoresCase() {
    return false;
}

}  // namespace common::platform
