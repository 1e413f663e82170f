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

// Reads "palette.dat" of the program folder (the name found without regard to case). A
// missing file is created empty, so every colour is black. Nothing is reported: a file
// that cannot be read leaves every colour black. With an empty `programFolder` nothing is
// read or created, so no file lands outside the program folder.
GamePalette LoadPalette(std::string_view programFolder);

}  // namespace vuz
