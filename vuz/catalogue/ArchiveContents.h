#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vuz/catalogue/Records.h"

namespace vuz {

// What one archive holds for the catalogue, read apart from it, so that archives can be
// read and decompressed on other threads while the scan adds them to the catalogue in
// order: the units of its unit definitions and the entries of its build-menu files, in
// listing order. The units' HPI and Group are set when they join the catalogue.
struct ArchiveContents {
    std::vector<UnitPtr> units;
    // Per unit: whether its file had a UnitName line (the scan shows each such name).
    std::vector<char> named;
    std::vector<MenuEntryPtr> entries;
};

// Extracts the entry at `position` of the listing, whose path is `path`, into `out`; false
// when it cannot be read.
using ExtractEntry =
    std::function<bool(size_t position, const std::string& path, std::string& out)>;

// One entry of an archive's listing: the folder it was listed in and its name there; its
// path is folder\name.
struct ListedEntry {
    std::string_view folder;
    std::string_view name;
};

// Reads the entries of `listing`: each "units...fbi" entry into a unit, each
// "download...tdf" entry into build-menu entries; entries that cannot be extracted are
// passed over. Texts go to `texts`.
void ReadArchiveContents(const std::vector<ListedEntry>& listing, const ExtractEntry& extract,
                         const std::shared_ptr<TextStore>& texts, ArchiveContents& contents);

// Reads the build-menu blocks of one build-menu file's text, appending them to `entries`.
// Lines end at CR, CR LF or LF. Values are taken by character position, as the game's
// files lay them out.
void ParseMenuEntries(std::string_view text, const std::shared_ptr<TextStore>& texts,
                      std::vector<MenuEntryPtr>& entries);

// One archive of the game folder read on its own, without the archive library's handles
// (so any thread may do it): the contents of the listing of `folders` that
// GameArchive::CreateListing makes, its texts kept in `texts`. An archive that cannot be
// opened lists nothing.
struct ArchiveReading {
    size_t listed = 0;  // entries listed
    ArchiveContents contents;
};
void ReadArchiveApart(const std::string& path, const std::vector<std::string>& folders,
                      const std::shared_ptr<TextStore>& texts, ArchiveReading& reading);

}  // namespace vuz
