// Paths and names on Windows: UTF-8 path text in the programs, UTF-16 at the system (in
// the long form beyond 260 characters), file names of archives in Windows-1252.

#include "common/Platform.h"

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/platform/windows/WideText.h"

namespace common::platform {

namespace fs = std::filesystem;

std::wstring Wide(std::string_view text, UINT codePage) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int n = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), n);
    return wide;
}

std::string Utf8(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), n, nullptr, nullptr);
    return text;
}

std::wstring WidePath(const std::string& path) {
    return ToPath(path).wstring();
}

namespace {

constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
constexpr std::wstring_view kLongUncPrefix = L"\\\\?\\UNC\\";

bool IsDriveLetter(wchar_t c) {
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

// An absolute path of kLongPathLength characters or more in the form that lifts Windows'
// limit of 260 characters (MAX_PATH) without the system's long-path switch: "\\?\C:\..."
// and "\\?\UNC\server\share\...". The system takes such a path as it is, so it is
// cleaned here as the system would: "/" becomes "\", "." and ".." are resolved. Without
// it CreateDirectoryW takes folders of fewer than 248 characters (MAX_PATH less room for
// an 8.3 name), and a file of a shorter path, with its temporary name, still fits.
std::wstring LongPathForm(std::wstring wide) {
    if (wide.size() < kLongPathLength || wide.starts_with(kLongPrefix) ||
        wide.starts_with(L"\\\\.\\"))
        return wide;
    std::replace(wide.begin(), wide.end(), L'/', L'\\');
    const bool drive =
        wide.size() > 2 && IsDriveLetter(wide[0]) && wide[1] == L':' && wide[2] == L'\\';
    const bool share = wide.starts_with(L"\\\\") && wide.size() > 2 && wide[2] != L'\\';
    if (!drive && !share) return wide;  // relative: taken from the current folder
    // A share's two leading separators are kept apart: cleaning would make them one.
    if (drive) return std::wstring(kLongPrefix) + fs::path(wide).lexically_normal().native();
    return std::wstring(kLongUncPrefix) + fs::path(wide.substr(2)).lexically_normal().native();
}

}  // namespace

std::wstring WithoutLongPrefix(std::wstring_view wide) {
    if (wide.starts_with(kLongUncPrefix))
        return L"\\\\" + std::wstring(wide.substr(kLongUncPrefix.size()));
    if (wide.starts_with(kLongPrefix) && wide.size() > kLongPrefix.size() + 1 &&
        wide[kLongPrefix.size() + 1] == L':')
        return std::wstring(wide.substr(kLongPrefix.size()));
    return std::wstring(wide);
}

fs::path ToPath(std::string_view path) {
    return fs::path(LongPathForm(Wide(path)));
}

std::string PathText(const fs::path& path) {
    return Utf8(WithoutLongPrefix(path.native()));
}

std::string FileNameFromArchive(std::string_view name) {
    return Utf8(Wide(name, 1252));
}

bool ArchiveNameOfFile(std::string_view name, std::string& archiveName) {
    archiveName.clear();
    const std::wstring wide = Wide(name);
    if (wide.empty()) return name.empty();
    const int size = static_cast<int>(wide.size());
    BOOL lossy = FALSE;
    const int n = WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, wide.data(), size, nullptr, 0,
                                      nullptr, &lossy);
    if (n <= 0 || lossy) return false;
    archiveName.resize(static_cast<size_t>(n));
    WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, wide.data(), size, archiveName.data(), n,
                        nullptr, &lossy);
    return !lossy;
}

}  // namespace common::platform
