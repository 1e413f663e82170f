// The drives a directory chooser offers on Windows: the drive letters.

#include "common/Platform.h"

#include <windows.h>

#include <string>
#include <vector>

namespace common::platform {

std::vector<std::string> DriveRoots() {
    std::vector<std::string> roots;
    const DWORD drives = GetLogicalDrives();
    for (int letter = 0; letter < 26; ++letter)
        if ((drives & (DWORD{1} << letter)) != 0)
            roots.push_back(std::string(1, static_cast<char>('A' + letter)) + ":\\");
    return roots;
}

}  // namespace common::platform
