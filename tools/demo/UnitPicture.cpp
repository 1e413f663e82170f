// The demo's unit pictures: 96 x 96 palette-index drawings (a background in the side's
// colours, a shape for the unit's class in shaded metal with team-coloured parts, the
// side's emblem and the unit's name on a plate) and the PCX encoding they are stored in.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/Text.h"
#include "tools/demo/DemoInstallation.h"

namespace demo {

namespace {

// Width and height of every picture. Take returns kSize * kSize = 9216 bytes row by row, which is
// the width x height size that EncodePcx checks for.
constexpr int kSize = 96;
// Rows 0 to 81 hold the background and the unit; rows 82 to 95 (14 rows) hold the name plate.
constexpr int kPlateTop = 82;  // first row of the name plate

// Colour ramps of the game palette, light to dark.
constexpr std::array<uint8_t, 11> kMetal{81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91};
constexpr std::array<uint8_t, 6> kDarkMetal{88, 89, 90, 91, 92, 93};
constexpr std::array<uint8_t, 7> kStone{65, 66, 67, 68, 69, 70, 71};
constexpr std::array<uint8_t, 6> kGlass{128, 129, 130, 131, 132, 133};
constexpr std::array<uint8_t, 7> kWater{134, 135, 136, 137, 138, 139, 140};
constexpr std::array<uint8_t, 6> kGlow{192, 193, 194, 195, 196, 197};
constexpr std::array<uint8_t, 4> kNano{232, 233, 234, 235};
constexpr std::array<uint8_t, 4> kOre{177, 178, 179, 180};
constexpr std::array<uint8_t, 4> kPlate{92, 93, 94, 95};

constexpr uint8_t kBlack = 0;
constexpr uint8_t kWhite = 80;
constexpr uint8_t kYellow = 208;
constexpr uint8_t kRedLight = 249;
constexpr uint8_t kEngine = 210;

using Ramp = std::span<const uint8_t>;

// Colours of one side: its team colour, a dark background and the plate's edge.
struct SideLook {
    // Index 0 is the lightest. DrawPlate takes its edge line from team[2], and the Core emblem
    // takes its teeth from team[1].
    std::array<uint8_t, 8> team;        // light to dark
    // Sampled by row: DrawBackground maps rows 0 to 81 across these nine entries.
    std::array<uint8_t, 9> background;  // top to bottom
};

constexpr SideLook kArmLook{{98, 99, 100, 101, 102, 103, 104, 105},
                            {135, 136, 137, 138, 139, 140, 141, 142, 143}};
constexpr SideLook kCoreLook{{211, 201, 202, 203, 204, 205, 206, 207},
                             {22, 23, 24, 25, 26, 27, 28, 29, 30}};
constexpr SideLook kAddOnLook{{192, 193, 194, 195, 196, 197, 198, 199},
                              {149, 150, 151, 152, 153, 154, 155, 156, 157}};

enum class Side { Arm, Core, AddOn };

// Anything other than ARM or CORE in any case, including an empty side, is drawn as the add-on
// side.
Side SideOf(std::string_view side) {
    if (common::EqualsNoCase(side, "ARM")) return Side::Arm;
    if (common::EqualsNoCase(side, "CORE")) return Side::Core;
    return Side::AddOn;
}

const SideLook& LookOf(Side side) {
    switch (side) {
        case Side::Arm:
            return kArmLook;
        case Side::Core:
            return kCoreLook;
        case Side::AddOn:
            return kAddOnLook;
    }
    // Reached only for a value outside the three enumerators.
    return kAddOnLook;
}

// A 4 x 4 ordered-dither threshold in (0, 1), so gradients between neighbouring palette
// entries look smooth instead of banded.
double Threshold(int x, int y) {
    static constexpr std::array<int, 16> kBayer{0, 8,  2, 10, 12, 4, 14, 6,
                                                3, 11, 1, 9,  15, 7, 13, 5};
    // The index is (y & 3) * 4 + (x & 3), so the pattern repeats every 4 pixels. For example, x =
    // 5 and y = 2 give index 9, kBayer value 11 and threshold 11.5 / 16 = 0.71875. The thresholds
    // run from 1/32 to 31/32 and never reach 0 or 1.
    return (kBayer[static_cast<size_t>((y & 3) * 4 + (x & 3))] + 0.5) / 16.0;
}

// The ramp entry at position t (0 = first, 1 = last), dithered between neighbours.
uint8_t RampAt(Ramp ramp, double t, int x, int y) {
    // For example, kMetal has 11 entries, so t = 0.25 gives p = 2.5 and i = 2. The fractional part
    // 0.5 beats about half of the thresholds, so roughly half of the pixels take ramp[3] and the
    // rest ramp[2]. Clamping keeps t outside 0..1 in range, and t = 1 gives p = size - 1, which
    // returns the last entry.
    const double p = std::clamp(t, 0.0, 1.0) * static_cast<double>(ramp.size() - 1);
    const auto i = static_cast<size_t>(p);
    if (i + 1 >= ramp.size()) return ramp.back();
    return p - static_cast<double>(i) > Threshold(x, y) ? ramp[i + 1] : ramp[i];
}

// A pixel being painted: its centre in drawing coordinates and its place on the canvas.
struct Pixel {
    // Drawing coordinates before scaling; shapes test these and shades use them for position.
    double mx;
    double my;
    // Canvas coordinates; they choose the dither threshold, so the pattern stays on the pixel grid
    // whatever the scale.
    int x;
    int y;
};

using Shade = std::function<uint8_t(const Pixel&)>;

Shade Flat(uint8_t colour) {
    return [colour](const Pixel&) { return colour; };
}

// Lit from the top left: lighter towards the top and the left of the box.
Shade Lit(Ramp ramp, double x0, double y0, double x1, double y1) {
    return [=](const Pixel& p) {
        // The weights are 35% horizontal and 65% vertical, so the top-left corner gets t = 0 (the
        // first, lightest entry) and the bottom-right corner gets t = 1. max(1.0, ...) keeps a
        // thin or empty box from dividing by zero. Pixels outside the box give t outside 0..1,
        // which RampAt clamps.
        const double t = 0.35 * (p.mx - x0) / std::max(1.0, x1 - x0) +
                         0.65 * (p.my - y0) / std::max(1.0, y1 - y0);
        return RampAt(ramp, t, p.x, p.y);
    };
}

// A vertical cylinder: lightest a little left of the middle, dark at both edges.
Shade Cylinder(Ramp ramp, double x0, double x1) {
    return [=](const Pixel& p) {
        // The middle sits at 40% of the width, and each side is scaled by its own half-width. For
        // example, x0 = 30 and x1 = 66 give a middle of 44.4, so a pixel centred at 30.5 gets t =
        // 13.9 / 14.4 ≈ 0.97.
        const double middle = x0 + 0.4 * (x1 - x0);
        const double half = p.mx < middle ? middle - x0 : x1 - middle;
        return RampAt(ramp, std::abs(p.mx - middle) / std::max(1.0, half), p.x, p.y);
    };
}

// A sphere or dome: lightest at a spot up and left of the centre.
Shade Radial(Ramp ramp, double cx, double cy, double radius) {
    return [=](const Pixel& p) {
        // The lightest spot is 0.3 radii up and to the left of the centre, and t reaches 1 at 1.3
        // radii from that spot. A point on the rim directly right of the centre is about 1.33
        // radii away, so it is clamped to the darkest entry.
        const double dx = p.mx - (cx - radius * 0.3);
        const double dy = p.my - (cy - radius * 0.3);
        return RampAt(ramp, std::sqrt(dx * dx + dy * dy) / (radius * 1.3), p.x, p.y);
    };
}

struct Point {
    double x;
    double y;
};

// Palette indices plus a mask of the pixels that belong to the unit, which get an outline.
// Shapes are given in drawing coordinates; a scale about an anchor lets one shape serve
// at two sizes.
class Canvas {
public:
    // Both buffers start as 9216 zeros: every pixel holds index 0, and none belongs to the unit.
    Canvas() : pixels_(kSize * kSize, 0), mask_(kSize * kSize, 0) {}

