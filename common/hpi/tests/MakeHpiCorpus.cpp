// Writes the seed corpus of the HPI fuzz target: small valid archives of every kind the
// reader knows and small damaged ones, each named after what it shows.
// Usage: hpi_make_corpus OUTPUT_FOLDER

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>

#include "common/hpi/HpiArchive.h"
#include "common/hpi/tests/HpiTestArchives.h"

namespace {

using hpitest::Built;
using hpitest::File;

// The three real files share the given method and scramble flag. The empty file is always stored
// and unscrambled, so every sample has a zero-length entry.
std::vector<File> Sample(int method, bool scramble) {
    return {{"units\\armcom.fbi", hpitest::TextData(300, 1), method, scramble, {}},
            {"readme.txt", "Build menu\r\n", method, scramble, {}},
            {"units\\weapons\\laser.tdf", hpitest::TextData(80, 2), method, scramble, {}},
            {"empty.txt", "", 0, false, {}}};
}

// Reads the whole file in binary. A file that cannot be opened yields an empty string.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Goes through the library's own Writer, so the corpus also holds archives as the program writes
// them. The result is written to a fixed temporary file, read back, and removed.
std::string Written(hpi::Compression method) {
    hpi::Writer writer;
    std::string error;
    writer.Add("units\\armcom.fbi", hpitest::TextData(400, 3), error);
    writer.Add("anims\\armcom.gaf", hpitest::NoiseData(64, 4), error);
    writer.Add("readme.txt", "hello", error);
    const std::string path = (std::filesystem::temp_directory_path() / "hpi_corpus.tmp").string();
    writer.Write(path, method, error);
    std::string bytes = ReadAll(path);
    std::filesystem::remove(path);
    return bytes;
}

// A version 2 archive as the game's are laid out (or with every block plain and every
// file stored), with an empty folder and one name in two folders.
std::string WrittenVersion2(const hpi::Version2Options& options) {
    hpi::Writer writer;
    std::string error;
    // The same name and content in two folders.
    writer.Add("units\\aramage.fbi", hpitest::TextData(400, 5), error);
    writer.Add("unitscb\\aramage.fbi", hpitest::TextData(400, 5), error);
    writer.Add("anims\\buildpic\\aramage.jpg", hpitest::NoiseData(64, 6), error);
    writer.Add("empty.txt", "", error);
    // A folder with no files, added on its own.
    writer.AddFolder("anims\\weaponpic", error);
    std::string bytes;
    writer.BuildVersion2(options, bytes, error);
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: hpi_make_corpus OUTPUT_FOLDER\n";
        return 1;
    }
    const std::filesystem::path out(argv[1]);
    // Truncates any earlier file of the same name, so rerunning replaces the corpus.
    auto save = [&](const std::string& name, const std::string& bytes) {
        std::ofstream file(out / name, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    };

    save("ta_stored.hpi", hpitest::BuildTa(Sample(0, false)).bytes);
    save("ta_lz77_scrambled.hpi", hpitest::BuildTa(Sample(1, true)).bytes);
    save("ta_zlib.hpi", hpitest::BuildTa(Sample(2, false)).bytes);
    // A header key with a nonzero low byte turns on the cipher from offset 20. The tail is
    // appended unencrypted after the data.
    save("ta_encrypted_zlib.hpi",
         hpitest::BuildTa(Sample(2, true), {0x7D, 0, "Copyright\r\n"}).bytes);
    // 140000 bytes of one letter, meant to span several chunks, as the name records.
    save("ta_multichunk_zlib.hpi",
         hpitest::BuildTa({{"big.txt", std::string(140000, 'a'), 2, true, {}}}).bytes);
    save("ta_writer_zlib.hpi", Written(hpi::Compression::Zlib));
    save("ta_writer_lz77.hpi", Written(hpi::Compression::Lz77));
    save("tak_plain_blocks.hpi", hpitest::BuildTak(Sample(2, true)).bytes);
    // Both the directory and the name block are packed as single SQSH blocks.
    save("tak_packed_blocks.hpi", hpitest::BuildTak(Sample(2, true), {true, true, 0}).bytes);
    // 100-byte blocks, so the 300-byte file is split into three blocks.
    save("tak_several_blocks.hpi", hpitest::BuildTak(Sample(2, true), {false, false, 100}).bytes);
    save("tak_stored.hpi", hpitest::BuildTak(Sample(0, false)).bytes);
    save("tak_writer_default.hpi", WrittenVersion2({}));
    // Every block plain and every file stored.
    save("tak_writer_plain.hpi", WrittenVersion2({false, false, false, false}));

    // Built is taken by value, so each damage starts from a fresh copy of ta or tak.
    auto damaged = [&](const std::string& name, Built built, const std::function<void(Built&)>& f) {
        f(built);
        save(name, built.bytes);
    };
    const Built ta = hpitest::BuildTa(Sample(2, true));
    const Built tak = hpitest::BuildTak(Sample(2, true));
    damaged("bad_magic.hpi", ta, [](Built& b) { b.bytes.replace(0, 4, "PK\x03\x04"); });
    // Keeps the magic but replaces the version word at offset 4.
    damaged("saved_game.hpi", ta, [](Built& b) { b.bytes.replace(4, 4, "BANK"); });
    damaged("unknown_version.hpi", ta, [](Built& b) { hpitest::PutU32(b.bytes, 4, 0x00030000); });
    damaged("directory_out_of_bounds.hpi", ta, [](Built& b) {
        // The header word at offset 8 is set to one byte past the file's end.
        hpitest::PutU32(b.bytes, 8, static_cast<uint32_t>(b.bytes.size() + 1));
    });
    damaged("directory_cycle.hpi", ta, [](Built& b) {
        // Points the "units" entry back at the root folder header, so the walk would loop.
        hpitest::PutU32(b.bytes, b.entryAt["units"] + 4, static_cast<uint32_t>(b.start));
    });
    damaged("truncated_chunk.hpi", ta,
            [](Built& b) { b.bytes.resize(b.dataAt["readme.txt"] + 12); });
    // Bumps one payload byte of readme.txt's chunk, leaving the stored checksum stale.
    damaged("bad_checksum.hpi", ta, [](Built& b) { ++b.bytes[b.dataAt["readme.txt"] + 4 + 20]; });
    damaged("tak_directory_cycle.hpi", tak, [](Built& b) {
        const size_t units = b.recordAt["units"];
        // The "units" record's word at +4 becomes its own position relative to header word 8, and
        // the word at +8 becomes 1, so the folder lists itself.
        hpitest::PutU32(b.bytes, units + 4,
                        static_cast<uint32_t>(units - hpitest::GetU32(b.bytes, 8)));
        hpitest::PutU32(b.bytes, units + 8, 1);
    });
    // LiteralLz77("abc") is a zero tag, three literals and the end marker. Keeping 4 bytes drops
    // the marker, while RawChunk still claims 3 bytes with a correct checksum.
    save("lz77_no_end_marker.hpi",
         hpitest::BuildTa({{"f", "abc", 1, false,
                            hpitest::ChunkTable({hpitest::RawChunk(
                                hpitest::LiteralLz77("abc").substr(0, 4), 1, false, 3)})}})
             .bytes);
    std::cout << "wrote the corpus to " << out.string() << '\n';
    return 0;
}
