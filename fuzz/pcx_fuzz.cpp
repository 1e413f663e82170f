// Fuzz target for the unit picture decoder and the copy of a decoded picture onto the
// 96 x 96 drawing surface. The surface lives across inputs, as the main window's does.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "vuz/picture/Pcx.h"
#include "vuz/picture/PictureSurface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static vuz::PictureSurface surface = [] {
        vuz::PictureSurface made;
        if (!made.Initialize(vuz::kUnitPicWidth, vuz::kUnitPicHeight, vuz::GamePalette{}))
            std::abort();
        return made;
    }();

    vuz::PCXPicture picture;
    vuz::PcxError error = vuz::PcxError::None;
    if (!vuz::LoadPCX(std::span<const uint8_t>(data, size), picture, &error)) {
        if (error == vuz::PcxError::None) std::abort();
        return 0;
    }
    // A decoded picture holds exactly its size in pixels, within the 16-bit limit.
    const int64_t pixels = int64_t{picture.PCXWidth} * picture.PCXHeight;
    if (picture.PCXWidth < 1 || picture.PCXHeight < 1 || pixels > vuz::kMaxPcxPixels ||
        picture.PCXPixels.size() != static_cast<size_t>(pixels))
        std::abort();

    const vuz::SurfaceRect rect = surface.CopyPicture(picture);
    if (rect.Width != std::min(picture.PCXWidth, vuz::kUnitPicWidth) ||
        rect.Height != std::min(picture.PCXHeight, vuz::kUnitPicHeight) ||
        surface.Bits().size() != size_t{vuz::kUnitPicWidth} * vuz::kUnitPicHeight)
        std::abort();
    (void)surface.DestLeft(static_cast<int32_t>(size % 300));
    return 0;
}
