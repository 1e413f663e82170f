#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The fixed texts of the AI profile: the program's title, the profile store's file,
// section and key names, the unit list's columns and the unit tree's root.
namespace vuz {

// The program's title: the main window's caption and the title of its message boxes.
inline constexpr std::string_view kProgramTitle = "Dravik";

// The profile store in the program folder.
inline constexpr std::string_view kStoreFileName = "ov.ini";
inline constexpr std::string_view kWeightKey = "weight";
inline constexpr std::string_view kLimitKey = "limit";
inline constexpr std::string_view kDisabledKey = "disabled";
// "disabled" is compared exactly: "yes" is off, "no" is on, empty is off.
inline constexpr std::string_view kDisabledYes = "yes";
inline constexpr std::string_view kDisabledNo = "no";
inline constexpr std::string_view kGamePathSection = "tapath";
inline constexpr std::string_view kGamePathKey = "tadir";

// The file of the old key-word groups in the program folder.
inline constexpr std::string_view kUnitGroupsFileName = "unitgroups.dat";

// The unit tree's root node.
inline constexpr std::string_view kRootNodeKey = "TA_HIERARCHY_NODE";
inline constexpr std::string_view kRootNodeText = "TA Units";

// Images of the tree's image list (1-based, as the tree shows them).
inline constexpr int kTreeImageRoot = 1;
inline constexpr int kTreeImageArm = 4;
inline constexpr int kTreeImageCore = 5;
inline constexpr int kTreeImageOtherSide = 6;
inline constexpr int kTreeImageClass = 7;

// One column of the unit list.
struct ListColumn {
    std::string_view key;
    std::string_view caption;
    int width;  // in 1/1440 inch; 15 units are one pixel at 96 dots per inch
};

// Columns of the unit list, in order. The first five exist from startup on; the sixth,
// the build chance, is added when the build-chance switch is turned on.
inline constexpr std::array<ListColumn, 6> kListColumns{{
    {"name", "Name", 1000},
    {"callname", "Callname", 1400},
    {"description", "Description", 2000},
    {"weight", "Weight", 600},
    {"limit", "Limit", 600},
    {"Buildchange", "Build Chance", 900},
}};

enum ListColumnIndex : size_t {
    kColumnName = 0,
    kColumnCallname = 1,
    kColumnDescription = 2,
    kColumnWeight = 3,
    kColumnLimit = 4,
    kColumnBuildChance = 5,
};

}  // namespace vuz
