/*
 * Tests how an archive's on or off state is read from its file name and switched by renaming the
 * file. The name functions agree on the character after the last dot, and GameArchive::SetEnabled
 * renames in place but leaves everything untouched when the rename cannot happen. A name already
 * taken in another case blocks the switch, whether it is asked of the archive or of a unit from
 * it. An archive that failed to open lists nothing and extracts nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "common/Files.h"
#include "tests/TestSupport.h"
#include "vuz/catalogue/ArchiveNames.h"
#include "vuz/catalogue/GameArchive.h"
#include "vuz/catalogue/Records.h"

namespace vuz {
namespace {

// One path with its expected enabled flag, its enabled name and its name after a toggle.
struct NameCase {
    const char* path;
    bool enabled;
    const char* enabledName;
    const char* toggled;
};

TEST(ArchiveNamesTest, NamingFunctionsAgreeOnTheXAfterTheLastDot) {
    // An x right after the last dot marks a switched-off archive, and its enabled name drops that
    // x, so for those paths the toggled and enabled names are the same. A file name with no dot,
    // like noext inside the T.A folder, counts as enabled and keeps its name on a toggle; the dot
    // in the folder does not count.
    const NameCase cases[] = {
        {"C:\\Games\\TA\\totala1.hpi", true, "totala1.hpi", "totala1.xhpi"},
        {"C:\\Games\\TA\\rev31.xccx", false, "rev31.ccx", "rev31.ccx"},
        {"/games/ta/ADDON.XUFO", false, "ADDON.UFO", "ADDON.UFO"},
        {"C:\\Games\\T.A\\noext", true, "noext", "noext"},
        {"tot.v2.hpi", true, "tot.v2.hpi", "tot.v2.xhpi"},
        {"tot.v2.xhpi", false, "tot.v2.hpi", "tot.v2.hpi"},
        {"ab.xy", false, "ab..xy", "ab..xy"},  // last three characters of "ab.xy"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(IsArchiveNameEnabled(c.path), c.enabled);
        EXPECT_EQ(EnabledArchiveName(c.path), c.enabledName);
        EXPECT_EQ(ToggledArchiveName(c.path), c.toggled);
    }
}

// ArchivePathEnabled looks at a fixed position rather than at the last dot, so it can disagree
// with IsArchiveNameEnabled on short extensions; an empty path reads as enabled.
TEST(ArchiveNamesTest, ArchiveStateReadsTheFourthCharacterFromTheEnd) {
    EXPECT_FALSE(ArchivePathEnabled("C:\\Games\\TA\\rev31.xccx"));
    EXPECT_TRUE(ArchivePathEnabled("C:\\Games\\TA\\totala1.hpi"));
    EXPECT_TRUE(ArchivePathEnabled(""));
    // The name reads as off, the path as on: the fourth character from the end is b.
    EXPECT_FALSE(IsArchiveNameEnabled("ab.xy"));
    EXPECT_TRUE(ArchivePathEnabled("ab.xy"));
}

TEST(ArchiveNamesTest, SwitchingRenamesTheArchiveInItsFolder) {
    testsupport::TempDir dir;
    // The folder name holds a dot, so the rename is seen to change only the file name.
    std::filesystem::create_directory(dir.path() / "T.A");
    const std::string on = (dir.path() / "T.A" / "totala1.hpi").string();
    const std::string off = (dir.path() / "T.A" / "totala1.xhpi").string();
    testsupport::writeFile(on, "archive");

    GameArchive archive;
    archive.Filename = on;
    archive.SetEnabled(true);  // the state it has: nothing changes
    EXPECT_EQ(archive.Filename, on);
    // Switching off puts the x after the last dot and renames the file on disk, so the old name no
    // longer exists.
    archive.SetEnabled(false);
    EXPECT_EQ(archive.Filename, off);
    EXPECT_FALSE(archive.Enabled());
    EXPECT_TRUE(common::FileExists(off));
    EXPECT_FALSE(common::FileExists(on));
    // Switching back gives the exact original name again.
    archive.SetEnabled(true);
    EXPECT_EQ(archive.Filename, on);
    EXPECT_TRUE(common::FileExists(on));
}

// Two renames that cannot happen: the target name already exists, and the source file does not
// exist.
TEST(ArchiveNamesTest, AFailedRenameChangesNothing) {
    testsupport::TempDir dir;
    const std::string on = dir.file("rev31.ccx");
    const std::string off = dir.file("rev31.xccx");
    testsupport::writeFile(on, "on");
    testsupport::writeFile(off, "off");
    GameArchive archive;
    archive.Filename = on;
    archive.SetEnabled(false);  // the target exists
    // Filename keeps the old path and neither file's contents change, so nothing was overwritten.
    EXPECT_EQ(archive.Filename, on);
    EXPECT_EQ(testsupport::readFile(on), "on");
    EXPECT_EQ(testsupport::readFile(off), "off");

    // A missing file cannot be renamed, so its Filename is kept as it was.
    GameArchive missing;
    missing.Filename = dir.file("gone.hpi");
    missing.SetEnabled(false);
    EXPECT_EQ(missing.Filename, dir.file("gone.hpi"));
}

// A file with the new name in another spelling of case refuses every switch: switching on
// and off, the archive itself and through a unit that comes from it.
struct TakenCase {
    const char* archive;   // the file being switched
    const char* existing;  // the file already there
    bool on;               // the state asked for
};

// Each case pairs a file with one whose name differs only in case from the name the switch would
// give. Every case runs twice: once on the archive itself and once through a UnitRecord whose HPI
// is that archive.
TEST(ArchiveNamesTest, ANewNameTakenInAnyCaseRefusesTheRename) {
    const TakenCase cases[] = {
        {"totala1.xhpi", "TOTALA1.HPI", true}, {"totala1.xhpi", "Totala1.hpi", true},
        {"rev31.ccx", "REV31.XCCX", false},    {"Addon.UFO", "addon.xufo", false},
        {"ADDON.XUFO", "addon.ufo", true},
    };
    for (const TakenCase& c : cases) {
        for (const bool throughUnit : {false, true}) {
            SCOPED_TRACE(std::string(c.archive) + " beside " + c.existing +
                         (throughUnit ? " (unit)" : ""));
            testsupport::TempDir dir;
            const std::string path = dir.file(c.archive);
            testsupport::writeFile(path, "switched");
            testsupport::writeFile(dir.file(c.existing), "kept");
            // Checks first that ArchiveNameTaken sees the case-insensitive clash in the folder.
            EXPECT_TRUE(ArchiveNameTaken(dir.path().string(), SwitchedArchiveName(path, c.on)));

            auto archive = std::make_shared<GameArchive>();
            archive->Filename = path;
            if (throughUnit) {
                UnitRecord unit;
                unit.HPI = archive;
                // The unit passes the switch on to its archive; Enabled staying opposite to the
                // request shows the switch was refused.
                unit.SetEnabled(c.on);
                EXPECT_NE(unit.Enabled(), c.on);
            } else {
                archive->SetEnabled(c.on);
            }
            EXPECT_EQ(archive->Filename, path);
            EXPECT_EQ(testsupport::readFile(path), "switched");
            EXPECT_EQ(testsupport::readFile(dir.file(c.existing)), "kept");
            // Exactly two files in the folder proves that no third name was created and neither
            // file was replaced.
            size_t files = 0;
            for (const auto& item : std::filesystem::directory_iterator(dir.path())) {
                (void)item;
                ++files;
            }
            EXPECT_EQ(files, 2u);
        }
    }
}

// LoadFile on a missing path leaves Handle at 0, and every later call must then fail without
// reading anything.
TEST(ArchiveNamesTest, AClosedArchiveListsAndExtractsNothing) {
    GameArchive archive;
    archive.LoadFile("/no/such/archive.hpi");
    EXPECT_EQ(archive.Handle, 0);
    archive.CreateListing({"units"});
    EXPECT_TRUE(archive.Listing.empty());
    std::string out;
    EXPECT_FALSE(archive.ExtractToMemory("units\\x.fbi", out));
    EXPECT_FALSE(archive.ExtractFile("units\\x.fbi", "x.fbi"));
}

}  // namespace
}  // namespace vuz
