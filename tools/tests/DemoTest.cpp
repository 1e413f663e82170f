// The demo installation: what `vuz-cli demo DIR` writes, read back with the archive library
// and the catalogue the way Vuz reads a real game folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "common/Files.h"
#include "common/Text.h"
#include "common/hpi/HpiArchive.h"
#include "tests/TestSupport.h"
#include "tools/Cli.h"
#include "tools/demo/DemoInstallation.h"
#include "vuz/catalogue/Catalogue.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

std::string Write(const TempDir& dir) {
    std::string error;
    EXPECT_TRUE(demo::WriteDemoInstallation(dir.path().string(), error)) << error;
    return demo::PathsOf(dir.path().string()).gameDirectory;
}

// Returns null after recording the failure, so each caller asserts on the result before using it.
std::unique_ptr<hpi::Archive> OpenArchive(const std::string& game, const std::string& name) {
    std::string error;
    auto archive = hpi::Archive::Open(common::JoinPath(game, name), error);
    EXPECT_TRUE(archive) << name << ": " << error;
    return archive;
}

// Entries are upper-cased so that comparing them with the unit table ignores case. Folder entries
// are skipped.
std::set<std::string> NamesIn(const hpi::Archive& archive, std::string_view folder) {
    std::set<std::string> names;
    for (const hpi::Entry& entry : archive.List(folder))
        if (!entry.isFolder) names.insert(common::ToUpper(entry.path));
    return names;
}

// A PCX reader written from the file layout, independent of the generator.
struct Picture {
    int width = 0;
    int height = 0;
    std::string pixels;
    std::string palette;
};

// Reads a little-endian 16-bit value. The bytes 0x5F 0x00 give 95, which as a maximum coordinate
// means a width of 96.
int Le16(const std::string& bytes, size_t at) {
    return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8;
}

// A PCX file is read as a 128-byte header, run-length data, then a 769-byte trailer (a marker byte
// plus a 768-byte palette). Anything of 897 bytes or fewer leaves an empty Picture.
Picture DecodePcx(const std::string& bytes) {
    Picture picture;
    EXPECT_GT(bytes.size(), 128u + 769u);
    if (bytes.size() <= 128 + 769) return picture;
    EXPECT_EQ(bytes[0], 10);
    EXPECT_EQ(bytes[1], 5) << "version";
    EXPECT_EQ(bytes[2], 1) << "run-length encoded";
    EXPECT_EQ(bytes[3], 8) << "bits per pixel";
    // Both minimum coordinates must be 0, so each dimension is its maximum coordinate plus one.
    EXPECT_EQ(Le16(bytes, 4), 0);
    EXPECT_EQ(Le16(bytes, 6), 0);
    picture.width = Le16(bytes, 8) + 1;
    picture.height = Le16(bytes, 10) + 1;
    EXPECT_EQ(bytes[65], 1) << "planes";
    // Bytes per line equal to the width means rows carry no padding byte.
    EXPECT_EQ(Le16(bytes, 66), picture.width) << "bytes per line";
    // The pixel data ends where the 769-byte trailer starts.
    const size_t dataEnd = bytes.size() - 769;
    EXPECT_EQ(bytes[dataEnd], 12) << "palette marker";
    picture.palette = bytes.substr(dataEnd + 1);
    size_t at = 128;
    for (int y = 0; y < picture.height; ++y) {
        std::string row;
        while (row.size() < static_cast<size_t>(picture.width)) {
            // If the data runs into the trailer before a row is full, the test fails and the
            // partial picture is returned.
            if (at >= dataEnd) {
                ADD_FAILURE() << "data ends in row " << y;
                return picture;
            }
            const auto code = static_cast<uint8_t>(bytes[at++]);
            // A byte with its top two bits set starts a run: the low six bits are the count and
            // the next byte is the value. For example, 0xC3 then v gives v three times. Pixel
            // values of 0xC0 and above can therefore appear only as runs.
            if (code >= 0xC0) {
                EXPECT_GT(code & 0x3F, 0) << "empty run";
                row.append(code & 0x3Fu, bytes[at++]);
            } else {
                row.push_back(static_cast<char>(code));
            }
        }
        // A run that overshoots the width makes the row too long. This reports it, and only width
        // bytes are kept.
        EXPECT_EQ(row.size(), static_cast<size_t>(picture.width)) << "a run crosses row " << y;
        picture.pixels += row.substr(0, static_cast<size_t>(picture.width));
    }
    // Every data byte must be used, with none left before the trailer.
    EXPECT_EQ(at, dataEnd) << "bytes left between the pixels and the palette";
    return picture;
}

