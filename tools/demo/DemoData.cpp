/*
 * Builds an invented game installation from constant tables of units, weapons, build menus,
 * archives and per-class values, and turns them into archive file contents. Archives, Units and
 * MenuEntries give cached vectors that describe what the archives hold, while
 * detail::ArchiveContents produces the actual files of one archive: unit definitions, pictures,
 * model and script entries, menu files and a weapon file. kUnits and kMenus name their archive by
 * position in kArchives, so the three tables must stay in step. Unit and menu texts vary line ends
 * and key spacing so that a reader of them meets several layouts.
 */
#include "tools/demo/DemoData.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace demo {

namespace {

// How a definition file is laid out. Most follow the maker's habit (CR LF, a tab before
// each key, `Key=Value;`); third-party files differ, and the reader must take them all.
enum class Style {
    Plain,   // CR LF line ends
    Lf,      // LF line ends
    Spaced,  // LF line ends and `Key = Value;`
};

// Positions in kArchives: Units, MenuEntries, CompressionOf and ArchiveContents index kArchives
// with these, so reordering kArchives moves units and menus to other archives.
enum ArchiveIndex : size_t { kBase = 0, kExpansion = 1, kAddOn = 2, kSwitchedOff = 3 };

// One unit's row: the values FbiText writes into its definition, the archive that holds it,
// whether it gets model and script entries, and its text layout.
struct UnitDef {
    // Names the unit's files inside the archive and is written as Objectname; unitName is written
    // as UnitName and differs from it in case for a few rows.
    const char* fileName;
    const char* unitName;
    const char* side;
    const char* unitClass;
    const char* displayName;
    const char* description;
    // Also feeds Designation, which keeps only the number modulo 1000.
    int unitNumber;
    int maxDamage;
    int buildTime;
    int costEnergy;
    int costMetal;
    std::array<const char*, 3> weapons;  // nullptr past the last one
    // An ArchiveIndex value.
    size_t archive;
    // When true, ArchiveContents adds a model and a script entry for this unit.
    bool model;
    Style style;
};

// Invented units; the numbers are picked to look plausible, not taken from any game.
// clang-format off
constexpr std::array<UnitDef, 44> kUnits{{
    // The maker's base set: ARM.
    {"ARMCOM", "ARMCOM", "ARM", "COMMANDER", "Arm Commander",
     "Field commander and master builder", 1, 3200, 60000, 15000, 2500,
     {"ARM_LIGHTLASER", "ARM_ERASER", nullptr}, kBase, true, Style::Plain},
    {"ARMLAB", "ARMLAB", "ARM", "PLANT", "Kbot Workshop", "Builds walking robots", 2, 2400,
     5200, 850, 560, {}, kBase, false, Style::Plain},
    {"ARMVP", "ARMVP", "ARM", "PLANT", "Motor Works", "Builds tracked and wheeled vehicles", 3,
     2600, 5600, 900, 620, {}, kBase, false, Style::Plain},
    {"ARMCK", "ARMCK", "ARM", "CNSTR", "Builder Kbot", "Light construction kbot", 4, 560, 3400,
     1100, 110, {}, kBase, false, Style::Plain},
    {"ARMCV", "ARMCV", "ARM", "CNSTR", "Builder Truck", "Light construction vehicle", 5, 820,
     3800, 1200, 130, {}, kBase, false, Style::Plain},
    {"ARMFLEA", "ArmFlea", "ARM", "KBOT", "Flea", "Fast scouting kbot", 6, 90, 900, 210, 18,
     {"ARM_LIGHTLASER", nullptr, nullptr}, kBase, false, Style::Plain},
    {"ARMHOP", "ARMHOP", "ARM", "KBOT", "Hopper", "Light assault kbot", 7, 340, 1500, 520, 55,
     {"ARM_LIGHTLASER", "ARM_ROCKET", nullptr}, kBase, true, Style::Plain},
    {"ARMSKIP", "ARMSKIP", "ARM", "TANK", "Skipper", "Light raiding tank", 8, 520, 1900, 640,
     82, {"ARM_LIGHTLASER", nullptr, nullptr}, kBase, false, Style::Plain},
    {"ARMBULL", "ARMBULL", "ARM", "TANK", "Bulwark", "Medium assault tank", 9, 1650, 3900,
     1450, 230, {"ARM_CANNON", nullptr, nullptr}, kBase, false, Style::Plain},
    {"ARMSOLAR", "ARMSOLAR", "ARM", "ENERGY", "Sun Collector", "Turns sunlight into energy", 10,
     300, 2600, 40, 140, {}, kBase, false, Style::Plain},
    {"ARMMEX", "ARMMEX", "ARM", "METAL", "Ore Drill", "Pulls metal from a deposit", 11, 150,
     1800, 520, 50, {}, kBase, false, Style::Plain},
    {"ARMRAD", "ARMRAD", "ARM", "SPECIAL", "Watchtower", "Early warning radar", 12, 90, 1200,
     560, 52, {}, kBase, false, Style::Plain},
    {"ARMWALL", "ARMWALL", "ARM", "FORT", "Barrier Block", "Blocks the way of enemy units", 13,
     2500, 500, 10, 12, {}, kBase, false, Style::Plain},
    // The maker's base set: CORE.
    {"CORCOM", "CORCOM", "CORE", "COMMANDER", "Core Commander",
     "Field commander and master builder", 101, 3300, 60000, 15000, 2600,
     {"CORE_PULSEGUN", "CORE_ERASER", nullptr}, kBase, true, Style::Plain},
    {"CORLAB", "CORLAB", "CORE", "PLANT", "Kbot Foundry", "Builds walking robots", 102, 2500,
     5300, 880, 570, {}, kBase, false, Style::Plain},
    {"CORVP", "CORVP", "CORE", "PLANT", "Tank Yard", "Builds tracked and wheeled vehicles", 103,
     2700, 5700, 930, 640, {}, kBase, false, Style::Plain},
    {"CORCK", "CORCK", "CORE", "CNSTR", "Assembler Kbot", "Light construction kbot", 104, 600,
     3500, 1150, 115, {}, kBase, false, Style::Plain},
    {"CORCV", "CORCV", "CORE", "CNSTR", "Assembler Tractor", "Light construction vehicle", 105,
     880, 3900, 1250, 135, {}, kBase, false, Style::Plain},
    {"CORGRUB", "CORGRUB", "CORE", "KBOT", "Grub", "Light infantry kbot", 106, 300, 1400, 480,
     50, {"CORE_PULSEGUN", nullptr, nullptr}, kBase, false, Style::Plain},
    {"CORMAUL", "CORMAUL", "CORE", "KBOT", "Maul", "Heavy mortar kbot", 107, 900, 2600, 980,
     140, {"CORE_MORTAR", nullptr, nullptr}, kBase, false, Style::Plain},
    {"CORWISP", "CorWisp", "CORE", "TANK", "Wisp", "Fast raiding buggy", 108, 380, 1300, 450,
     60, {"CORE_PULSEGUN", nullptr, nullptr}, kBase, false, Style::Plain},
    {"CORRAM", "CORRAM", "CORE", "TANK", "Battering Ram", "Heavy assault tank", 109, 2300, 5200,
     2100, 340, {"CORE_MORTAR", "CORE_FLAMER", nullptr}, kBase, true, Style::Plain},
    {"CORGEN", "CORGEN", "CORE", "ENERGY", "Fusion Coil", "Steady energy from a sealed core",
     110, 420, 3100, 60, 180, {}, kBase, false, Style::Plain},
    {"CORMEX", "CORMEX", "CORE", "METAL", "Metal Sieve", "Pulls metal from a deposit", 111, 170,
     1900, 540, 52, {}, kBase, false, Style::Plain},
    {"CORWALL", "CORWALL", "CORE", "FORT", "Slab Wall", "Blocks the way of enemy units", 112,
     2700, 520, 10, 14, {}, kBase, false, Style::Plain},
    {"CORSCAN", "CORSCAN", "CORE", "SPECIAL", "Listening Post", "Early warning radar", 113, 95,
     1250, 580, 54, {}, kBase, false, Style::Plain},
    // The maker's expansion: air and sea.
    {"ARMAP", "ARMAP", "ARM", "PLANT", "Airfield", "Builds aircraft", 14, 2100, 6400, 1400,
     640, {}, kExpansion, false, Style::Plain},
    {"ARMKITE", "ARMKITE", "ARM", "VTOL", "Kite", "Nimble air superiority fighter", 15, 260,
     2300, 2600, 85, {"ARM_ROCKET", nullptr, nullptr}, kExpansion, false, Style::Plain},
    {"ARMSY", "ARMSY", "ARM", "PLANT", "Dry Dock", "Builds ships", 16, 2900, 6000, 1000, 700,
     {}, kExpansion, false, Style::Plain},
    {"ARMSKIFF", "ARMSKIFF", "ARM", "SHIP", "Skiff", "Armed patrol boat", 17, 1100, 3600,
     1500, 260, {"ARM_LIGHTLASER", "ARM_CANNON", "ARM_TORPEDO"}, kExpansion, false,
     Style::Plain},
    {"CORAP", "CORAP", "CORE", "PLANT", "Air Pad", "Builds aircraft", 114, 2200, 6500, 1450,
     650, {}, kExpansion, false, Style::Plain},
    {"CORSWARM", "CORSWARM", "CORE", "VTOL", "Swarm", "Carpet bomber", 115, 640, 4100, 5200,
     140, {"CORE_BOMB", nullptr, nullptr}, kExpansion, false, Style::Plain},
    {"CORSY", "CORSY", "CORE", "PLANT", "Slipway", "Builds ships", 116, 3000, 6100, 1050, 720,
     {}, kExpansion, false, Style::Plain},
    {"CORBARGE", "CORBARGE", "CORE", "SHIP", "Gunbarge", "Slow floating gun platform", 117,
     1900, 4200, 1700, 330, {"CORE_MORTAR", "CORE_PULSEGUN", nullptr}, kExpansion, false,
     Style::Lf},
    // A third-party side.
    {"NOVCOM", "NOVCOM", "NOVA", "COMMANDER", "Nova Warden", "Commander of the Nova Corps",
     201, 3000, 58000, 14500, 2400, {"NOVA_ARC", "NOVA_LANCE", nullptr}, kAddOn, true,
     Style::Spaced},
    {"NOVFORGE", "NOVFORGE", "NOVA", "PLANT", "Star Forge", "Builds every Nova unit", 202,
     2300, 5900, 1000, 600, {}, kAddOn, false, Style::Plain},
    {"NOVDRONE", "NOVDRONE", "NOVA", "CNSTR", "Weaver Drone", "Hovering construction drone",
     203, 420, 3000, 1300, 100, {}, kAddOn, false, Style::Plain},
    {"NOVSTRD", "NOVSTRD", "NOVA", "KBOT", "Strider", "Long-legged skirmisher", 204, 610, 2000,
     760, 95, {"NOVA_SHARD", nullptr, nullptr}, kAddOn, false, Style::Lf},
    {"NOVCRAWL", "NOVCRAWL", "NOVA", "TANK", "Crawler", "Armoured crawler with an arc gun", 205,
     1400, 3500, 1300, 210, {"NOVA_ARC", nullptr, nullptr}, kAddOn, false, Style::Plain},
    {"NOVPRISM", "NOVPRISM", "NOVA", "ENERGY", "Prism Array", "Focuses light into energy", 206,
     350, 2700, 50, 150, {}, kAddOn, false, Style::Plain},
    {"NOVSPIRE", "NOVSPIRE", "NOVA", "SPECIAL", "Sensor Spire", "Radar and sonar mast", 207,
     120, 1500, 650, 70, {}, kAddOn, false, Style::Plain},
    // A switched-off third-party archive.
    {"ARMJACK", "ARMJACK", "ARM", "KBOT", "Jackal", "Jumping assault kbot", 18, 700, 2400, 900,
     120, {"ARM_ROCKET", nullptr, nullptr}, kSwitchedOff, false, Style::Plain},
    {"CORBRUTE", "CORBRUTE", "CORE", "KBOT", "Brute", "Slow siege kbot", 118, 1800, 4300,
     1600, 290, {"CORE_MORTAR", "CORE_FLAMER", nullptr}, kSwitchedOff, false, Style::Plain},
    {"ARMZEPH", "ARMZEPH", "ARM", "VTOL", "Zephyr", "Light air transport", 19, 900, 3800,
     3100, 160, {}, kSwitchedOff, false, Style::Plain},
}};
// clang-format on

struct WeaponDef {
    const char* name;
    const char* displayName;
    int id;
    int range;
    // Kept as text so it is written exactly as given, such as 0.9; std::to_string of a double
    // would write 0.900000.
    const char* reloadTime;
    int damage;
};

// Looked up by name through WeaponOf; the ids are written as they stand and are not checked for
// uniqueness.
constexpr std::array<WeaponDef, 13> kWeapons{{
    {"ARM_LIGHTLASER", "Light Laser", 1, 380, "0.9", 18},
    {"ARM_CANNON", "Rail Cannon", 2, 520, "1.6", 70},
    {"ARM_ROCKET", "Sparrow Rockets", 3, 600, "2.2", 55},
    {"ARM_ERASER", "Eraser Beam", 4, 170, "0.9", 4000},
    {"ARM_TORPEDO", "Needle Torpedo", 5, 480, "3.0", 160},
    {"CORE_PULSEGUN", "Pulse Gun", 11, 360, "0.4", 9},
    {"CORE_MORTAR", "Plasma Mortar", 12, 700, "2.8", 110},
    {"CORE_FLAMER", "Flamer", 13, 220, "0.1", 6},
    {"CORE_ERASER", "Eraser Cannon", 14, 170, "0.9", 4000},
    {"CORE_BOMB", "Cluster Bombs", 15, 160, "4.0", 180},
    {"NOVA_ARC", "Arc Projector", 21, 340, "1.2", 40},
    {"NOVA_LANCE", "Photon Lance", 22, 650, "3.5", 260},
    {"NOVA_SHARD", "Shard Launcher", 23, 450, "1.5", 34},
}};

// One build-menu file: `builder` builds `units` in that order, from page `firstMenu`,
// button `firstButton` on, six buttons to a page.
struct MenuFile {
    size_t archive;
    const char* path;
    const char* builder;
    // Page of the first entry; MenuText and MenuEntries both add slot / 6 to it.
    int firstMenu;
    // Button of the first entry on its page; entry i takes slot firstButton + i, so the XBOTSARM
    // file's ARMJACK lands on page 2, button 3, after ARMLAB's own three buttons.
    int firstButton;
    std::array<const char*, 6> units;  // nullptr past the last one
    bool lf;                           // LF line ends instead of CR LF
};

// clang-format off
constexpr std::array<MenuFile, 18> kMenus{{
    {kBase, "download\\ARMCOMDL.TDF", "ARMCOM", 2, 0,
     {"ARMLAB", "ARMVP", "ARMSOLAR", "ARMMEX", "ARMRAD", "ARMWALL"}, false},
    {kBase, "download\\ARMCKDL.TDF", "ARMCK", 2, 0,
     {"ARMLAB", "ARMSOLAR", "ARMMEX", "ARMRAD"}, false},
    {kBase, "download\\ARMLABDL.TDF", "ARMLAB", 2, 0, {"ARMCK", "ARMFLEA", "ARMHOP"}, false},
    {kBase, "download\\ARMVPDL.TDF", "ARMVP", 2, 0, {"ARMCV", "ARMSKIP", "ARMBULL"}, false},
    {kBase, "download\\CORCOMDL.TDF", "CORCOM", 2, 0,
     {"CORLAB", "CORVP", "CORGEN", "CORMEX", "CORSCAN", "CORWALL"}, false},
    {kBase, "download\\CORCVDL.TDF", "CORCV", 2, 0,
     {"CORVP", "CORGEN", "CORMEX", "CORSCAN"}, false},
    {kBase, "download\\CORLABDL.TDF", "CORLAB", 2, 0, {"CORCK", "CORGRUB", "CORMAUL"}, false},
    {kBase, "download\\CORVPDL.TDF", "CORVP", 2, 0, {"CORCV", "CORWISP", "CORRAM"}, false},
    // The expansion adds its plants to the base builders on their second page.
    {kExpansion, "download\\ARMCKRV.TDF", "ARMCK", 3, 0, {"ARMAP", "ARMSY"}, false},
    {kExpansion, "download\\CORCVRV.TDF", "CORCV", 3, 0, {"CORAP", "CORSY"}, false},
    {kExpansion, "download\\ARMAPDL.TDF", "ARMAP", 2, 0, {"ARMKITE"}, false},
    {kExpansion, "download\\ARMSYDL.TDF", "ARMSY", 2, 0, {"ARMSKIFF"}, false},
    {kExpansion, "download\\CORAPDL.TDF", "CORAP", 2, 0, {"CORSWARM"}, false},
    {kExpansion, "download\\CORSYDL.TDF", "CORSY", 2, 0, {"CORBARGE"}, true},
    {kAddOn, "download\\NOVCOMDL.TDF", "NOVCOM", 2, 0, {"NOVFORGE", "NOVPRISM", "NOVSPIRE"},
     true},
    {kAddOn, "download\\NOVFORGEDL.TDF", "NOVFORGE", 2, 0, {"NOVDRONE", "NOVSTRD", "NOVCRAWL"},
     false},
    // The switched-off archive adds to the base plants after their own buttons.
    {kSwitchedOff, "download\\XBOTSARM.TDF", "ARMLAB", 2, 3, {"ARMJACK"}, false},
    {kSwitchedOff, "download\\XBOTSCOR.TDF", "CORLAB", 2, 3, {"CORBRUTE"}, false},
}};
// clang-format on

struct ArchiveDef {
    const char* fileName;
    // Passed on unchanged as the DemoArchive's second value by Archives.
    bool enabled;
    // Read only through detail::CompressionOf.
    hpi::Compression compression;
    // Path inside the archive for WeaponText's output; ArchiveContents adds it only when that text
    // is not empty.
    const char* weaponFile;
};

// The maker's archives are compressed as the maker's are; the add-on stores its files.
constexpr std::array<ArchiveDef, 4> kArchives{{
    {"totala1.hpi", true, hpi::Compression::Zlib, "weapons\\BASEWEAP.TDF"},
    {"Rev31.CCX", true, hpi::Compression::Lz77, "weapons\\REVWEAP.TDF"},
    {"novacorps.ufo", true, hpi::Compression::None, "weapons\\NOVAWEAP.TDF"},
    {"extrabots.xufo", false, hpi::Compression::Zlib, "weapons\\XBOTWEAP.TDF"},
}};

// Per-class values that make the definitions look complete.
struct ClassDef {
    std::string_view unitClass;
    int footprint;
    // Text for the same reason as WeaponDef's reloadTime: it is written exactly as given.
    const char* maxVelocity;
    int sightDistance;
    int radarDistance;
    // Written as Builder=1 or Builder=0.
    bool builder;
};

// Row 3 must stay KBOT, since ClassOf returns kClasses[3] for any class not listed.
constexpr std::array<ClassDef, 11> kClasses{{
    {"COMMANDER", 2, "1.1", 450, 700, true},
    {"PLANT", 6, "0", 273, 0, true},
    {"CNSTR", 3, "1.2", 260, 0, true},
    {"KBOT", 2, "1.5", 300, 0, false},
    {"TANK", 3, "1.8", 320, 0, false},
    {"ENERGY", 5, "0", 210, 0, false},
    {"METAL", 3, "0", 200, 0, false},
    {"SPECIAL", 2, "0", 400, 2200, false},
    {"FORT", 2, "0", 100, 0, false},
    {"VTOL", 3, "9.5", 480, 0, false},
    {"SHIP", 4, "2.4", 420, 0, false},
}};

// Linear search by class name; an unknown class gets the KBOT row, so FbiText always has
// footprint, speed and sight values to write.
const ClassDef& ClassOf(std::string_view unitClass) {
    for (const ClassDef& def : kClasses)
        if (def.unitClass == unitClass) return def;
    return kClasses[3];
}

// Returns null for a name not in kWeapons; WeaponText then writes no section for that name.
const WeaponDef* WeaponOf(std::string_view name) {
    for (const WeaponDef& def : kWeapons)
        if (def.name == name) return &def;
    return nullptr;
}

// Writes lines with one line end and one key style.
class TextWriter {
public:
    // end_ views a string literal, which lives for the whole program, so the view never dangles.
    TextWriter(bool lf, bool spaced) : end_(lf ? "\n" : "\r\n"), spaced_(spaced) {}