    // A drawing point m maps to m * scale + offset, and the offset is chosen so the anchor maps to
    // itself. For example, scale 1.12 about (48, 77) gives ox = 48 - 53.76 = -5.76, and 48 still
    // maps to 48. The scale stays in force until the next SetScale; scale 1 about (0, 0) restores
    // the identity.
    void SetScale(double scale, Point anchor) {
        scale_ = scale;
        ox_ = anchor.x - anchor.x * scale;
        oy_ = anchor.y - anchor.y * scale;
    }
    // Whether shapes drawn from now on are part of the unit (outlined) or scenery.
    void SetObject(bool object) { object_ = object; }

    // The rectangle is half-open: x0 <= mx < x1. Fill's rounded-up bounds may test the pixel just
    // past x1, and this test rejects it.
    void Rect(double x0, double y0, double x1, double y1, const Shade& shade) {
        Fill(x0, y0, x1, y1, shade,
             [&](double mx, double my) { return mx >= x0 && mx < x1 && my >= y0 && my < y1; });
    }

    // Points on the ellipse's boundary count as inside.
    void Ellipse(double cx, double cy, double rx, double ry, const Shade& shade) {
        Fill(cx - rx, cy - ry, cx + rx, cy + ry, shade, [&](double mx, double my) {
            const double dx = (mx - cx) / rx, dy = (my - cy) / ry;
            return dx * dx + dy * dy <= 1.0;
        });
    }

    // The bounding box of the vertices limits which pixels are tested. Each pixel centre inside it
    // is then classified by the even-odd rule, so a self-crossing outline leaves holes where it
    // overlaps itself.
    void Polygon(std::initializer_list<Point> list, const Shade& shade) {
        const std::vector<Point> points(list);
        const Point first = *list.begin();
        double x0 = first.x, y0 = first.y, x1 = x0, y1 = y0;
        for (const Point& p : points) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        Fill(x0, y0, x1, y1, shade, [&](double mx, double my) {
            // Even-odd rule on a ray towards +x.
            bool inside = false;
            // j starts at the last vertex, so the closing edge from the last point back to the
            // first is tested too. An edge counts only when it straddles the pixel's row, so b.y -
            // a.y is never zero in the division, and horizontal edges are skipped.
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const Point& a = points[i];
                const Point& b = points[j];
                if ((a.y > my) != (b.y > my) && mx < (b.x - a.x) * (my - a.y) / (b.y - a.y) + a.x)
                    inside = !inside;
            }
            return inside;
        });
    }

    // A straight bar of the given width between two points.
    void Bar(Point a, Point b, double width, const Shade& shade) {
        // (nx, ny) is perpendicular to a→b with length width / 2, so the four corners form a
        // rectangle centred on the segment. When a equals b, the 1e-9 floor avoids dividing by
        // zero. The normal is then zero, every edge is horizontal, and the bar draws nothing.
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double length = std::max(1e-9, std::sqrt(dx * dx + dy * dy));
        const double nx = -dy / length * width / 2, ny = dx / length * width / 2;
        Polygon({{a.x + nx, a.y + ny},
                 {b.x + nx, b.y + ny},
                 {b.x - nx, b.y - ny},
                 {a.x - nx, a.y - ny}},
                shade);
    }

