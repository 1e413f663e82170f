// The environment on a POSIX host: variables through getenv and setenv, the home folder
// from $HOME, the per-user folder after the XDG base directories.

#include "common/Platform.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace common::platform {

std::string HomeFolder() {
    const std::string home = GetEnv("HOME");
    return home.empty() ? std::string("/") : home;
}

std::string GetEnv(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

bool SetEnv(const char* name, const std::string& value) {
    return setenv(name, value.c_str(), 1) == 0;
}

bool UnsetEnv(const char* name) {
    return unsetenv(name) == 0;
}

std::string PerUserProgramFolder(const std::string& program) {
    std::string lower = program;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    std::string base = GetEnv("XDG_DATA_HOME");
    // XDG base directories: a relative value is ignored, as if it were unset.
    if (base.empty() || base.front() != '/')
        base = (std::filesystem::path(HomeFolder()) / ".local" / "share").string();
    return (std::filesystem::path(base) / "vellumark" / lower).string();
}

}  // namespace common::platform
