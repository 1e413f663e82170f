#include "common/Files.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#include "common/Platform.h"
#include "common/ProgramHome.h"
#include "common/Text.h"

namespace common {

namespace fs = std::filesystem;

namespace {

bool IsSeparator(char c) {
    return c == '/' || c == platform::kPathSeparator;
}

fs::path ToPath(std::string_view path) {
    return platform::ToPath(path);
}

}  // namespace

std::string JoinPath(std::string_view folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    std::string out(folder);
    if (!IsSeparator(out.back())) out.push_back(platform::kPathSeparator);
    out.append(name);
    return out;
}

std::string WithTrailingSeparator(std::string_view folder) {
    std::string out(folder);
    if (out.empty() || !IsSeparator(out.back())) out.push_back(platform::kPathSeparator);
    return out;
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
    // Iterative match with backtracking to the last `*`.
    size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() &&
            (pattern[p] == '?' || LowerChar(pattern[p]) == LowerChar(name[n]))) {
            ++p, ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

void ListFiles(std::string_view folder, std::vector<std::string>& out, std::string_view pattern) {
    ListFiles(folder, out, std::vector<std::string_view>{pattern});
}

namespace {

// The order of ListFiles: without regard to case, as a Windows listing gives the names;
// names equal but for case in their byte order.
bool ListedBefore(const std::string& a, const std::string& b) {
    return LessNoCase(a, b) || (EqualsNoCase(a, b) && a < b);
}

// Whether ListFiles lists the entry at all: an ordinary file that is not hidden.
bool IsListedFile(const platform::FolderEntry& entry) {
    return entry.file && !entry.name.empty() && entry.name[0] != '.';
}

}  // namespace

void ListFiles(std::string_view folder, std::vector<std::string>& out,
               const std::vector<std::string_view>& patterns) {
    // The folder is read once; a file is listed under every pattern it matches, as when
    // the folder is listed once per pattern.
    std::vector<std::vector<std::string>> names(patterns.size());
    std::vector<platform::FolderEntry> entries;
    if (!platform::ListFolder(std::string(folder), entries)) return;
    for (platform::FolderEntry& entry : entries) {
        if (!IsListedFile(entry)) continue;
        for (size_t i = 0; i < patterns.size(); ++i)
            if (WildcardMatch(patterns[i], entry.name)) names[i].push_back(entry.name);
    }
    for (std::vector<std::string>& group : names) {
        std::sort(group.begin(), group.end(), ListedBefore);
        for (const auto& name : group) out.push_back(JoinPath(folder, name));
    }
}

void ListFilesWithFacts(std::string_view folder, std::vector<ListedFile>& out,
                        std::string_view pattern) {
    std::vector<platform::FolderEntry> entries;
    if (!platform::ListFolderWithFacts(std::string(folder), entries)) return;
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [pattern](const platform::FolderEntry& entry) {
                                     return !IsListedFile(entry) ||
                                            !WildcardMatch(pattern, entry.name);
                                 }),
                  entries.end());
    std::sort(entries.begin(), entries.end(),
              [](const platform::FolderEntry& a, const platform::FolderEntry& b) {
                  return ListedBefore(a.name, b.name);
              });
    out.reserve(out.size() + entries.size());
    for (const platform::FolderEntry& entry : entries)
        out.push_back({JoinPath(folder, entry.name), entry.facts});
}

bool FileExists(std::string_view path) {
    std::error_code ec;
    return fs::is_regular_file(ToPath(path), ec);
}

bool FolderExists(std::string_view path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(ToPath(path), ec);
}

bool ReadFileBytes(std::string_view path, std::string& bytes, std::string* error) {
    std::ifstream in(ToPath(path), std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open file";
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        if (error) *error = "cannot read file";
        return false;
    }
    bytes = std::move(buffer).str();
    return true;
}

bool ReadChosenFile(std::string_view path, std::string& bytes, std::string* error, size_t maxSize) {
    const auto fail = [error](const char* why) {
        if (error) *error = why;
        return false;
    };
    std::error_code ec;
    const fs::file_status status = fs::status(ToPath(path), ec);
    if (!fs::exists(status)) return fail("cannot open file");
    if (!fs::is_regular_file(status)) return fail("not a file");
    const std::uintmax_t size = fs::file_size(ToPath(path), ec);
    if (ec) return fail("cannot open file");
    if (size > maxSize) return fail("file too large");
    // Opened without waiting and checked again once open, so a pipe put in its place
    // meanwhile is refused too.
    std::string read;
    if (!platform::ReadWholeFile(std::string(path), read)) return fail("cannot read file");
    if (read.size() > maxSize) return fail("file too large");
    bytes = std::move(read);
    return true;
}

namespace {

// The file `path` names once symbolic links are followed, each relative link taken from
// its link's folder. A path that is no link, or names nothing yet, comes back unchanged;
// so does the missing end of a chain, which is then where a new file goes.
bool ResolveLinks(fs::path path, fs::path& resolved, std::string* error) {
    constexpr int kMaxLinks = 40;
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(path, ec);
        if (!fs::is_symlink(status)) {
            resolved = std::move(path);
            return true;
        }
        fs::path next = fs::read_symlink(path, ec);
        if (ec) {
            if (error) *error = ec.message();
            return false;
        }
        if (next.is_relative()) next = path.parent_path() / next;
        path = std::move(next);
    }
    if (error) *error = std::make_error_code(std::errc::too_many_symbolic_link_levels).message();
    return false;
}