    // Paints `colour` on every pixel outside the unit that touches it side by side.
    void Outline(uint8_t colour) {
        // Only the four side neighbours count, so a pixel touching the unit only at a corner is
        // not outlined. The mask is left unchanged, so the outline itself does not count as part
        // of the unit.
        std::vector<uint8_t> edge(mask_.size(), 0);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                if (mask_[Index(x, y)]) continue;
                const bool touches = (x > 0 && mask_[Index(x - 1, y)]) ||
                                     (x + 1 < kSize && mask_[Index(x + 1, y)]) ||
                                     (y > 0 && mask_[Index(x, y - 1)]) ||
                                     (y + 1 < kSize && mask_[Index(x, y + 1)]);
                if (touches) edge[Index(x, y)] = 1;
            }
        }
        for (size_t i = 0; i < edge.size(); ++i)
            if (edge[i]) pixels_[i] = colour;
    }

    // Writes outside the canvas are ignored, and the mask is not changed. DrawPlate relies on this
    // for shadow pixels that fall past the edge.
    void Set(int x, int y, uint8_t colour) {
        if (x >= 0 && y >= 0 && x < kSize && y < kSize) pixels_[Index(x, y)] = colour;
    }

    std::string Take() const {
        std::string out(pixels_.size(), '\0');
        for (size_t i = 0; i < pixels_.size(); ++i) out[i] = static_cast<char>(pixels_[i]);
        return out;
    }

private:
    // Callers must pass x and y within 0..kSize-1; there is no bounds check here.
    static size_t Index(int x, int y) { return static_cast<size_t>(y * kSize + x); }

    template <typename Inside>
    void Fill(double x0, double y0, double x1, double y1, const Shade& shade, Inside inside) {
        // The box is mapped to the canvas and clamped to 0..95. floor and ceil widen it by up to a
        // pixel, so every pixel centre inside the shape is tested. Each pixel centre is mapped
        // back with m = (x + 0.5 - offset) / scale. For example, Rect(0, 0, 96, 82) at scale 1
        // visits rows 0 to 82, and row 82's centre, 82.5, fails the my < 82 test.
        const int left = std::max(0, static_cast<int>(std::floor(x0 * scale_ + ox_)));
        const int top = std::max(0, static_cast<int>(std::floor(y0 * scale_ + oy_)));
        const int right = std::min(kSize - 1, static_cast<int>(std::ceil(x1 * scale_ + ox_)));
        const int bottom = std::min(kSize - 1, static_cast<int>(std::ceil(y1 * scale_ + oy_)));
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                const double mx = (x + 0.5 - ox_) / scale_;
                const double my = (y + 0.5 - oy_) / scale_;
                if (!inside(mx, my)) continue;
                pixels_[Index(x, y)] = shade({mx, my, x, y});
                // The mask follows the last shape drawn on each pixel, so scenery painted over the
                // unit removes those pixels from the outline.
                mask_[Index(x, y)] = object_ ? 1 : 0;
            }
        }
    }

    std::vector<uint8_t> pixels_;
    std::vector<uint8_t> mask_;
    double scale_ = 1.0;
    double ox_ = 0.0;
    double oy_ = 0.0;
    bool object_ = true;
};

// What a picture is drawn from: the side's colours and a number from the unit's name that
// varies a few proportions, so units of one class differ.
struct Look {
    // A view of a SideLook's team array; the k*Look constants it is built from have static
    // storage.
    Ramp team;
    int variant;  // 0..3
};

Shade Metal(double x0, double y0, double x1, double y1) {
    return Lit(kMetal, x0, y0, x1, y1);
}
Shade Dark(double x0, double y0, double x1, double y1) {
    return Lit(kDarkMetal, x0, y0, x1, y1);
}
Shade Team(const Look& look, double x0, double y0, double x1, double y1) {
    return Lit(look.team, x0, y0, x1, y1);
}

// Always centred on row 76, 4.5 high, and drawn as scenery so it gets no outline. Afterwards it
// switches back to unit drawing, since every caller draws the unit next.
void GroundShadow(Canvas& c, double cx, double rx) {
    c.SetObject(false);
    c.Ellipse(cx, 76, rx, 4.5, Flat(kBlack));
    c.SetObject(true);
}

void DrawTracks(Canvas& c, double x0, double x1, double top, double bottom) {
    const double middle = (top + bottom) / 2;
    c.Polygon({{x0 + 4, top},
               {x1 - 4, top},
               {x1, middle},
               {x1 - 4, bottom},
               {x0 + 4, bottom},
               {x0, middle}},
              Dark(x0, top, x1, bottom));
    // There are (x1 - x0) / 11 wheel gaps (rounded down), and gaps + 1 wheels spaced evenly from
    // x0 + 4 to x1 - 4. DrawTank's span from 12 to 84 gives 6 gaps with a step of about 10.67, so
    // 7 wheels from x 16 to 80, each of radius 5.
    const int wheels = static_cast<int>((x1 - x0) / 11);
    const double step = (x1 - x0 - 8) / wheels;
    const double radius = (bottom - top) / 2 - 2;
    for (int i = 0; i <= wheels; ++i) {
        const double wx = x0 + 4 + i * step;
        c.Ellipse(wx, middle, radius, radius, Radial(kMetal, wx, middle, radius));
        c.Ellipse(wx, middle, 1.5, 1.5, Flat(kDarkMetal.back()));
    }
}

