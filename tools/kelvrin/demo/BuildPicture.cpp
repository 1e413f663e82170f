// Build pictures of the demo: an emblem per side with the unit's initial, drawn pixel by
// pixel, and the JPEG encoder that writes them.

// jpeglib.h uses size_t and FILE without including their headers.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/kelvrin/demo/TakDemo.h"

namespace kelvrin::demo {

namespace {

struct Rgb {
    uint8_t r, g, b;
};

enum class Shape { Shield, Diamond, Disc, Triangle, Square };

struct SideLook {
    const char* tedclass;
    Rgb background;
    Rgb emblem;
    Rgb letter;
    Shape shape;
};

constexpr std::array<SideLook, 5> kSides{{
    {"Aramon", {34, 58, 140}, {222, 186, 72}, {34, 40, 70}, Shape::Shield},
    {"Taros", {60, 12, 16}, {180, 36, 30}, {16, 8, 8}, Shape::Diamond},
    {"Veruna", {18, 84, 60}, {214, 222, 200}, {18, 60, 44}, Shape::Disc},
    {"Zhon", {110, 70, 30}, {236, 160, 48}, {70, 36, 12}, Shape::Triangle},
    {"Creon", {70, 40, 96}, {180, 150, 96}, {50, 28, 70}, Shape::Square},
}};
// Used for any tedclass not in kSides, such as the empty one that weapon buttons pass.
constexpr SideLook kOtherSide{"", {70, 70, 70}, {170, 170, 170}, {40, 40, 40}, Shape::Disc};

// A 5 x 7 font of the capital letters, one byte a row, bit 4 the leftmost column.
// clang-format off
constexpr std::array<std::array<uint8_t, 7>, 26> kFont{{
    {0x0E,0x11,0x11,0x11,0x1F,0x11,0x11}, {0x1E,0x11,0x11,0x1E,0x11,0x11,0x1E},
    {0x0E,0x11,0x10,0x10,0x10,0x11,0x0E}, {0x1C,0x12,0x11,0x11,0x11,0x12,0x1C},
    {0x1F,0x10,0x10,0x1E,0x10,0x10,0x1F}, {0x1F,0x10,0x10,0x1E,0x10,0x10,0x10},
    {0x0E,0x11,0x10,0x17,0x11,0x11,0x0F}, {0x11,0x11,0x11,0x1F,0x11,0x11,0x11},
    {0x0E,0x04,0x04,0x04,0x04,0x04,0x0E}, {0x07,0x02,0x02,0x02,0x02,0x12,0x0C},
    {0x11,0x12,0x14,0x18,0x14,0x12,0x11}, {0x10,0x10,0x10,0x10,0x10,0x10,0x1F},
    {0x11,0x1B,0x15,0x15,0x11,0x11,0x11}, {0x11,0x11,0x19,0x15,0x13,0x11,0x11},
    {0x0E,0x11,0x11,0x11,0x11,0x11,0x0E}, {0x1E,0x11,0x11,0x1E,0x10,0x10,0x10},
    {0x0E,0x11,0x11,0x11,0x15,0x12,0x0D}, {0x1E,0x11,0x11,0x1E,0x14,0x12,0x11},
    {0x0F,0x10,0x10,0x0E,0x01,0x01,0x1E}, {0x1F,0x04,0x04,0x04,0x04,0x04,0x04},
    {0x11,0x11,0x11,0x11,0x11,0x11,0x0E}, {0x11,0x11,0x11,0x11,0x11,0x0A,0x04},
    {0x11,0x11,0x11,0x15,0x15,0x15,0x0A}, {0x11,0x11,0x0A,0x04,0x0A,0x11,0x11},
    {0x11,0x11,0x11,0x0A,0x04,0x04,0x04}, {0x1F,0x01,0x02,0x04,0x08,0x10,0x1F},
}};
// clang-format on

const SideLook& LookOf(std::string_view tedclass) {
    // The comparison is exact and case-sensitive, so a tedclass that differs only in case gets
    // kOtherSide.
    for (const SideLook& look : kSides)
        if (tedclass == look.tedclass) return look;
    return kOtherSide;
}

// Whether pixel (x, y) of the 64 x 64 picture lies inside the emblem.
bool InsideEmblem(Shape shape, int x, int y) {
    // Doubling keeps the centre, 31.5, on whole numbers: x = 0 and x = 63 both give 63, and x = 31
    // and x = 32 both give 1.
    const int dx = std::abs(2 * x - 63), dy = std::abs(2 * y - 63);  // doubled distances
    switch (shape) {
        case Shape::Shield:
            if (y < 8 || y > 58 || x < 10 || x > 53) return false;
            // Down to row 35 the whole box counts. Below it, the allowed doubled distance is 2 *
            // (58 - y) * 43 / 22, e.g. 19 at y = 53, which keeps x between 22 and 41.
            return y < 36 || dx <= 2 * (58 - y) * 43 / 22;
        case Shape::Diamond:
            return dx + dy <= 108;
        case Shape::Disc:
            // A circle of radius 27 pixels, compared squared to avoid a square root.
            return dx * dx + dy * dy <= 54 * 54;
        case Shape::Triangle:
            // The apex is at the top: half the width in pixels equals y - 6, reaching 52 at row
            // 58.
            return y >= 6 && y <= 58 && dx <= (y - 6) * 2;
        case Shape::Square:
            return dx <= 92 && dy <= 92;
    }
    return false;
}

// Percentages above 100 brighten, so each channel is capped at 255: 222 at 130 percent gives 288,
// which is stored as 255.
Rgb Shade(Rgb colour, int percent) {
    auto part = [percent](uint8_t value) {
        return static_cast<uint8_t>(std::min(255, value * percent / 100));
    };
    return {part(colour.r), part(colour.g), part(colour.b)};
}

void Put(std::string& rgb, int x, int y, Rgb colour) {
    // Rows follow one another at 3 bytes a pixel. Nothing checks the bounds, so callers keep x and
    // y within 0 to 63.
    const size_t at = (static_cast<size_t>(y) * kBuildPictureSize + static_cast<size_t>(x)) * 3;
    rgb[at] = static_cast<char>(colour.r);
    rgb[at + 1] = static_cast<char>(colour.g);
    rgb[at + 2] = static_cast<char>(colour.b);
}

// libjpeg reports fatal errors through a callback that must not return.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// The cast works because jpeg_error_mgr is ErrorManager's first member. The message is formatted
// before the jump, since control never returns to libjpeg.
void OnJpegError(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

}  // namespace

std::string DrawBuildPicture(std::string_view tedclass, char initial) {
    const SideLook& look = LookOf(tedclass);
    constexpr int size = kBuildPictureSize;
    std::string rgb(static_cast<size_t>(size * size * 3), '\0');
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // A light falling from the top left on both the ground and the emblem.
            const int light = 130 - (x + y) * 50 / (2 * size);
            const bool inside = InsideEmblem(look.shape, x, y);
            // An inside pixel with an outside pixel two steps away in any of the four directions
            // forms a border about two pixels wide, drawn in the letter colour.
            const bool edge =
                inside &&
                (!InsideEmblem(look.shape, x - 2, y) || !InsideEmblem(look.shape, x + 2, y) ||
                 !InsideEmblem(look.shape, x, y - 2) || !InsideEmblem(look.shape, x, y + 2));
            Rgb colour = inside ? look.emblem : look.background;
            if (edge) colour = look.letter;
            Put(rgb, x, y, Shade(colour, light));
        }
    }
    // Lower-case ASCII letters are raised by 32. Any other character outside A to Z leaves the
    // emblem without a letter.
    const char upper = initial >= 'a' && initial <= 'z' ? static_cast<char>(initial - 32) : initial;
    if (upper < 'A' || upper > 'Z') return rgb;
    const auto& glyph = kFont[static_cast<size_t>(upper - 'A')];
    // Each font pixel becomes a 4 x 4 block, so the 20 x 28 letter starts at x 22 and y 21 and
    // ends at row 48, inside the picture.
    constexpr int scale = 4, left = (size - 5 * scale) / 2, top = (size - 7 * scale) / 2 + 3;
    // Bit 0x10 is the leftmost column, so shifting it right by column walks the row from left to
    // right.
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 5; ++column)
            if (glyph[static_cast<size_t>(row)] & (0x10 >> column))
                for (int y = 0; y < scale; ++y)
                    for (int x = 0; x < scale; ++x)
                        Put(rgb, left + column * scale + x, top + row * scale + y, look.letter);
    return rgb;
}