// Each archive must hold exactly the units, pictures, models and scripts the unit table assigns to
// it, plus some build-menu file. The game folder must hold nothing but the archives and
// vuz-demo.txt.
TEST(Demo, EveryArchiveOpensAndHoldsItsUnitsMenusAndModels) {
    TempDir dir;
    const std::string game = Write(dir);

    std::set<std::string> expectedFiles{"vuz-demo.txt"};
    for (const demo::DemoArchive& archive : demo::Archives()) {
        expectedFiles.insert(archive.fileName);
        const auto opened = OpenArchive(game, archive.fileName);
        ASSERT_TRUE(opened);
        std::set<std::string> fbis, pictures, models, scripts, menus;
        for (const demo::DemoUnit& unit : demo::Units()) {
            if (unit.archive != archive.fileName) continue;
            fbis.insert(unit.fileName + ".FBI");
            pictures.insert(unit.fileName + ".PCX");
            // Only units marked hasModel have a 3DO model and a COB script.
            if (unit.hasModel) {
                models.insert(unit.fileName + ".3DO");
                scripts.insert(unit.fileName + ".COB");
            }
        }
        EXPECT_FALSE(fbis.empty()) << archive.fileName;
        EXPECT_EQ(NamesIn(*opened, "units"), fbis) << archive.fileName;
        EXPECT_EQ(NamesIn(*opened, "unitpics"), pictures) << archive.fileName;
        EXPECT_EQ(NamesIn(*opened, "objects3d"), models) << archive.fileName;
        EXPECT_EQ(NamesIn(*opened, "scripts"), scripts) << archive.fileName;
        EXPECT_FALSE(NamesIn(*opened, "download").empty()) << archive.fileName;
    }
    std::set<std::string> written;
    // directory_iterator is not recursive, so only top-level names are compared.
    for (const auto& entry : fs::directory_iterator(game))
        written.insert(entry.path().filename().string());
    EXPECT_EQ(written, expectedFiles);
}

TEST(Demo, TheInstallationCoversTheKindsOfArchivesSidesAndClassesAScanMeets) {
    std::set<std::string> patterns, sides;
    std::map<std::string, std::set<std::string>> classesBySide;
    bool switchedOff = false, mixedCaseName = false;
    for (const demo::DemoArchive& archive : demo::Archives()) {
        // An archive counts toward every pattern it matches.
        for (const std::string& pattern : vuz::ArchivePatterns())
            if (common::WildcardMatch(pattern, archive.fileName)) patterns.insert(pattern);
        switchedOff |= !archive.enabled;
    }
    for (const demo::DemoUnit& unit : demo::Units()) {
        classesBySide[unit.side].insert(unit.unitClass);
        mixedCaseName |= unit.unitName != common::ToUpper(unit.unitName);
    }
    EXPECT_TRUE(patterns.contains("*.hpi") && patterns.contains("*.ccx") &&
                patterns.contains("*.ufo") && patterns.contains("*.xufo"));
    EXPECT_TRUE(switchedOff);
    EXPECT_TRUE(mixedCaseName);
    EXPECT_EQ(classesBySide.size(), 3u);
    for (const auto& [side, classes] : classesBySide) EXPECT_GE(classes.size(), 5u) << side;
    EXPECT_GE(demo::Units().size(), 35u);
}

