// Writes the seed corpus of the PCX fuzz target: small pictures the decoder takes and
// small ones it refuses, each named after what it shows.
// Usage: pcx_make_corpus OUTPUT_FOLDER

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "tools/demo/DemoInstallation.h"
#include "vuz/picture/tests/PcxTestFiles.h"

namespace {

using pcxtest::Bytes;
using pcxtest::File;
using pcxtest::Sized;

// Takes the rectangle's corners and cuts each to 16 bits, so a header can carry sizes Sized cannot
// give; for example, -32768..32767 makes a width of 65536.
pcxtest::Header At(int xmin, int ymin, int xmax, int ymax) {
    pcxtest::Header header;
    header.xmin = static_cast<int16_t>(xmin);
    header.ymin = static_cast<int16_t>(ymin);
    header.xmax = static_cast<int16_t>(xmax);
    header.ymax = static_cast<int16_t>(ymax);
    return header;
}

// Each entry is a file name and the whole file's bytes.
std::vector<std::pair<std::string, std::string>> Corpus() {
    std::vector<std::pair<std::string, std::string>> files;
    const demo::DemoUnit& unit = demo::Units().front();
    files.emplace_back("demo_96x96.pcx", demo::EncodePcx(demo::DrawUnitPicture(unit), 96, 96));
    files.emplace_back("runs_across_rows_37x23.pcx",
                       File(Sized(37, 23), pcxtest::EncodeRuns(pcxtest::Pattern(37, 23))));
    // A run code with count 0 still uses its value byte 0x55; the four literals after it then fill
    // the 2x2 picture.
    files.emplace_back("run_of_length_zero.pcx",
                       File(Sized(2, 2), Bytes({0xC0, 0x55, 1, 2, 3, 4})));
    files.emplace_back("offsets_10_20.pcx", File(At(10, 20, 12, 21), Bytes({1, 2, 3, 4, 5, 6})));
    // Rows of 3 pixels written 4 bytes long; the decoder takes the padding zeros as pixels.
    pcxtest::Header padded = Sized(3, 3);
    padded.bytesPerLine = 4;
    files.emplace_back("padded_odd_width.pcx",
                       File(padded, Bytes({1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0})));
    // With no data, the 800 pixels of 40x20 are read from the marker, the 768 palette bytes and 31
    // zero bytes past the end.
    files.emplace_back("data_reads_into_palette.pcx", File(Sized(40, 20), ""));
    std::string largest;
    // 520 runs of 63 give 32760 pixels, and the run of 7 after them makes 32767 = 151 x 217, the
    // most the decoder accepts.
    for (int i = 0; i < 520; ++i) largest += Bytes({0xFF, 0x11});
    files.emplace_back("largest_151x217.pcx", File(Sized(151, 217), largest + Bytes({0xC7, 0x11})));
    pcxtest::Header old = Sized(2, 2);
    old.version = 3;
    files.emplace_back("version_3.pcx", File(old, Bytes({1, 2, 3, 4})));
    // A marker byte of 0 in place of the palette marker the decoder checks for.
    files.emplace_back("no_palette_marker.pcx", File(Sized(2, 2), Bytes({1, 2, 3, 4}), 0));
    // 256 x 128 = 32768 pixels, one over the limit.
    files.emplace_back("too_many_pixels.pcx", File(Sized(256, 128), ""));
    files.emplace_back("width_65536.pcx", File(At(-32768, 0, 32767, 0), ""));
    // Cut to the header alone, so the file is too short to hold a palette marker.
    files.emplace_back("header_only.pcx", File(Sized(2, 2), "").substr(0, 128));
    // A run of 3 into a picture of only 2 pixels.
    files.emplace_back("run_past_last_pixel.pcx", File(Sized(2, 1), Bytes({0xC3, 7})));
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: pcx_make_corpus OUTPUT_FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : Corpus()) {
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // A failed open or write shows on the stream state, which is checked only after the write.
        if (!out) {
            std::cerr << name << ": cannot write\n";
            return 1;
        }
    }
    // Corpus() builds the whole list again just to count it.
    std::cout << "wrote " << Corpus().size() << " files to " << folder.string() << '\n';
    return 0;
}
