#include "common/Files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#include "common/Platform.h"
#include "common/Text.h"

namespace common {

namespace fs = std::filesystem;

namespace {

bool IsSeparator(char c) { return c == '/' || c == platform::kPathSeparator; }

fs::path ToPath(std::string_view path) { return fs::path(std::string(path)); }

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
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(ToPath(folder), ec);
    if (ec) return;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;
        std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        if (WildcardMatch(pattern, name)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return LessNoCase(a, b) || (EqualsNoCase(a, b) && a < b);
    });
    for (const auto& name : names) out.push_back(JoinPath(folder, name));
}

std::string FindFileNoCase(std::string_view folder, std::string_view name) {
    const std::string exact = JoinPath(folder, name);
    std::error_code ec;
    if (fs::is_regular_file(ToPath(exact), ec)) return exact;
    fs::directory_iterator it(ToPath(folder.empty() ? "." : folder), ec);
    if (ec) return {};
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const std::string entry = it->path().filename().string();
        std::error_code typeEc;
        if (EqualsNoCase(entry, name) && it->is_regular_file(typeEc))
            return JoinPath(folder, entry);
    }
    return {};
}

bool FileExists(std::string_view path) {
    std::error_code ec;
    return fs::is_regular_file(ToPath(path), ec);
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

bool WriteFileAtomic(std::string_view path, std::string_view bytes, std::string* error) {
    const fs::path target = ToPath(path);
    static std::random_device rd;
    std::string suffix = ".tmp";
    suffix += std::to_string(rd() % 1000000);
    fs::path temp = target;
    temp += suffix;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            if (error) *error = "cannot create file";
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
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        if (error) *error = ec.message();
        return false;
    }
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
    }
    fs::rename(source, target, ec);
    return !ec;
}

bool DeleteFile(std::string_view path) {
    std::error_code ec;
    return fs::remove(ToPath(path), ec);
}

std::string ProgramFolder(const char* overrideVariable) {
    std::string folder = overrideVariable ? platform::GetEnv(overrideVariable) : std::string();
    if (folder.empty()) folder = FolderOf(platform::ExecutablePath());
    if (folder.empty()) folder = ".";
    while (folder.size() > 1 && IsSeparator(folder.back())) folder.pop_back();
    return folder;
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