// Why a file could not be created, as the system said (the stream does not keep it).
std::string CreateFailure(int errorNumber) {
    if (errorNumber == 0) return "cannot create file";
    return "cannot create file: " + std::error_code(errorNumber, std::generic_category()).message();
}

std::string PermissionDenied() {
    return std::make_error_code(std::errc::permission_denied).message();
}

FlushWatcher* gFlushWatcher = nullptr;

bool Flush(const std::string& path, bool folder) {
    const bool flushed = folder ? platform::FlushFolder(path) : platform::FlushFile(path);
    if (gFlushWatcher) (*gFlushWatcher)(path, folder);
    return flushed;
}

// A new file beside `target` for the bytes that replace it. The name is hidden (a leading
// dot), so that one left behind by a process killed while writing is passed over by every
// folder listing (ListFiles skips hidden files) and found for no name the programs use.
fs::path TemporaryBeside(const fs::path& target) {
    static std::random_device rd;
    return target.parent_path() / ToPath("." + platform::PathText(target.filename()) + ".tmp" +
                                         std::to_string(rd() % 1000000));
}

}  // namespace

bool WriteFileAtomic(std::string_view path, std::string_view bytes, std::string* error) {
    fs::path target;
    if (!ResolveLinks(ToPath(path), target, error)) return false;
    if (platform::FileIsReadOnly(platform::PathText(target))) {
        if (error) *error = PermissionDenied();
        return false;
    }
    const fs::path temp = TemporaryBeside(target);
    {
        errno = 0;
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            if (error) *error = CreateFailure(errno);
            return false;
        }
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            std::error_code ec;
            fs::remove(temp, ec);
            if (error) *error = "cannot write file";
            return false;
        }
    }
    // On the disk before the replacement: after a power cut the target holds the old
    // bytes or the new ones, never an empty file.
    if (!Flush(platform::PathText(temp), false)) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        if (error) *error = "cannot flush file";
        return false;
    }
    std::string why;
    if (!platform::ReplaceFileAtomically(platform::PathText(temp), platform::PathText(target),
                                         why)) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        if (error) *error = why;
        return false;
    }
    // The rename itself is durable once its folder is flushed; the write has succeeded
    // either way.
    Flush(platform::PathText(target.parent_path()), true);
    return true;
}

void SetFlushWatcher(FlushWatcher* watcher) {
    gFlushWatcher = watcher;
}

bool CheckWritable(std::string_view path, std::string* error) {
    fs::path target;
    if (!ResolveLinks(ToPath(path), target, error)) return false;
    if (platform::FileIsReadOnly(platform::PathText(target))) {
        if (error) *error = PermissionDenied();
        return false;
    }
    const fs::path probe = TemporaryBeside(target);
    {
        errno = 0;
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        if (!out) {
            if (error) *error = CreateFailure(errno);
            return false;
        }
    }
    std::error_code ignored;
    fs::remove(probe, ignored);
    return true;
}

bool RenameFileNoReplace(std::string_view from, std::string_view to) {
    const fs::path source = ToPath(from);
    const fs::path target = ToPath(to);
    std::error_code ec;
    if (!fs::is_regular_file(source, ec)) return false;
    if (fs::exists(target, ec)) {
        // A rename that only changes letter case names the same file on hosts that
        // ignore case; anything else at the target blocks the rename.
        if (!fs::equivalent(source, target, ec)) return false;
        // A new spelling goes through a name of its own, as some hosts (Wine) keep the old
        // spelling when a file is renamed straight to itself.
        const bool newSpelling = source.parent_path() == target.parent_path() &&
                                 EqualsNoCase(FileNameOf(from), FileNameOf(to)) &&
                                 FileNameOf(from) != FileNameOf(to);
        if (!newSpelling) {
            fs::rename(source, target, ec);
            return !ec;
        }
        const fs::path between = TemporaryBeside(source);
        fs::rename(source, between, ec);
        if (ec) return false;
        fs::rename(between, target, ec);
        if (!ec) return true;
        std::error_code ignored;
        fs::rename(between, source, ignored);
        return false;
    }
    fs::rename(source, target, ec);
    return !ec;
}

bool DeleteFile(std::string_view path) {
    std::error_code ec;
    return fs::remove(ToPath(path), ec);
}

std::string ProgramFolder(const char* overrideVariable) {
    return CurrentProgramHome(overrideVariable).folder;
}

std::string ReadNulString(std::string_view bytes, size_t& pos) {
    if (pos >= bytes.size()) return {};
    const size_t nul = bytes.find('\0', pos);
    const size_t end = nul == std::string_view::npos ? bytes.size() : nul;
    std::string text(bytes.substr(pos, end - pos));
    pos = nul == std::string_view::npos ? bytes.size() : nul + 1;
    return text;
}

void WriteNulString(std::string& out, std::string_view text) {
    out.append(text);
    out.push_back('\0');
}

}  // namespace common
