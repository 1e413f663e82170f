// Looking at files and folders on a POSIX host, and reading and flushing them: stat and
// lstat, folder listings (with one stat per entry when asked), fsync, file facts from one
// stat, whole-file reads that refuse what is not an ordinary file.

#include "common/Platform.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace common::platform {

namespace fs = std::filesystem;

namespace {

FileFacts FactsOf(const struct stat& info) {
    FileFacts facts;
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
    return facts;
}

}  // namespace

std::string NameOnDisk(const std::string& path) {
    if (path.find_first_of("*?") != std::string::npos) return {};
    std::error_code ec;
    const fs::path native = ToPath(path);
    if (!fs::exists(fs::symlink_status(native, ec))) return {};
    return PathText(native.filename());
}

bool FileIsReadOnly(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return false;
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
    return access(path.c_str(), W_OK) != 0;
}

bool IsLink(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool ListFolder(const std::string& folder, std::vector<FolderEntry>& entries, size_t maxEntries) {
    if (folder.empty()) return false;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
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
}

bool ListFolderWithFacts(const std::string& folder, std::vector<FolderEntry>& entries,
                         size_t maxEntries) {
    if (folder.empty()) return false;
    DIR* const listing = opendir(folder.c_str());
    if (listing == nullptr) return false;
    // Each entry looked at relative to the open folder: no path is resolved again.
    const int folderFd = dirfd(listing);
    size_t read = 0;
    while (const dirent* found = readdir(listing)) {
        const std::string_view name(found->d_name);
        if (name == "." || name == "..") continue;
        if (++read > maxEntries) break;
        FolderEntry entry;
        entry.name = name;
        struct stat info {};
        if (fstatat(folderFd, found->d_name, &info, 0) == 0) {
            entry.facts = FactsOf(info);
            entry.folder = S_ISDIR(info.st_mode);
            entry.file = S_ISREG(info.st_mode);
        }
        entry.link = found->d_type == DT_LNK ||
                     (found->d_type == DT_UNKNOWN &&
                      fstatat(folderFd, found->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                      S_ISLNK(info.st_mode));
        entries.push_back(std::move(entry));
    }
    closedir(listing);
    return true;
}

bool FlushFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool flushed = fsync(fd) == 0;
    close(fd);
    return flushed;
}

bool FlushFolder(const std::string& folder) {
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_CLOEXEC | O_DIRECTORY);
    if (fd < 0) return false;
    const bool flushed = fsync(fd) == 0;
    close(fd);
    return flushed;
}

FileFacts ExamineFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {};
    return FactsOf(info);
}

long long FileClockNowNs() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000 + static_cast<long long>(now.tv_nsec);
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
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
}

}  // namespace common::platform
