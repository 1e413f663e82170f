// The build picture of a unit, read from the unit's own archive into memory.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "common/Text.h"
#include "common/hpi/HpiArchive.h"
#include "tests/TestSupport.h"
#include "tools/demo/DemoInstallation.h"
#include "vuz/catalogue/Catalogue.h"
#include "vuz/picture/UnitPicture.h"
#include "vuz/picture/tests/PcxTestFiles.h"

namespace vuz {
namespace {

namespace fs = std::filesystem;

// Full path strings of every file and folder below `folder`, taken before and after loading, so
// that any file a load creates shows up as a difference.
std::set<std::string> FilesUnder(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& item : fs::recursive_directory_iterator(folder))
        names.insert(item.path().string());
    return names;
}

// The demo game folder scanned the way Vuz starts.
struct DemoInstalled {
    // Declared first, so the temporary folder exists before the constructor writes the demo game
    // into it and scans it.
    testsupport::TempDir dir;
    demo::DemoPaths paths;
    Catalogue catalogue;

    DemoInstalled() {
        std::string error;
        // The demo installation is written, then the catalogue's program folder and game directory
        // point at it. The scan only runs after both are set.
        EXPECT_TRUE(demo::WriteDemoInstallation(dir.path().string(), error)) << error;
        paths = demo::PathsOf(dir.path().string());
        catalogue.ProgramFolder = paths.programFolder;
        catalogue.TADirectory = paths.gameDirectory;
        ScanHost host;
        EXPECT_EQ(ScanInstallation(catalogue, host), ScanResult::Completed);
    }
};

// Matches without regard to case, since catalogue names and demo names may differ in case. Returns
// nullptr when no demo unit has that name.
const demo::DemoUnit* DemoUnitNamed(const std::string& name) {
    for (const demo::DemoUnit& unit : demo::Units())
        if (common::EqualsNoCase(unit.unitName, name)) return &unit;
    return nullptr;
}

// A 2 x 1 picture standing for what the caller held before. Failed loads must leave it exactly so.
PCXPicture Earlier() {
    PCXPicture picture;
    picture.PCXWidth = 2;
    picture.PCXHeight = 1;
    picture.PCXPixels = {4, 5};
    return picture;
}

void ExpectEarlier(const PCXPicture& picture) {
    EXPECT_EQ(picture.PCXWidth, 2);
    EXPECT_EQ(picture.PCXHeight, 1);
    EXPECT_EQ(picture.PCXPixels, (std::vector<uint8_t>{4, 5}));
}

TEST(UnitPictureTest, PathIsTheUnitpicsEntryOfTheName) {
    UnitRecord unit;
    unit.Name = "ARMCOM";
    EXPECT_EQ(UnitPicturePath(unit), "unitpics\\ARMCOM.pcx");
}

// Every demo unit, switched-off archives included, shows what the demo drew for it; its
// archive is closed again and no file is written, in the game folder or anywhere else.
TEST(UnitPictureTest, EveryDemoUnitShowsItsPicture) {
    DemoInstalled ta;
    ASSERT_EQ(ta.catalogue.AllUnits.Count(), demo::Units().size());
    const std::set<std::string> before = FilesUnder(ta.dir.path());
    // Records whether temp.pcx exists in the working directory, so the check at the end catches a
    // load that creates or deletes it.
    const bool scratchBefore = fs::exists("temp.pcx");
    for (const UnitPtr& unit : ta.catalogue.AllUnits) {
        SCOPED_TRACE(unit->Name);
        const demo::DemoUnit* drawn = DemoUnitNamed(unit->Name.str());
        ASSERT_NE(drawn, nullptr);
        PCXPicture picture;
        ASSERT_TRUE(LoadUnitPicture(*unit, picture));
        EXPECT_EQ(picture.PCXWidth, 96);
        EXPECT_EQ(picture.PCXHeight, 96);
        const std::string expected = demo::DrawUnitPicture(*drawn);
        EXPECT_EQ(picture.PCXPixels, std::vector<uint8_t>(expected.begin(), expected.end()));
        // A handle of 0 means the archive is closed again after the load.
        EXPECT_EQ(unit->HPI->Handle, 0) << "archive left open";
    }
    EXPECT_EQ(FilesUnder(ta.dir.path()), before);
    EXPECT_EQ(fs::exists("temp.pcx"), scratchBefore);
}

TEST(UnitPictureTest, UnitWithoutAPictureEntryHasNone) {
    DemoInstalled ta;
    // Item takes 1-based positions. The copied record keeps the known unit's archive record, so
    // only the entry name is missing.
    const UnitPtr& known = ta.catalogue.AllUnits.Item(1);
    UnitRecord unit = *known;
    unit.Name = "NOSUCHUNIT";
    PCXPicture picture = Earlier();
    EXPECT_FALSE(LoadUnitPicture(unit, picture));
    ExpectEarlier(picture);
    EXPECT_EQ(unit.HPI->Handle, 0);
}

// An archive someone holds open stays open with the same handle.
TEST(UnitPictureTest, ArchiveAlreadyOpenStaysOpen) {
    DemoInstalled ta;
    const UnitPtr& unit = ta.catalogue.AllUnits.Item(1);
    // Opening the archive gives it a non-zero handle; the load must reuse it and not close it.
    unit->HPI->LoadFile("");
    const int32_t handle = unit->HPI->Handle;
    ASSERT_NE(handle, 0);
    PCXPicture picture;
    EXPECT_TRUE(LoadUnitPicture(*unit, picture));
    EXPECT_EQ(picture.PCXWidth, 96);
    EXPECT_EQ(unit->HPI->Handle, handle);
    // Closed here because the load left it open.
    unit->HPI->CloseFile();
}

// Archives and entries a picture cannot come from: no picture, the earlier one kept.
TEST(UnitPictureTest, UnusableArchivesAndPicturesGiveNone) {
    testsupport::TempDir dir;
    // A good 2 x 2 picture with pixels 1, 2, 3, 4 and the default marker and palette.
    const std::string good = pcxtest::File(pcxtest::Sized(2, 2), pcxtest::Bytes({1, 2, 3, 4}));
    hpi::Writer writer;
    std::string error;
    ASSERT_TRUE(writer.Add("unitpics\\GOOD.pcx", good, error)) << error;
    // 100 bytes is shorter than the 128-byte header.
    ASSERT_TRUE(writer.Add("unitpics\\CUT.pcx", good.substr(0, 100), error)) << error;
    // Replaces only the version byte, the second byte, with 3 and keeps the rest of the good file.
    ASSERT_TRUE(writer.Add("unitpics\\OLD.pcx", "\x0a\x03" + good.substr(2), error)) << error;
    ASSERT_TRUE(writer.Add("unitpics\\EMPTY.pcx", "", error)) << error;
    // The .ufo extension shows that the archive is found by its record's file name, whatever the
    // extension.
    const std::string archive = dir.file("pictures.ufo");
    ASSERT_TRUE(writer.Write(archive, hpi::Compression::Zlib, error)) << error;
    // 300 bytes of 0x7F, which cannot be read as an archive.
    testsupport::writeFile(dir.path() / "junk.hpi", std::string(300, '\x7f'));

    struct Case {
        const char* name;
        std::string archive;  // empty: the unit has no archive record
        std::string unitName;
        bool shown;
    };
    for (const Case& c : {Case{"good picture", archive, "GOOD", true},
                          Case{"name in other case", archive, "good", true},
                          Case{"truncated picture", archive, "CUT", false},
                          Case{"version 3 picture", archive, "OLD", false},
                          Case{"empty entry", archive, "EMPTY", false},
                          Case{"missing entry", archive, "NONE", false},
                          Case{"archive file missing", dir.file("gone.hpi"), "GOOD", false},
                          Case{"not an archive", dir.file("junk.hpi"), "GOOD", false},
                          Case{"no archive record", "", "GOOD", false}}) {
        SCOPED_TRACE(c.name);
        TextStore texts;
        UnitRecord unit;
        unit.Name = texts.Keep(c.unitName);
        if (!c.archive.empty()) {
            unit.HPI = std::make_shared<GameArchive>();
            unit.HPI->Filename = c.archive;
        }
        PCXPicture picture = Earlier();
        EXPECT_EQ(LoadUnitPicture(unit, picture), c.shown);
        if (c.shown) {
            EXPECT_EQ(picture.PCXPixels, (std::vector<uint8_t>{1, 2, 3, 4}));
        } else {
            ExpectEarlier(picture);
        }
        // Only cases with an archive record can leave a handle open.
        if (unit.HPI) {
            EXPECT_EQ(unit.HPI->Handle, 0);
        }
    }
}

}  // namespace
}  // namespace vuz
