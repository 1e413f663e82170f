// Paths and names on Linux: path text is the host's own bytes, handed to the system as it
// is; names in archives keep their bytes, as the archive tools there write them.

#include "common/Platform.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace common::platform {

namespace fs = std::filesystem;

fs::path ToPath(std::string_view path) {
    return fs::path(std::string(path));
}

std::string PathText(const fs::path& path) {
    return path.native();
}

std::string FileNameFromArchive(std::string_view name) {
    return std::string(name);
}

bool ArchiveNameOfFile(std::string_view name, std::string& archiveName) {
    archiveName.assign(name);
    return true;
}

}  // namespace common::platform