// The catalogue reads the demo as it reads a game folder: every unit with its side and
// class, every build-menu button, each archive's on/off state from its name.
TEST(Demo, TheCatalogueFindsEveryUnitAndMenuEntry) {
    TempDir dir;
    const std::string game = Write(dir);
    vuz::Catalogue catalogue;
    // Both folders are set directly, so the scan does not depend on the store.
    catalogue.TADirectory = game;
    catalogue.ProgramFolder = demo::PathsOf(dir.path().string()).programFolder;
    vuz::ScanHost host;
    ASSERT_EQ(vuz::ScanInstallation(catalogue, host), vuz::ScanResult::Completed);

    // The counts must agree and each scanned name must be in the table, so no unit is lost or
    // added.
    ASSERT_EQ(catalogue.AllUnits.Count(), demo::Units().size());
    std::map<std::string, const demo::DemoUnit*> byName;
    // Units are keyed by unitName. A duplicate name in the table would keep only its last unit.
    for (const demo::DemoUnit& unit : demo::Units()) byName[unit.unitName] = &unit;
    for (const vuz::UnitPtr& unit : catalogue.AllUnits) {
        const auto it = byName.find(unit->Name.str());
        ASSERT_NE(it, byName.end()) << unit->Name;
        EXPECT_EQ(unit->Side, it->second->side) << unit->Name;
        EXPECT_EQ(unit->Class, it->second->unitClass) << unit->Name;
        EXPECT_FALSE(unit->Callname.empty()) << unit->Name;
        EXPECT_FALSE(unit->MaxDamage.empty()) << unit->Name;
        EXPECT_EQ(common::FileNameOf(unit->HPI->Filename), it->second->archive);
        // The expected state comes from the archive's table entry, and is true if no entry
        // matches.
        bool enabled = true;
        for (const demo::DemoArchive& archive : demo::Archives())
            if (archive.fileName == it->second->archive) enabled = archive.enabled;
        EXPECT_EQ(unit->Enabled(), enabled) << unit->Name;
    }

    std::set<std::string> expectedKeys, foundKeys;
    for (const demo::DemoMenuEntry& entry : demo::MenuEntries()) {
        ASSERT_LE(entry.menu, 9);
        ASSERT_LE(entry.button, 9);
        // Keys take the form "builder menu button unit", the same form as the "ARMCOM 1 2 ARMLAB"
        // line in the catalogue output.
        expectedKeys.insert(entry.builder + " " + std::to_string(entry.menu) + " " +
                            std::to_string(entry.button) + " " + entry.unit);
    }
    for (const vuz::MenuEntryPtr& entry : catalogue.AllMenuEntries) foundKeys.insert(entry->Key());
    EXPECT_EQ(foundKeys, expectedKeys);
}

// Counts definition files by line ending and by spacing. CRLF files must outnumber LF ones, with
// at least two LF files and at least one written with "UnitName = ".
TEST(Demo, DefinitionsMixTheLayoutsThirdPartyFilesHave) {
    TempDir dir;
    const std::string game = Write(dir);
    int crlf = 0, lf = 0, spaced = 0;
    for (const demo::DemoArchive& archive : demo::Archives()) {
        const auto opened = OpenArchive(game, archive.fileName);
        ASSERT_TRUE(opened);
        for (const hpi::Entry& entry : opened->Entries()) {
            if (entry.isFolder) continue;
            // Both the suffix test and the prefix test ignore case.
            const bool fbi = common::EndsWithNoCase(entry.path, ".fbi");
            const bool menu = common::StartsWithNoCase(entry.path, "download\\");
            if (!fbi && !menu) continue;
            std::string text, error;
            ASSERT_TRUE(opened->Extract(entry.path, text, error)) << error;
            if (fbi) {
                EXPECT_TRUE(common::StartsWithNoCase(text, "//")) << entry.path;
                EXPECT_NE(text.find("[UNITINFO]"), std::string::npos) << entry.path;
                (text.find("\r\n") != std::string::npos ? crlf : lf)++;
                if (text.find("UnitName = ") != std::string::npos) ++spaced;
                continue;
            }
            // Build-menu values are read by position after one leading tab.
            for (const std::string& line : common::SplitLines(text)) {
                // A line holding only a tab still has a readable line[1]: std::string gives '\0'
                // at index size(), which passes both checks below.
                if (line.empty() || line[0] != '\t') continue;
                EXPECT_NE(line[1], '\t') << entry.path << ": " << line;
                EXPECT_NE(line[1], ' ') << entry.path << ": " << line;
                EXPECT_EQ(line.back(), ';') << entry.path << ": " << line;
            }
        }
    }
    EXPECT_GT(crlf, lf);
    EXPECT_GE(lf, 2);
    EXPECT_GE(spaced, 1);
}

