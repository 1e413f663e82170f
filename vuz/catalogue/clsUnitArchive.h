#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vuz/catalogue/Records.h"

namespace vuz {

class Catalogue;

// One archive and what was read from it: its units, weapons and build-menu entries.
class clsUnitArchive {
public:
    std::shared_ptr<clsHPI> HPI;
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

    // Reads a fast-load list into this record and the catalogue; true when it was taken
    // over. May delete a damaged list file, as a list is only a cache of its archive.
    bool LoadList(const std::string& path, Catalogue& catalogue, ScanHost* host = nullptr);

    // Writes this record as a fast-load list (atomically). False with `error` set when the
    // file cannot be written; an existing list is then left as it was.
    bool SaveList(const std::string& path, std::string& error) const;
    // The bytes SaveList writes.
    std::string ListBytes() const;
};

// Drops one leading tab (a second stays), then trims blanks at both ends.
std::string_view RemovePreBlanks(std::string_view line);

}  // namespace vuz
