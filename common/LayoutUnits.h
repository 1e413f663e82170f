#pragma once

// Window geometry in layout units of 1/1440 inch, as the windows of both programs are
// designed. The windows convert with the screen's logical DPI: 15 units are one pixel at
// 96 dots per inch.
namespace common {

inline constexpr int kUnitsPerInch = 1440;

// Pixels of a length in layout units at `dpi` dots per inch, to the nearest pixel (halves
// to the even neighbour): 1000 units are 67 pixels at 96 dpi, 600 are 40.
int UnitsToPixels(int units, double dpi);
// Layout units of a length in pixels.
int PixelsToUnits(int pixels, double dpi);

// A control's place: left, top, width and height in layout units.
struct UnitRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const UnitRect&, const UnitRect&) = default;
};

}  // namespace common
