#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// A fresh folder under the system's temporary folder, removed with everything in it
// when the object goes out of scope.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The folder followed by the host separator and `name`, as the programs build paths.
    std::string file(const std::string& name) const;

private:
    std::filesystem::path path_;
};

// A file of the source tree, given relative to the project root.
std::filesystem::path sourcePath(const std::string& relative);

std::string readFile(const std::filesystem::path& path);
// Every file below `root`: its path relative to `root` -> its bytes.
std::map<std::string, std::string> readTree(const std::filesystem::path& root);
// The names of the files and folders directly in `folder`, spelled as the disk keeps them
// (on a host that ignores case, `exists` cannot tell "Units" from "units"; this can).
std::set<std::string> namesIn(const std::filesystem::path& folder);
// Lines joined with CR LF, the last one ended too when `lastEnded`.
std::string crLfLines(const std::vector<std::string>& lines, bool lastEnded);
void writeFile(const std::filesystem::path& path, const std::string& bytes);

// A text as a Windows editor saves it in UTF-16 ("Unicode"): the byte-order mark, then each
// character (given as UTF-32) in two bytes, little or big endian; beyond U+FFFF as a
// surrogate pair.
std::string Utf16WithMark(std::u32string_view text, bool bigEndian);

// Sets an environment variable for the lifetime of the object, restoring the old value.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::string old_;
    bool hadOld_ = false;
};

}  // namespace testsupport
