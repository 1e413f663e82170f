#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vuz/catalogue/Records.h"

namespace vuz {

// The contents of a fast-load list file, read into plain records before anything joins the
// catalogue, so a damaged list adds nothing.
//
// Layout (little-endian, no header): the archive's file name, the unit, weapon and menu
// entry counts (32-bit signed), then per unit 14 zero-terminated strings and a count of
// weapon names with the names, per weapon its file, name and decimal id, per menu entry
// BuilderUnit, Button, Menu, Unit.
//
// The records are made here once and then shared by the catalogue as they are; their texts
// point into the list's bytes, which their store keeps.
struct FastLoadList {
    std::string archiveName;
    std::vector<UnitPtr> units;
    std::vector<WeaponPtr> weapons;
    std::vector<MenuEntryPtr> entries;
};

// Reads a list. `texts` takes the bytes over and keeps them as long as the records live. A
// string ends at a zero byte or at the end of the bytes. False when the bytes end before
// the counted records do, a count is negative, or a weapon id does not fit 32 bits. An
// empty archive name gives true with nothing else read.
bool ParseFastLoadList(std::string bytes, const std::shared_ptr<TextStore>& texts,
                       FastLoadList& list);

// A list file read and parsed apart from the catalogue, with the hashes the catalogue's
// keyed lists find their keys by, worked out while parsing (where each text's length is
// known) so the catalogue's lists can be made their full size before any list is taken
// over.
struct ListReading {
    bool readable = false;  // the file could be read
    bool parsed = false;    // and ParseFastLoadList took it
    FastLoadList list;
    std::vector<uint32_t> pathHashes;  // per unit: the hash of its Filename
    size_t pathBytes = 0;              // the units' Filenames' lengths together
    std::string keys;                  // the Key of every entry, end to end
    std::vector<uint32_t> keyEnds;     // where each entry's key ends in `keys`
    std::vector<uint32_t> keyHashes;   // per entry: the hash of its Key

    std::string_view KeyAt(size_t entry) const {
        const size_t begin = entry == 0 ? 0 : keyEnds[entry - 1];
        return std::string_view(keys).substr(begin, keyEnds[entry] - begin);
    }
};
// Reads the list at `path` into `reading`; what was worked out before a damage was found
// is left in it, unused, as `parsed` is then false.
void ReadListApart(const std::string& path, ListReading& reading);

}  // namespace vuz
