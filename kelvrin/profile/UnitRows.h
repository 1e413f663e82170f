#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "kelvrin/profile/UnitTree.h"

// The rows of Kelvrin's unit list and the tests that decide which unit files are listed.
namespace kelvrin {

// One row of the unit list: one unit file that passed the listing's tests.
struct UnitRow {
    std::string Text;      // "Unit Name": the unit's identifier (its store section)
    std::string Callname;  // "Unit Callname"
    std::string Side;      // "Side"
    std::string Category;  // "Category", without its closing ";"
    std::string Weight;    // the stored "weight", as text
    std::string Limit;     // the stored "limit", as text
    std::string BuildChance;
    bool Checked = false;  // the check box: the unit takes part in the AI
    size_t Order = 0;      // 1-based order in which the row was added: finds it after a sort

    // The text of a column (kColumnName to kColumnBuildChance); empty for any other.
    const std::string& Cell(size_t column) const;
};

// A unit file that the listing passed over because it cannot be read as a unit: it
// cannot be read, or one of "objectname", "name", "tedclass" and "category" is missing
// or empty in its [UNITINFO].
struct SkippedUnitFile {
    std::string Path;
    std::string Reason;
};

// What the picture area of the main window shows.
struct UnitPicture {
    std::string Path;       // the build picture file; empty when none is shown
    bool NotFound = false;  // "Unit Pic Not Found!" is shown over the empty picture box
    std::string Caption;    // the unit name shown above the picture
};

// The node test of the listing for a unit whose "tedclass" and "category" (both without
// their closing ";") are given. Passes when the node filter is empty or exactly
// "TA:Kingdoms;"; else when the side equals the text of the tree's selected node; else
// when that node has a parent whose text equals the side and the category followed by
// ";" equals the node filter. All comparisons exact.
bool PassesNodeTest(std::string_view nodeFilter, const UnitTree& tree, std::string_view side,
                    std::string_view category);

// Whether a unit of this "tedclass" (without ";") is left out of the list: exactly "npc",
// "Monster", "Animal", "Mission" or "NPC".
bool IsExcludedSide(std::string_view side);

// Whether a file of this name is read as a unit file: its last three characters are
// exactly "fbi" or "FBI", and it is not exactly "araprie2.fbi" or "aranull.fbi".
bool IsListedUnitFileName(std::string_view name);

}  // namespace kelvrin
