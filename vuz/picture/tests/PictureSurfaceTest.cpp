// The unit picture surface: 96 x 96 palette indices in the game palette, pictures copied
// into its top-left corner.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "vuz/picture/PictureSurface.h"

namespace vuz {
namespace {

// PictureAt gives values from 1 to 200 only, so 0xEE (238) can never be a picture pixel, and a
// surface pixel still holding it was surely not written.
constexpr uint8_t kOld = 0xEE;  // what the surface held before a copy

// Every entry differs from its neighbours: red i, green 255 - i, blue i * 3 cut to a byte. A
// palette stored shifted, reversed or zeroed fails the equality check in the first test.
GamePalette SomePalette() {
    GamePalette palette{};
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i),
                      static_cast<uint8_t>(i * 3), 0};
    return palette;
}

// Pixel (x, y) of a test picture: never kOld, and different in every row and column.
uint8_t PictureAt(int x, int y) {
    // Worked example: at (9, 2) the value is (63 + 26) % 200 + 1 = 90. The result always lies in
    // 1..200.
    return static_cast<uint8_t>((x * 7 + y * 13) % 200 + 1);
}

// Pixels are stored row after row, `width` per row, so (x, y) sits at y * width + x. A zero or
// negative size gives an empty array because the loops never run.
PCXPicture MakePicture(int32_t width, int32_t height) {
    PCXPicture picture;
    picture.PCXWidth = width;
    picture.PCXHeight = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.PCXPixels.push_back(PictureAt(x, y));
    return picture;
}

// EXPECT rather than ASSERT, since gtest's ASSERT macros only work in functions returning void. A
// failed Initialize is reported, but the surface is still returned.
PictureSurface UnitSurface() {
    PictureSurface surface;
    EXPECT_TRUE(surface.Initialize(kUnitPicWidth, kUnitPicHeight, SomePalette()));
    return surface;
}

TEST(PictureSurfaceTest, NewSurfaceIsBlankAndCarriesThePalette) {
    const PictureSurface surface = UnitSurface();
    EXPECT_EQ(surface.BmpWidth(), 96);
    EXPECT_EQ(surface.BmpHeight(), 96);
    // One byte per pixel with no row padding: 96 * 96 = 9216.
    ASSERT_EQ(surface.Bits().size(), 9216u);
    EXPECT_TRUE(std::all_of(surface.Bits().begin(), surface.Bits().end(),
                            [](uint8_t index) { return index == 0; }));
    EXPECT_EQ(surface.Palette(), SomePalette());
    // No picture has been copied yet, so the drawn rectangle is empty.
    EXPECT_TRUE(surface.DrawRect().Empty());
}

// Each case starts from a working 96 x 96 surface. A refused size must therefore also drop the
// earlier buffer, not only refuse the new one; the last case tests the upper limit.
TEST(PictureSurfaceTest, UnusableSizesMakeNoSurface) {
    for (const auto& [width, height] : std::vector<std::pair<int32_t, int32_t>>{
             {0, 96}, {96, 0}, {-96, 96}, {96, -1}, {kMaxSurfaceSide + 1, 1}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        PictureSurface surface = UnitSurface();
        EXPECT_FALSE(surface.Initialize(width, height, SomePalette()));
        EXPECT_FALSE(surface.IsInitialized());
        EXPECT_TRUE(surface.Bits().empty());
        EXPECT_TRUE(surface.CopyPicture(MakePicture(4, 4)).Empty());
    }
}

// `written` is the rectangle CopyPicture is expected to return and the surface to keep as its
// DrawRect.
struct CopyCase {
    const char* name;
    int32_t width;
    int32_t height;
    SurfaceRect written;
};

// gtest uses this overload to name a failing case by its `name` instead of dumping the struct's
// bytes.
void PrintTo(const CopyCase& c, std::ostream* os) {
    *os << c.name;
}

class SurfaceCopyTest : public ::testing::TestWithParam<CopyCase> {};

// Every surface pixel inside the written rectangle holds the picture's pixel at the same
// place; every other one keeps what the surface held.
TEST_P(SurfaceCopyTest, CopiesRowByRowIntoTheTopLeftCorner) {
    const CopyCase& c = GetParam();
    PictureSurface surface = UnitSurface();
    // Filling with kOld lets the loop below prove that pixels outside the rectangle were left
    // untouched.
    std::fill(surface.Bits().begin(), surface.Bits().end(), kOld);

    const SurfaceRect rect = surface.CopyPicture(MakePicture(c.width, c.height));
    EXPECT_EQ(rect, c.written);
    EXPECT_EQ(surface.DrawRect(), c.written);
    ASSERT_EQ(surface.Bits().size(), 9216u);
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 96; ++x) {
            // Only Width and Height are compared, since every expected rectangle starts at (0, 0).
            const bool inside = x < rect.Width && y < rect.Height;
            ASSERT_EQ(surface.Bits()[static_cast<size_t>(y * 96 + x)],
                      inside ? PictureAt(x, y) : kOld)
                << "surface pixel " << x << ", " << y;
        }
    }
}

