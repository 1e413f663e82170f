#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The game's palette: unit pictures are shown in it rather than in their own palettes.
namespace vuz {

// One colour, in the byte order of the drawing surface's colour table.
struct PaletteEntry {
    uint8_t Blue = 0;
    uint8_t Green = 0;
    uint8_t Red = 0;
    uint8_t Reserved = 0;  // always 0

    bool operator==(const PaletteEntry&) const = default;
};

// The 256 colours of the game, index 0..255; all black until filled.
using GamePalette = std::array<PaletteEntry, 256>;

// The palette file of the program folder: red, green and blue of each colour, 768 bytes.
inline constexpr std::string_view kPaletteFileName = "palette.dat";
inline constexpr size_t kPaletteFileSize = 768;

// Colour i from bytes 3i (red), 3i + 1 (green) and 3i + 2 (blue), unscaled. Bytes past
// the end read as 0, so a short file fills only the colours it holds; bytes after the
// first 768 are ignored.
GamePalette PaletteFromBytes(std::string_view bytes);

// The game's own palette, built into the program (the "palette.dat" it is delivered with):
// red, green and blue of each colour.
const std::array<uint8_t, kPaletteFileSize>& BuiltInPaletteBytes();

// The palette the unit pictures are shown in, and where it came from.
struct LoadedPalette {
    GamePalette Colours{};
    // The program folder's "palette.dat" was missing, could not be read or held fewer than
    // 768 bytes: the built-in palette stands in for it.
    bool BuiltIn = false;
};

// What the main window's status bar says once when the built-in palette stands in.
inline constexpr std::string_view kBuiltInPaletteNote =
    "The program folder's palette.dat is missing or damaged: unit pictures are shown in the "
    "game palette built into Vuz.";

// Reads "palette.dat" of the program folder (the name found without regard to case); bytes
// after the first 768 are ignored. A file that is missing, unreadable or short gives the
// built-in palette instead, so unit pictures keep their colours; the folder is left as it
// is (nothing is created or repaired). An empty `programFolder` (none known) gives the
// built-in palette too.
LoadedPalette LoadPalette(std::string_view programFolder);

}  // namespace vuz
