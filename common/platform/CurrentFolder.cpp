// The process's current folder, alike on every host through the standard library and the
// host's path text.

#include "common/Platform.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace common::platform {

namespace fs = std::filesystem;

bool SetCurrentFolder(const std::string& folder) {
    if (folder.empty()) return false;
    std::error_code ec;
    fs::current_path(ToPath(folder), ec);
    return !ec;
}

std::string CurrentFolder() {
    std::error_code ec;
    const auto path = fs::current_path(ec);
    return ec ? std::string() : PathText(path);
}

}  // namespace common::platform
