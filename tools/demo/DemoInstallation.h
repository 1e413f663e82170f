#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A small demo game installation, written from data built into the program: archives of
// invented units (definitions, build menus, pictures, a few models and scripts) in a game
// folder, and a Vuz program folder beside it whose profile store points at that game folder.
// The output depends on nothing but the code, so two runs give the same bytes.
namespace demo {

// One archive of the demo game folder.
struct DemoArchive {
    std::string fileName;  // as written, e.g. "totala1.hpi", "Rev31.CCX"
    bool enabled = true;   // false for the switched-off archive (x before its extension)
};

// One unit of the demo.
struct DemoUnit {
    std::string unitName;   // the UnitName value, in the case the definition writes it
    std::string fileName;   // base name of its files (units\FILE.FBI, unitpics\FILE.pcx)
    std::string side;       // ARM, CORE or the add-on side NOVA
    std::string unitClass;  // TEDClass
    std::string archive;    // file name of the archive that holds it
    bool hasModel = false;  // whether objects3d\FILE.3do and scripts\FILE.cob exist
};

// One build-menu button: `builder` builds `unit` from menu page `menu`, button `button`.
struct DemoMenuEntry {
    std::string builder;
    int menu = 0;
    int button = 0;
    std::string unit;
    std::string archive;
};

const std::vector<DemoArchive>& Archives();
const std::vector<DemoUnit>& Units();
const std::vector<DemoMenuEntry>& MenuEntries();

// Where the demo goes for a given folder: absolute paths, the host separator throughout.
struct DemoPaths {
    std::string gameDirectory;  // DIR/TA with a trailing separator, as the store holds it
    std::string programFolder;  // DIR/vuz without a trailing separator
    std::string store;          // DIR/vuz/ov.ini
};
DemoPaths PathsOf(const std::string& dir);

// The game palette: red, green and blue of each of the 256 colours.
const std::array<uint8_t, 768>& GamePalette();

// A file delivered in the program folder: its name and bytes.
struct ProgramFile {
    std::string name;
    std::string bytes;
};

// The test unit definitions of the unit viewer export, armZORVunit.fbi and
// corZORVunit.fbi, as the project's assets folder holds them.
const std::vector<ProgramFile>& TestUnitFiles();

// An 8-bit, one-plane, version 5 PCX file of `indices` (width x height palette indices,
// rows top to bottom), run-length encoded row by row, with the game palette at its end.
// Empty when `indices` does not hold exactly width x height bytes.
std::string EncodePcx(std::string_view indices, uint16_t width, uint16_t height);

// The 96 x 96 palette indices of a unit's picture.
std::string DrawUnitPicture(const DemoUnit& unit);

// Writes the demo into `dir` (created when missing): DIR/TA with the archives and a note
// saying what it is, DIR/vuz with the game palette (palette.dat), the test unit definitions
// of the unit viewer export (TestUnitFiles) and the profile store ov.ini. The store is only
// created when it is missing, so a user's edits survive a second run; every other file is
// rewritten with the same bytes. Refuses a DIR/TA that already holds files the demo did
// not write, so a real game folder is never overwritten. False, with `error` set to a
// one-line reason, when anything cannot be written.
bool WriteDemoInstallation(const std::string& dir, std::string& error);

// The profile a player might have made for the demo: store sections (after [tapath]) with a
// few units weighted and limited, a few switched off, two categories on.
const std::string& DemoProfileSections();

}  // namespace demo
