#include "common/NamesNoCase.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/Files.h"
#include "common/Platform.h"
#include "common/Text.h"

namespace common {

namespace fs = std::filesystem;

FolderNames::FolderNames(std::string_view folder) {
    std::vector<platform::FolderEntry> entries;
    if (!platform::ListFolder(folder.empty() ? std::string(".") : std::string(folder), entries))
        return;
    for (const platform::FolderEntry& entry : entries)
        Add(entry.name, entry.folder ? NameKind::Folder
                        : entry.file ? NameKind::File
                                     : NameKind::Any);
}

void FolderNames::Add(std::string_view name, NameKind kind) {
    auto& spellings = names_[ToLower(name)];
    for (Name& known : spellings) {
        if (known.spelling != name) continue;
        known.kind = kind;
        return;
    }
    spellings.push_back(Name{std::string(name), kind});
}

std::vector<std::string> FolderNames::Find(std::string_view name, NameKind kind) const {
    std::vector<std::string> found;
    const auto it = names_.find(ToLower(name));
    if (it == names_.end()) return found;
    for (const Name& known : it->second)
        if (kind == NameKind::Any || known.kind == kind) found.push_back(known.spelling);
    std::sort(found.begin(), found.end(), [name](const std::string& a, const std::string& b) {
        // The exact spelling first, as a lookup on a host that ignores case finds it.
        if ((a == name) != (b == name)) return a == name;
        return a < b;
    });
    return found;
}

namespace {

// Whether `name` is the name of one entry, not a path of several.
bool IsOneName(std::string_view name) {
    return name.find_first_of("/\\") == std::string_view::npos;
}

}  // namespace

std::string ChildNoCase(std::string_view folder, std::string_view name) {
    const std::string exact = JoinPath(folder, name);
    std::error_code ec;
    // Where the host ignores case the name as typed is found too; the listing below gives
    // the spelling on disk, as on a host that tells case apart.
    if (fs::exists(platform::ToPath(exact), ec)) {
        if (!platform::FileSystemIgnoresCase()) return exact;
        // One look at the entry gives its spelling on disk; a listing of the folder for
        // every lookup would cost a pass over the folder each time. (A name of several
        // parts is found in no listing: it stays as given.)
        if (!IsOneName(name)) return exact;
        const std::string spelled = platform::NameOnDisk(exact);
        if (!spelled.empty()) return JoinPath(folder, spelled);
    }
    const auto found = FolderNames(folder).Find(name);
    return found.empty() ? exact : JoinPath(folder, found.front());
}

std::string FindFileNoCase(std::string_view folder, std::string_view name) {
    const std::string exact = JoinPath(folder, name);
    std::error_code ec;
    // Where the host ignores case the name as typed opens the file too; the listing gives
    // it as it is spelled on disk.
    const bool exactExists = fs::is_regular_file(platform::ToPath(exact), ec);
    if (exactExists) {
        if (!platform::FileSystemIgnoresCase()) return exact;
        // One look at the file gives its spelling on disk: the fast-load lists look up
        // every archive of the game folder, and a listing per lookup made that quadratic.
        if (!IsOneName(name)) return exact;
        const std::string spelled = platform::NameOnDisk(exact);
        if (!spelled.empty()) return JoinPath(folder, spelled);
    }
    const auto found = FolderNames(folder).Find(name, NameKind::File);
    if (found.empty()) return exactExists ? exact : std::string();
    return JoinPath(folder, found.front());
}

std::vector<std::string> FoldersNoCase(std::string_view folder, std::string_view name) {
    std::vector<std::string> paths;
    for (const auto& spelling : FolderNames(folder).Find(name, NameKind::Folder))
        paths.push_back(JoinPath(folder, spelling));
    return paths;
}

FolderNames& NamesCache::Names(const std::string& folder) {
    auto found = folders_.find(folder);
    if (found == folders_.end()) found = folders_.emplace(folder, FolderNames(folder)).first;
    return found->second;
}

std::string NamesCache::Resolve(const std::string& root, const std::vector<std::string_view>& parts,
                                bool& exists) {
    std::string path = root;
    exists = true;
    for (const auto part : parts) {
        const auto found = Names(path).Find(part);
        exists = !found.empty();
        path = JoinPath(path, exists ? std::string_view(found.front()) : part);
    }
    return path;
}

void NamesCache::Added(const std::string& folder, const std::string& path, NameKind kind) {
    Names(folder).Add(FileNameOf(path), kind);
}

}  // namespace common
