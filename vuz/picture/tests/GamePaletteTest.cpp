// The game palette from "palette.dat" in the program folder, and the one built into the
// program that stands in for a missing or damaged file.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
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

// The game's colours from the palette file of the game itself (blue, green, red and a
// spare byte each).
GamePalette GameColours() {
    const std::string game =
        testsupport::readFile(testsupport::sourcePath("vuz/picture/tests/data/ta-palette.pal"));
    EXPECT_EQ(game.size(), 1024u);
    GamePalette palette{};
    for (size_t i = 0; i < 256 && 4 * i + 2 < game.size(); ++i)
        palette[i] = PaletteEntry{static_cast<uint8_t>(game[4 * i + 2]),
                                  static_cast<uint8_t>(game[4 * i + 1]),
                                  static_cast<uint8_t>(game[4 * i]), 0};
    return palette;
}

std::set<std::string> NamesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// What a program folder's palette file is: missing, shorter than a palette (an empty one
// an older version made), or a folder in its place.
struct DamageCase {
    const char* name;
    int size;  // bytes of "palette.dat"; -1: none; -2: a folder of that name
};

void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

class DamagedPalette : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedPalette, GivesTheBuiltInPaletteAndLeavesTheFolderAlone) {
    testsupport::TempDir dir;
    const fs::path file = dir.path() / "palette.dat";
    if (GetParam().size == -2) fs::create_directories(file / "inside");
    if (GetParam().size >= 0)
        testsupport::writeFile(file, Numbered(static_cast<size_t>(GetParam().size)));
    const std::set<std::string> before = NamesIn(dir.path());
    const std::string bytes = GetParam().size >= 0 ? testsupport::readFile(file) : "";

    const LoadedPalette loaded = LoadPalette(dir.path().string());
    EXPECT_TRUE(loaded.BuiltIn);
    EXPECT_EQ(loaded.Colours, GameColours());
    EXPECT_EQ(NamesIn(dir.path()), before) << "nothing is created or removed";
    if (GetParam().size >= 0) {
        EXPECT_EQ(testsupport::readFile(file), bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedPalette,
                         testing::Values(DamageCase{"Missing", -1}, DamageCase{"Empty", 0},
                                         DamageCase{"OneByte", 1}, DamageCase{"Short", 767},
                                         DamageCase{"AFolder", -2}));

// A whole palette gives each colour its bytes; bytes after the first 768 are ignored and
// the file is left as it was.
TEST(GamePaletteTest, AWholeFileGivesItsColours) {
    for (const size_t size : {size_t{768}, size_t{769}, size_t{5000}}) {
        SCOPED_TRACE(size);
        testsupport::TempDir dir;
        const std::string bytes = Numbered(size);
        testsupport::writeFile(dir.path() / "palette.dat", bytes);
        const LoadedPalette loaded = LoadPalette(dir.path().string());
        EXPECT_FALSE(loaded.BuiltIn);
        for (size_t i = 0; i < 256; ++i) {
            const PaletteEntry expected{static_cast<uint8_t>(bytes[3 * i + 2]),
                                        static_cast<uint8_t>(bytes[3 * i + 1]),
                                        static_cast<uint8_t>(bytes[3 * i]), 0};
            ASSERT_EQ(loaded.Colours[i], expected) << "colour " << i;
        }
        EXPECT_EQ(testsupport::readFile(dir.path() / "palette.dat"), bytes);
    }
}

// A game unpacked under Wine may carry the name in capitals.
TEST(GamePaletteTest, NameIsFoundWithoutRegardToCase) {
    testsupport::TempDir dir;
    std::string bytes = Numbered(768);
    bytes.replace(0, 3, "\x10\x20\x30");
    testsupport::writeFile(dir.path() / "PALETTE.DAT", bytes);
    const LoadedPalette loaded = LoadPalette(dir.path().string());
    EXPECT_FALSE(loaded.BuiltIn);
    EXPECT_EQ(loaded.Colours[0], (PaletteEntry{0x30, 0x20, 0x10, 0}));
    EXPECT_EQ(NamesIn(dir.path()), std::set<std::string>{"PALETTE.DAT"});
}

// The palette delivered beside the program, and the one built into it, hold the game's
// colours, unscaled.
TEST(GamePaletteTest, DeliveredAndBuiltInPalettesAreTheGamePalette) {
    testsupport::TempDir dir;
    fs::copy_file(testsupport::sourcePath("assets/palette.dat"), dir.path() / "palette.dat");
    const LoadedPalette delivered = LoadPalette(dir.path().string());
    EXPECT_FALSE(delivered.BuiltIn);
    EXPECT_EQ(delivered.Colours, GameColours());
    EXPECT_NE(delivered.Colours, kBlack);
    const std::array<uint8_t, kPaletteFileSize>& builtIn = BuiltInPaletteBytes();
    EXPECT_EQ(std::string(builtIn.begin(), builtIn.end()),
              testsupport::readFile(testsupport::sourcePath("assets/palette.dat")));
}

// Folders the palette cannot come from give the built-in palette and create nothing.
TEST(GamePaletteTest, UnusableFoldersGiveTheBuiltInPalette) {
    testsupport::TempDir dir;
    const fs::path missing = dir.path() / "no such folder";
    EXPECT_TRUE(LoadPalette(missing.string()).BuiltIn);
    EXPECT_FALSE(fs::exists(missing));

    const bool hadOne = fs::exists("palette.dat");
    const LoadedPalette none = LoadPalette("");
    EXPECT_TRUE(none.BuiltIn);
    EXPECT_EQ(none.Colours, GameColours());
    EXPECT_EQ(fs::exists("palette.dat"), hadOne) << "created in the current directory";
}

}  // namespace
}  // namespace vuz
