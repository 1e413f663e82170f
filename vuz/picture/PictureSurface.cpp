/*
 * Copies decoded PCX pictures into a fixed-size surface of 8-bit palette indices and works out
 * where the copied block sits centred in a box. Initialize must come first: it sizes and zeroes
 * the pixel buffer. CopyPicture writes rows into the top-left corner and records the written
 * rectangle, which DestLeft centres through CentredLeft.
 */
#include "vuz/picture/PictureSurface.h"

#include <algorithm>
#include <cstring>

#include "common/Text.h"

namespace vuz {

int32_t CentredLeft(int32_t boxWidth, int32_t pictureWidth) {
    // Worked in doubles so the halves of odd widths survive until the rounding: box 96 and picture
    // 33 give 48 - 16.5 = 31.5, which rounds to 32, and picture 35 gives 30.5, which rounds to 30.
    const double left = boxWidth / 2.0 - pictureWidth / 2.0;
    return static_cast<int32_t>(common::RoundHalfEven(left));
}

bool PictureSurface::Initialize(int32_t width, int32_t height, const GamePalette& palette) {
    // Cleared before the size check, so a refused size leaves IsInitialized false.
    bits_.clear();
    width_ = 0;
    height_ = 0;
    drawRect_ = {};
    if (width < 1 || height < 1 || width > kMaxSurfaceSide || height > kMaxSurfaceSide)
        return false;
    bits_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    width_ = width;
    height_ = height;
    palette_ = palette;
    return true;
}

SurfaceRect PictureSurface::CopyPicture(const PCXPicture& picture) {
    if (!IsInitialized() || picture.PCXWidth < 1 || picture.PCXHeight < 1) return {};
    const auto pictureWidth = static_cast<size_t>(picture.PCXWidth);
    // Only rows the pixel array holds in full, however the size fields read.
    const size_t wholeRows = picture.PCXPixels.size() / pictureWidth;
    const auto rows = static_cast<int32_t>(std::min(
        {wholeRows, static_cast<size_t>(picture.PCXHeight), static_cast<size_t>(height_)}));
    const int32_t columns = std::min(picture.PCXWidth, width_);
    if (rows < 1) return {};
    for (int32_t y = 0; y < rows; ++y) {
        const size_t from = static_cast<size_t>(y) * pictureWidth;
        const size_t to = static_cast<size_t>(y) * static_cast<size_t>(width_);
        std::memcpy(bits_.data() + to, picture.PCXPixels.data() + from,
                    static_cast<size_t>(columns));
    }
    drawRect_ = {0, 0, columns, rows};
    return drawRect_;
}

}  // namespace vuz
