// The built-in content of the TA:Kingdoms demo: its archives, its units and the bytes of
// their unit files. Names, callnames and numbers are invented for the demo.

#include <array>
#include <string>

#include "common/Text.h"
#include "tools/kelvrin/demo/TakDemo.h"

namespace kelvrin::demo {

namespace {

// One row of the unit table. MakeUnits copies each row into a DemoUnit, turning a null weapon into
// an empty string and a picture into a path under anims\buildpic\. tedclass is the side that the
// list and the tree group by. archive names the archive that holds the unit file. The first word
// of category becomes the side key of the unit file.
struct UnitDef {
    const char* fileName;
    const char* objectName;
    const char* name;
    const char* tedclass;
    const char* category;
    const char* weapon;
    const char* archive;
    const char* picture;  // file name under anims\buildpic\, nullptr for none
};

// The wanted archives, in the order a scan opens them (names without regard to case).
constexpr const char* kData = "data.hpi";
constexpr const char* kExpansion = "IPData.hpi";
// Holds the replacement arasword unit. Archives lists it after data.hpi, so its copy is the one
// that stays.
constexpr const char* kPatch = "patch.ufo";
// Wanted: the excluded name is "terrain.hpi", and the rule compares with case.
constexpr const char* kVeruna = "Terrain.hpi";
constexpr const char* kZhon = "zhon.ufo";

// Categories shared between sides: the tree shows each once, under the side of the first
// row that has it.
constexpr const char* kShips = "SHIP TRANSPORT";
// Shared by Taros's targarg and Zhon's zonraptor. In file-name order targarg comes first, so the
// node stands under Taros.
constexpr const char* kFlyers = "FLYING SCOUT";

// clang-format off
constexpr std::array<UnitDef, 44> kUnits{{
    // Aramon.
    {"arapeasant", "ARAPEASANT", "Peasant", "Aramon", "ARA BUILDER", nullptr, kData, "ARAPEASANT.jpg"},
    {"araknight", "araknight", "Knight", "Aramon", "ARA MELEE ATTACK", "Lance", kData, "araknight.jpg"},
    {"arasword", "ARASWORD", "Swordsman", "Aramon", "ARA MELEE ATTACK", "Broad Sword", kData, "arasword.jpg"},
    {"aramage", "ARAMAGE", "Mage", "Aramon", "ARA MAGIC ATTACK", "Fire Bolt", kData, "Aramage.jpg"},
    {"araarcher", "araArcher", "Archer", "Aramon", "ARA BALLISTIC ATTACK", "Long Bow", kData, "araarcher.JPG"},
    {"arabarge", "ARABARGE", "River Barge", "Aramon", kShips, nullptr, kData, "arabarge.jpg"},
    {"aramonarch", "ARAMONARCH", "Elsin", "Aramon", "ARA Monarch", "Holy Light", kData, "ARAMONARCH.JPG"},
    {"aragate", "aragate", "Gate House", "Aramon", "ARA", nullptr, kData, "aragate.jpg"},
    // Taros.
    {"tarimp", "TARIMP", "Imp", "Taros", "TAR BUILDER", nullptr, kData, "tarimp.jpg"},
    {"tarhand", "TARHAND", "Taros Hand", "Taros", "TAR MELEE ATTACK", "Claw", kData, "TARHAND.jpg"},
    {"tarskel", "tarskel", "Skeleton Warrior", "Taros", "TAR MELEE ATTACK", "Rusty Blade", kData, "tarskel.jpg"},
    {"tarwitch", "TARWITCH", "Witch", "Taros", "TAR MAGIC ATTACK", "Curse", kData, "tarwitch.jpg"},
    {"tarcata", "TARCATA", "Bone Catapult", "Taros", "TAR BALLISTIC ATTACK", "Skull Shot", kData, "tarcata.jpg"},
    {"targarg", "TARGARG", "Gargoyle", "Taros", kFlyers, "Stone Claw", kData, "targarg.jpg"},
    {"tarmonarch", "TARMONARCH", "Lord of Taros", "Taros", "TAR Monarch", "Dark Flame", kData, "TarMonarch.jpg"},
    {"tarlair", "tarlair", "Lair", "Taros", "TAR", nullptr, kData, "tarlair.jpg"},
    // Veruna.
    {"verlaborer", "VERLABORER", "Laborer", "Veruna", "VER BUILDER", nullptr, kVeruna, "verlaborer.jpg"},
    {"verpike", "VERPIKE", "Pikeman", "Veruna", "VER MELEE ATTACK", "Pike", kVeruna, "verpike.jpg"},
    {"verknight", "verknight", "Horse Knight", "Veruna", "VER MELEE ATTACK", "Saber", kVeruna, "VERKNIGHT.jpg"},
    {"verxbow", "VERXBOW", "Crossbowman", "Veruna", "VER BALLISTIC ATTACK", "Crossbow", kVeruna, "verxbow.jpg"},
    {"verwizard", "VERWIZARD", "Wizard", "Veruna", "VER MAGIC ATTACK", "Lightning", kVeruna, "verwizard.jpg"},
    {"vercog", "VERCOG", "Cog", "Veruna", kShips, "Ship Cannon", kVeruna, "vercog.jpg"},
    {"vermonarch", "VERMONARCH", "Darien", "Veruna", "VER Monarch", "Royal Sword", kVeruna, "vermonarch.jpg"},
    {"verkeep", "verkeep", "Keep", "Veruna", "VER", nullptr, kVeruna, "verkeep.jpg"},
    // Zhon.
    {"zonshaman", "ZONSHAMAN", "Shaman", "Zhon", "ZON BUILDER", nullptr, kZhon, "zonshaman.jpg"},
    {"zonraptor", "ZONRAPTOR", "Raptor", "Zhon", kFlyers, "Talon", kZhon, "zonraptor.jpg"},
    {"zonwolf", "zonwolf", "Wolf Rider", "Zhon", "ZON MELEE ATTACK", "Spear", kZhon, "ZONWOLF.jpg"},
    {"zonbeast", "ZONBEAST", "Beastmaster", "Zhon", "ZON MAGIC ATTACK", "Wild Call", kZhon, "zonbeast.jpg"},
    {"zonspear", "ZONSPEAR", "Spear Thrower", "Zhon", "ZON BALLISTIC ATTACK", "Javelin", kZhon, "zonspear.jpg"},
    {"zonwalker", "ZONWALKER", "Sea Walker", "Zhon", kShips, "Tusk", kZhon, "zonwalker.jpg"},
    {"zonmonarch", "ZONMONARCH", "Zhon Monarch", "Zhon", "ZON Monarch", "Storm", kZhon, "zonmonarch.jpg"},
    {"zonden", "zonden", "Den", "Zhon", "ZON", nullptr, kZhon, "zonden.jpg"},
    // Creon, the expansion's side; it shares categories with the others.
    {"creengineer", "CREENGINEER", "Engineer", "Creon", "CRE BUILDER", nullptr, kExpansion, "creengineer.jpg"},
    {"cresteam", "CRESTEAM", "Steam Tank", "Creon", "CRE BALLISTIC ATTACK", "Steam Cannon", kExpansion, "cresteam.jpg"},
    {"creclad", "CRECLAD", "Ironclad", "Creon", kShips, "Deck Gun", kExpansion, "creclad.jpg"},
    // Units the list leaves out, and one it shows: only "Npc" of the non-player classes.
    {"npcmerchant", "NPCMERCHANT", "Merchant", "Npc", "NPC", nullptr, kExpansion, "npcmerchant.jpg"},
    {"npcbandit", "NPCBANDIT", "Bandit", "NPC", "NPC ATTACK MELEE", "Club", kExpansion, nullptr},
    {"npchermit", "npchermit", "Hermit", "npc", "NPC", nullptr, kExpansion, nullptr},
    {"mondragon", "MONDRAGON", "Dragon", "Monster", "MON ATTACK FLYING", "Dragon Fire", kExpansion, nullptr},
    {"montroll", "MONTROLL", "Troll", "Monster", "MON ATTACK MELEE", "Club", kExpansion, nullptr},
    {"lifdeer", "LIFDEER", "Deer", "Animal", "LIF", nullptr, kExpansion, nullptr},
    {"liftiger", "LIFTIGER", "Saber Tooth Tiger", "Animal", "LIF ATTACK", "Bite", kExpansion, nullptr},
    {"misbeacon", "MISBEACON", "Beacon", "Mission", "MIS", nullptr, kData, nullptr},
    // Listed by no one: the unit list never reads a file of this exact name.
    {"aranull", "ARANULL", "Null Unit", "Aramon", "ARA", nullptr, kData, nullptr},
}};
// clang-format on

UnitLayout LayoutOf(size_t index) {
    // Varies each file's text by its table position, one modulus per flag, so the shapes mix over
    // the 44 rows. For example, index 1 (araknight) gets a tab after a value (1 % 8 == 1), index 2
    // puts keys after the block, index 3 (aramage) loses its last line end (3 % 7 == 3), index 4
    // gets an extra empty line, and index 5 (arabarge) gets LF line ends.
    UnitLayout layout;
    layout.lfLineEnds = index % 6 == 5;
    layout.lastLineEnded = index % 7 != 3;
    layout.extraEmptyLine = index % 9 == 4;
    layout.keysAfterBlock = index % 5 == 2;
    layout.tabAfterValue = index % 8 == 1;
    return layout;
}

// Two file names are refused outright, and so is any tedclass in the list. The match is exact, so
// "Npc" stays listed while "npc" and "NPC" do not. aranull stays in the table, so the scan still
// extracts it.
bool IsListed(std::string_view fileName, std::string_view tedclass) {
    if (fileName == "aranull" || fileName == "araprie2") return false;
    for (const char* left : {"npc", "Monster", "Animal", "Mission", "NPC"})
        if (tedclass == left) return false;
    return true;
}

// Builds the units in table order, so the index given to LayoutOf is the row's position in kUnits.
// The arasword row is then moved to patch.ufo under its new name. PatchedOriginal rebuilds the
// data.hpi form from the result.
std::vector<DemoUnit> MakeUnits() {
    std::vector<DemoUnit> units;
    for (size_t i = 0; i < kUnits.size(); ++i) {
        const UnitDef& def = kUnits[i];
        DemoUnit unit;
        unit.fileName = def.fileName;
        unit.objectName = def.objectName;
        unit.name = def.name;
        unit.tedclass = def.tedclass;
        unit.category = def.category;
        unit.weapon = def.weapon ? def.weapon : "";
        unit.archive = def.archive;
        // Backslash separators, as the archives use them. A row without a picture gets an empty
        // name, which the scan test reads as no picture to expect.
        unit.pictureName = def.picture ? std::string("anims\\buildpic\\") + def.picture : "";
        unit.listed = IsListed(unit.fileName, unit.tedclass);
        unit.layout = LayoutOf(i);
        // The patch archive, opened after data.hpi, replaces this unit file and its picture.
        if (unit.fileName == "arasword") {
            unit.name = "Swordsman Veteran";
            unit.archive = kPatch;
        }
        units.push_back(std::move(unit));
    }
    return units;
}

// Values of a few keys that only make the files look like the game's; each unit gets its
// own from its position.
std::string Number(size_t index, int base, int step) {
    // Spreads a value over 13 steps. For example, an input of 20 with base 120 and step 15 gives
    // 120 + (20 % 13) * 15 = 225. The callers pass the file-name hash, not a table index.
    return std::to_string(base + static_cast<int>(index % 13) * step);
}

}  // namespace

// The flag marks an archive the scan should open. Five are true, which matches the "5 opened" that
// the scan tests expect.
const std::vector<DemoArchive>& Archives() {
    // Sorted here as a scan lists them; the skipped ones each hold a unit that must never
    // show up in the list.
    static const std::vector<DemoArchive> archives{
        {kData, true},           {kExpansion, true},   {"maps.hpi", false},
        {"missions.hpi", false}, {kPatch, true},       {"Retune.ufo", false},
        {kVeruna, true},         {"units.HPI", false}, {"V2Rocket.hpi", false},
        {kZhon, true},
    };
    return archives;
}

const std::vector<DemoUnit>& Units() {
    // Built on the first call and shared afterwards. Every caller gets the same vector, in kUnits
    // order, not in list order.
    static const std::vector<DemoUnit> units = MakeUnits();
    return units;
}

// The scan test expects none of these to be extracted: no weaponpic folder appears among the
// profiles.
const std::vector<WeaponPicture>& WeaponPictures() {
    // One folder spelling per archive: an archive keeps the first spelling of a folder.
    static const std::vector<WeaponPicture> pictures{
        {kData, "anims\\weaponpic\\firebolt.jpg"},
        {kData, "anims\\weaponpic\\longbow.jpg"},
        {kExpansion, "anims\\WeaponPic\\curse.JPG"},
        {kZhon, "anims\\WEAPONPIC\\javelin.jpg"},
    };
    return pictures;
}

// Rebuilds arasword as data.hpi holds it: the same file name and layout, the plain name, and no
// picture name. If no such row exists, it returns a default unit.
DemoUnit PatchedOriginal() {
    // Iterates by value, so the edits touch a copy and the shared vector stays as it is.
    for (DemoUnit unit : Units()) {
        if (unit.fileName != "arasword") continue;
        unit.name = "Swordsman";
        unit.archive = kData;
        unit.pictureName.clear();
        return unit;
    }
    return {};
}

std::string UnitFileText(const DemoUnit& unit) {
    const UnitLayout& layout = unit.layout;
    // LF or CRLF for every line of the file, chosen by the layout.
    const std::string end = layout.lfLineEnds ? "\n" : "\r\n";
    std::string text;
    auto line = [&](std::string_view content) {
        text += content;
        text += end;
    };
    auto pair = [&](std::string_view indent, std::string_view key, std::string_view value) {
        text += indent;
        text += key;
        text += " = ";
        text += value;
        text += ';';
        text += end;
    };
    size_t seed = 0;
    // A base-31 hash of the file name. Unsigned arithmetic wraps it modulo size_t. The numeric
    // keys therefore follow the name and not the table row, so the patched arasword and its
    // data.hpi original get the same numbers.
    for (const char c : unit.fileName) seed = seed * 31 + static_cast<unsigned char>(c);
    // The category's first word: "ARA" from "ARA MELEE ATTACK", or "SHIP" from "SHIP TRANSPORT". A
    // one-word category such as "ARA" is kept whole, because find returns npos.
    const std::string prefix = unit.category.substr(0, unit.category.find(' '));

    line("[UNITINFO]");
    line("{");
    pair("\t", "acceleration", "0.520833333");
    pair("\t", "bmcode", "1");
    pair("\t", "buildcostenergy", Number(seed, 120, 15));
    pair("\t", "category", unit.category);
    pair("\t", "description", unit.tedclass + " " + common::ToLower(unit.name));
    pair("\t", "footprintx", "2");
    pair("\t", "maxdamage", Number(seed, 300, 45));
    // With keysAfterBlock set, name and unitname move below the nested [AdjustJoy] block but stay
    // inside [UNITINFO].
    if (!layout.keysAfterBlock) pair("\t", "name", unit.name);
    pair("\t", "objectname", unit.objectName);
    pair("\t", "side", prefix);
    pair("\t", "tedclass", unit.tedclass);
    if (layout.tabAfterValue) {
        // Written by hand to leave a tab after the semicolon, which pair cannot produce.
        text += "\tturnrate = 180;\t";
        text += end;
    } else {
        pair("\t", "turnrate", "180");
    }
    if (!layout.keysAfterBlock) pair("\t", "unitname", common::ToLower(unit.fileName));
    pair("\t", "yardmap", "oooooooooooooooo");
    // An empty line inside [UNITINFO] before the nested block.
    line("");
    line("\t[AdjustJoy]");
    line("\t{");
    pair("\t\t", "name", "Joy of " + unit.name);
    pair("\t\t", "radius", "200");
    pair("\t\t", "color", "160 35 0");
    line("\t}");
    if (layout.keysAfterBlock) {
        pair("\t", "name", unit.name);
        pair("\t", "unitname", common::ToLower(unit.fileName));
    }
    line("}");
    // Units without a weapon, such as builders and buildings, get no [WEAPON1] section.
    if (!unit.weapon.empty()) {
        line("");
        line("[WEAPON1]");
        line("{");
        pair("\t", "name", unit.weapon);
        pair("\t", "range", Number(seed, 150, 20));
        line("\t[DAMAGE]");
        line("\t\t{");
        // Written by hand so that a trailing // comment follows the value on the same line.
        text += "\t\tdefault = " + Number(seed, 20, 3) + "; // about two seconds" + end;
        line("\t\t}");
        line("}");
    }
    // Drops the final line end. For a weaponless unit, that is the break after the closing brace.
    if (!layout.lastLineEnded) text.resize(text.size() - end.size());
    // This runs after the trim. A file with both flags, such as zonden at index 31 (31 % 7 == 3
    // and 31 % 9 == 4), therefore ends with a single line end again, not an empty line.
    if (layout.extraEmptyLine) text += end;
    return text;
}

}  // namespace kelvrin::demo
