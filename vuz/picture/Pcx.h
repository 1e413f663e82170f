#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// Unit pictures: ZSoft PCX files, version 5, one plane of run-length encoded 8-bit palette
// indices with a 256-colour palette block at the end. The block must be there, but the
// picture is shown in the game palette, so its colours are not used.
namespace vuz {

// A decoded picture: `PCXWidth` x `PCXHeight` palette indices, rows top to bottom, each
// row left to right, no padding. The pixel at column x, row y of the file's rectangle
// (Xmin..Xmax, Ymin..Ymax) is at index (y - Ymin) x `PCXWidth` + (x - Xmin).
struct PCXPicture {
    std::vector<uint8_t> PCXPixels;
    int32_t PCXWidth = 0;
    int32_t PCXHeight = 0;
};

// Why a file did not decode.
enum class PcxError {
    None,
    Version,        // the version byte is not 5
    Size,           // width or height below 1, or more than kMaxPcxPixels pixels
    PaletteMarker,  // no byte 12 at 769 bytes before the end (also: a file shorter than that)
    RunPastEnd,     // a run goes on past the picture's last pixel
};

const char* PcxErrorText(PcxError error);

// The picture sizes are 16-bit signed numbers, so a picture holds at most this many pixels.
inline constexpr int32_t kMaxPcxPixels = 32767;

// PCX file layout.
inline constexpr size_t kPcxHeaderSize = 128;
inline constexpr size_t kPcxVersionOffset = 1;
inline constexpr size_t kPcxXminOffset = 4;
inline constexpr size_t kPcxYminOffset = 6;
inline constexpr size_t kPcxXmaxOffset = 8;
inline constexpr size_t kPcxYmaxOffset = 10;
inline constexpr uint8_t kPcxVersion = 5;
inline constexpr uint8_t kPcxPaletteMarker = 12;
inline constexpr size_t kPcxPaletteSize = 768;

// Decodes a PCX file held in memory into `picture`; true when a picture was decoded. On
// failure `picture` keeps what it held and `error` (when given) says why.
//
// The decoder follows the file as the game's pictures are read: the header's encoding,
// bits per pixel, planes and bytes per line are not looked at; the data is one plane of
// 8-bit indices whose rows are exactly as long as the picture is wide, so padding bytes
// of a file with odd rows are taken as pixels. A run may go on from one row into the
// next; a run of length 0 stores nothing but still uses its value byte; data is read
// until the picture is full (through the palette block if need be), and bytes past the
// end of the file read as 0.
bool LoadPCX(std::span<const uint8_t> bytes, PCXPicture& picture, PcxError* error = nullptr);
bool LoadPCX(std::string_view bytes, PCXPicture& picture, PcxError* error = nullptr);

}  // namespace vuz