    void Line(std::string_view text) {
        out_.append(text);
        out_.append(end_);
    }
    // A value line, with an optional comment after the semicolon.
    void Key(std::string_view key, std::string_view value, std::string_view comment = {}) {
        // Every value line starts with exactly one tab, then Key=Value; or Key = Value; when
        // spaced, for example a tab followed by MENU=2;.
        out_.push_back('\t');
        out_.append(key);
        out_.append(spaced_ ? " = " : "=");
        out_.append(value);
        out_.push_back(';');
        // The comment follows the semicolon, so the value itself still ends at ';'.
        if (!comment.empty()) {
            out_.append(" // ");
            out_.append(comment);
        }
        out_.append(end_);
    }
    // Integers go through std::to_string and take no comment; FbiText converts MaxDamage itself
    // where it needs the comment form.
    void Key(std::string_view key, int value) { Key(key, std::to_string(value)); }
    // Moves the text out and leaves out_ valid but unspecified, so call it once, after the last
    // line.
    std::string Take() { return std::move(out_); }

private:
    std::string out_;
    std::string_view end_;
    bool spaced_;
};

// Up to four characters of the side, a dash and the number modulo 1000 in at least three digits:
// ARM with 7 gives ARM-007, NOVA with 201 gives NOVA-201, and CORE with 1118 would give CORE-118.
// The longest result, for -999, is nine characters plus the terminator, well inside the 16-byte
// buffer.
std::string Designation(const UnitDef& unit) {
    char text[16];
    std::snprintf(text, sizeof text, "%.4s-%03d", unit.side, unit.unitNumber % 1000);
    return text;
}

// Writes a unit's definition: a comment line, then the [UNITINFO] block with identity keys,
// footprint and speed from the class row, strength and costs, and one weaponN key for each weapon
// before the first null.
std::string FbiText(const UnitDef& unit) {
    const ClassDef& cls = ClassOf(unit.unitClass);
    // Plain uses CR LF, Lf and Spaced use LF, and only Spaced puts blanks around '='.
    TextWriter w(unit.style != Style::Plain, unit.style == Style::Spaced);
    w.Line(std::string("// ") + unit.displayName + ": an invented unit of the Vuz demo.");
    w.Line("[UNITINFO]");
    w.Line("{");
    w.Key("UnitName", unit.unitName);
    w.Key("Version", "1.0");
    w.Key("Side", unit.side);
    w.Key("Objectname", unit.fileName);
    w.Key("Designation", Designation(unit));
    w.Key("Name", unit.displayName);
    w.Key("Description", unit.description);
    w.Key("TEDClass", unit.unitClass);
    w.Key("UnitNumber", unit.unitNumber);
    w.Key("FootprintX", cls.footprint);
    w.Key("FootprintZ", cls.footprint);
    w.Line("\t// Strength and cost");
    // Only commanders get a comment after their value, so a reader meets both forms of MaxDamage.
    if (std::string_view(unit.unitClass) == "COMMANDER") {
        // A comment after the value: the value ends at the semicolon.
        w.Key("MaxDamage", std::to_string(unit.maxDamage), "tougher than it looks");
    } else {
        w.Key("MaxDamage", unit.maxDamage);
    }
    w.Key("BuildTime", unit.buildTime);
    w.Key("BuildCostEnergy", unit.costEnergy);
    w.Key("BuildCostMetal", unit.costMetal);
    w.Key("MaxVelocity", cls.maxVelocity);
    w.Key("SightDistance", cls.sightDistance);
    w.Key("RadarDistance", cls.radarDistance);
    w.Key("Builder", cls.builder ? 1 : 0);
    // Numbered from 1: ARMSKIFF's three weapons give weapon1 to weapon3. The loop stops at the
    // first null, so a weapon after a null is never written.
    for (size_t i = 0; i < unit.weapons.size() && unit.weapons[i]; ++i)
        w.Key("weapon" + std::to_string(i + 1), unit.weapons[i]);
    w.Line("}");
    return w.Take();
}

// The reader takes each value by its character position after dropping one leading tab,
// so every value line has exactly one tab before it and no blanks.
std::string MenuText(const MenuFile& menu) {
    // Menu files only vary their line ends; their keys are never spaced.
    TextWriter w(menu.lf, false);
    // Sections are numbered from 1 in each file, whatever button the entry takes.
    int number = 1;
    for (size_t i = 0; i < menu.units.size() && menu.units[i]; ++i, ++number) {
        // slot counts buttons across pages: with firstMenu 2, slot 3 gives MENU 2 + 3/6 = 2 and
        // BUTTON 3, and slot 6 would give MENU 3 and BUTTON 0.
        const int slot = menu.firstButton + static_cast<int>(i);
        w.Line("[MENUENTRY" + std::to_string(number) + "]");
        w.Line("{");
        w.Key("UNITMENU", menu.builder);
        w.Key("MENU", menu.firstMenu + slot / 6);
        w.Key("BUTTON", slot % 6);
        w.Key("UNITNAME", menu.units[i]);
        w.Line("}");
    }
    return w.Take();
}

// Writes each distinct weapon that the units of one archive carry, in the order of first use,
// always with CR LF and no blanks around '='.
std::string WeaponText(size_t archive) {
    TextWriter w(false, false);
    // Holds views of the tables' literals; std::find compares them with each name by text, not by
    // pointer.
    std::vector<std::string_view> written;
    for (const UnitDef& unit : kUnits) {
        if (unit.archive != archive) continue;
        for (const char* name : unit.weapons) {
            // A weapon shared by several units of the archive gets one section: ARM_LIGHTLASER,
            // carried by four base units, is written once.
            if (!name || std::find(written.begin(), written.end(), name) != written.end()) continue;
            // Recorded before the lookup, so a name missing from kWeapons is also tried only once.
            written.push_back(name);
            const WeaponDef* found = WeaponOf(name);
            if (!found) continue;
            const WeaponDef& weapon = *found;
            w.Line(std::string("[") + weapon.name + "]");
            w.Line("{");
            w.Key("ID", weapon.id);
            w.Key("name", weapon.displayName);
            w.Key("range", weapon.range);
            w.Key("reloadtime", weapon.reloadTime);
            // The damage block sits one tab deeper, so it is written with Line, because Key always
            // adds exactly one tab.
            w.Line("\t[DAMAGE]");
            w.Line("\t{");
            w.Line("\t\tdefault=" + std::to_string(weapon.damage) + ";");
            w.Line("\t}");
            w.Line("}");
        }
    }
    return w.Take();
}

// Small stand-ins for a model and a script: the demo has no 3D data, and Vuz only needs
// the entries to exist.
std::string PlaceholderBytes(std::string_view kind, std::string_view name) {
    // Always exactly 64 bytes: a fixed prefix, the kind, a space and the name, padded with zero
    // bytes or cut to fit.
    std::string bytes = "VUZDEMO ";
    bytes.append(kind);
    bytes.push_back(' ');
    bytes.append(name);
    bytes.resize(64, '\0');
    return bytes;
}

}  // namespace

