// The TA:Kingdoms demo installation: what `kelvrin-cli demo DIR` writes, read back with the
// archive library, the archive rule and the unit-file reader Kelvrin uses on a real one.

#include <gtest/gtest.h>

// jpeglib.h uses size_t and FILE without including their headers.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <array>
#include <csetjmp>
#include <filesystem>
#include <map>
#include <set>

#include "common/Files.h"
#include "common/Text.h"
#include "common/hpi/HpiArchive.h"
#include "kelvrin/catalogue/Scan.h"
#include "kelvrin/catalogue/UnitFile.h"
#include "tests/TestSupport.h"
#include "tools/kelvrin/demo/TakDemo.h"

namespace {

namespace fs = std::filesystem;
namespace demo = kelvrin::demo;
using testsupport::TempDir;

// Failure is only a non-fatal expectation carrying the writer's error text, so the paths are still
// returned and the later checks show what is missing.
demo::DemoPaths Write(const TempDir& dir) {
    std::string error;
    EXPECT_TRUE(demo::WriteDemoInstallation(dir.path().string(), error)) << error;
    return demo::PathsOf(dir.path().string());
}

// The archive is opened from the demo's game folder. On failure a non-fatal failure is recorded
// and null is returned, so callers must check it before using it.
std::unique_ptr<hpi::Archive> OpenArchive(const demo::DemoPaths& paths, const std::string& name) {
    std::string error;
    auto archive = hpi::Archive::Open(common::JoinPath(paths.takDirectory, name), error);
    EXPECT_TRUE(archive) << name << ": " << error;
    return archive;
}

// A failed extraction records the path and the error but does not stop the test, so one missing
// entry still lets the other checks run.
std::string ExtractOrFail(const hpi::Archive& archive, const std::string& path) {
    std::string bytes, error;
    EXPECT_TRUE(archive.Extract(path, bytes, error)) << path << ": " << error;
    return bytes;
}

// A JPEG decoded with libjpeg, independent of the encoder's code.
struct Decoded {
    // Set only after every scan line has been read; it stays false when libjpeg reports any error.
    bool ok = false;
    int width = 0, height = 0, components = 0;
    // Row-major samples, width * components bytes per row.
    std::string pixels;
};

// base comes first, so the jpeg_error_mgr pointer that libjpeg keeps in info->err can be cast back
// to the whole struct in OnError.
struct JpegErrors {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// Replaces libjpeg's default error_exit, which ends the process, with a jump back to the setjmp in
// DecodeJpeg.
void OnError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

// Decodes from memory with the stock libjpeg calls. An undecodable input yields an empty Decoded
// with ok false instead of aborting the test binary.
Decoded DecodeJpeg(const std::string& bytes) {
    Decoded decoded;
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnError;
    // setjmp returns 0 on the first pass. After an error, longjmp brings control back here with 1,
    // the decompressor is freed and a default Decoded is returned.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return Decoded{};
    }
    jpeg_create_decompress(&info);
    // The source reads straight from bytes, which outlives the whole decode because it is a
    // parameter.
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    // TRUE makes libjpeg require an image and not just tables.
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    decoded.width = static_cast<int>(info.output_width);
    decoded.height = static_cast<int>(info.output_height);
    decoded.components = info.output_components;
    // For a 64-wide, 3-component picture the stride is 192 bytes, and 64 rows make 12288 bytes.
    const size_t stride = info.output_width * static_cast<size_t>(info.output_components);
    decoded.pixels.resize(stride * info.output_height);
    // output_scanline counts the rows read so far, so each call writes the next row at its own
    // offset in pixels.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(&decoded.pixels[info.output_scanline * stride]);
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    decoded.ok = true;
    return decoded;
}

// The mean colour of the picture's corner, where the side's background shows.
std::array<int, 3> CornerColour(const Decoded& picture) {
    // Sums each channel over the top-left 4 by 4 block, 16 pixels in all. The index assumes 3
    // components and a width of at least 4.
    std::array<int, 3> sum{};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            for (size_t c = 0; c < 3; ++c)
                sum[c] += static_cast<uint8_t>(
                    picture.pixels[(static_cast<size_t>(y * picture.width + x)) * 3 + c]);
    // Integer division gives the truncated mean: a channel sum of 3210 gives 200.
    for (int& value : sum) value /= 16;
    return sum;
}

TEST(KelvrinDemo, TheGameFolderHoldsVersion2ArchivesThatTheRuleSortsAsTheDemoSays) {
    TempDir dir;
    const demo::DemoPaths paths = Write(dir);
    // The game folder must hold the demo's note file plus every listed archive, and nothing else.
    std::set<std::string> expected{"kelvrin-demo.txt"};
    bool wantedHpi = false, wantedUfo = false, skippedHpi = false, skippedUfo = false;
    for (const demo::DemoArchive& archive : demo::Archives()) {
        expected.insert(archive.fileName);
        // Each archive's wanted flag must agree with the archive rule that the scan applies to its
        // name.
        EXPECT_EQ(kelvrin::IsWantedArchive(archive.fileName), archive.wanted) << archive.fileName;
        // The conditional picks one of four flags by wanted and extension. Or-ing in hpi || ufo
        // means a name with neither lower-case suffix sets none of them.
        const bool hpi = archive.fileName.ends_with(".hpi");
        const bool ufo = archive.fileName.ends_with(".ufo");
        (archive.wanted ? (hpi ? wantedHpi : wantedUfo) : (hpi ? skippedHpi : skippedUfo)) |=
            hpi || ufo;
        const auto opened = OpenArchive(paths, archive.fileName);
        ASSERT_TRUE(opened);
        // Every archive, wanted or skipped, must open as version 2.
        EXPECT_EQ(opened->Version(), 2) << archive.fileName;
    }
    // Both extensions must appear on each side of the rule: at least one wanted and one skipped
    // .hpi, and the same for .ufo.
    EXPECT_TRUE(wantedHpi && wantedUfo && skippedHpi && skippedUfo);
    for (const char* name : {"maps.hpi", "Retune.ufo", "V2Rocket.hpi", "units.HPI"})
        EXPECT_TRUE(expected.contains(name)) << name;

    std::set<std::string> written;
    // directory_iterator lists only the top level, so each file or folder there adds one name.
    for (const auto& entry : fs::directory_iterator(paths.takDirectory))
        written.insert(entry.path().filename().string());
    EXPECT_EQ(written, expected);
}

// Each unit file reads back, by the reader the unit list uses, as the unit the demo lists;
// each listed unit has its build picture where the scan extracts it.
TEST(KelvrinDemo, EveryUnitFileReadsBackAsItsUnitWithItsPicture) {
    TempDir dir;
    const demo::DemoPaths paths = Write(dir);
    // Each archive is opened once, keyed by file name, and shared by all the units below.
    std::map<std::string, std::unique_ptr<hpi::Archive>> archives;
    for (const demo::DemoArchive& archive : demo::Archives())
        archives[archive.fileName] = OpenArchive(paths, archive.fileName);

    for (const demo::DemoUnit& unit : demo::Units()) {
        // at() throws when a unit names an archive that is not in the list.
        const hpi::Archive& archive = *archives.at(unit.archive);
        // Inside an archive, entry paths use a backslash separator.
        const std::string text = ExtractOrFail(archive, "units\\" + unit.fileName + ".fbi");
        EXPECT_EQ(text, demo::UnitFileText(unit)) << unit.fileName;
        kelvrin::UnitKeys keys;
        std::string reason;
        EXPECT_TRUE(kelvrin::ParseUnitInfo(text, keys, reason)) << unit.fileName << ": " << reason;
        // All four keys the reader extracts must equal the unit's own fields.
        EXPECT_EQ(keys,
                  (kelvrin::UnitKeys{unit.objectName, unit.name, unit.tedclass, unit.category}))
            << unit.fileName;
        // Units that are not listed need no build picture.
        if (!unit.listed) continue;
        ASSERT_FALSE(unit.pictureName.empty()) << unit.fileName;
        EXPECT_TRUE(kelvrin::IsWantedEntry(unit.pictureName)) << unit.pictureName;
        // The picture's file name must match the object name plus .jpg, ignoring case, as the unit
        // list looks it up.
        EXPECT_TRUE(
            common::EqualsNoCase(common::FileNameOf(unit.pictureName), unit.objectName + ".jpg"))
            << unit.pictureName;
        const Decoded picture = DecodeJpeg(ExtractOrFail(archive, unit.pictureName));
        ASSERT_TRUE(picture.ok) << unit.pictureName;
        // Every build picture decodes as 64 by 64 RGB.
        EXPECT_EQ(picture.width, 64);
        EXPECT_EQ(picture.height, 64);
        EXPECT_EQ(picture.components, 3);
    }
    // The later archive's copy of a unit is the one the demo lists.
    EXPECT_EQ(ExtractOrFail(*archives.at("data.hpi"), "units\\arasword.fbi"),
              demo::UnitFileText(demo::PatchedOriginal()));
    EXPECT_EQ(demo::PatchedOriginal().name, "Swordsman");
}

TEST(KelvrinDemo, TheUnitsCoverTheSidesClassesAndSharedCategories) {
    std::map<std::string, int> byClass;
    std::map<std::string, std::set<std::string>> sidesOfCategory;
    for (const demo::DemoUnit& unit : demo::Units()) {
        ++byClass[unit.tedclass];
        // Only listed units count towards shared categories. Each category maps to the set of
        // sides that use it.
        if (unit.listed) sidesOfCategory[unit.category].insert(unit.tedclass);
    }
    // operator[] makes a missing side count 0, so the check fails instead of throwing.
    for (const char* side : {"Aramon", "Taros", "Veruna", "Zhon"}) EXPECT_GE(byClass[side], 6);
    // Class names are compared case-sensitively, so both spellings of NPC must occur.
    for (const char* other : {"Creon", "Monster", "Animal", "NPC", "Npc"})
        EXPECT_GE(byClass[other], 1) << other;
    EXPECT_GE(demo::Units().size(), 40u);
    int shared = 0;
    // Each bool adds 1 when more than one side uses the category.
    for (const auto& [category, sides] : sidesOfCategory) shared += sides.size() > 1;
    EXPECT_GE(shared, 2);
}

TEST(KelvrinDemo, UnitFilesHaveTheLayoutsOfRealOnes) {
    int crlf = 0, lf = 0, unended = 0, keysAfterBlock = 0;
    for (const demo::DemoUnit& unit : demo::Units()) {
        const std::string text = demo::UnitFileText(unit);
        EXPECT_TRUE(text.starts_with("[UNITINFO]")) << unit.fileName;
        EXPECT_NE(text.find("\t[AdjustJoy]"), std::string::npos) << unit.fileName;
        EXPECT_NE(text.find("\tcategory = " + unit.category + ";"), std::string::npos);
        if (!unit.weapon.empty()) {
            // The weapon's name line must follow the [WEAPON1] header.
            EXPECT_LT(text.find("[WEAPON1]"), text.find("\tname = " + unit.weapon + ";"));
        }
        (text.find("\r\n") != std::string::npos ? crlf : lf)++;
        unended += !text.ends_with("\n");
        // Counts the files whose name key comes after the [AdjustJoy] block and not before it.
        keysAfterBlock += text.find("\tname = " + unit.name) > text.find("[AdjustJoy]");
    }
    // Most files are CRLF, but at least three of each odd layout must exist: LF-only files, files
    // with no final newline, and name keys after the block.
    EXPECT_GT(crlf, lf);
    EXPECT_GE(lf, 3);
    EXPECT_GE(unended, 3);
    EXPECT_GE(keysAfterBlock, 3);
}

TEST(KelvrinDemo, SkippedArchivesAndTrapEntriesHoldNothingTheScanTakes) {
    TempDir dir;
    const demo::DemoPaths paths = Write(dir);
    // Gathered across all archives so the whole set can be compared at the end.
    std::set<std::string> weaponPictures;
    for (const demo::DemoArchive& archive : demo::Archives()) {
        const auto opened = OpenArchive(paths, archive.fileName);
        ASSERT_TRUE(opened);
        bool holdsUnit = false;
        for (const hpi::Entry& entry : opened->Entries()) {
            if (entry.isFolder) continue;
            // The suffix test is case-sensitive; every archive, wanted or not, must hold at least
            // one .fbi.
            holdsUnit |= entry.path.ends_with(".fbi");
            // Weapon pictures are matched case-insensitively. The scan must refuse them even
            // though each one is a decodable JPEG.
            if (common::ToLower(entry.path).find("weaponpic") != std::string::npos) {
                weaponPictures.insert(entry.path);
                EXPECT_FALSE(kelvrin::IsWantedEntry(entry.path)) << entry.path;
                EXPECT_TRUE(DecodeJpeg(ExtractOrFail(*opened, entry.path)).ok) << entry.path;
            }
        }
        EXPECT_TRUE(holdsUnit) << archive.fileName;
    }
    std::set<std::string> expected;
    for (const demo::WeaponPicture& picture : demo::WeaponPictures()) expected.insert(picture.path);
    EXPECT_EQ(weaponPictures, expected);
    const auto data = OpenArchive(paths, "data.hpi");
    // An entry with a mixed-case .Fbi extension is refused by the entry rule, yet it exists with
    // content.
    EXPECT_FALSE(kelvrin::IsWantedEntry("units\\araold.Fbi"));
    EXPECT_FALSE(ExtractOrFail(*data, "units\\araold.Fbi").empty());
    // A unit file outside the units folder is also present in data.hpi.
    EXPECT_FALSE(ExtractOrFail(*data, "unitscb\\aramage.fbi").empty());
}

TEST(KelvrinDemo, EachSideHasItsOwnColours) {
    std::set<std::array<int, 3>> corners;
    for (const char* side : {"Aramon", "Taros", "Veruna", "Zhon", "Creon"}) {
        std::string jpeg, error;
        ASSERT_TRUE(demo::EncodeJpeg(demo::DrawBuildPicture(side, 'K'), 64, 64, 90, jpeg, error))
            << error;
        const Decoded picture = DecodeJpeg(jpeg);
        ASSERT_TRUE(picture.ok);
        // The set keeps only distinct corners, so a size of 5 means no two sides share a
        // background.
        corners.insert(CornerColour(picture));
    }
    EXPECT_EQ(corners.size(), 5u);
    // The letter is drawn into the picture, so two letters give different pixels.
    EXPECT_NE(demo::DrawBuildPicture("Aramon", 'A'), demo::DrawBuildPicture("Aramon", 'B'));
    std::string jpeg, error;
    // A pixel string far shorter than 64 by 64 pixels must be refused with a message.
    EXPECT_FALSE(demo::EncodeJpeg("short", 64, 64, 90, jpeg, error));
    EXPECT_FALSE(error.empty());
}

TEST(KelvrinDemo, TheSettingsPointAtTheGameFolderWithAScanDue) {
    TempDir dir;
    const demo::DemoPaths paths = Write(dir);
    // The game folder is TAK directly under the given root.
    EXPECT_EQ(paths.takDirectory, (dir.path() / "TAK").string());
    // The settings file is exact: section header, the game folder and scandir=yes, each line
    // ending in CRLF.
    EXPECT_EQ(testsupport::readFile(paths.settings),
              "[TAKPath]\r\nTAKDir=" + paths.takDirectory + "\r\nscandir=yes\r\n");
}

TEST(KelvrinDemo, ASecondRunWritesTheSameBytes) {
    TempDir dir;
    Write(dir);
    const auto first = testsupport::readTree(dir.path());
    // The settings are changed between the runs. An identical tree afterwards shows that the
    // second run writes them again, and every other file byte for byte.
    testsupport::writeFile(dir.path() / "kelvrin" / "ai.dat", "[TAKPath]\r\nscandir=No\r\n");
    Write(dir);
    EXPECT_EQ(testsupport::readTree(dir.path()), first);
}

TEST(KelvrinDemo, AGameFolderItDidNotWriteIsLeftAlone) {
    TempDir dir;
    const fs::path foreign = dir.path() / "TAK" / "data.hpi";
    testsupport::writeFile(foreign, "the user's own archive");
    std::string error;
    // A game folder that already holds a file the demo did not write is refused.
    EXPECT_FALSE(demo::WriteDemoInstallation(dir.path().string(), error));
    EXPECT_NE(error.find("TAK already holds files"), std::string::npos) << error;
    EXPECT_EQ(testsupport::readFile(foreign), "the user's own archive");
    // The refusal comes before any writing: not even the program folder is created.
    EXPECT_FALSE(fs::exists(dir.path() / "kelvrin"));
}

}  // namespace