// Later shapes cover earlier ones: the turret is drawn after the barrels so it hides their roots.
// The turret width (13 to 16) and the barrel end (80 to 87.5) grow with the variant; bit 1 adds a
// second barrel and bit 2 adds a rocket box.
void DrawTank(Canvas& c, const Look& look) {
    GroundShadow(c, 48, 38);
    DrawTracks(c, 12, 84, 61, 75);
    c.Polygon({{9, 62}, {87, 62}, {80, 49}, {16, 49}}, Metal(9, 49, 87, 62));
    c.Rect(17, 54, 79, 57, Team(look, 17, 54, 79, 57));
    const double turret = 13 + look.variant;
    const double barrelEnd = 80 + look.variant * 2.5;
    c.Rect(54, 40, barrelEnd, 44, Metal(54, 38, barrelEnd, 46));
    c.Rect(barrelEnd - 4, 39, barrelEnd, 45, Dark(barrelEnd - 4, 39, barrelEnd, 45));
    if (look.variant & 1) {
        // A second barrel above the first.
        c.Rect(54, 35, barrelEnd - 3, 38.5, Metal(54, 33, barrelEnd, 40));
        c.Rect(barrelEnd - 7, 34, barrelEnd - 3, 39.5, Dark(barrelEnd - 7, 34, barrelEnd, 40));
    }
    c.Ellipse(44, 45, turret, 8.5, Radial(kMetal, 44, 45, turret));
    c.Ellipse(40, 42, 4, 2.2, Flat(kDarkMetal[3]));
    c.Rect(30, 45, 58, 47, Team(look, 30, 45, 58, 47));
    if (look.variant & 2) {
        // A rocket box on the turret's back.
        c.Rect(26, 33, 40, 40, Metal(26, 33, 40, 40));
        // rx takes the values 28, 32 and 36, giving three lights at x 29, 33 and 37.
        for (double rx = 28; rx < 39; rx += 4) c.Ellipse(rx + 1, 36.5, 1.3, 1.3, Flat(kRedLight));
    }
}

// A walking robot; `big` adds a commander's shoulder plates and badge.
void DrawWalker(Canvas& c, const Look& look, bool big) {
    // The legs sit at x 34 and 53. The head starts at row 14 for odd variants and at row 12
    // otherwise, and the gun ends at x 82 to 88 depending on the variant.
    GroundShadow(c, 48, 26);
    // Legs and feet.
    for (const double lx : {34.0, 53.0}) {
        c.Rect(lx, 54, lx + 9, 72, Metal(lx, 54, lx + 9, 72));
        c.Rect(lx + 1, 60, lx + 8, 64, Team(look, lx + 1, 60, lx + 8, 64));
        c.Rect(lx - 4, 72, lx + 11, 77, Dark(lx - 4, 72, lx + 11, 77));
    }
    c.Rect(31, 50, 65, 57, Dark(31, 50, 65, 57));
    // Body, chest plate, head with its visor.
    c.Polygon({{27, 25}, {69, 25}, {64, 52}, {32, 52}}, Metal(27, 25, 69, 52));
    c.Rect(38, 31, 58, 44, Team(look, 38, 31, 58, 44));
    const double headTop = 12 + (look.variant % 2) * 2;
    c.Rect(40, headTop, 56, 26, Metal(40, headTop, 56, 26));
    c.Rect(42, headTop + 4, 54, headTop + 7, Lit(kNano, 42, headTop + 4, 54, headTop + 7));
    // Arms; the right one carries a gun whose length varies.
    c.Rect(19, 27, 28, 50, Metal(19, 27, 28, 50));
    c.Rect(68, 27, 77, 50, Metal(68, 27, 77, 50));
    const double gunEnd = 82 + look.variant * 2;
    c.Rect(70, 44, gunEnd, 49, Dark(70, 44, gunEnd, 49));
    if (!big && (look.variant & 1)) {
        // A rocket pod on the left shoulder.
        c.Rect(16, 16, 30, 26, Metal(16, 16, 30, 26));
        // ry takes 18 and 21.5, and rx takes 18, 21.5, 25 and 28.5, so the pod shows 8 ports.
        for (double ry = 18; ry < 25; ry += 3.5)
            for (double rx = 18; rx < 29; rx += 3.5)
                c.Ellipse(rx + 1, ry + 1, 1.2, 1.2, Flat(kBlack));
    }
    if (!big && (look.variant & 2)) {
        // A second gun on the left arm.
        c.Rect(12, 44, 26, 49, Dark(12, 44, 26, 49));
    }
    // Only the commander gets the shoulder plates, the ten-point badge and the antenna with its
    // light. The variant's pod and second gun are left out so these stay clear.
    if (big) {
        c.Ellipse(23, 28, 9, 6, Radial(look.team, 23, 28, 9));
        c.Ellipse(73, 28, 9, 6, Radial(look.team, 73, 28, 9));
        c.Polygon({{48, 32},
                   {50.5, 37},
                   {56, 37.5},
                   {52, 41},
                   {53.5, 46},
                   {48, 43},
                   {42.5, 46},
                   {44, 41},
                   {40, 37.5},
                   {45.5, 37}},
                  Flat(kYellow));
        c.Bar({58, 24}, {63, 6}, 2, Flat(kDarkMetal[2]));
        c.Ellipse(63, 6, 2, 2, Flat(kRedLight));
    }
}

// The roof has 3 or 4 teeth, each 78 / teeth wide (26 or 19.5) across x 9 to 87. The fifth window,
// at x 81, appears only for variants 2 and 3. The stack stands at x 24 for odd variants and at x
// 70 otherwise.
void DrawPlant(Canvas& c, const Look& look) {
    GroundShadow(c, 48, 42);
    c.Rect(9, 40, 87, 77, Metal(9, 40, 87, 77));
    const int teeth = 3 + look.variant % 2;
    const double width = 78.0 / teeth;
    for (int i = 0; i < teeth; ++i) {
        const double x = 9 + i * width;
        c.Polygon({{x, 40}, {x + width, 40}, {x + width, 28}}, Dark(x, 28, x + width, 40));
        c.Bar({x + 3, 37}, {x + width - 2, 31}, 2.5, Lit(kGlass, x, 28, x + width, 40));
    }
    c.Rect(9, 43, 87, 46, Team(look, 9, 43, 87, 46));
    // Gate with a hazard-striped lintel.
    c.Rect(34, 48, 62, 52, [](const Pixel& p) { return ((p.x + p.y) / 3) % 2 ? kYellow : kBlack; });
    c.Rect(34, 52, 62, 77, Lit(kDarkMetal, 34, 52, 62, 77));
    for (double y = 56; y < 76; y += 4) c.Rect(35, y, 61, y + 1, Flat(kDarkMetal.back()));
    // Windows either side of the gate.
    for (const double wx : {13.0, 20.0, 67.0, 74.0, 81.0})
        if (wx < 80 || look.variant >= 2)
            c.Rect(wx, 58, wx + 4, 62, Lit(kGlass, wx, 58, wx + 4, 62));
    // Stack with a beacon.
    const double sx = look.variant % 2 ? 24 : 70;
    c.Rect(sx, 14, sx + 9, 40, Cylinder(kMetal, sx, sx + 9));
    c.Rect(sx, 18, sx + 9, 21, Team(look, sx, 18, sx + 9, 21));
    c.Rect(sx + 3, 11, sx + 6, 14, Flat(kRedLight));
}

