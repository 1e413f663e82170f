/*
 * Fills a list control from common::FolderListEntries and reads the chosen item back. Each item
 * shows its entry's text indented two spaces per depth level. It keeps the entry's full path under
 * kPathRole, and FolderOfItem returns that path in the core's UTF-8 form.
 */
#include "common/gui/FolderListView.h"

#include <QDir>
#include <QListWidget>
#include <QStyle>
#include <vector>

#include "common/FolderList.h"
#include "common/gui/Cp1252.h"

namespace common::gui {

namespace {

constexpr int kPathRole = Qt::UserRole;

}  // namespace

bool ShowFolderList(QListWidget* list, const std::string& path, std::string& chosen) {
    // Both checks come before clear(), so a failed call leaves the list's old items in place.
    if (!QDir(PathToQString(path)).exists()) return false;
    const std::vector<FolderListEntry> entries = FolderListEntries(path);
    if (entries.empty()) return false;
    list->clear();
    const QIcon open = list->style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = list->style()->standardIcon(QStyle::SP_DirClosedIcon);
    int currentRow = 0;
    for (const FolderListEntry& entry : entries) {
        auto* item = new QListWidgetItem(
            entry.Open ? open : closed,
            QString(entry.Depth * 2, QLatin1Char(' ')) + PathToQString(entry.Text), list);
        item->setData(kPathRole, PathToQString(entry.Path));
        // Each later open entry overwrites the earlier one, so the last open entry in order
        // becomes current. With none open, row 0 is current.
        if (entry.Open) currentRow = list->count() - 1;
    }
    list->setCurrentRow(currentRow);
    chosen = entries[static_cast<size_t>(currentRow)].Path;
    return true;
}

std::string FolderOfItem(const QListWidgetItem* item) {
    return PathFromQString(item->data(kPathRole).toString());
}

}  // namespace common::gui
