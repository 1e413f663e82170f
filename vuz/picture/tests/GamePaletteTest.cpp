// The game palette from "palette.dat" in the program folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/TestSupport.h"
#include "vuz/picture/GamePalette.h"

namespace vuz {
namespace {

namespace fs = std::filesystem;

const GamePalette kBlack{};

// Bytes that differ from their neighbours, so a colour read from the wrong offset shows.
std::string Numbered(size_t size) {
    std::string bytes;
    for (size_t k = 0; k < size; ++k) bytes.push_back(static_cast<char>((k * 37 + 11) & 0xFF));
    return bytes;
}

uint8_t ByteOr0(const std::string& bytes, size_t at) {
    return at < bytes.size() ? static_cast<uint8_t>(bytes[at]) : 0;
}

TEST(GamePaletteTest, MissingFileIsCreatedEmptyAndEveryColourIsBlack) {
    testsupport::TempDir dir;
    EXPECT_EQ(LoadPalette(dir.path().string()), kBlack);
    const fs::path created = dir.path() / "palette.dat";
    ASSERT_TRUE(fs::is_regular_file(created));
    EXPECT_EQ(fs::file_size(created), 0u);
    // Only the palette file: no temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(GamePaletteTest, FileOf300BytesFillsColours0To99) {
    testsupport::TempDir dir;
    const std::string bytes = Numbered(300);
    testsupport::writeFile(dir.path() / "palette.dat", bytes);
    const GamePalette palette = LoadPalette(dir.path().string());
    for (size_t i = 0; i < 100; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(palette[i].Red, static_cast<uint8_t>(bytes[3 * i]));
        EXPECT_EQ(palette[i].Green, static_cast<uint8_t>(bytes[3 * i + 1]));
        EXPECT_EQ(palette[i].Blue, static_cast<uint8_t>(bytes[3 * i + 2]));
        EXPECT_EQ(palette[i].Reserved, 0);
    }
    for (size_t i = 100; i < 256; ++i) EXPECT_EQ(palette[i], PaletteEntry{}) << i;
}

// Whatever its length, the file gives each colour the bytes it holds, 0 for the rest, and
// is left as it was.
TEST(GamePaletteTest, FileLengthsFillWhatTheyHold) {
    for (const size_t size :
         {size_t{0}, size_t{1}, size_t{2}, size_t{767}, size_t{768}, size_t{769}, size_t{5000}}) {
        SCOPED_TRACE(size);
        testsupport::TempDir dir;
        const std::string bytes = Numbered(size);
        testsupport::writeFile(dir.path() / "palette.dat", bytes);
        const GamePalette palette = LoadPalette(dir.path().string());
        for (size_t i = 0; i < 256; ++i) {
            const PaletteEntry expected{ByteOr0(bytes, 3 * i + 2), ByteOr0(bytes, 3 * i + 1),
                                        ByteOr0(bytes, 3 * i), 0};
            ASSERT_EQ(palette[i], expected) << "colour " << i;
        }
        EXPECT_EQ(testsupport::readFile(dir.path() / "palette.dat"), bytes);
    }
}

// A game unpacked under Wine may carry the name in capitals.
TEST(GamePaletteTest, NameIsFoundWithoutRegardToCase) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir.path() / "PALETTE.DAT", std::string("\x10\x20\x30", 3));
    const GamePalette palette = LoadPalette(dir.path().string());
    EXPECT_EQ(palette[0], (PaletteEntry{0x30, 0x20, 0x10, 0}));
    // The file found is read; no second, empty "palette.dat" is made beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// The palette delivered beside the program holds the game's colours, unscaled.
TEST(GamePaletteTest, DeliveredPaletteIsTheGamePalette) {
    testsupport::TempDir dir;
    fs::copy_file(testsupport::sourcePath("assets/palette.dat"), dir.path() / "palette.dat");
    const std::string game =
        testsupport::readFile(testsupport::sourcePath("vuz/picture/tests/data/ta-palette.pal"));
    ASSERT_EQ(game.size(), 1024u);
    const GamePalette palette = LoadPalette(dir.path().string());
    for (size_t i = 0; i < 256; ++i) {
        const PaletteEntry expected{static_cast<uint8_t>(game[4 * i + 2]),
                                    static_cast<uint8_t>(game[4 * i + 1]),
                                    static_cast<uint8_t>(game[4 * i]), 0};
        EXPECT_EQ(palette[i], expected) << "colour " << i;
    }
    EXPECT_NE(palette, kBlack);
}

// Folders the palette cannot come from give a black palette and create nothing elsewhere.
TEST(GamePaletteTest, UnusableFoldersGiveABlackPalette) {
    testsupport::TempDir dir;
    const fs::path missing = dir.path() / "no such folder";
    EXPECT_EQ(LoadPalette(missing.string()), kBlack);
    EXPECT_FALSE(fs::exists(missing));

    const fs::path taken = dir.path() / "taken";
    fs::create_directories(taken / "palette.dat");
    EXPECT_EQ(LoadPalette(taken.string()), kBlack);
    EXPECT_TRUE(fs::is_directory(taken / "palette.dat"));
    EXPECT_EQ(std::distance(fs::directory_iterator(taken), fs::directory_iterator()), 1);

    const bool hadOne = fs::exists("palette.dat");
    EXPECT_EQ(LoadPalette(""), kBlack);
    EXPECT_EQ(fs::exists("palette.dat"), hadOne) << "created in the current directory";
}

}  // namespace
}  // namespace vuz