// Built on the first call as a function-local static, whose initialisation C++ runs once even
// across threads, and returned by reference for the rest of the program; the order follows
// kArchives.
const std::vector<DemoArchive>& Archives() {
    static const std::vector<DemoArchive> archives = [] {
        std::vector<DemoArchive> out;
        for (const ArchiveDef& def : kArchives) out.push_back({def.fileName, def.enabled});
        return out;
    }();
    return archives;
}

// One entry per kUnits row in the same order, so ArchiveContents can index it with a kUnits
// position; the archive is given by its file name.
const std::vector<DemoUnit>& Units() {
    static const std::vector<DemoUnit> units = [] {
        std::vector<DemoUnit> out;
        for (const UnitDef& def : kUnits)
            out.push_back({def.unitName, def.fileName, def.side, def.unitClass,
                           kArchives[def.archive].fileName, def.model});
        return out;
    }();
    return units;
}

// Flattens the menu files into entries with the same page and button arithmetic as MenuText, so
// both must change together to keep the files and the entries in step.
const std::vector<DemoMenuEntry>& MenuEntries() {
    static const std::vector<DemoMenuEntry> entries = [] {
        std::vector<DemoMenuEntry> out;
        for (const MenuFile& menu : kMenus) {
            for (size_t i = 0; i < menu.units.size() && menu.units[i]; ++i) {
                const int slot = menu.firstButton + static_cast<int>(i);
                out.push_back({menu.builder, menu.firstMenu + slot / 6, slot % 6, menu.units[i],
                               kArchives[menu.archive].fileName});
            }
        }
        return out;
    }();
    return entries;
}

