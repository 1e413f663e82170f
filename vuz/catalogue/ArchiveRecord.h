#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vuz/catalogue/Records.h"

namespace vuz {

class Catalogue;
struct ArchiveContents;
struct ListReading;

// One archive and what was read from it: its units, weapons and build-menu entries.
class ArchiveRecord {
public:
    std::shared_ptr<GameArchive> HPI;
    std::vector<UnitPtr> Units;
    std::vector<WeaponPtr> Weapons;
    common::KeyedList<MenuEntryPtr> MenuEntries;

    // Reads the entries of the `Listing` of `HPI` (open) into the catalogue: unit
    // definitions under "units" and build-menu files under "download".
    void LoadFiles(Catalogue& catalogue, ScanHost* host = nullptr);

    // Reads build-menu blocks from the text of a build-menu file into `catalogue` and this
    // record. Lines end at CR, CR LF or LF. Values are taken by character position, as the
    // game's files lay them out.
    void LoadMenuEntries(std::string_view text, Catalogue& catalogue);

    // Adds what was read from this record's archive apart from the catalogue: units whose
    // FBI path no unit has yet, and build-menu entries (each added to the catalogue's list,
    // then to this record's; a key already in a list is not added to it again). Shows each
    // unit's name as the scan's status on `host` (may be null).
    void TakeContents(ArchiveContents& contents, Catalogue& catalogue, ScanHost* host);

    // Reads a fast-load list into this record and the catalogue; true when it was taken
    // over. May delete a damaged list file, as a list is only a cache of its archive.
    bool LoadList(const std::string& path, Catalogue& catalogue, ScanHost* host = nullptr);
    // The same for a list already read from `path` apart from the catalogue; takes the
    // list's records out of `reading`.
    bool TakeList(const std::string& path, ListReading& reading, Catalogue& catalogue,
                  ScanHost* host = nullptr);

    // Writes this record as a fast-load list (atomically). False with `error` set when the
    // file cannot be written; an existing list is then left as it was.
    bool SaveList(const std::string& path, std::string& error) const;
    // The bytes SaveList writes.
    std::string ListBytes() const;

private:
    void AddMenuEntries(const std::vector<MenuEntryPtr>& entries, Catalogue& catalogue);
};

// Drops one leading tab (a second stays), then trims blanks at both ends.
std::string_view RemovePreBlanks(std::string_view line);

}  // namespace vuz