void DrawBuilder(Canvas& c, const Look& look) {
    GroundShadow(c, 44, 34);
    DrawTracks(c, 12, 76, 63, 75);
    c.Polygon({{10, 64}, {78, 64}, {72, 52}, {16, 52}}, Metal(10, 52, 78, 64));
    c.Rect(16, 57, 72, 60, Team(look, 16, 57, 72, 60));
    c.Rect(18, 38, 36, 52, Metal(18, 38, 36, 52));
    c.Rect(21, 41, 33, 46, Lit(kGlass, 21, 41, 33, 46));
    // The nano arm: two segments ending in a glowing emitter.
    const Point shoulder{44, 50};
    // The elbow moves left and down as the variant grows, from (66, 20) at variant 0 to (60, 23)
    // at variant 3.
    const Point elbow{66.0 - look.variant * 2, 20.0 + look.variant};
    const Point tip{80, 34};
    c.Ellipse(shoulder.x, shoulder.y, 6, 5, Radial(kMetal, shoulder.x, shoulder.y, 6));
    c.Bar(shoulder, elbow, 6, Metal(40, 18, 70, 52));
    c.Bar(elbow, tip, 4.5, Metal(60, 18, 84, 38));
    c.Ellipse(elbow.x, elbow.y, 4, 4,
              Team(look, elbow.x - 4, elbow.y - 4, elbow.x + 4, elbow.y + 4));
    c.Ellipse(tip.x, tip.y + 2, 4.5, 4.5, Radial(kNano, tip.x, tip.y + 2, 4.5));
}

void DrawEnergy(Canvas& c, const Look& look) {
    GroundShadow(c, 48, 40);
    for (const double px : {11.0, 80.0}) {
        c.Rect(px, 38, px + 5, 77, Cylinder(kMetal, px, px + 5));
        c.Rect(px - 1, 42, px + 6, 45, Team(look, px - 1, 42, px + 6, 45));
        c.Rect(px - 1, 50, px + 6, 53, Team(look, px - 1, 50, px + 6, 53));
    }
    // The glowing dome has a radius of 24 to 27. The base rectangle drawn next covers its lower
    // half, so only a half-dome shows.
    const double radius = 24 + look.variant;
    c.Ellipse(48, 56, radius, radius - 2, Radial(kGlow, 48, 56, radius));
    c.Rect(16, 56, 80, 77, Metal(16, 56, 80, 77));
    c.Rect(16, 59, 80, 62, Team(look, 16, 59, 80, 62));
    for (double vx = 22; vx < 76; vx += 8) c.Rect(vx, 66, vx + 4, 73, Dark(vx, 66, vx + 4, 73));
    c.Polygon({{52, 34}, {41, 48}, {47, 48}, {43, 58}, {56, 43}, {50, 43}, {55, 34}}, Flat(kWhite));
}

void DrawExtractor(Canvas& c, const Look& look) {
    GroundShadow(c, 48, 38);
    c.Ellipse(48, 71, 35, 6.5, Dark(13, 64, 83, 78));
    c.Rect(30, 38, 66, 71, Cylinder(kMetal, 30, 66));
    // There are 2 bands for even variants and 3 for odd ones, spaced 22 / bands apart from y 45:
    // 45 and 56, or 45, about 52.3 and about 59.7.
    const int bands = 2 + look.variant % 2;
    for (int i = 0; i < bands; ++i) {
        const double y = 45 + i * (22.0 / bands);
        c.Rect(30, y, 66, y + 3, Cylinder(look.team, 30, 66));
    }
    c.Ellipse(48, 38, 18, 5, Lit(kMetal, 30, 33, 66, 43));
    c.Bar({20, 26}, {76, 42}, 4.5, Dark(20, 24, 76, 44));
    c.Bar({20, 42}, {76, 26}, 4.5, Dark(20, 24, 76, 44));
    c.Ellipse(48, 34, 6, 4.5, Radial(look.team, 48, 34, 6));
    for (const Point ore : {Point{14, 75}, Point{81, 74}, Point{75, 78}})
        c.Ellipse(ore.x, ore.y, 3.5, 2.5, Radial(kOre, ore.x, ore.y, 3.5));
}

