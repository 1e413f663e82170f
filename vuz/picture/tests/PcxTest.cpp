// Decoding PCX unit pictures from memory: good files of every shape the game's pictures
// come in, and the files the decoder refuses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/demo/DemoInstallation.h"
#include "vuz/picture/Pcx.h"
#include "vuz/picture/tests/PcxTestFiles.h"

namespace vuz {
namespace {

using pcxtest::Bytes;
using pcxtest::File;
using pcxtest::Sized;

// Turns a byte string into the pixel vector type PCXPicture holds, for comparing.
std::vector<uint8_t> Indices(std::string_view bytes) {
    return {bytes.begin(), bytes.end()};
}

std::vector<uint8_t> Repeat(size_t count, uint8_t value) {
    return std::vector<uint8_t>(count, value);
}

// Concatenates the parts in order into one expected pixel vector.
std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

pcxtest::Header At(int xmin, int ymin, int xmax, int ymax) {
    pcxtest::Header header;
    header.xmin = static_cast<int16_t>(xmin);
    header.ymin = static_cast<int16_t>(ymin);
    header.xmax = static_cast<int16_t>(xmax);
    header.ymax = static_cast<int16_t>(ymax);
    return header;
}

// Fields the decoder leaves alone, set to values a strict reader would refuse.
pcxtest::Header OddFields() {
    // With bytesPerLine at 999, File writes that value instead of the width, so the decoder has to
    // use the size fields alone.
    pcxtest::Header header = Sized(2, 2);
    header.manufacturer = 0;
    header.encoding = 0;
    header.bitsPerPixel = 1;
    header.planes = 3;
    header.bytesPerLine = 999;
    return header;
}

// Three rows of three pixels written with a padding byte (0x3F) after each row, as files
// of odd width have them.
pcxtest::Header PaddedOddWidth() {
    // File writes 4 as the bytes per line; the decoder still takes rows as 3 wide.
    pcxtest::Header header = Sized(3, 3);
    header.bytesPerLine = 4;
    return header;
}

// One well-formed file and the size and row-major indices it must decode to.
struct DecodeCase {
    const char* name;
    std::string file;
    int32_t width;
    int32_t height;
    std::vector<uint8_t> pixels;
};

void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

class PcxDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(PcxDecodeTest, DecodesToTheExpectedIndices) {
    const DecodeCase& c = GetParam();
    PCXPicture picture;
    // Preset to a failure value, so the check below shows LoadPCX sets None on success.
    PcxError error = PcxError::Version;
    ASSERT_TRUE(LoadPCX(c.file, picture, &error)) << PcxErrorText(error);
    EXPECT_EQ(error, PcxError::None);
    EXPECT_EQ(picture.PCXWidth, c.width);
    EXPECT_EQ(picture.PCXHeight, c.height);
    EXPECT_EQ(picture.PCXPixels, c.pixels);
}

// The expected pixels follow from the decoder's rules: runs cross row ends, a zero-count run
// consumes its value byte, bytes of 0xC0 and above go out as runs of one, and data is read on into
// the palette and past the file's end until the picture is full.
INSTANTIATE_TEST_SUITE_P(
    Files, PcxDecodeTest,
    ::testing::Values(
        DecodeCase{"literal_bytes", File(Sized(3, 2), Bytes({1, 2, 3, 4, 5, 6})), 3, 2,
                   {1, 2, 3, 4, 5, 6}},
        DecodeCase{"run_continues_into_next_row", File(Sized(3, 2), Bytes({0xC4, 7, 9, 10})), 3,
                   2, {7, 7, 7, 7, 9, 10}},
        DecodeCase{"run_of_length_zero_uses_its_value_byte",
                   File(Sized(2, 2), Bytes({0xC0, 0x55, 1, 2, 0xC0, 0x66, 3, 4})), 2, 2,
                   {1, 2, 3, 4}},
        DecodeCase{"high_values_in_runs_of_one", File(Sized(2, 1), Bytes({0xC1, 0xC5, 0xC1, 0xFF})),
                   2, 1, {0xC5, 0xFF}},
        DecodeCase{"longest_run", File(Sized(9, 7), Bytes({0xFF, 0x2A})), 9, 7, Repeat(63, 0x2A)},
        DecodeCase{"run_ends_on_the_last_pixel", File(Sized(4, 1), Bytes({1, 0xC3, 8})), 4, 1,
                   {1, 8, 8, 8}},
        DecodeCase{"offsets_put_the_top_left_pixel_first",
                   File(At(10, 20, 12, 21), Bytes({1, 2, 3, 4, 5, 6})), 3, 2, {1, 2, 3, 4, 5, 6}},
        DecodeCase{"negative_offsets", File(At(-3, -1, -1, 0), Bytes({1, 2, 3, 4, 5, 6})), 3, 2,
                   {1, 2, 3, 4, 5, 6}},
        DecodeCase{"padding_bytes_taken_as_pixels",
                   File(PaddedOddWidth(), Bytes({1, 2, 3, 0x3F, 4, 5, 6, 0x3F, 7, 8, 9, 0x3F})), 3,
                   3, {1, 2, 3, 0x3F, 4, 5, 6, 0x3F, 7}},
        DecodeCase{"other_header_fields_ignored", File(OddFields(), Bytes({1, 2, 3, 4})), 2, 2,
                   {1, 2, 3, 4}},
        // No pixel data at all: the marker and the palette are read as pixels, then the
        // bytes past the end of the file as 0.
        DecodeCase{"bytes_past_the_end_read_as_zero", File(Sized(40, 20), ""), 40, 20,
                   Join({{12}, Repeat(768, 0x21), Repeat(31, 0)})},
        // A run code as the file's last byte: its value byte lies past the end.
        DecodeCase{"run_value_past_the_end_reads_as_zero",
                   [] {
                       // 257 x 3 = 771 pixels. The data is empty, so the marker (12) and 767
                       // palette bytes (0x21) come first.
                       std::string file = File(Sized(257, 3), "");
                       // The last palette byte becomes a run code of 3 whose value byte lies past
                       // the end, so it reads as 0 and supplies the final 3 pixels: 1 + 767 + 3 =
                       // 771.
                       file.back() = '\xC3';
                       return file;
                   }(),
                   257, 3, Join({{12}, Repeat(767, 0x21), Repeat(3, 0)})},
        DecodeCase{"largest_picture",
                   File(Sized(151, 217),
                        [] {
                            std::string data;
                            // 520 full runs of 63 give 32760 pixels.
                            for (int i = 0; i < 520; ++i) data += Bytes({0xFF, 0x11});
                            // The run of 7 brings the total to 32767, exactly 151 x 217.
                            return data + Bytes({0xC7, 0x11});
                        }()),
                   151, 217, Repeat(32767, 0x11)}),
    [](const auto& param) { return std::string(param.param.name); });

// A picture encoded with runs across rows decodes back to the same indices, whatever its
// width: the decoder does not restart runs at row ends.
TEST(PcxRoundTrip, RunsAcrossRowsGiveBackThePicture) {
    // The sizes include a single column (1x300), where every run longer than one crosses rows, and
    // a single row (255x1).
    for (const auto& [width, height] :
         std::vector<std::pair<int, int>>{{96, 96}, {64, 64}, {37, 23}, {1, 300}, {255, 1}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const std::string indices = pcxtest::Pattern(width, height);
        PCXPicture picture;
        // EncodeRuns ignores row ends, so this round trip holds only because the decoder does the
        // same.
        ASSERT_TRUE(LoadPCX(File(Sized(width, height), pcxtest::EncodeRuns(indices)), picture));
        EXPECT_EQ(picture.PCXWidth, width);
        EXPECT_EQ(picture.PCXHeight, height);
        EXPECT_EQ(picture.PCXPixels, Indices(indices));
    }
}

// The demo installation's pictures, encoded row by row with the game palette at the end,
// decode to what the demo drew.
TEST(PcxRoundTrip, DemoPicturesDecodeToWhatTheDemoDrew) {
    for (const demo::DemoUnit& unit : demo::Units()) {
        SCOPED_TRACE(unit.fileName);
        const std::string drawn = demo::DrawUnitPicture(unit);
        PCXPicture picture;
        // These files come from the demo's own encoder rather than EncodeRuns, so the decoder is
        // checked against a second writer.
        ASSERT_TRUE(LoadPCX(demo::EncodePcx(drawn, 96, 96), picture));
        EXPECT_EQ(picture.PCXWidth, 96);
        EXPECT_EQ(picture.PCXHeight, 96);
        EXPECT_EQ(picture.PCXPixels, Indices(drawn));
    }
}

// A file the decoder must refuse, and the error it must report.
struct RefusedCase {
    const char* name;
    std::string file;
    PcxError error;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class PcxRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

// A refused file leaves the picture decoded before it as it was.
TEST_P(PcxRefusedTest, FailsAndKeepsThePreviousPicture) {
    const RefusedCase& c = GetParam();
    PCXPicture picture;
    // A 2x1 picture decoded first gives the refused call a picture it must leave untouched.
    ASSERT_TRUE(LoadPCX(File(Sized(2, 1), Bytes({4, 5})), picture));
    // Preset to None, so a passing check shows the failure path wrote the reason.
    PcxError error = PcxError::None;
    EXPECT_FALSE(LoadPCX(c.file, picture, &error));
    EXPECT_EQ(error, c.error) << PcxErrorText(error);
    EXPECT_EQ(picture.PCXWidth, 2);
    EXPECT_EQ(picture.PCXHeight, 1);
    EXPECT_EQ(picture.PCXPixels, (std::vector<uint8_t>{4, 5}));
}

std::string WithVersion(uint8_t version) {
    pcxtest::Header header = Sized(2, 2);
    header.version = version;
    return File(header, Bytes({1, 2, 3, 4}));
}

// 128 header bytes, 4 pixel bytes, the marker and 768 palette bytes, 901 bytes in all; the cases
// below cut or extend it.
const std::string kGood = File(Sized(2, 2), Bytes({1, 2, 3, 4}));

// The version check comes first: an empty file reads its version byte as 0. A file cut after the
// version reads its sizes as 0 and gets a 1x1 picture that passes the size check, so it fails on
// length. Adding a byte moves the marker one place off. Sizes: 182 x 181 = 32942 is too many; 4 -
// 5 + 1 gives width 0; -32768 - 0 + 1 gives height -32767. The last case fills 5 of 6 pixels, then
// asks for a run of 2.
INSTANTIATE_TEST_SUITE_P(
    Files, PcxRefusedTest,
    ::testing::Values(
        RefusedCase{"version_3", WithVersion(3), PcxError::Version},
        RefusedCase{"version_0", WithVersion(0), PcxError::Version},
        RefusedCase{"version_6", WithVersion(6), PcxError::Version},
        RefusedCase{"empty_file", "", PcxError::Version},
        RefusedCase{"one_byte", Bytes({10}), PcxError::Version},
        RefusedCase{"header_cut_after_version", kGood.substr(0, 2), PcxError::PaletteMarker},
        RefusedCase{"header_cut_in_sizes", kGood.substr(0, 9), PcxError::PaletteMarker},
        RefusedCase{"header_only", kGood.substr(0, 128), PcxError::PaletteMarker},
        RefusedCase{"one_byte_short_of_a_palette", kGood.substr(0, 768), PcxError::PaletteMarker},
        RefusedCase{"palette_cut_short", kGood.substr(0, kGood.size() - 1),
                    PcxError::PaletteMarker},
        RefusedCase{"marker_not_12", File(Sized(2, 2), Bytes({1, 2, 3, 4}), 11),
                    PcxError::PaletteMarker},
        RefusedCase{"marker_one_byte_early", kGood + Bytes({0}), PcxError::PaletteMarker},
        RefusedCase{"just_over_32767_pixels", File(Sized(256, 128), ""), PcxError::Size},
        RefusedCase{"too_many_pixels_in_two_fitting_sides", File(Sized(182, 181), ""),
                    PcxError::Size},
        RefusedCase{"width_32768", File(At(0, 0, 32767, 0), ""), PcxError::Size},
        RefusedCase{"height_32768", File(At(0, 0, 0, 32767), ""), PcxError::Size},
        RefusedCase{"width_65536", File(At(-32768, 0, 32767, 0), ""), PcxError::Size},
        RefusedCase{"width_0", File(At(5, 0, 4, 0), ""), PcxError::Size},
        RefusedCase{"negative_height", File(At(0, 0, 0, -32768), ""), PcxError::Size},
        RefusedCase{"run_past_the_last_pixel", File(Sized(2, 1), Bytes({0xC3, 7})),
                    PcxError::RunPastEnd},
        RefusedCase{"run_past_the_last_row", File(Sized(3, 2), Bytes({1, 2, 3, 4, 5, 0xC2, 6})),
                    PcxError::RunPastEnd}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace vuz
