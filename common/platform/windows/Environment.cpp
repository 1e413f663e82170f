// The environment on Windows: variables read and set in UTF-16 (the system's copy and the
// C runtime's), the user's profile folder, the per-user folder under %LOCALAPPDATA%.

#include "common/Platform.h"

#include <windows.h>

#include <cstdlib>
#include <string>

#include "common/platform/windows/WideText.h"

namespace common::platform {

std::string HomeFolder() {
    const std::string profile = GetEnv("USERPROFILE");
    return profile.empty() ? std::string("C:\\") : profile;
}

std::string GetEnv(const char* name) {
    const std::wstring wideName = Wide(name);
    const DWORD size = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    if (size == 0) return {};
    std::wstring value(size, L'\0');
    const DWORD n = GetEnvironmentVariableW(wideName.c_str(), value.data(), size);
    return n < size ? Utf8(std::wstring_view(value.data(), n)) : std::string();
}

bool SetEnv(const char* name, const std::string& value) {
    // Both the system's copy and the C runtime's, which getenv reads.
    const std::wstring wideName = Wide(name), wideValue = Wide(value);
    if (!SetEnvironmentVariableW(wideName.c_str(), value.empty() ? nullptr : wideValue.c_str()))
        return false;
    return _wputenv_s(wideName.c_str(), wideValue.c_str()) == 0;
}

bool UnsetEnv(const char* name) {
    return SetEnv(name, std::string());
}

std::string PerUserProgramFolder(const std::string& program) {
    std::string base = GetEnv("LOCALAPPDATA");
    if (base.empty()) base = PathText(ToPath(HomeFolder()) / "AppData" / "Local");
    return PathText(ToPath(base) / "Vellumark" / ToPath(program));
}

}  // namespace common::platform
