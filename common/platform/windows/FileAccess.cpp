// Looking at files and folders on Windows, and reading and flushing them: names as the
// disk spells them, attributes, folder listings in the long form (with each file's size
// and times as the listing tells them), file facts from one open handle, whole-file reads
// that share the file with everyone.

#include "common/Platform.h"

#include <windows.h>
#include <winternl.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "common/platform/windows/WideText.h"

namespace common::platform {

namespace fs = std::filesystem;

std::string NameOnDisk(const std::string& path) {
    if (path.find_first_of("*?") != std::string::npos) return {};
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(WidePath(path).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return {};
    FindClose(search);
    return Utf8(found.cFileName);
}

bool FileIsReadOnly(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
           (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

bool IsLink(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

namespace {

// FILETIME and the like count 100 ns since 1601; kept on that scale, as only differences
// and the order matter.
long long FileTimeNs(long long ticks) {
    return ticks * 100;
}

long long FileTimeNs(const FILETIME& time) {
    return FileTimeNs(
        static_cast<long long>(ULARGE_INTEGER{{time.dwLowDateTime, time.dwHighDateTime}}.QuadPart));
}

// The facts a listing's entry tells of itself (ListFolderWithFacts in Platform.h).
FileFacts ListedFacts(const WIN32_FIND_DATAW& found, const FolderEntry& entry) {
    FileFacts facts;
    facts.kind = entry.file ? FileFacts::Kind::Regular : FileFacts::Kind::Other;
    facts.size = (static_cast<unsigned long long>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
    facts.modifiedNs = FileTimeNs(found.ftLastWriteTime);
    facts.changedNs = FileTimeNs(found.ftCreationTime);
    return facts;
}

bool ListEntries(const std::string& folder, std::vector<FolderEntry>& entries, size_t maxEntries,
                 bool withFacts) {
    if (folder.empty()) return false;
    const std::wstring pattern = (ToPath(folder) / L"*").wstring();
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
        if (withFacts && entry.link) {
            std::string path = folder;
            if (path.back() != '\\' && path.back() != '/') path += '\\';
            entry.facts = ExamineFile(path + entry.name);
        } else if (withFacts) {
            entry.facts = ListedFacts(found, entry);
        }
        entries.push_back(std::move(entry));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return true;
}

}  // namespace

bool ListFolder(const std::string& folder, std::vector<FolderEntry>& entries, size_t maxEntries) {
    return ListEntries(folder, entries, maxEntries, false);
}

bool ListFolderWithFacts(const std::string& folder, std::vector<FolderEntry>& entries,
                         size_t maxEntries) {
    return ListEntries(folder, entries, maxEntries, true);
}

bool FlushFile(const std::string& path) {
    const HANDLE file =
        CreateFileW(WidePath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool flushed = FlushFileBuffers(file) != 0;
    CloseHandle(file);
    return flushed;
}

bool FlushFolder(const std::string& folder) {
    (void)folder;  // NTFS journals the rename itself; folders cannot be flushed.
    return true;
}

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

FileFacts ExamineFile(const std::string& path) {
    FileFacts facts;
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
    return facts;
}

long long FileClockNowNs() {
    FILETIME now{};
    GetSystemTimePreciseAsFileTime(&now);
    const ULARGE_INTEGER ticks{{now.dwLowDateTime, now.dwHighDateTime}};
    return FileTimeNs(static_cast<long long>(ticks.QuadPart));
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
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
}

}  // namespace common::platform