namespace detail {

// at throws std::out_of_range for an index past the table instead of reading beyond it.
hpi::Compression CompressionOf(size_t archiveIndex) {
    return kArchives.at(archiveIndex).compression;
}

// Lists one archive's files in this order: for each of its units, the definition and the picture,
// plus model and script when model is set; then its menu files; then its weapon file when that
// file is not empty.
std::vector<ArchiveFile> ArchiveContents(size_t archiveIndex) {
    std::vector<ArchiveFile> files;
    // Units() follows kUnits order, so units[i] is the entry for kUnits[i] that DrawUnitPicture
    // receives.
    const std::vector<DemoUnit>& units = Units();
    for (size_t i = 0; i < kUnits.size(); ++i) {
        const UnitDef& def = kUnits[i];
        if (def.archive != archiveIndex) continue;
        const std::string name = def.fileName;
        // Entry paths use backslashes, like the menu and weapon paths in the tables.
        files.push_back({"units\\" + name + ".FBI", FbiText(def)});
        files.push_back(
            {"unitpics\\" + name + ".pcx", EncodePcx(DrawUnitPicture(units[i]), 96, 96)});
        if (def.model) {
            files.push_back({"objects3d\\" + name + ".3do", PlaceholderBytes("model", name)});
            files.push_back({"scripts\\" + name + ".cob", PlaceholderBytes("script", name)});
        }
    }
    for (const MenuFile& menu : kMenus)
        if (menu.archive == archiveIndex) files.push_back({menu.path, MenuText(menu)});
    std::string weapons = WeaponText(archiveIndex);
    if (!weapons.empty())
        files.push_back({kArchives.at(archiveIndex).weaponFile, std::move(weapons)});
    return files;
}

}  // namespace detail

}  // namespace demo
