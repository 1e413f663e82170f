#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "vuz/picture/GamePalette.h"
#include "vuz/picture/Pcx.h"

// The drawing surface of unit pictures without a window: 8-bit palette indices with the
// game palette as colour table. The windows wrap it in an indexed image and copy the
// rectangle it reports, unscaled, into the picture box.
namespace vuz {

// The size of the unit picture surface the main window makes.
inline constexpr int32_t kUnitPicWidth = 96;
inline constexpr int32_t kUnitPicHeight = 96;
// The largest side a surface is made with.
inline constexpr int32_t kMaxSurfaceSide = 4096;

// A rectangle of the surface, in pixels.
struct SurfaceRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;

    bool Empty() const { return Width <= 0 || Height <= 0; }
    bool operator==(const SurfaceRect&) const = default;
};

// The left edge at which a picture `pictureWidth` wide is drawn so that it sits centred
// across a box `boxWidth` wide: boxWidth / 2 - pictureWidth / 2, rounded to a whole
// number with halves going to the even neighbour.
int32_t CentredLeft(int32_t boxWidth, int32_t pictureWidth);

class PictureSurface {
public:
    // Makes a `width` x `height` surface, every pixel index 0, whose colour table is `palette`
    // (copied: a later change of the palette does not reach it). False, leaving no surface,
    // when a side is below 1 or above kMaxSurfaceSide.
    bool Initialize(int32_t width, int32_t height, const GamePalette& palette);
    bool IsInitialized() const { return !bits_.empty(); }

    int32_t BmpWidth() const { return width_; }
    int32_t BmpHeight() const { return height_; }
    // The pixel memory: BmpHeight rows of BmpWidth palette indices, top row first, no
    // padding. Empty before Initialize.
    std::span<const uint8_t> Bits() const { return bits_; }
    std::span<uint8_t> Bits() { return bits_; }
    const GamePalette& Palette() const { return palette_; }

    // Copies a decoded picture into the top-left corner, row by row, cut to the surface: a
    // picture as wide as the surface lands row for row, a narrower one keeps its rows, a
    // larger one loses what lies outside. Pixels outside the copied block keep what they
    // held. Returns the rectangle written, which is what is to be drawn, and remembers it.
    // A picture whose pixel count does not match its size copies only its whole rows.
    SurfaceRect CopyPicture(const PCXPicture& picture);

    // The rectangle of the last picture copied in; empty before the first.
    SurfaceRect DrawRect() const { return drawRect_; }
    // Where to draw DrawRect() in a box `boxWidth` wide: centred across it (CentredLeft of
    // the drawn width); the top is 0, touching the box's top edge.
    int32_t DestLeft(int32_t boxWidth) const { return CentredLeft(boxWidth, drawRect_.Width); }

private:
    std::vector<uint8_t> bits_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    GamePalette palette_{};
    SurfaceRect drawRect_;
};

}  // namespace vuz
