#include "common/Platform.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif
#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>
#endif

namespace common::platform {

std::string ExecutablePath() {
#ifdef _WIN32
    char buffer[MAX_PATH * 4];
    const DWORD n = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
    return n == 0 ? std::string() : std::string(buffer, n);
#else
    std::error_code ec;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : path.string();
#endif
}

std::string HomeFolder() {
#ifdef _WIN32
    const std::string profile = GetEnv("USERPROFILE");
    return profile.empty() ? std::string("C:\\") : profile;
#else
    const std::string home = GetEnv("HOME");
    return home.empty() ? std::string("/") : home;
#endif
}

std::string GetEnv(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string PerUserProgramFolder(const std::string& program) {
#ifdef _WIN32
    std::string base = GetEnv("LOCALAPPDATA");
    if (base.empty()) base = (std::filesystem::path(HomeFolder()) / "AppData" / "Local").string();
    return (std::filesystem::path(base) / "Vellumark" / program).string();
#else
    std::string lower = program;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    std::string base = GetEnv("XDG_DATA_HOME");
    // XDG base directories: a relative value is ignored, as if it were unset.
    if (base.empty() || base.front() != '/')
        base = (std::filesystem::path(HomeFolder()) / ".local" / "share").string();
    return (std::filesystem::path(base) / "vellumark" / lower).string();
#endif
}

bool FileSystemIgnoresCase() {
#ifdef _WIN32
    return true;
#else
    return false;
#endif
}

bool FileIsReadOnly(const std::string& path) {
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
#else
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return false;
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
    return access(path.c_str(), W_OK) != 0;
#endif
}

bool IsLink(const std::string& path) {
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
#else
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
#endif
}

bool FlushFile(const std::string& path) {
#ifdef _WIN32
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool flushed = FlushFileBuffers(file) != 0;
    CloseHandle(file);
    return flushed;
#else
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool flushed = fsync(fd) == 0;
    close(fd);
    return flushed;
#endif
}

bool FlushFolder(const std::string& folder) {
#ifdef _WIN32
    (void)folder;  // NTFS journals the rename itself; folders cannot be flushed.
    return true;
#else
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_CLOEXEC | O_DIRECTORY);
    if (fd < 0) return false;
    const bool flushed = fsync(fd) == 0;
    close(fd);
    return flushed;
#endif
}

bool SetCurrentFolder(const std::string& folder) {
    if (folder.empty()) return false;
    std::error_code ec;
    std::filesystem::current_path(std::filesystem::path(folder), ec);
    return !ec;
}

std::string CurrentFolder() {
    std::error_code ec;
    const auto path = std::filesystem::current_path(ec);
    return ec ? std::string() : path.string();
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
#ifdef _WIN32
    std::ifstream in(std::filesystem::path(path), std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    bytes.resize(static_cast<size_t>(size));
    in.seekg(0);
    in.read(bytes.data(), size);
    return in.gcount() == size;
#else
    // Without blocking, so a named pipe put where a file was expected is refused below
    // instead of waiting for a writer; ordinary files read the same either way.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat status {};
    bool read_ = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    if (read_) {
        bytes.resize(static_cast<size_t>(status.st_size));
        size_t done = 0;
        // A file that shrinks while it is read ends where it ends; one that grows is read
        // to the size it had.
        while (done < bytes.size()) {
            const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                read_ = false;
                break;
            }
            if (got == 0) {
                bytes.resize(done);
                break;
            }
            done += static_cast<size_t>(got);
        }
    }
    close(fd);
    return read_;
#endif
}

void PrepareHeapForManyRecords() {
#if defined(__linux__) && defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    // The heap grows by 64 MiB of address space at a time and keeps what is freed; only
    // the pages touched take memory.
    constexpr size_t kGrowth = size_t{64} << 20;
    constexpr uintptr_t kLargePage = uintptr_t{2} << 20;
    if (mallopt(M_TOP_PAD, static_cast<int>(kGrowth)) == 0) return;
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kGrowth));
    // Threads that read archives for the scan allocate from this same heap rather than
    // from heaps of their own in small pages; their records live as long as the others.
    mallopt(M_ARENA_MAX, 1);
    // Makes the heap grow once now (allocations below the size that malloc serves from
    // a mapping of their own, until the heap's end moves), then asks for large pages over
    // the new part. Later growth is left as it is.
    const auto before = reinterpret_cast<uintptr_t>(sbrk(0));
    void* probes[8] = {};
    for (void*& probe : probes) {
        probe = std::malloc(size_t{120} << 10);
        if (reinterpret_cast<uintptr_t>(sbrk(0)) != before) break;
    }
    const auto after = reinterpret_cast<uintptr_t>(sbrk(0));
    for (void* probe : probes) std::free(probe);
    const uintptr_t begin = (before + kLargePage - 1) & ~(kLargePage - 1);
    const uintptr_t end = after & ~(kLargePage - 1);
    if (begin >= end) return;
    madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);  // advice only
#ifdef MADV_POPULATE_WRITE
    // The part below the first large page boundary, which the next allocations use first,
    // keeps small pages: they are made present with one call instead of a fault each.
    const uintptr_t head = (before + 4095) & ~uintptr_t{4095};
    if (head < begin) madvise(reinterpret_cast<void*>(head), begin - head, MADV_POPULATE_WRITE);
#endif
#endif
}

// ---- Game installations the host has records of (used by common/GameSearch) ----------

#ifdef _WIN32
namespace {

// A registry text as the core's 8-bit paths spell it: the process's ANSI code page, the
// one the narrow file functions and std::filesystem take such paths in.
std::string NarrowFromWide(const std::wstring& wide) {
    if (wide.empty()) return {};
    const int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
    if (size <= 0) return {};
    std::string narrow(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), narrow.data(), size,
                        nullptr, nullptr);
    return narrow;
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
    // A bounded number of games: the records come from outside.
    for (DWORD i = 0; i < 4096; ++i) {
        wchar_t name[256];
        DWORD length = 256;
        if (RegEnumKeyExW(games, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        HKEY game = nullptr;
        if (RegOpenKeyExW(games, name, 0, KEY_READ | view, &game) != ERROR_SUCCESS) continue;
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
#else
RecordedGameFolders ReadRecordedGameFolders() {
    return {};
}
#endif

// ---- end of game installations -------------------------------------------------------

}  // namespace common::platform
