#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Finding names on disk without regard to case, for both programs: a game installed under
// Wine has TOTALA1.HPI, a folder made on a host that ignores case may be "Profiles/Units",
// and a host that tells case apart may hold "Units" and "units" side by side. One folder
// listing answers every lookup in it.
namespace common {

enum class NameKind { Any, File, Folder };

// The entries of one folder, read once, looked up without regard to case. Files and
// folders are told apart following symbolic links, as opening them would.
class FolderNames {
public:
    // Lists `folder` now; a folder that cannot be listed has no names.
    explicit FolderNames(std::string_view folder);

    // The spellings of the entries named `name` without regard to case that are of
    // `kind`: the exact spelling first, then the others in byte order.
    std::vector<std::string> Find(std::string_view name, NameKind kind = NameKind::Any) const;
    // Tells the listing that an entry of this name and kind now exists.
    void Add(std::string_view name, NameKind kind);

private:
    struct Name {
        std::string spelling;
        NameKind kind;
    };
    std::unordered_map<std::string, std::vector<Name>> names_;  // by lower-case name
};

// The path of the entry `name` of `folder` found without regard to case (the exact
// spelling first), of any kind; `folder` joined to `name` as given when none exists.
std::string ChildNoCase(std::string_view folder, std::string_view name);

// The path of the ordinary file named `name` in `folder`, found without regard to case;
// empty when there is no such file.
std::string FindFileNoCase(std::string_view folder, std::string_view name);

// The paths of every sub-folder of `folder` named `name` without regard to case, the
// exact spelling first.
std::vector<std::string> FoldersNoCase(std::string_view folder, std::string_view name);

// The same lookups for a program that writes thousands of files into a few folders: each
// folder is listed once and then kept up to date by what the program adds.
class NamesCache {
public:
    // The path of `parts` below `root`, each part spelled as it exists on disk (exact
    // spelling first) or as given where nothing matches; `exists` tells whether the last
    // part was found.
    std::string Resolve(const std::string& root, const std::vector<std::string_view>& parts,
                        bool& exists);
    // Tells the cache that `path`, a child of `folder`, now exists.
    void Added(const std::string& folder, const std::string& path, NameKind kind);

private:
    FolderNames& Names(const std::string& folder);
    std::unordered_map<std::string, FolderNames> folders_;
};

}  // namespace common
