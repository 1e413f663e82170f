#pragma once

#include <string>
#include <string_view>
#include <vector>

// What the directory choosers of both programs show and do, without the window: the
// folder list of a path, the chosen directory, and "&Create...".
namespace common {

// One line of the folder list.
struct FolderListEntry {
    std::string Path;   // the folder the line opens
    std::string Text;   // what the line shows: the root as written, else the folder's name
    int Depth = 0;      // indentation: 0 for the root
    bool Open = false;  // a folder of the current path (shown open), not a sub-folder

    friend bool operator==(const FolderListEntry&, const FolderListEntry&) = default;
};

// The folder list for an absolute path: the path's folders from its root down to the
// path itself, each shown open, then the path's sub-folders (hidden ones left out)
// sorted without regard to case. A folder that cannot be listed shows no sub-folders.
std::vector<FolderListEntry> FolderListEntries(std::string_view path);

// The result of "OK": the path with a separator appended when it does not end in one (a
// drive root keeps its single separator); empty when the path is empty.
std::string ChosenDirectory(std::string_view path);

enum class NewFolderResult {
    AlreadyExists,  // an ordinary folder of that name is there: tell the user
    Open,           // the folder is there now (made, or there already but read-only or
                    // hidden): open it in the folder list
    Nothing,        // it could not be made and is not there (a file of that name)
};

// "&Create..." for the name typed: `folder` followed by a separator and the name. An
// existing folder that is neither hidden nor read-only is AlreadyExists; otherwise the
// folder is made (a failure is not reported) and, when it is then a folder, Open with
// `path` set to it. An empty name gives Nothing.
NewFolderResult MakeNewFolder(std::string_view folder, std::string_view name, std::string& path);

}  // namespace common