bool EncodeJpeg(std::string_view rgb, int width, int height, int quality, std::string& jpeg,
                std::string& error) {
    if (width <= 0 || height <= 0 ||
        rgb.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 3) {
        error = "picture size does not match its pixels";
        return false;
    }
    jpeg_compress_struct info{};
    ErrorManager manager{};
    info.err = jpeg_std_error(&manager.base);
    // libjpeg's own error_exit ends the process; this one returns control to the setjmp below.
    manager.base.error_exit = OnJpegError;
    unsigned char* buffer = nullptr;
    unsigned long bufferSize = 0;
    // setjmp returns 0 on the first pass. OnJpegError jumps back here with 1, and this branch
    // frees whatever the encoder had allocated before reporting its message.
    if (setjmp(manager.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        error = std::string("JPEG encoder: ") + manager.message;
        return false;
    }
    jpeg_create_compress(&info);
    // libjpeg allocates and grows the output buffer itself; it is released with free once the
    // bytes are copied out.
    jpeg_mem_dest(&info, &buffer, &bufferSize);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const size_t stride = static_cast<size_t>(width) * 3;
    // next_scanline is advanced by each jpeg_write_scanlines call and picks the next row of rgb to
    // pass.
    while (info.next_scanline < info.image_height) {
        // libjpeg takes non-const rows but does not write to them.
        JSAMPROW row =
            reinterpret_cast<JSAMPROW>(const_cast<char*>(rgb.data() + info.next_scanline * stride));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg.assign(reinterpret_cast<const char*>(buffer), bufferSize);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return true;
}

}  // namespace kelvrin::demo