// Every picture must be 96 by 96 and use the palette asset. Its pixels must equal
// DrawUnitPicture's output, use at least 20 distinct values, and match no other unit's picture.
TEST(Demo, EveryUnitHasADistinctPictureInTheGamePalette) {
    TempDir dir;
    const std::string game = Write(dir);
    const std::string palette =
        testsupport::readFile(testsupport::sourcePath("assets/palette.dat"));
    ASSERT_EQ(palette.size(), 768u);
    std::set<std::string> seen;
    for (const demo::DemoUnit& unit : demo::Units()) {
        const auto archive = OpenArchive(game, unit.archive);
        ASSERT_TRUE(archive);
        std::string bytes, error;
        ASSERT_TRUE(archive->Extract("unitpics\\" + unit.fileName + ".pcx", bytes, error))
            << unit.fileName << ": " << error;
        const Picture picture = DecodePcx(bytes);
        EXPECT_EQ(picture.width, 96) << unit.fileName;
        EXPECT_EQ(picture.height, 96) << unit.fileName;
        EXPECT_EQ(picture.palette, palette) << unit.fileName;
        EXPECT_EQ(picture.pixels, demo::DrawUnitPicture(unit)) << unit.fileName;
        // A set of chars counts the distinct byte values among the pixels.
        const std::set<char> colours(picture.pixels.begin(), picture.pixels.end());
        EXPECT_GE(colours.size(), 20u) << unit.fileName;
        // insert reports false when the same pixels were already seen for an earlier unit.
        EXPECT_TRUE(seen.insert(picture.pixels).second) << unit.fileName << " looks like another";
    }
}

TEST(Demo, PcxRunsStopAtRowEndsAndEscapeHighValues) {
    // Row 0: a literal 0xC5 (must be a run of one), then 70 zeros (a run of 63 and one of 7);
    // row 1: 71 zeros, which must not join row 0's run.
    std::string pixels(142, '\0');
    pixels[0] = static_cast<char>(0xC5);
    const std::string encoded = demo::EncodePcx(pixels, 71, 2);
    // Drops the 128-byte header and the 769-byte trailer, leaving only the run-length data.
    const std::string data = encoded.substr(128, encoded.size() - 128 - 769);
    EXPECT_EQ(data, std::string("\xC1\xC5\xFF\x00\xC7\x00\xFF\x00\xC8\x00", 10));
    // Three rows of 71 need 213 pixels but only 142 are given, so EncodePcx returns an empty
    // string.
    EXPECT_EQ(demo::EncodePcx(pixels, 71, 3), "");
}

TEST(Demo, TheStorePointsAtTheGameDirectory) {
    TempDir dir;
    const std::string game = Write(dir);
    const fs::path root = dir.path();
    // The expected game path carries a trailing separator, and the store repeats it with CRLF and
    // lower-case section and key.
    const std::string expectedGame = common::WithTrailingSeparator((root / "TA").string());
    EXPECT_EQ(game, expectedGame);
    EXPECT_EQ(testsupport::readFile(root / "vuz" / "ov.ini"),
              "[tapath]\r\ntadir=" + expectedGame + "\r\n");
    EXPECT_EQ(testsupport::readFile(root / "vuz" / "palette.dat"),
              testsupport::readFile(testsupport::sourcePath("assets/palette.dat")));
}

