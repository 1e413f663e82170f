/*
 * Turns a path into what a directory chooser shows. FolderListEntries walks the normalized path
 * part by part, making open lines from the root down, then adds the last line's visible
 * sub-folders one level deeper. ChosenDirectory and MakeNewFolder work only on the path text the
 * chooser holds.
 */
#include "common/FolderList.h"

#include <algorithm>
#include <filesystem>

#include "common/Files.h"
#include "common/Platform.h"
#include "common/Text.h"

namespace common {

namespace fs = std::filesystem;

namespace {

bool IsHiddenName(const std::string& name) {
    return !name.empty() && name[0] == '.';
}

std::vector<std::string> SubFolders(const fs::path& folder) {
    std::vector<std::string> names;
    std::vector<platform::FolderEntry> entries;
    // A folder that cannot be listed leaves `entries` empty, so it gives no sub-folders and no
    // error.
    platform::ListFolder(platform::PathText(folder), entries);
    for (platform::FolderEntry& entry : entries)
        if (entry.folder && !IsHiddenName(entry.name)) names.push_back(std::move(entry.name));
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return LessNoCase(a, b); });
    return names;
}

}  // namespace

std::vector<FolderListEntry> FolderListEntries(std::string_view path) {
    std::vector<FolderListEntry> entries;
    const fs::path full = platform::ToPath(path).lexically_normal();
    fs::path walked;
    int depth = 0;
    for (const fs::path& part : full) {
        // A trailing separator leaves an empty last part after lexically_normal; it adds no line.
        if (part.empty()) continue;
        // The root's name and separator come as two parts on Windows ("C:", "\").
        if (walked.empty() || (walked == full.root_name() && part == full.root_directory())) {
            walked /= part;
            // On Windows "C:" alone makes no line; the next part "\" is joined to it, and "C:\"
            // becomes the depth-0 line.
            if (walked.has_root_name() && !walked.has_root_directory()) continue;
            entries.push_back({platform::PathText(walked), platform::PathText(walked), 0, true});
            continue;
        }
        walked /= part;
        entries.push_back({platform::PathText(walked), platform::PathText(part), ++depth, true});
    }
    if (entries.empty()) return entries;
    // The sub-folders belong to the deepest open line and sit one indent below it.
    const fs::path current = platform::ToPath(entries.back().Path);
    for (const std::string& name : SubFolders(current))
        entries.push_back(
            {platform::PathText(current / platform::ToPath(name)), name, depth + 1, false});
    return entries;
}

std::string ChosenDirectory(std::string_view path) {
    if (path.empty()) return {};
    return WithTrailingSeparator(path);
}

NewFolderResult MakeNewFolder(std::string_view folder, std::string_view name, std::string& path) {
    if (name.empty()) return NewFolderResult::Nothing;
    const std::string target = JoinPath(folder, name);
    const fs::path fsTarget = platform::ToPath(target);
    std::error_code ec;
    const fs::file_status status = fs::status(fsTarget, ec);
    // A status error, as when nothing is there, skips this check and goes on to create the folder.
    if (!ec && fs::is_directory(status)) {
        const bool readOnly = (status.permissions() & fs::perms::owner_write) == fs::perms::none;
        if (!readOnly && !IsHiddenName(platform::PathText(fsTarget.filename())))
            return NewFolderResult::AlreadyExists;
    }
    // The error is ignored: the is_directory check below decides, so an existing read-only or
    // hidden folder still gives Open.
    fs::create_directory(fsTarget, ec);
    if (!fs::is_directory(fsTarget, ec)) return NewFolderResult::Nothing;
    path = target;
    return NewFolderResult::Open;
}

}  // namespace common