// The cases cover an exact fit, smaller pictures, one short on an edge, and cuts on each axis. For
// example, 300 x 50 is cut to 96 wide and keeps its 50 rows.
INSTANTIATE_TEST_SUITE_P(
    Pictures, SurfaceCopyTest,
    ::testing::Values(CopyCase{"full_96x96", 96, 96, {0, 0, 96, 96}},
                      CopyCase{"narrower_64x64", 64, 64, {0, 0, 64, 64}},
                      CopyCase{"one_column_short_95x10", 95, 10, {0, 0, 95, 10}},
                      CopyCase{"full_width_fewer_rows_96x20", 96, 20, {0, 0, 96, 20}},
                      CopyCase{"single_pixel", 1, 1, {0, 0, 1, 1}},
                      CopyCase{"larger_97x97_is_cut", 97, 97, {0, 0, 96, 96}},
                      CopyCase{"wider_300x50_is_cut", 300, 50, {0, 0, 96, 50}},
                      CopyCase{"taller_10x200_is_cut", 10, 200, {0, 0, 10, 96}},
                      CopyCase{"both_larger_200x150_is_cut", 200, 150, {0, 0, 96, 96}}),
    [](const auto& param) { return std::string(param.param.name); });

// A picture whose pixel array does not match its size fields copies only the rows it
// holds in full and reads nothing past its array.
TEST(PictureSurfaceTest, MismatchedPictureCopiesOnlyItsWholeRows) {
    PictureSurface surface = UnitSurface();
    std::fill(surface.Bits().begin(), surface.Bits().end(), kOld);
    PCXPicture cut = MakePicture(10, 10);
    // 35 pixels of a 10-wide picture make 3 whole rows (30 pixels) plus 5 spare. Only rows 0..2
    // are copied, so pixel (9, 2) is written and row 3 keeps kOld.
    cut.PCXPixels.resize(35);
    EXPECT_EQ(surface.CopyPicture(cut), (SurfaceRect{0, 0, 10, 3}));
    EXPECT_EQ(surface.Bits()[2 * 96 + 9], PictureAt(9, 2));
    EXPECT_EQ(surface.Bits()[3 * 96], kOld);

    // A snapshot taken before the failing copies, so that none of them may change a single pixel.
    const std::vector<uint8_t> before(surface.Bits().begin(), surface.Bits().end());
    std::vector<PCXPicture> bad(3, MakePicture(10, 10));
    bad[0].PCXPixels.resize(9);  // not one whole row
    // A zero width and a negative height are each rejected, whatever the pixel array holds.
    bad[1].PCXWidth = 0;
    bad[2].PCXHeight = -5;
    for (const PCXPicture& picture : bad) EXPECT_TRUE(surface.CopyPicture(picture).Empty());
    EXPECT_EQ(std::vector<uint8_t>(surface.Bits().begin(), surface.Bits().end()), before);
    EXPECT_EQ(surface.DrawRect(), (SurfaceRect{0, 0, 10, 3})) << "the last picture copied in";
}

TEST(PictureSurfaceTest, SurfaceNeverMadeCopiesNothing) {
    // Never initialised: no buffer exists, so a copy writes nothing and records no rectangle.
    PictureSurface surface;
    EXPECT_TRUE(surface.CopyPicture(MakePicture(96, 96)).Empty());
    EXPECT_TRUE(surface.Bits().empty());
    EXPECT_TRUE(surface.DrawRect().Empty());
}

struct LeftCase {
    int32_t boxWidth;
    int32_t pictureWidth;
    int32_t left;
};

// boxWidth / 2 - pictureWidth / 2, halves to the even neighbour.
TEST(PictureSurfaceTest, CentredLeftRoundsHalvesToEven) {
    // Worked examples: 100 / 2 - 64 / 2 = 18; 97 and 96 give 48.5 - 48 = 0.5, which becomes 0; 99
    // gives 1.5, which becomes 2; 0 and 1 give -0.5, which becomes 0; 50 and 96 give 25 - 48 =
    // -23.
    for (const LeftCase& c : std::vector<LeftCase>{{96, 96, 0},
                                                   {100, 64, 18},
                                                   {97, 96, 0},   // 0.5
                                                   {99, 96, 2},   // 1.5
                                                   {101, 96, 2},  // 2.5
                                                   {103, 96, 4},  // 3.5
                                                   {96, 95, 0},   // 0.5
                                                   {96, 93, 2},   // 1.5
                                                   {50, 96, -23},
                                                   {93, 96, -2},  // -1.5
                                                   {0, 1, 0}}) {  // -0.5
        EXPECT_EQ(CentredLeft(c.boxWidth, c.pictureWidth), c.left)
            << c.boxWidth << " " << c.pictureWidth;
    }
}

// The left edge follows the drawn rectangle: a picture cut to the surface is centred as
// what is drawn of it.
TEST(PictureSurfaceTest, DestLeftCentresTheDrawnRectangle) {
    PictureSurface surface = UnitSurface();
    surface.CopyPicture(MakePicture(64, 64));
    // 100 / 2 - 64 / 2 = 18.
    EXPECT_EQ(surface.DestLeft(100), 18);
    surface.CopyPicture(MakePicture(96, 96));
    // 60.5 - 48 = 12.5, rounded to the even 12.
    EXPECT_EQ(surface.DestLeft(121), 12);  // 12.5
    surface.CopyPicture(MakePicture(200, 100));
    EXPECT_EQ(surface.DrawRect(), (SurfaceRect{0, 0, 96, 96}));
    // The 200 x 100 picture was cut to 96 x 96, so the result is 0, not CentredLeft(96, 200) =
    // -52.
    EXPECT_EQ(surface.DestLeft(96), 0);
}

}  // namespace
}  // namespace vuz