void DrawFort(Canvas& c, const Look& look) {
    GroundShadow(c, 48, 42);
    auto bricks = [](const Pixel& p) {
        // Brick courses are 7 units high, and the last unit of each course is mortar. Vertical
        // joints fall every 12 units, shifted by 6 on odd courses. For example, my = 13.5 is in
        // course 1, and 13 % 7 = 6, so it is mortar.
        const int row = static_cast<int>(p.my) / 7;
        const bool mortar =
            static_cast<int>(p.my) % 7 == 6 || (static_cast<int>(p.mx) + (row % 2) * 6) % 12 == 0;
        return mortar ? kStone.back() : RampAt(kStone, (p.my - 30) / 60, p.x, p.y);
    };
    c.Rect(9, 44, 87, 77, bricks);
    // There are 3 merlons, or 4 for variants 2 and 3, each with a gap of the same pitch between
    // them. 3 merlons give a pitch of 78 / 5 = 15.6, so they start at x 9, 40.2 and 71.4, and the
    // last ends exactly at 87.
    const int crenels = 3 + (look.variant >= 2 ? 1 : 0);
    const double pitch = 78.0 / (2 * crenels - 1);
    for (int i = 0; i < crenels; ++i) {
        const double x = 9 + 2 * i * pitch;
        c.Rect(x, 34, x + pitch, 44, bricks);
    }
    c.Rect(46, 10, 49, 34, Flat(kDarkMetal[3]));
    c.Polygon({{49, 11}, {68, 16}, {49, 22}}, Team(look, 49, 11, 68, 22));
}

void DrawRadar(Canvas& c, const Look& look) {
    GroundShadow(c, 48, 22);
    c.Polygon({{28, 77}, {68, 77}, {59, 62}, {37, 62}}, Metal(28, 62, 68, 77));
    c.Rect(33, 70, 63, 72, Team(look, 33, 70, 63, 72));
    // Every sixth diagonal, counted by (int my + int mx) % 6, is dark, which gives the mast a
    // lattice.
    c.Rect(45, 28, 51, 62, [](const Pixel& p) {
        return (static_cast<int>(p.my) + static_cast<int>(p.mx)) % 6 == 0 ? kDarkMetal.back()
                                                                          : kMetal[5];
    });
    // The dish is 26 to 30.5 units wide, and its dark inner ellipse is 5 units narrower.
    const double width = 26 + look.variant * 1.5;
    c.Ellipse(48, 26, width, 10, Lit(kMetal, 48 - width, 16, 48 + width, 36));
    c.Ellipse(48, 27, width - 5, 7, Lit(kDarkMetal, 48 - width, 20, 48 + width, 34));
    c.Bar({48, 27}, {48, 12}, 2, Flat(kMetal[4]));
    c.Ellipse(48, 11, 2.5, 2.5, Radial(kNano, 48, 11, 2.5));
    c.Rect(43, 58, 53, 60, Team(look, 43, 58, 53, 60));
}

void DrawAircraft(Canvas& c, const Look& look) {
    // Uses its own shadow rather than GroundShadow, on row 77 and shifted right to x 50, so it
    // sits apart from the hull as a flying craft's shadow.
    c.SetObject(false);
    c.Ellipse(50, 77, 26, 3.5, Flat(kBlack));
    c.SetObject(true);
    // sweep runs from 6 to 12, and the wing tips drop by sweep / 2 (3 to 6 units).
    const double sweep = 6 + look.variant * 2;
    c.Polygon({{7, 54 + sweep / 2},
               {48, 34},
               {89, 54 + sweep / 2},
               {89, 58 + sweep / 2},
               {48, 50},
               {7, 58 + sweep / 2}},
              Metal(7, 34, 89, 62));
    c.Polygon(
        {{9, 55 + sweep / 2}, {21, 49 + sweep / 3}, {21, 55 + sweep / 3}, {9, 58 + sweep / 2}},
        Team(look, 9, 48, 21, 60));
    c.Polygon(
        {{87, 55 + sweep / 2}, {75, 49 + sweep / 3}, {75, 55 + sweep / 3}, {87, 58 + sweep / 2}},
        Team(look, 75, 48, 87, 60));
    c.Polygon({{33, 71}, {48, 62}, {63, 71}, {63, 74}, {33, 74}}, Metal(33, 62, 63, 74));
    c.Ellipse(48, 44, 9, 31, Cylinder(kMetal, 39, 57));
    c.Ellipse(48, 27, 4.5, 8, Radial(kGlass, 48, 27, 8));
    c.Rect(45, 50, 51, 58, Team(look, 45, 50, 51, 58));
    c.Ellipse(42, 74, 2.5, 2.5, Flat(kEngine));
    c.Ellipse(54, 74, 2.5, 2.5, Flat(kEngine));
}

void DrawShip(Canvas& c, const Look& look) {
    // No ground shadow is drawn for the ship; DrawWater later covers the hull's lower part
    // instead.
    c.Polygon({{5, 53}, {90, 53}, {80, 72}, {14, 72}}, Metal(5, 53, 90, 72));
    c.Rect(10, 56, 86, 59, Team(look, 10, 56, 86, 59));
    c.Rect(29, 37, 57, 53, Metal(29, 37, 57, 53));
    c.Rect(33, 41, 53, 45, Lit(kGlass, 33, 41, 53, 45));
    c.Rect(41, 16, 44, 37, Flat(kMetal[4]));
    c.Rect(36, 21, 50, 23, Flat(kMetal[6]));
    c.Ellipse(42.5, 15, 2, 2, Flat(kRedLight));
    const double barrel = 84 + look.variant;
    c.Rect(70, 46, barrel, 49, Dark(70, 46, barrel, 49));
    c.Ellipse(68, 50, 7, 4, Radial(kMetal, 68, 50, 7));
    c.Rect(8, 47, 20, 49, Dark(8, 47, 20, 49));
    c.Ellipse(21, 50, 5, 3, Radial(kMetal, 21, 50, 5));
}

// Water in front of a ship's hull, drawn after the outline so the hull sits in it.
void DrawWater(Canvas& c) {
    c.SetObject(false);
    // Drawn as scenery over rows 66 to 81 after Outline, it overwrites the hull's lower part and
    // its outline, so the hull looks sunk. A crest falls where the row is a multiple of 3 and (x +
    // 5 * (y - 66)) is a multiple of 13; every other pixel takes the water ramp by depth.
    c.Rect(0, 66, kSize, kPlateTop, [](const Pixel& p) {
        const bool crest = (p.x + (p.y - 66) * 5) % 13 == 0 && (p.y % 3) == 0;
        return crest ? kGlass[1] : RampAt(kWater, (p.my - 66) / 16, p.x, p.y);
    });
}

