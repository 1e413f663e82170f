/*
 * Lays out the demo folders for the demo writers: a given folder turned into an absolute,
 * lexically normal path, folders created on demand, a check that the game folder is empty or
 * already carries the demo's note, and atomic file writes. Each check returns false and fills
 * `error` with a one-line reason, so callers chain them and stop at the first failure.
 */
#include "tools/demo/DemoFolder.h"

#include <filesystem>
#include <system_error>

#include "common/Files.h"
#include "common/NamesNoCase.h"
#include "common/Platform.h"

namespace demo {

namespace fs = std::filesystem;

// If fs::absolute fails, the path is used as given. lexically_normal keeps a trailing separator as
// an empty filename, so "/work/demo/" stays "/work/demo/" until parent_path trims it to
// "/work/demo". A bare root such as "/" has no relative path and keeps its separator.
std::string AbsoluteFolder(const std::string& dir) {
    std::error_code ec;
    fs::path path = fs::absolute(common::platform::ToPath(dir), ec);
    if (ec) path = common::platform::ToPath(dir);
    path = path.lexically_normal();
    if (!path.has_filename() && path.has_relative_path()) path = path.parent_path();
    return common::platform::PathText(path);
}

bool MakeFolder(const std::string& path, const std::string& name, std::string& error) {
    std::error_code ec;
    const fs::path folder = common::platform::ToPath(path);
    if (fs::is_directory(folder, ec)) return true;
    if (fs::exists(folder, ec)) {
        error = name.empty() ? "not a folder" : name + " is not a folder";
        return false;
    }
    fs::create_directories(folder, ec);
    // Checking is_directory again means success is reported only when a folder really exists
    // afterwards. "unknown error" covers the case where that check fails without an error code.
    if (ec || !fs::is_directory(folder, ec)) {
        error = (name.empty() ? "cannot create folder" : "cannot create " + name) + ": " +
                (ec ? ec.message() : "unknown error");
        return false;
    }
    return true;
}

bool GameFolderIsOurs(const std::string& game, std::string_view noteName,
                      std::string_view shownName, std::string_view writer, std::string& error) {
    if (!common::FindFileNoCase(game, noteName).empty()) return true;
    std::error_code ec;
    // If is_empty fails, `ec` is set and the folder counts as not empty, so a folder that cannot
    // be read is refused.
    if (fs::is_empty(common::platform::ToPath(game), ec) && !ec) return true;
    error = std::string(shownName) + " already holds files that " + std::string(writer) +
            " did not write; choose another folder";
    return false;
}

bool WriteFile(const std::string& folder, const std::string& shownFolder, const char* name,
               std::string_view bytes, std::string& error) {
    std::string writeError;
    if (common::WriteFileAtomic(common::JoinPath(folder, name), bytes, &writeError)) return true;
    error = "cannot write " + common::JoinPath(shownFolder, name) + ": " + writeError;
    return false;
}

}  // namespace demo