TEST(Demo, TheProgramFolderHoldsTheDeliveredTestUnits) {
    TempDir dir;
    Write(dir);
    for (const char* name : {"armZORVunit.fbi", "corZORVunit.fbi"})
        EXPECT_EQ(testsupport::readFile(dir.path() / "vuz" / name),
                  testsupport::readFile(testsupport::sourcePath(std::string("assets/") + name)))
            << name;
}

TEST(Demo, ASecondRunWritesTheSameBytesAndKeepsTheStore) {
    TempDir dir;
    Write(dir);
    const auto first = testsupport::readTree(dir.path());

    // The user edits the store and switches an archive off in between.
    const fs::path store = dir.path() / "vuz" / "ov.ini";
    // The edited store contains a path other than the demo's, so keeping it is visible.
    testsupport::writeFile(store, "[tapath]\r\ntadir=C:\\Games\\TA\\\r\n");
    // Renaming the archive switches it off.
    fs::rename(dir.path() / "TA" / "Rev31.CCX", dir.path() / "TA" / "Rev31.xCCX");
    Write(dir);

    auto second = testsupport::readTree(dir.path());
    // The tree's keys are spelled with "/" on every host.
    ASSERT_EQ(second.count("vuz/ov.ini"), 1u);
    EXPECT_EQ(second.at("vuz/ov.ini"), "[tapath]\r\ntadir=C:\\Games\\TA\\\r\n");
    second.erase("vuz/ov.ini");
    auto firstWithoutStore = first;
    // erase returning 1 proves the first run wrote the store.
    ASSERT_EQ(firstWithoutStore.erase("vuz/ov.ini"), 1u);
    // For the trees to be equal, the second run must write Rev31.CCX back with its first bytes and
    // leave no Rev31.xCCX. Every other file must match byte for byte.
    EXPECT_EQ(second, firstWithoutStore);
}

TEST(Demo, AGameFolderItDidNotWriteIsLeftAlone) {
    TempDir dir;
    const fs::path foreign = dir.path() / "TA" / "totala1.hpi";
    // The archive is not one the demo wrote, so the command must refuse the folder.
    testsupport::writeFile(foreign, "the user's own archive");
    std::ostringstream out, err;
    EXPECT_EQ(cli::Run({"demo", dir.path().string()}, out, err), 1);
    const std::string message = err.str();
    EXPECT_EQ(message.rfind(dir.path().string() + ": ", 0), 0u) << message;
    // The message is a single line that starts with the target path.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_EQ(testsupport::readFile(foreign), "the user's own archive");
    // No program folder is created, so the refusal happens before anything is written.
    EXPECT_FALSE(fs::exists(dir.path() / "vuz"));
}

TEST(Demo, AFileInPlaceOfTheFolderIsRefused) {
    TempDir dir;
    const std::string file = dir.file("plain-file");
    testsupport::writeFile(file, "x");
    std::ostringstream out, err;
    EXPECT_EQ(cli::Run({"demo", file}, out, err), 1);
    EXPECT_EQ(err.str(), file + ": not a folder\n");
    EXPECT_EQ(out.str(), "");
}

TEST(Demo, TheCommandNamesWhatItWrote) {
    TempDir dir;
    // The target ends in "/", and PathsOf gets the same string so that the expected paths match
    // the printed ones.
    const std::string target = dir.file("new") + "/";
    std::ostringstream out, err;
    ASSERT_EQ(cli::Run({"demo", target}, out, err), 0) << err.str();
    const demo::DemoPaths paths = demo::PathsOf(target);
    EXPECT_EQ(out.str(), "game directory: " + paths.gameDirectory +
                             "\nprogram folder: " + paths.programFolder + "\n");
    EXPECT_TRUE(fs::is_directory(paths.gameDirectory));
    EXPECT_TRUE(fs::is_regular_file(paths.store));

    std::ostringstream again, againErr;
    ASSERT_EQ(cli::Run({"demo", target}, again, againErr), 0) << againErr.str();
    // On a second run the existing store is kept, and the output says so.
    EXPECT_NE(again.str().find("ov.ini was kept"), std::string::npos) << again.str();
}

}  // namespace
