#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// Builders of small PCX files for the picture tests and the fuzz corpus. They write exactly
// the bytes asked for, so damaged and unusual files are as easy to make as good ones.
namespace pcxtest {

// The header fields a file is made with. Fields the decoder does not read are settable too,
// to show that it ignores them.
struct Header {
    uint8_t manufacturer = 10;
    uint8_t version = 5;
    uint8_t encoding = 1;
    uint8_t bitsPerPixel = 8;
    int16_t xmin = 0;
    int16_t ymin = 0;
    int16_t xmax = 0;
    int16_t ymax = 0;
    uint8_t planes = 1;
    uint16_t bytesPerLine = 0;  // 0: the width
};

// A header for a width x height picture at (0, 0).
Header Sized(int width, int height);

// The bytes given, as a string.
std::string Bytes(std::initializer_list<int> values);

// A PCX file: the 128-byte header, `data` as it is, the marker byte and a 768-byte palette
// of `paletteByte`.
std::string File(const Header& header, std::string_view data, uint8_t marker = 12,
                 uint8_t paletteByte = 0x21);

// Run-length encodes palette indices as one stream, runs of up to 63 going on from row to
// row, values from 0xC0 up always in a run.
std::string EncodeRuns(std::string_view indices);

// A test picture of width x height indices: neighbouring pixels often equal, so the runs
// vary in length, and every index 0..255 appears in a large enough picture.
std::string Pattern(int width, int height);

}  // namespace pcxtest
