#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A small TA:Kingdoms demo installation, written from data built into the program: version 2
// archives of invented units (unit files in the layout of the game's own, build pictures,
// weapon buttons) in a game folder DIR/TAK, and a Kelvrin program folder DIR/kelvrin whose
// settings point at it with a scan due. The output depends on nothing but the code, so two
// runs give the same bytes.
namespace kelvrin::demo {

// One file of the game folder.
struct DemoArchive {
    std::string fileName;  // as written, e.g. "data.hpi", "zhon.ufo", "units.HPI"
    bool wanted = false;   // whether the scan opens it (its name passes the archive rule)
};

// How a unit file is laid out. Most follow the game's habit (CR LF, the keys before the
// nested blocks, a line end after the last brace); the others are the variants met in
// files edited by hand or on other systems.
struct UnitLayout {
    bool lfLineEnds = false;      // LF instead of CR LF
    bool lastLineEnded = true;    // false: the file ends with `}` and no line end
    bool extraEmptyLine = false;  // an empty line after the last one
    bool keysAfterBlock = false;  // "name" and "unitname" after the nested [AdjustJoy] block
    bool tabAfterValue = false;   // a tab after the ";" of "turnrate"
};

// One unit file of the demo.
struct DemoUnit {
    std::string fileName;     // base name of units\FILE.fbi, lower case
    std::string objectName;   // "objectname": the file name in a case of its own
    std::string name;         // "name", the callname
    std::string tedclass;     // "Aramon", "Taros", "Veruna", "Zhon", "Creon", "Npc", "NPC", ...
    std::string category;     // e.g. "ARA MELEE ATTACK"; some are shared between sides
    std::string weapon;       // the name of its [WEAPON1] section, empty for none
    std::string archive;      // file name of the archive that holds it
    std::string pictureName;  // inner path of its build picture, empty for none
    bool listed = false;      // whether the unit list shows it after a scan
    UnitLayout layout;
};

const std::vector<DemoArchive>& Archives();
// Every unit file the scan extracts, the later archive's copy where two hold one path.
const std::vector<DemoUnit>& Units();

// A weapon button: a picture under anims\weaponpic\ (the folder in various cases), which
// the scan leaves alone.
struct WeaponPicture {
    std::string archive;
    std::string path;  // inner path
};
const std::vector<WeaponPicture>& WeaponPictures();

// The unit file data.hpi holds at units\arasword.fbi: patch.ufo, opened later, holds the
// one Units() lists.
DemoUnit PatchedOriginal();

// Where the demo goes for a given folder: absolute paths, the host separator throughout.
struct DemoPaths {
    std::string takDirectory;   // DIR/TAK without a trailing separator
    std::string programFolder;  // DIR/kelvrin without a trailing separator
    std::string settings;       // DIR/kelvrin/ai.dat
};
DemoPaths PathsOf(const std::string& dir);

// The bytes of a unit file in the game's layout: [UNITINFO], `{`, one `\tkey = value;` a
// line, a nested [AdjustJoy] block (with a "name" key of its own), then a [WEAPON1]
// section with its own "name" and a nested [DAMAGE] block when `unit.weapon` is set.
std::string UnitFileText(const DemoUnit& unit);

// A 64 x 64 build picture, 3 bytes (red, green, blue) a pixel, rows top to bottom: an
// emblem in the colours of `tedclass` with `initial` drawn on it.
std::string DrawBuildPicture(std::string_view tedclass, char initial);
inline constexpr int kBuildPictureSize = 64;

// A baseline colour JPEG (JFIF) of `rgb` (width x height pixels, 3 bytes each). False with
// `error` set when `rgb` has the wrong size or the encoder fails.
bool EncodeJpeg(std::string_view rgb, int width, int height, int quality, std::string& jpeg,
                std::string& error);

// Writes the demo into `dir` (created when missing): DIR/TAK with the archives and a note
// saying what it is, DIR/kelvrin with "ai.dat" pointing at DIR/TAK and "scandir" = "yes".
// Every file is rewritten with the same bytes on a second run. Refuses a DIR/TAK that
// already holds files the demo did not write, so a real game folder is never overwritten.
// False, with `error` set to a one-line reason, when anything cannot be written.
bool WriteDemoInstallation(const std::string& dir, std::string& error);

}  // namespace kelvrin::demo
