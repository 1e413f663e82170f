#pragma once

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

}  // namespace vuz
