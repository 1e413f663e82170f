#pragma once

#include <string>

class QListWidget;
class QListWidgetItem;

// The folder list of both programs' directory choosers, shown in a list control.
namespace common::gui {

// Shows the folder list of `path` (common::FolderListEntries) in `list`: each folder
// indented by its depth, with the open or closed folder picture, the deepest open folder
// current. False, the list unchanged, for a folder that does not exist or has no entries;
// else true, with `chosen` the current folder's path.
bool ShowFolderList(QListWidget* list, const std::string& path, std::string& chosen);

// The path of the folder an item of that list shows.
std::string FolderOfItem(const QListWidgetItem* item);

}  // namespace common::gui
