/*
 * Builds the game's 256-colour palette from raw bytes and loads it from the program folder,
 * falling back to the built-in copy. PaletteFromBytes takes three bytes per colour. LoadPalette
 * prepares the built-in result first and returns it unless the folder's file is found, read and at
 * least 768 bytes long.
 */
#include "vuz/picture/GamePalette.h"

#include <string>

#include "common/Files.h"
#include "common/NamesNoCase.h"

namespace vuz {

GamePalette PaletteFromBytes(std::string_view bytes) {
    // The view is captured by value. Colour 255 reads bytes 765 to 767.
    auto byteAt = [bytes](size_t at) {
        return at < bytes.size() ? static_cast<uint8_t>(bytes[at]) : uint8_t{0};
    };
    GamePalette palette{};
    for (size_t i = 0; i < palette.size(); ++i) {
        palette[i].Red = byteAt(3 * i);
        palette[i].Green = byteAt(3 * i + 1);
        palette[i].Blue = byteAt(3 * i + 2);
    }
    return palette;
}

LoadedPalette LoadPalette(std::string_view programFolder) {
    const std::array<uint8_t, kPaletteFileSize>& builtIn = BuiltInPaletteBytes();
    // Built up front so that every failing path returns the same built-in palette marked BuiltIn.
    const LoadedPalette fallback{
        PaletteFromBytes(
            std::string_view(reinterpret_cast<const char*>(builtIn.data()), builtIn.size())),
        true};
    if (programFolder.empty()) return fallback;
    const std::string found = common::FindFileNoCase(programFolder, kPaletteFileName);
    std::string bytes;
    // The file is read only when it was found. A 767-byte file still counts as damaged and gives
    // the built-in palette.
    if (found.empty() || !common::ReadFileBytes(found, bytes) || bytes.size() < kPaletteFileSize)
        return fallback;
    return {PaletteFromBytes(bytes), false};
}

}  // namespace vuz
