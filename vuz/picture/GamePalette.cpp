#include "vuz/picture/GamePalette.h"

#include <string>

#include "common/Files.h"
#include "common/NamesNoCase.h"

namespace vuz {

GamePalette PaletteFromBytes(std::string_view bytes) {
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

GamePalette LoadPalette(std::string_view programFolder) {
    if (programFolder.empty()) return GamePalette{};
    const std::string found = common::FindFileNoCase(programFolder, kPaletteFileName);
    if (found.empty()) {
        // A missing palette file is made as an empty file, and its colours stay black.
        const std::string path = common::JoinPath(programFolder, kPaletteFileName);
        common::WriteFileAtomic(path, {});
        return GamePalette{};
    }
    std::string bytes;
    if (!common::ReadFileBytes(found, bytes)) return GamePalette{};
    return PaletteFromBytes(bytes);
}

}  // namespace vuz
