/*
 * Builds PCX files in memory for the decoder tests and the fuzz corpus. File lays out a 128-byte
 * little-endian header, the pixel data, one marker byte and 768 palette bytes end to end. Sized
 * sets the header's maximum corners from a width and height, EncodeRuns run-length encodes indices
 * without regard to rows, and Pattern makes indices that change between neighbouring pixels.
 */
#include "vuz/picture/tests/PcxTestFiles.h"

namespace pcxtest {

namespace {

void PutLe16(std::string& out, size_t at, uint16_t value) {
    out[at] = static_cast<char>(value & 0xFF);
    out[at + 1] = static_cast<char>(value >> 8);
}

}  // namespace

Header Sized(int width, int height) {
    Header header;
    header.xmax = static_cast<int16_t>(width - 1);
    header.ymax = static_cast<int16_t>(height - 1);
    return header;
}

std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (const int value : values) out.push_back(static_cast<char>(value));
    return out;
}

std::string File(const Header& header, std::string_view data, uint8_t marker, uint8_t paletteByte) {
    std::string out(128, '\0');
    out[0] = static_cast<char>(header.manufacturer);
    out[1] = static_cast<char>(header.version);
    out[2] = static_cast<char>(header.encoding);
    out[3] = static_cast<char>(header.bitsPerPixel);
    PutLe16(out, 4, static_cast<uint16_t>(header.xmin));
    PutLe16(out, 6, static_cast<uint16_t>(header.ymin));
    PutLe16(out, 8, static_cast<uint16_t>(header.xmax));
    PutLe16(out, 10, static_cast<uint16_t>(header.ymax));
    out[65] = static_cast<char>(header.planes);
    const int width = header.xmax - header.xmin + 1;
    // A bytesPerLine of 0 stands for the picture's width, so tests set it only to write padding or
    // odd values.
    PutLe16(out, 66, header.bytesPerLine != 0 ? header.bytesPerLine : static_cast<uint16_t>(width));
    PutLe16(out, 68, 1);
    out.append(data);
    out.push_back(static_cast<char>(marker));
    out.append(768, static_cast<char>(paletteByte));
    return out;
}

std::string EncodeRuns(std::string_view indices) {
    std::string out;
    for (size_t at = 0; at < indices.size();) {
        const char value = indices[at];
        size_t run = 1;
        while (at + run < indices.size() && indices[at + run] == value && run < 63) ++run;
        // A lone byte of 0xC0 or above would read as a run code, so it is written as a run of one:
        // 0xC5 becomes 0xC1 0xC5.
        if (run > 1 || static_cast<uint8_t>(value) >= 0xC0)
            out.push_back(static_cast<char>(0xC0 | run));
        out.push_back(value);
        at += run;
    }
    return out;
}

std::string Pattern(int width, int height) {
    std::string out;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.push_back(static_cast<char>(((x / 5) * 29 + (y / 3) * 71 + (x * y) / 40) & 0xFF));
    return out;
}

}  // namespace pcxtest
