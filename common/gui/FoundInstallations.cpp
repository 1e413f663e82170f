/*
 * Adds found installations and Wine drives to a drive combo box, and maps folders back to its
 * items. Each added item stores its folder as item data. DriveBoxFolder prefers that data and
 * falls back to the text for plain drive items. BoxHoldsFolder uses DriveBoxFolder to skip Wine
 * drives that repeat an item already present.
 */
#include "common/gui/FoundInstallations.h"

#include <QAbstractItemView>
#include <QComboBox>

#include "common/gui/Cp1252.h"

namespace common::gui {

namespace {

// Compares through DriveBoxFolder, so plain drive items count by their text and added items by
// their data.
bool BoxHoldsFolder(const QComboBox* drives, const std::string& folder) {
    for (int i = 0; i < drives->count(); ++i)
        if (DriveBoxFolder(drives, i) == folder) return true;
    return false;
}

}  // namespace

int AddFoundInstallations(QComboBox* drives, const common::GameSearchResult& found,
                          const QString& gameTitle) {
    int first = -1;
    for (const common::FoundGame& game : found.Games) {
        // This is the index the item is about to get. It stays -1 when Games is empty, even if
        // Wine drives are added afterwards.
        if (first < 0) first = drives->count();
        drives->addItem(gameTitle + QStringLiteral(" \u2014 ") + PathToQString(game.Where),
                        PathToQString(game.Folder));
    }
    for (const common::WineDrive& drive : found.WineDrives) {
        // The check sees every item added so far, including earlier Wine drives, so two prefixes
        // with the same folder add it once.
        if (BoxHoldsFolder(drives, drive.Folder)) continue;
        drives->addItem(PathToQString(drive.Letter) + QStringLiteral(" (Wine ") +
                            PathToQString(drive.Prefix) + QStringLiteral(")"),
                        PathToQString(drive.Folder));
    }
    // The list that drops down is as wide as its longest line, so the places read whole.
    drives->view()->setMinimumWidth(drives->view()->sizeHintForColumn(0));
    return first;
}

std::string DriveBoxFolder(const QComboBox* drives, int index) {
    const QVariant folder = drives->itemData(index);
    return PathFromQString(folder.isValid() ? folder.toString() : drives->itemText(index));
}

int DriveIndexOfFolder(const QComboBox* drives, const QString& folder) {
    int found = -1;
    qsizetype longest = -1;
    for (int i = 0; i < drives->count(); ++i) {
        const QString drive = drives->itemText(i);
        // An empty text is skipped, because every folder starts with it. With items "/" and
        // "/mnt/data": for "/mnt/data/ta" both match and the longer "/mnt/data" wins. For
        // "/mnt/database", the character after "/mnt/data" is 'b', so only "/" counts.
        if (drive.isEmpty() || !folder.startsWith(drive, Qt::CaseInsensitive)) continue;
        // A drive ending in a separator ("C:\", "/") holds everything it begins; another
        // (a mount point) only itself and what lies below it.
        const bool below = drive.back() == u'/' || drive.back() == u'\\' ||
                           folder.size() == drive.size() || folder[drive.size()] == u'/' ||
                           folder[drive.size()] == u'\\';
        // The strict comparison keeps the earlier item when two drive texts are the same length.
        if (below && drive.size() > longest) {
            found = i;
            longest = drive.size();
        }
    }
    return found;
}

}  // namespace common::gui
