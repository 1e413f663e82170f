// Game installations Windows has records of: Steam's and GOG's registry entries and the
// fixed drives (used by common/GameSearch).

#include "common/Platform.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "common/platform/windows/WideText.h"

namespace common::platform {

namespace {

// A registry text as the core spells paths: UTF-8, as PathText gives them.
std::string NarrowFromWide(const std::wstring& wide) {
    return Utf8(wide);
}

// `text` with its environment variables ("%ProgramFiles%") replaced by their values, as
// a value of type REG_EXPAND_SZ means it; unchanged when it cannot be expanded.
std::wstring ExpandedText(const std::wstring& text) {
    const DWORD size = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
    if (size == 0 || size > 64 * 1024) return text;
    std::wstring expanded(size, L'\0');
    const DWORD written = ExpandEnvironmentStringsW(text.c_str(), expanded.data(), size);
    if (written == 0 || written > size) return text;
    expanded.resize(written - 1);  // without its terminating zero
    return expanded;
}

// The text value `name` of an open key; empty when it is missing or not text.
std::string ReadTextValue(HKEY key, const wchar_t* name) {
    DWORD type = 0;
    DWORD bytes = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS) return {};
    if ((type != REG_SZ && type != REG_EXPAND_SZ) || bytes == 0 || bytes > 64 * 1024) return {};
    std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
    DWORD got = bytes;
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &got) !=
        ERROR_SUCCESS)
        return {};
    value.resize(got / sizeof(wchar_t));
    while (!value.empty() && value.back() == L'\0') value.pop_back();
    if (type == REG_EXPAND_SZ) value = ExpandedText(value);
    return NarrowFromWide(value);
}

// The text value `name` of the key `path` under `root` in registry view `view` (0 for the
// process's own view).
std::string ReadKeyText(HKEY root, const wchar_t* path, const wchar_t* name, REGSAM view) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path, 0, KEY_READ | view, &key) != ERROR_SUCCESS) return {};
    std::string value = ReadTextValue(key, name);
    RegCloseKey(key);
    return value;
}

// The "path" value of every sub-key of `path` (GOG's one key a game).
void ReadGogGames(HKEY root, const wchar_t* path, REGSAM view, std::vector<std::string>& out) {
    HKEY games = nullptr;
    if (RegOpenKeyExW(root, path, 0, KEY_READ | view, &games) != ERROR_SUCCESS) return;
    // Names as long as the longest the key holds: a name beyond the usual 255 characters
    // (which Wine and some tools write) is read too, and never ends the listing.
    DWORD longest = 0;
    if (RegQueryInfoKeyW(games, nullptr, nullptr, nullptr, nullptr, &longest, nullptr, nullptr,
                         nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        longest = 0;
    std::wstring name(std::max<DWORD>(longest, 255) + 1, L'\0');
    // A bounded number of games: the records come from outside.
    for (DWORD i = 0; i < 4096; ++i) {
        DWORD length = static_cast<DWORD>(name.size());
        const LSTATUS listed =
            RegEnumKeyExW(games, i, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
        if (listed == ERROR_MORE_DATA) continue;  // longer than the key said: passed over
        if (listed != ERROR_SUCCESS) break;
        HKEY game = nullptr;
        if (RegOpenKeyExW(games, name.c_str(), 0, KEY_READ | view, &game) != ERROR_SUCCESS)
            continue;
        std::string folder = ReadTextValue(game, L"path");
        RegCloseKey(game);
        if (!folder.empty()) out.push_back(std::move(folder));
    }
    RegCloseKey(games);
}

void AddOnce(std::vector<std::string>& list, std::string value) {
    if (value.empty()) return;
    for (const std::string& have : list)
        if (_stricmp(have.c_str(), value.c_str()) == 0) return;
    list.push_back(std::move(value));
}

}  // namespace

RecordedGameFolders ReadRecordedGameFolders() {
    RecordedGameFolders records;
    AddOnce(records.SteamFolders,
            ReadKeyText(HKEY_CURRENT_USER, L"Software\\Valve\\Steam", L"SteamPath", 0));
    for (REGSAM view : {REGSAM{KEY_WOW64_32KEY}, REGSAM{KEY_WOW64_64KEY}})
        AddOnce(records.SteamFolders,
                ReadKeyText(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Valve\\Steam", L"InstallPath", view));

    std::vector<std::string> gog;
    for (REGSAM view : {REGSAM{KEY_WOW64_32KEY}, REGSAM{KEY_WOW64_64KEY}})
        ReadGogGames(HKEY_LOCAL_MACHINE, L"SOFTWARE\\GOG.com\\Games", view, gog);
    ReadGogGames(HKEY_CURRENT_USER, L"Software\\GOG.com\\Games", 0, gog);
    for (std::string& folder : gog) AddOnce(records.GogFolders, std::move(folder));

    const DWORD drives = GetLogicalDrives();
    for (int letter = 0; letter < 26; ++letter) {
        if ((drives & (DWORD{1} << letter)) == 0) continue;
        const wchar_t root[] = {static_cast<wchar_t>(L'A' + letter), L':', L'\\', L'\0'};
        if (GetDriveTypeW(root) == DRIVE_FIXED)
            records.DriveRoots.push_back(std::string{static_cast<char>('A' + letter), ':', '\\'});
    }
    return records;
}

}  // namespace common::platform