void DrawBackground(Canvas& c, const SideLook& side) {
    c.SetObject(false);
    // Always drawn first, as scenery, so the whole upper area gets a colour before the unit is
    // drawn over it.
    c.Rect(0, 0, kSize, kPlateTop,
           [&](const Pixel& p) { return RampAt(side.background, p.my / kPlateTop, p.x, p.y); });
}

// The side's badge in the top left corner, each side with a distinct figure.
void DrawEmblem(Canvas& c, Side side, const SideLook& look) {
    c.SetObject(false);
    const Ramp team(look.team);
    switch (side) {
        case Side::Arm:
            c.Ellipse(11, 11, 8, 8, Flat(kBlack));
            c.Ellipse(11, 11, 7, 7, Radial(team, 11, 11, 7));
            c.Bar({11, 5}, {7, 16}, 1.8, Flat(kWhite));
            c.Bar({11, 5}, {15, 16}, 1.8, Flat(kWhite));
            c.Rect(9, 11, 13, 12.5, Flat(kWhite));
            break;
        case Side::Core:
            c.Ellipse(11, 11, 8.5, 8.5, Flat(kBlack));
            for (int i = 0; i < 8; ++i) {
                // Eight squares at 45-degree steps on a ring of radius 6.5 form the teeth. The
                // ellipse drawn after them covers their inner halves.
                const double angle = i * 3.14159265358979 / 4;
                const double tx = 11 + std::cos(angle) * 6.5, ty = 11 + std::sin(angle) * 6.5;
                c.Rect(tx - 1.5, ty - 1.5, tx + 1.5, ty + 1.5, Flat(team[1]));
            }
            c.Ellipse(11, 11, 6, 6, Radial(team, 11, 11, 6));
            c.Ellipse(11, 11, 2.5, 2.5, Flat(kBlack));
            break;
        case Side::AddOn:
            c.Polygon({{11, 1},
                       {13.5, 8.5},
                       {21, 11},
                       {13.5, 13.5},
                       {11, 21},
                       {8.5, 13.5},
                       {1, 11},
                       {8.5, 8.5}},
                      Radial(team, 11, 11, 10));
            c.Ellipse(11, 11, 2, 2, Flat(kWhite));
            break;
    }
}

// A 3 x 5 font for the name plate: each glyph is five rows of three bits, top bit left.
constexpr std::array<uint16_t, 36> kGlyphs{
    // A-Z
    0b010'101'111'101'101, 0b110'101'110'101'110, 0b011'100'100'100'011, 0b110'101'101'101'110,
    0b111'100'110'100'111, 0b111'100'110'100'100, 0b011'100'101'101'011, 0b101'101'111'101'101,
    0b111'010'010'010'111, 0b001'001'001'101'010, 0b101'101'110'101'101, 0b100'100'100'100'111,
    0b101'111'111'101'101, 0b110'101'101'101'101, 0b010'101'101'101'010, 0b110'101'110'100'100,
    0b010'101'101'110'011, 0b110'101'110'101'101, 0b011'100'010'001'110, 0b111'010'010'010'010,
    0b101'101'101'101'111, 0b101'101'101'101'010, 0b101'101'111'111'101, 0b101'101'010'101'101,
    0b101'101'010'010'010, 0b111'001'010'100'111,
    // 0-9
    0b111'101'101'101'111, 0b010'110'010'010'111, 0b110'001'010'100'111, 0b110'001'010'001'110,
    0b101'101'111'001'001, 0b111'100'110'001'110, 0b011'100'111'101'111, 0b111'001'010'010'010,
    0b111'101'111'101'111, 0b111'101'111'001'110};

// Lowercase letters share the uppercase glyphs. Other characters return -1; DrawPlate skips them
// but still leaves their cell empty.
int GlyphIndex(char c) {
    if (c >= 'a' && c <= 'z') return c - 'a';
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= '0' && c <= '9') return 26 + (c - '0');
    return -1;
}

// Text at twice the font's size with a shadow, centred on the plate.
void DrawPlate(Canvas& c, std::string_view text, const SideLook& look) {
    c.SetObject(false);
    c.Rect(0, kPlateTop, kSize, kSize, [](const Pixel& p) {
        return RampAt(kPlate, (p.my - kPlateTop) / (kSize - kPlateTop), p.x, p.y);
    });
    c.Rect(0, kPlateTop, kSize, kPlateTop + 1, Flat(look.team[2]));
    // Each character is 8 pixels wide: 3 columns at scale 2 plus a 2-pixel gap. The text is length
    // * 8 - 2 pixels wide, and at most 11 characters are drawn. For example, 8 characters are 62
    // pixels wide and start at x = (96 - 62) / 2 = 17, while 11 characters start at x 5. Glyphs
    // span rows 85 to 94, and their shadows reach row 95.
    constexpr int kScale = 2, kAdvance = 4 * kScale;
    const auto length = static_cast<int>(std::min<size_t>(text.size(), 11));
    const int left = (kSize - (length * kAdvance - kScale)) / 2;
    const int top = kPlateTop + 3;
    for (int i = 0; i < length; ++i) {
        const int glyph = GlyphIndex(text[static_cast<size_t>(i)]);
        if (glyph < 0) continue;
        const uint16_t bits = kGlyphs[static_cast<size_t>(glyph)];
        for (int row = 0; row < 5; ++row) {
            for (int col = 0; col < 3; ++col) {
                // Bit 14 is the top-left cell and bit 0 the bottom-right, so row r and column c
                // read bit 14 - 3r - c.
                if (!((bits >> (14 - row * 3 - col)) & 1)) continue;
                for (int dy = 0; dy < kScale; ++dy) {
                    for (int dx = 0; dx < kScale; ++dx) {
                        const int x = left + i * kAdvance + col * kScale + dx;
                        const int y = top + row * kScale + dy;
                        // Each lit cell puts a black pixel one step down and right, then its own
                        // white pixel.
                        c.Set(x + 1, y + 1, kBlack);
                        c.Set(x, y, kWhite);
                    }
                }
            }
        }
    }
}

