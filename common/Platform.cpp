#include "common/Platform.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#include <winternl.h>

#include <fcntl.h>
#include <io.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <set>

extern char** environ;
#endif
#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>
#endif

namespace common::platform {

namespace fs = std::filesystem;

#ifdef _WIN32
namespace {

std::wstring Wide(std::string_view text, UINT codePage = CP_UTF8) {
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

// `wide` without the prefix LongPathForm adds: the path as the user and the stores see it.
std::wstring WithoutLongPrefix(std::wstring_view wide) {
    if (wide.starts_with(kLongUncPrefix))
        return L"\\\\" + std::wstring(wide.substr(kLongUncPrefix.size()));
    if (wide.starts_with(kLongPrefix) && wide.size() > kLongPrefix.size() + 1 &&
        wide[kLongPrefix.size() + 1] == L':')
        return std::wstring(wide.substr(kLongPrefix.size()));
    return std::wstring(wide);
}

}  // namespace
#endif

fs::path ToPath(std::string_view path) {
#ifdef _WIN32
    return fs::path(LongPathForm(Wide(path)));
#else
    return fs::path(std::string(path));
#endif
}

std::string PathText(const fs::path& path) {
#ifdef _WIN32
    return Utf8(WithoutLongPrefix(path.native()));
#else
    return path.native();
#endif
}

std::string FileNameFromArchive(std::string_view name) {
#ifdef _WIN32
    return Utf8(Wide(name, 1252));
#else
    return std::string(name);
#endif
}

bool ArchiveNameOfFile(std::string_view name, std::string& archiveName) {
#ifdef _WIN32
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
#else
    archiveName.assign(name);
    return true;
#endif
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
#ifdef _WIN32
    std::vector<std::string> arguments;
    int count = 0;
    if (LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i) arguments.push_back(Utf8(wide[i]));
        LocalFree(wide);
        return arguments;
    }
#endif
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

void UseBinaryStandardStreams() {
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // The C runtime leaves output to a console or the null device unbuffered: every piece
    // a line is printed in became a write of its own, and the 30,000 lines of a catalogue
    // took seconds under Wine. Errors stay unbuffered.
    std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
#endif
}

#ifdef _WIN32
namespace {

// One argument of a command line as the C runtime splits it: quoted when it holds a space
// or a quote (or is empty), the backslashes before a quote doubled.
std::wstring CommandLineArgument(const std::wstring& arg) {
    if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted.push_back(c);
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

}  // namespace
#endif

int RunProgram(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& outputFile) {
#ifdef _WIN32
    const std::wstring application = WidePath(program);
    std::wstring commandLine = CommandLineArgument(application);
    for (const std::string& arg : arguments) commandLine += L" " + CommandLineArgument(Wide(arg));
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE output = CreateFileW(outputFile.empty() ? L"NUL" : WidePath(outputFile).c_str(),
                                      GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (output == INVALID_HANDLE_VALUE) return -1;
    // The program's errors go where ours go.
    HANDLE errors = nullptr;
    const HANDLE ours = GetStdHandle(STD_ERROR_HANDLE);
    if (ours != nullptr && ours != INVALID_HANDLE_VALUE)
        DuplicateHandle(GetCurrentProcess(), ours, GetCurrentProcess(), &errors, 0, TRUE,
                        DUPLICATE_SAME_ACCESS);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output;
    startup.hStdError = errors;
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr,
                                        TRUE, 0, nullptr, nullptr, &startup, &process);
    CloseHandle(output);
    if (errors != nullptr) CloseHandle(errors);
    if (!started) return -1;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    const BOOL known = GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return known ? static_cast<int>(status) : -1;
#else
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : arguments) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1,
                                     outputFile.empty() ? "/dev/null" : outputFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    const int started =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    int status = 0;
    while (waitpid(child, &status, 0) != child)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

std::string ExecutablePath() {
#ifdef _WIN32
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return {};
        if (n < buffer.size()) return Utf8(std::wstring_view(buffer.data(), n));
        buffer.resize(buffer.size() * 2);
    }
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
#ifdef _WIN32
    const std::wstring wideName = Wide(name);
    const DWORD size = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    if (size == 0) return {};
    std::wstring value(size, L'\0');
    const DWORD n = GetEnvironmentVariableW(wideName.c_str(), value.data(), size);
    return n < size ? Utf8(std::wstring_view(value.data(), n)) : std::string();
#else
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
#endif
}

bool SetEnv(const char* name, const std::string& value) {
#ifdef _WIN32
    // Both the system's copy and the C runtime's, which getenv reads.
    const std::wstring wideName = Wide(name), wideValue = Wide(value);
    if (!SetEnvironmentVariableW(wideName.c_str(), value.empty() ? nullptr : wideValue.c_str()))
        return false;
    return _wputenv_s(wideName.c_str(), wideValue.c_str()) == 0;
#else
    return setenv(name, value.c_str(), 1) == 0;
#endif
}

bool UnsetEnv(const char* name) {
#ifdef _WIN32
    return SetEnv(name, std::string());
#else
    return unsetenv(name) == 0;
#endif
}

std::string PerUserProgramFolder(const std::string& program) {
#ifdef _WIN32
    std::string base = GetEnv("LOCALAPPDATA");
    if (base.empty()) base = PathText(ToPath(HomeFolder()) / "AppData" / "Local");
    return PathText(ToPath(base) / "Vellumark" / ToPath(program));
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

std::string NameOnDisk(const std::string& path) {
    if (path.find_first_of("*?") != std::string::npos) return {};
#ifdef _WIN32
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(WidePath(path).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return {};
    FindClose(search);
    return Utf8(found.cFileName);
#else
    std::error_code ec;
    const fs::path native = ToPath(path);
    if (!fs::exists(fs::symlink_status(native, ec))) return {};
    return PathText(native.filename());
#endif
}

bool FileIsReadOnly(const std::string& path) {
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
           (attributes & FILE_ATTRIBUTE_READONLY) != 0;
#else
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return false;
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
    return access(path.c_str(), W_OK) != 0;
#endif
}

bool IsLink(const std::string& path) {
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
#else
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
#endif
}

bool ListFolder(const std::string& folder, std::vector<FolderEntry>& entries, size_t maxEntries) {
    if (folder.empty()) return false;
    const std::string& where = folder;
#ifdef _WIN32
    const std::wstring pattern = (ToPath(where) / L"*").wstring();
    WIN32_FIND_DATAW found;
    const HANDLE search =
        FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr,
                         FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
    size_t read = 0;
    do {
        if (++read > maxEntries) break;
        const std::wstring_view name(found.cFileName);
        if (name == L"." || name == L"..") continue;
        FolderEntry entry;
        entry.name = Utf8(name);
        entry.folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        entry.file = !entry.folder && (found.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) == 0;
        entry.link = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        entries.push_back(std::move(entry));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return true;
#else
    std::error_code ec;
    fs::directory_iterator it(where, ec);
    if (ec) return false;
    size_t read = 0;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec || ++read > maxEntries) break;
        FolderEntry entry;
        // The name cut from the path as it is: path::filename parses the whole path.
        const std::string& path = it->path().native();
        entry.name = path.substr(path.find_last_of('/') + 1);
        std::error_code typeEc;
        entry.folder = it->is_directory(typeEc);
        entry.file = !entry.folder && it->is_regular_file(typeEc);
        entry.link = it->is_symlink(typeEc);
        entries.push_back(std::move(entry));
    }
    return true;
#endif
}

bool FlushFile(const std::string& path) {
#ifdef _WIN32
    const HANDLE file =
        CreateFileW(WidePath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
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
    fs::current_path(ToPath(folder), ec);
    return !ec;
}

std::string CurrentFolder() {
    std::error_code ec;
    const auto path = fs::current_path(ec);
    return ec ? std::string() : PathText(path);
}

#ifdef _WIN32
namespace {

// Whether replacing `target` failed with `error` because another program has it open
// without sharing it, locked or mapped: that passes once it lets go. A rename over a file
// held open is refused as access denied, as is one the user may not make or one onto a
// folder, which no waiting changes: the target is opened for deletion to tell them apart,
// which only a program holding it refuses with a sharing violation.
bool HeldByAnotherProgram(DWORD error, const std::wstring& target) {
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
        error == ERROR_USER_MAPPED_FILE)
        return true;
    if (error != ERROR_ACCESS_DENIED) return false;
    const HANDLE file =
        CreateFileW(target.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return false;
    }
    const DWORD why = GetLastError();
    return why == ERROR_SHARING_VIOLATION || why == ERROR_LOCK_VIOLATION;
}

}  // namespace
#endif

bool ReplaceFileAtomically(const std::string& replacement, const std::string& target,
                           std::string& error) {
#ifdef _WIN32
    const std::wstring from = WidePath(replacement), to = WidePath(target);
    // The replacement takes the attributes the target has (hidden, system, archive, not
    // indexed), as ReplaceFileW would give it. MoveFileExW rather than ReplaceFileW does
    // the replacing: Wine's ReplaceFileW leaves a stray "rf*.tmp" file beside the target
    // each time it finds the target held open.
    const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                       FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    const DWORD attributes = GetFileAttributesW(to.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
        (attributes & kept) != 0)
        SetFileAttributesW(from.c_str(), attributes & kept);
    // A scanner or the game usually lets go within moments; give it about a second.
    constexpr int kTries = 10;
    constexpr auto kPause = std::chrono::milliseconds(100);
    // A program that reads the target with deletion shared (as this one reads its store)
    // cannot be seen by the look at the target, yet the move is denied while it reads, and
    // it may let go between the move and the look: a denial with no holder seen is tried
    // again for a moment (three tenths of a second) before it is told as denied.
    constexpr int kUnexplainedTries = 4;
    DWORD last = 0;
    bool held = false;
    for (int attempt = 0, unexplained = 0; attempt < kTries;) {
        if (MoveFileExW(from.c_str(), to.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        last = GetLastError();
        // A file with the read-only attribute is not held open: it never lets go.
        held = HeldByAnotherProgram(last, to) && !FileIsReadOnly(target);
        if (held) {
            if (++attempt < kTries) std::this_thread::sleep_for(kPause);
            continue;
        }
        if (last != ERROR_ACCESS_DENIED || ++unexplained >= kUnexplainedTries) break;
        std::this_thread::sleep_for(kPause);
    }
    if (held)
        error = "the file is in use by another program";
    else
        error = std::error_code(static_cast<int>(last), std::system_category()).message();
    return false;
#else
    std::error_code ec;
    const fs::path from = ToPath(replacement), to = ToPath(target);
    // The new file takes the old one's permissions (a new file gets the usual ones).
    const fs::file_status existing = fs::status(to, ec);
    if (!ec && fs::is_regular_file(existing))
        fs::permissions(from, existing.permissions(), fs::perm_options::replace, ec);
    ec.clear();
    fs::rename(from, to, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    return true;
#endif
}

#ifndef _WIN32
namespace {

// A mount that holds no files of the user's: kernel and device file systems.
bool IsPseudoMount(const std::string& folder, const std::string& type) {
    static const std::set<std::string> kTypes = {
        "autofs", "binfmt_misc", "bpf",      "cgroup",     "cgroup2",   "configfs", "debugfs",
        "devpts", "devtmpfs",    "efivarfs", "fusectl",    "hugetlbfs", "mqueue",   "nsfs",
        "proc",   "pstore",      "rootfs",   "securityfs", "selinuxfs", "sysfs",    "tracefs"};
    if (kTypes.count(type) > 0) return true;
    for (const char* prefix : {"/proc", "/sys", "/dev", "/run", "/var/run", "/var/lock"}) {
        const std::string_view p(prefix);
        if (folder.compare(0, p.size(), p) == 0 &&
            (folder.size() == p.size() || folder[p.size()] == '/'))
            // Removable media mount below /run/media.
            return folder.compare(0, 10, "/run/media") != 0;
    }
    return false;
}

// A mount point as /proc/self/mounts writes it: blanks and backslashes as octal escapes.
std::string UnescapeMount(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '7') {
            out.push_back(static_cast<char>((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 +
                                            (text[i + 3] - '0')));
            i += 3;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

}  // namespace
#endif

std::vector<std::string> DriveRoots() {
    std::vector<std::string> roots;
#ifdef _WIN32
    const DWORD drives = GetLogicalDrives();
    for (int letter = 0; letter < 26; ++letter)
        if ((drives & (DWORD{1} << letter)) != 0)
            roots.push_back(std::string(1, static_cast<char>('A' + letter)) + ":\\");
#else
    std::ifstream mounts("/proc/self/mounts");
    std::string device, folder, type, rest;
    std::set<std::string> seen;
    while (mounts >> device >> folder >> type && std::getline(mounts, rest)) {
        folder = UnescapeMount(folder);
        if (IsPseudoMount(folder, type) || !seen.insert(folder).second) continue;
        struct statvfs info {};
        if (statvfs(folder.c_str(), &info) == 0) roots.push_back(folder);
    }
    if (roots.empty()) roots.push_back("/");
    std::sort(roots.begin(), roots.end());
#endif
    return roots;
}

#ifdef _WIN32
namespace {

// FILETIME and the like count 100 ns since 1601; kept on that scale, as only differences
// and the order matter.
long long FileTimeNs(long long ticks) {
    return ticks * 100;
}

}  // namespace
#endif

#ifdef _WIN32
namespace {

// The serial number of the volume of the drive (or share) `root`, where the open `file`
// lies, asked once per drive: asked with every look at a file, it cost most of the look
// under Wine.
unsigned long long VolumeSerialOf(const std::wstring& root, HANDLE file) {
    static std::mutex mutex;
    static std::map<std::wstring, unsigned long long> serials;
    const std::lock_guard<std::mutex> lock(mutex);
    const auto known = serials.find(root);
    if (known != serials.end()) return known->second;
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileInformationByHandle(file, &info) == 0) return 0;
    serials.emplace(root, info.dwVolumeSerialNumber);
    return info.dwVolumeSerialNumber;
}

}  // namespace
#endif

FileFacts ExamineFile(const std::string& path) {
    FileFacts facts;
#ifdef _WIN32
    // No access asked, every sharing allowed: looking never disturbs another program.
    const std::filesystem::path native = ToPath(path);
    const HANDLE file =
        CreateFileW(native.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return facts;
    // The size, the attributes and times, and the file's index, each asked alone:
    // GetFileInformationByHandle asks the volume for its serial number with every call.
    FILE_STANDARD_INFO standard{};
    FILE_BASIC_INFO basic{};
    if (GetFileInformationByHandleEx(file, FileStandardInfo, &standard, sizeof standard) != 0 &&
        GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic) != 0) {
        const bool folder = standard.Directory || (basic.FileAttributes & FILE_ATTRIBUTE_DIRECTORY);
        facts.kind = !folder && GetFileType(file) == FILE_TYPE_DISK ? FileFacts::Kind::Regular
                                                                    : FileFacts::Kind::Other;
        facts.size = static_cast<unsigned long long>(standard.EndOfFile.QuadPart);
        facts.modifiedNs = FileTimeNs(basic.LastWriteTime.QuadPart);
        facts.changedNs = FileTimeNs(basic.ChangeTime.QuadPart);
        constexpr auto kFileInternalInformation = static_cast<FILE_INFORMATION_CLASS>(6);
        LARGE_INTEGER index{};
        IO_STATUS_BLOCK status{};
        if (NtQueryInformationFile(file, &status, &index, sizeof index, kFileInternalInformation) ==
            0)
            facts.inode = static_cast<unsigned long long>(index.QuadPart);
        std::error_code ec;
        // The drive's name from the path as written, not from its long form ("\\?\").
        const fs::path plain(WithoutLongPrefix(native.native()));
        facts.device =
            VolumeSerialOf(std::filesystem::absolute(plain, ec).root_name().wstring(), file);
    }
    CloseHandle(file);
#else
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return facts;
    facts.kind = S_ISREG(info.st_mode) ? FileFacts::Kind::Regular : FileFacts::Kind::Other;
    facts.device = static_cast<unsigned long long>(info.st_dev);
    facts.inode = static_cast<unsigned long long>(info.st_ino);
    facts.size = static_cast<unsigned long long>(info.st_size);
    const auto ns = [](const timespec& t) {
        return static_cast<long long>(t.tv_sec) * 1'000'000'000 + static_cast<long long>(t.tv_nsec);
    };
#ifdef __APPLE__
    facts.modifiedNs = ns(info.st_mtimespec);
    facts.changedNs = ns(info.st_ctimespec);
#else
    facts.modifiedNs = ns(info.st_mtim);
    facts.changedNs = ns(info.st_ctim);
#endif
#endif
    return facts;
}

long long FileClockNowNs() {
#ifdef _WIN32
    FILETIME now{};
    GetSystemTimePreciseAsFileTime(&now);
    const ULARGE_INTEGER ticks{{now.dwLowDateTime, now.dwHighDateTime}};
    return FileTimeNs(static_cast<long long>(ticks.QuadPart));
#else
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000 + static_cast<long long>(now.tv_nsec);
#endif
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
#ifdef _WIN32
    // Others may go on reading, writing or renaming the file while it is read, as a
    // Linux host allows.
    // A file another program is replacing this moment cannot be opened (its old copy is
    // being deleted): it is there again within moments, so such a failure is tried again
    // for a twentieth of a second.
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        file = CreateFileW(WidePath(path).c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        if (file != INVALID_HANDLE_VALUE) break;
        const DWORD why = GetLastError();
        if (why != ERROR_ACCESS_DENIED && why != ERROR_SHARING_VIOLATION) break;
    }
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    bool read_ = GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size) != 0 &&
                 size.QuadPart >= 0;
    // The attributes alone: GetFileInformationByHandle asks the volume for its serial
    // number too, which under Wine costs most of a small file's read.
    FILE_BASIC_INFO basic{};
    if (read_ && GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic) != 0)
        read_ = (basic.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    if (read_) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        size_t done = 0;
        while (done < bytes.size()) {
            const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
            DWORD got = 0;
            if (!ReadFile(file, bytes.data() + done, want, &got, nullptr)) {
                read_ = false;
                break;
            }
            if (got == 0) {
                bytes.resize(done);
                break;
            }
            done += got;
        }
    }
    CloseHandle(file);
    return read_;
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
#else
RecordedGameFolders ReadRecordedGameFolders() {
    return {};
}
#endif

// ---- end of game installations -------------------------------------------------------

// ---- Advisory locks on a file ----------------------------------------------------------

#ifdef _WIN32
LockAttempt TryLockFile(const std::string& path, LockHandle& handle, std::string& error) {
    handle = kNoLock;
    // Shared for reading, writing and deleting, so the lock file never stands in the way of
    // anything but another lock.
    const HANDLE file = CreateFileW(WidePath(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = "cannot open the lock file " + path;
        return LockAttempt::Failed;
    }
    OVERLAPPED at{};
    if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        handle = static_cast<LockHandle>(reinterpret_cast<std::intptr_t>(file));
        return LockAttempt::Locked;
    }
    const DWORD why = GetLastError();
    CloseHandle(file);
    if (why == ERROR_LOCK_VIOLATION || why == ERROR_IO_PENDING) return LockAttempt::HeldElsewhere;
    error = "cannot lock " + path;
    return LockAttempt::Failed;
}

void UnlockFile(LockHandle handle) {
    if (handle == kNoLock) return;
    const HANDLE file = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(handle));
    OVERLAPPED at{};
    UnlockFileEx(file, 0, 1, 0, &at);
    CloseHandle(file);
}
#else
LockAttempt TryLockFile(const std::string& path, LockHandle& handle, std::string& error) {
    handle = kNoLock;
    int fd = -1;
    do {
        fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        error = "cannot open the lock file " + path + ": " + std::strerror(errno);
        return LockAttempt::Failed;
    }
    int locked = -1;
    do {
        locked = flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) {
        handle = fd;
        return LockAttempt::Locked;
    }
    const int why = errno;
    close(fd);
    if (why == EWOULDBLOCK) return LockAttempt::HeldElsewhere;
    error = "cannot lock " + path + ": " + std::strerror(why);
    return LockAttempt::Failed;
}

void UnlockFile(LockHandle handle) {
    if (handle == kNoLock) return;
    const int fd = static_cast<int>(handle);
    flock(fd, LOCK_UN);
    close(fd);
}
#endif

// ---- end of advisory locks ------------------------------------------------------------

}  // namespace common::platform