// FNV-1a of the name, folded to 0..3.
int VariantOf(std::string_view name) {
    // These are the 32-bit FNV offset basis and prime. The value is reduced modulo 4, giving the
    // variant 0 to 3.
    uint32_t hash = 2166136261u;
    for (const char ch : name) {
        hash ^= static_cast<uint8_t>(ch);
        hash *= 16777619u;
    }
    return static_cast<int>(hash % 4);
}

// Writes the low byte first, as the PCX header's little-endian fields require.
void PutLe16(std::string& out, size_t at, uint16_t value) {
    out[at] = static_cast<char>(value & 0xFF);
    out[at + 1] = static_cast<char>(value >> 8);
}

}  // namespace

// The drawing order matters. The background comes first, then the unit, which is marked in the
// mask. Outline runs next, before any scenery, so only the unit is outlined. Water is added for
// ships, then the emblem and the plate, which sit on top without an outline.
std::string DrawUnitPicture(const DemoUnit& unit) {
    const Side side = SideOf(unit.side);
    const SideLook& sideLook = LookOf(side);
    // The variant comes from the file name, not the UnitName, so two units with the same file name
    // get the same proportions.
    const Look look{Ramp(sideLook.team), VariantOf(unit.fileName)};
    Canvas c;
    DrawBackground(c, sideLook);
    c.SetObject(true);
    const std::string& cls = unit.unitClass;
    // Classes are compared case-sensitively. Any class not listed here, including an empty one, is
    // drawn as a radar.
    if (cls == "COMMANDER") {
        // Scaling about (48, 77) keeps the feet on the shadow line while the figure grows
        // (commander) or shrinks (KBOT). The scale is reset afterwards so the emblem and the plate
        // are drawn at full size.
        c.SetScale(1.12, {48, 77});
        DrawWalker(c, look, true);
        c.SetScale(1.0, {0, 0});
    } else if (cls == "KBOT") {
        c.SetScale(0.92, {48, 77});
        DrawWalker(c, look, false);
        c.SetScale(1.0, {0, 0});
    } else if (cls == "TANK") {
        DrawTank(c, look);
    } else if (cls == "PLANT") {
        DrawPlant(c, look);
    } else if (cls == "CNSTR") {
        DrawBuilder(c, look);
    } else if (cls == "ENERGY") {
        DrawEnergy(c, look);
    } else if (cls == "METAL") {
        DrawExtractor(c, look);
    } else if (cls == "FORT") {
        DrawFort(c, look);
    } else if (cls == "VTOL") {
        DrawAircraft(c, look);
    } else if (cls == "SHIP") {
        DrawShip(c, look);
    } else {
        DrawRadar(c, look);
    }
    c.Outline(kBlack);
    if (cls == "SHIP") DrawWater(c);
    DrawEmblem(c, side, sideLook);
    DrawPlate(c, unit.fileName, sideLook);
    return c.Take();
}

std::string EncodePcx(std::string_view indices, uint16_t width, uint16_t height) {
    // Returns an empty string for a zero dimension or a size mismatch, e.g. 9215 bytes for 96 x
    // 96.
    if (width == 0 || height == 0 || indices.size() != size_t{width} * height) return {};
    constexpr size_t kHeaderSize = 128;
    std::string out(kHeaderSize, '\0');
    out[0] = 10;  // ZSoft
    out[1] = 5;   // version 5: 256-colour palette at the end
    out[2] = 1;   // run-length encoded
    out[3] = 8;   // bits per pixel
    // The window bounds are inclusive, so a 96 x 96 picture stores 0, 0 to 95, 95.
    PutLe16(out, 4, 0);
    PutLe16(out, 6, 0);
    PutLe16(out, 8, static_cast<uint16_t>(width - 1));
    PutLe16(out, 10, static_cast<uint16_t>(height - 1));
    PutLe16(out, 12, 96);  // resolution in dots per inch
    PutLe16(out, 14, 96);
    out[65] = 1;              // one colour plane
    PutLe16(out, 66, width);  // bytes per line: the width, no padding byte
    PutLe16(out, 68, 1);      // colour palette
    // Runs stop at the end of each row, as decoders of every kind expect.
    for (size_t y = 0; y < height; ++y) {
        const std::string_view row = indices.substr(y * width, width);
        for (size_t x = 0; x < row.size();) {
            const char value = row[x];
            // A run is capped at 63 because the count byte holds the count in its low six bits
            // (0xC0 | run). For example, a row of 96 equal bytes v becomes 0xFF v followed by 0xE1
            // v, i.e. 63 + 33. A single byte 0xC5 is written as 0xC1 0xC5.
            size_t run = 1;
            while (x + run < row.size() && row[x + run] == value && run < 63) ++run;
            // A single byte below 0xC0 stands for itself; anything else needs a count byte.
            if (run > 1 || static_cast<uint8_t>(value) >= 0xC0)
                out.push_back(static_cast<char>(0xC0 | run));
            out.push_back(value);
            x += run;
        }
    }
    // The palette section is marker byte 12 followed by 768 bytes, three per colour for 256
    // colours.
    out.push_back(12);  // palette marker
    const std::array<uint8_t, 768>& palette = GamePalette();
    out.append(reinterpret_cast<const char*>(palette.data()), palette.size());
    return out;
}

}  // namespace demo
