/*
 * Tests the catalogue scan: which archive names, entry paths and target paths the rules accept,
 * how RunScan extracts wanted entries from the game folder's archives into the profiles tree of a
 * program folder, and what PrepareScan deletes and backs up before a scan. The ScanTest fixture
 * makes a temporary game folder and a program folder with its extraction tree. Each test writes
 * archives with hpi::Writer or the hpitest builders, runs the scan and compares the files under
 * profiles (Tree) with a map of expected paths and bytes. RecordingProgress turns every progress
 * call into a string, so a whole sequence of calls can be compared at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/Platform.h"
#include "common/hpi/HpiArchive.h"
#include "common/hpi/tests/HpiTestArchives.h"
#include "kelvrin/catalogue/ProgramFiles.h"
#include "kelvrin/catalogue/Scan.h"
#include "kelvrin/catalogue/Settings.h"
#include "tests/TestSupport.h"

namespace fs = std::filesystem;

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;  // entry path, bytes

// A version 2 archive in the layout of the game's own: each file one zlib SQSH block,
// the directory scrambled, the names compressed (or plain), and an empty folder.
void WriteTakArchive(const fs::path& path, const Files& files, bool compressNames = true) {
    // The writer keeps entries in the order they are added, so tests that depend on which copy of
    // a name comes later in one archive get that order.
    hpi::Writer writer(hpi::EntryOrder::AsAdded);
    std::string error;
    // A fatal ASSERT inside this void helper returns only from the helper, and the calling test
    // then goes on with a missing or partial archive.
    for (const auto& [entry, bytes] : files) ASSERT_TRUE(writer.Add(entry, bytes, error)) << error;
    // Every archive also holds an empty folder. The extraction counts in the tests show that the
    // scan passes over it.
    ASSERT_TRUE(writer.AddFolder("anims\\empty", error)) << error;
    hpi::Version2Options options;
    options.compressNames = compressNames;
    ASSERT_TRUE(writer.WriteVersion2(path.string(), options, error)) << error;
}

// A minimal unit file with CR LF line ends, built from the arguments. For example, Fbi("EXTRA",
// "Zhon") holds "name = EXTRA unit;", "objectname = EXTRA;" and "tedclass = Zhon;".
std::string Fbi(const std::string& id, const std::string& side) {
    return testsupport::crLfLines(
        {"[UNITINFO]", "{", "\tname = " + id + " unit;", "\tobjectname = " + id + ";",
         "\ttedclass = " + side + ";", "\tcategory = ARA ATTACK;", "}"},
        false);
}

// Every file below `root`, as relative paths with `/`, mapped to its bytes.
std::map<std::string, std::string> Tree(const fs::path& root) {
    std::map<std::string, std::string> files;
    // A missing root gives an empty map, so a test can compare a tree that the code under test
    // removed or never made.
    if (!fs::exists(root)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // Only regular files are kept, so folders never appear in the map; tests check folders
        // separately with fs::is_directory.
        if (!entry.is_regular_file()) continue;
        // generic_string gives keys with '/' on every host, so each expected map is written only
        // once.
        files[fs::relative(entry.path(), root).generic_string()] =
            testsupport::readFile(entry.path());
    }
    return files;
}

// Records what the scan tells the progress window.
class RecordingProgress : public kelvrin::ScanProgress {
public:
    // Each call adds one string to events, in order, so a test can compare the whole sequence the
    // scan produced.
    void SetBusy(bool busy) override { events.push_back(busy ? "busy" : "normal"); }
    void SetRange(int maximum) override { events.push_back("range " + std::to_string(maximum)); }
    void SetValue(int value) override { events.push_back("value " + std::to_string(value)); }
    void SetCaption(const std::string& caption) override { events.push_back(caption); }
    // DoEvents calls are only counted, because how many of them come is not part of what the tests
    // check.
    void DoEvents() override { ++doEvents; }

    std::vector<std::string> events;
    int doEvents = 0;
};

// A program folder with its extraction tree and a TA:Kingdoms directory beside it.
class ScanTest : public ::testing::Test {
protected:
    // Every test starts with an empty game folder and a program folder whose extraction tree
    // exists. Tests that need the tree missing remove it themselves.
    void SetUp() override {
        fs::create_directories(tak);
        fs::create_directories(pf);
        ASSERT_TRUE(kelvrin::CreateExtractionTree(pf.string()));
    }

    kelvrin::ScanResult Scan() { return kelvrin::RunScan(tak.string(), pf.string(), progress); }
    // Keys are relative to profiles, e.g. "units/a.fbi".
    std::map<std::string, std::string> Extracted() { return Tree(pf / "profiles"); }

    // dir is declared before tak and pf, and both are built from dir.path(); the order of member
    // initialisation makes dir ready first.
    testsupport::TempDir dir;
    fs::path tak = dir.path() / "TAK";
    fs::path pf = dir.path() / "kelvrin";
    RecordingProgress progress;
};

// Refusal goes by exact name: "maps.hpi" is refused while "Maps.hpi" is taken. The suffix is
// matched case-sensitively, so "units.HPI" and "EXTRA.UFO" fail. Any name ending in lower-case
// "hpi" passes, even "hpi" and "archive.xhpi", while "pi" and "" do not.
TEST(ScanRules, WantedArchives) {
    const struct {
        const char* name;
        bool wanted;
    } cases[] = {
        {"maps.hpi", false},     {"Maps.hpi", true},
        {"units.HPI", false},    {"Retune.ufo", false},
        {"retune.ufo", true},    {"extra.ufo", true},
        {"EXTRA.UFO", false},    {"V2Rocket.hpi", false},
        {"v2rocket.hpi", true},  {"V3Rocket.hpi", true},
        {"sections.hpi", false}, {"missions.hpi", false},
        {"terrain.hpi", false},  {"meta.hpi", false},
        {"data.hpi", true},      {"IPData.hpi", true},
        {"Sections.hpi", true},  {"extra.ufo.bak", false},
        {"readme.txt", false},   {"hpi", true},
        {"pi", false},           {"", false},
        {"archive.xhpi", true},  {"ai.dat", false},
    };
    // SCOPED_TRACE puts the case's name into any failure message, since all rows share one EXPECT.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kelvrin::IsWantedArchive(c.name), c.wanted);
    }
}

// A suffix must be wholly lower or wholly upper case (".fbi"/".FBI", ".jpg"/".JPG"). Mixed case
// and ".jpeg" are refused, and so are weaponpic pictures in any case, a unit file named
// "weaponpicker", files of other kinds and a trailing ".bak". The bare name "fbi" passes, while
// "bi" does not.
TEST(ScanRules, WantedEntries) {
    const struct {
        const char* path;
        bool wanted;
    } cases[] = {
        {"units\\araknight.fbi", true},
        {"units\\ARAKNIGHT.FBI", true},
        {"units\\foo.Fbi", false},
        {"unitscb\\araknight.fbi", true},
        {"anims\\buildpic\\araknight.jpg", true},
        {"anims\\buildpic\\ARAKNIGHT.JPG", true},
        {"anims\\buildpic\\araknight.Jpg", false},
        {"anims\\buildpic\\araknight.jpeg", false},
        {"anims\\WeaponPic\\sword.jpg", false},
        {"anims\\WEAPONPIC\\sword.JPG", false},
        {"units\\weaponpicker.fbi", false},
        {"gamedata\\sidedata.tdf", false},
        {"units\\araknight.fbi.bak", false},
        {"fbi", true},
        {"bi", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(kelvrin::IsWantedEntry(c.path), c.wanted);
    }
}

// Each path must fail IsSafeEntryPath with a reason and get an empty target, so nothing can be
// written for it. The list covers ".." and "." parts, rooted and drive paths, streams, empty
// parts, trailing separators, control and zero bytes, device names, and parts ending in a dot or a
// space.
TEST(ScanRules, UnsafeEntryPathsHaveNoTarget) {
    const std::string unsafe[] = {
        "",
        "..\\evil.fbi",
        "units\\..\\..\\evil.fbi",
        "..",
        ".\\units\\a.fbi",
        "units\\.\\a.fbi",
        "\\evil.fbi",
        "/etc/evil.fbi",
        "c:\\evil.fbi",
        "C:evil.fbi",
        "units\\a.fbi:stream",
        "units\\\\a.fbi",
        "units\\a.fbi\\",
        "units/../../evil.fbi",
        std::string("units\\a\0.fbi", 12),
        "units\\a\x01.fbi",
        "units\\a\n.fbi",
        "units\\a\x7f.fbi",
        // Names Windows would take for a device, or change by dropping their end.
        "units\\CON",
        "units\\con.fbi",
        "units\\Aux.FBI",
        "units\\nul.tar.fbi",
        "units\\prn .fbi",
        "COM1\\a.fbi",
        "units\\com9.jpg",
        "units\\LPT1.fbi",
        "anims\\lpt5\\a.jpg",
        "units\\a.fbi.",
        "units\\a.fbi ",
        "units.\\a.fbi",
        "units \\a.fbi",
    };
    testsupport::TempDir dir;
    for (const auto& path : unsafe) {
        SCOPED_TRACE(path);
        std::string reason;
        EXPECT_FALSE(kelvrin::IsSafeEntryPath(path, &reason));
        EXPECT_NE(reason, "");
        // An empty string is how ExtractionTarget marks an entry path it will not map.
        EXPECT_EQ(kelvrin::ExtractionTarget(dir.path().string(), path), "");
    }
}

// Device names are matched as whole stems, so near neighbours such as "com10", "lpt0" or "console"
// pass. So does a space before the suffix when a name is left before it ("a .fbi"), and an empty
// stem (".fbi").
TEST(ScanRules, NamesCloseToDeviceNamesAreSafe) {
    for (const std::string path :
         {"units\\console.fbi", "units\\com.fbi", "units\\com10.fbi", "units\\lpt0.fbi",
          "units\\auxx.fbi", "units\\xnul.fbi", "units\\a .fbi", "units\\.fbi"}) {
        SCOPED_TRACE(path);
        std::string reason;
        EXPECT_TRUE(kelvrin::IsSafeEntryPath(path, &reason)) << reason;
    }
}

// Existing folder and file names win when they differ from the entry only in case, a new file
// keeps the entry's spelling, and either '\\' or '/' splits folders.
TEST(ScanRules, TargetsMapSeparatorsAndMatchExistingNamesWithoutCase) {
    testsupport::TempDir dir;
    const fs::path profiles = dir.path() / "profiles";
    fs::create_directories(profiles / "Units");
    testsupport::writeFile(profiles / "Units" / "ARAKNIGHT.FBI", "x");
    const std::string root = profiles.string();
    EXPECT_EQ(kelvrin::ExtractionTarget(root, "units\\araknight.fbi"),
              (profiles / "Units" / "ARAKNIGHT.FBI").string());
    EXPECT_EQ(kelvrin::ExtractionTarget(root, "UNITS/new.fbi"),
              (profiles / "Units" / "new.fbi").string());
    EXPECT_EQ(kelvrin::ExtractionTarget(root, "anims\\buildpic\\a.jpg"),
              (profiles / "anims" / "buildpic" / "a.jpg").string());
    // Dots inside a name are kept as they are; only a trailing dot makes a path unsafe.
    EXPECT_EQ(kelvrin::ExtractionTarget(root, "a...fbi"), (profiles / "a...fbi").string());
}

TEST_F(ScanTest, ArchivesInCaseBlindOrderEachOnceWithProgress) {
    WriteTakArchive(tak / "aaa.hpi", {{"units\\aaafirst.fbi", Fbi("AAAFIRST", "Aramon")}});
    WriteTakArchive(tak / "Maps.hpi", {{"units\\mapunit.fbi", Fbi("MAPUNIT", "Taros")}});
    // A disk that ignores case holds one file for "Maps.hpi" and "maps.hpi": there the
    // folder keeps "Maps.hpi" alone (ScanRules.WantedArchives has the lower-case name).
    const bool bothMaps = !common::platform::FileSystemIgnoresCase();
    if (bothMaps)
        WriteTakArchive(tak / "maps.hpi", {{"units\\nomaps.fbi", Fbi("NOMAPS", "Taros")}});
    WriteTakArchive(tak / "units.HPI", {{"units\\nounits.fbi", Fbi("NOUNITS", "Taros")}});
    WriteTakArchive(tak / "Retune.ufo", {{"units\\noretune.fbi", Fbi("NORETUNE", "Zhon")}});
    WriteTakArchive(tak / "extra.ufo", {{"units\\extra.fbi", Fbi("EXTRA", "Zhon")}}, false);
    WriteTakArchive(tak / "V2Rocket.hpi", {{"units\\norocket.fbi", Fbi("NOROCKET", "Zhon")}});
    testsupport::writeFile(tak / "readme.txt", "not an archive");
    fs::create_directories(tak / "sub.hpi");  // a folder, not a file of the directory
    WriteTakArchive(tak / "zzz.ufo", {{"units\\zzzlast.fbi", Fbi("ZZZLAST", "Veruna")}});

    const auto result = Scan();
    // Four archives are wanted: aaa.hpi, extra.ufo, Maps.hpi and zzz.ufo. The lower-case maps.hpi,
    // units.HPI, Retune.ufo and V2Rocket.hpi are refused by name, readme.txt is not an archive,
    // and sub.hpi is a folder.
    EXPECT_EQ(result.archivesOpened, 4);
    EXPECT_EQ(result.filesExtracted, 4);
    EXPECT_TRUE(result.skippedArchives.empty());
    EXPECT_TRUE(result.skippedEntries.empty());
    const auto files = Extracted();
    std::set<std::string> names;
    for (const auto& [path, bytes] : files) names.insert(path);
    EXPECT_EQ(names, (std::set<std::string>{"units/aaafirst.fbi", "units/mapunit.fbi",
                                            "units/extra.fbi", "units/zzzlast.fbi"}));
    EXPECT_EQ(files.at("units/zzzlast.fbi"), Fbi("ZZZLAST", "Veruna"));

    // Directory order without case: aaa, extra, Maps, maps, readme, Retune, units, V2Rocket, zzz.
    const int listed = bothMaps ? 9 : 8;
    // A wanted archive gives its caption, one caption per extracted entry, then the next value. A
    // refused file only moves the value on.
    std::vector<std::string> expected = {
        "busy",
        "range " + std::to_string(listed),
        "value 0",
        "Loading Units.......aaa.hpi",
        "Extracting......units\\aaafirst.fbi",
        "value 1",
        "Loading Units.......extra.ufo",
        "Extracting......units\\extra.fbi",
        "value 2",
        "Loading Units.......Maps.hpi",
        "Extracting......units\\mapunit.fbi",
        "value 3",
    };
    // Traced with 9 listed: Maps.hpi ends at value 3, the five refused files maps, readme, Retune,
    // units and V2Rocket give values 4 to 8, and zzz.ufo then gives 9.
    for (int value = 4; value < listed; ++value)
        expected.push_back("value " + std::to_string(value));
    expected.insert(expected.end(),
                    {"Loading Units.......zzz.ufo", "Extracting......units\\zzzlast.fbi",
                     "value " + std::to_string(listed), "normal"});
    EXPECT_EQ(progress.events, expected);
    EXPECT_GT(progress.doEvents, 0);
}

// Unit files from units and unitscb and pictures from anims\\buildpic are extracted. Mixed-case
// suffixes, weaponpic pictures in any case and other folders are not. "odd.fbi" is a folder whose
// inner file is not wanted, so no such folder appears.
TEST_F(ScanTest, WantedEntriesOfEveryFolderAreExtractedToTheirPaths) {
    WriteTakArchive(tak / "units.hpi",
                    {{"units\\araknight.fbi", Fbi("ARAKNIGHT", "Aramon")},
                     {"unitscb\\araknight.fbi", Fbi("ARAKNIGHT", "Aramon")},
                     {"units\\foo.Fbi", "skipped"},
                     {"anims\\buildpic\\araknight.jpg", "JPEG1"},
                     {"anims\\buildpic\\TARHAND.JPG", "JPEG2"},
                     {"anims\\weaponpic\\sword.jpg", "skipped"},
                     {"anims\\WeaponPic\\axe.JPG", "skipped"},
                     {"gamedata\\sidedata.tdf", "skipped"},
                     {"odd.fbi\\inside.txt", "a folder named like a unit file"}});
    const auto result = Scan();
    // Four copies: araknight.fbi from units and from unitscb, and the two buildpic pictures.
    EXPECT_EQ(result.filesExtracted, 4);
    EXPECT_TRUE(result.skippedEntries.empty());
    const auto files = Extracted();
    EXPECT_EQ(files.size(), 4u);
    EXPECT_EQ(files.at("units/araknight.fbi"), Fbi("ARAKNIGHT", "Aramon"));
    EXPECT_EQ(files.count("unitscb/araknight.fbi"), 1u);
    EXPECT_EQ(files.at("anims/buildpic/araknight.jpg"), "JPEG1");
    EXPECT_EQ(files.at("anims/buildpic/TARHAND.JPG"), "JPEG2");
    EXPECT_FALSE(fs::exists(pf / "profiles" / "odd.fbi"));
}

TEST_F(ScanTest, LaterArchiveWinsAndNamesMatchWithoutCase) {
    WriteTakArchive(tak / "a.hpi", {{"units\\ARAKNIGHT.FBI", "from a"},
                                    {"anims\\buildpic\\araknight.jpg", "picture a"}});
    WriteTakArchive(tak / "B.hpi", {{"Units\\araknight.fbi", "from b"},
                                    {"ANIMS\\BuildPic\\ARAKNIGHT.jpg", "picture b"}});
    const auto result = Scan();
    // filesExtracted counts every copy written, so it is 4 although only two files remain: b.hpi's
    // copies overwrite a.hpi's.
    EXPECT_EQ(result.filesExtracted, 4);
    // One file each, in the folders the tree already had, holding the later archive's bytes.
    const auto files = Extracted();
    ASSERT_EQ(files.size(), 2u);
    // The map's keys are sorted, so "anims/..." comes first. Each file keeps the spelling the
    // first archive gave it but holds the bytes from B.hpi.
    EXPECT_EQ(files.begin()->second, "picture b");
    EXPECT_EQ(std::next(files.begin())->first, "units/ARAKNIGHT.FBI");
    EXPECT_EQ(std::next(files.begin())->second, "from b");
    EXPECT_EQ(files.begin()->first, "anims/buildpic/araknight.jpg");
    // No second folder spelled as the later archive spells it.
    const std::set<std::string> folders = testsupport::namesIn(pf / "profiles");
    EXPECT_EQ(folders.count("Units") + folders.count("ANIMS"), 0u);
    EXPECT_EQ(testsupport::namesIn(pf / "profiles" / "anims").count("BuildPic"), 0u);
}

TEST_F(ScanTest, FoldersMadeOnTheWayAreMatchedWithoutCaseToo) {
    WriteTakArchive(tak / "a.hpi", {{"Extra\\Deep\\one.fbi", "1"}});
    WriteTakArchive(tak / "b.hpi", {{"EXTRA\\deep\\two.fbi", "2"}, {"extra\\DEEP\\ONE.FBI", "3"}});
    Scan();
    const auto files = Extracted();
    // Folders made for a.hpi ("Extra\\Deep") take b.hpi's differently cased paths. "ONE.FBI" lands
    // on "one.fbi", so "3" replaces "1" under the first spelling.
    EXPECT_EQ(files, (std::map<std::string, std::string>{{"Extra/Deep/one.fbi", "3"},
                                                         {"Extra/Deep/two.fbi", "2"}}));
}

// An archive packed by hand can hold "units\\" and "Units\\" side by side: both folders'
// files are extracted, the later copy of a name winning where the names meet.
TEST_F(ScanTest, FoldersDifferingOnlyInCaseInOneArchiveAreBothExtracted) {
    // The same entries go through both archive versions. The tree is rebuilt each round, so the
    // second round starts from empty folders.
    for (const bool version2 : {true, false}) {
        SCOPED_TRACE(version2 ? "version 2" : "version 1");
        fs::remove_all(pf / "profiles");
        ASSERT_TRUE(kelvrin::CreateExtractionTree(pf.string()));
        const std::vector<hpitest::File> files{
            {"units\\araknight.fbi", "first knight", 0, false, {}},
            {"Units\\aramage.fbi", "mage", 0, false, {}},
            {"UNITS\\ARAKNIGHT.FBI", "later knight", 0, false, {}},
            {"anims\\buildpic\\aramage.jpg", "picture", 0, false, {}},
            {"Anims\\BuildPic\\arasword.jpg", "sword picture", 0, false, {}}};
        const fs::path archive = tak / (version2 ? "units.hpi" : "units.ufo");
        testsupport::writeFile(
            archive, version2 ? hpitest::BuildTak(files).bytes : hpitest::BuildTa(files).bytes);
        const auto result = Scan();
        // Five copies are written but four files remain: "UNITS\\ARAKNIGHT.FBI" replaces
        // "units\\araknight.fbi", and the "Units" and "Anims\\BuildPic" entries join the
        // lower-case folders.
        EXPECT_EQ(result.filesExtracted, 5);
        EXPECT_EQ(Extracted(), (std::map<std::string, std::string>{
                                   {"anims/buildpic/aramage.jpg", "picture"},
                                   {"anims/buildpic/arasword.jpg", "sword picture"},
                                   {"units/aramage.fbi", "mage"},
                                   {"units/araknight.fbi", "later knight"}}));
        // The archive is removed so that the next round's scan sees only its own archive.
        fs::remove(archive);
    }
}

// Entries named beyond ASCII (Windows-1252 bytes in the archive) are written under the
// same characters as the host spells file names; a later archive's entry that differs
// only in case ("\xFC" is the lower case of "\xDC") replaces the copy, keeping its name.
TEST_F(ScanTest, EntryNamesBeyondAsciiBecomeTheirCharactersOnDisk) {
    // Each literal is split after the hex escape, because a following letter such as 'B' is itself
    // a hex digit and would otherwise be read into the escape.
    WriteTakArchive(tak / "a.hpi", {{"units\\\xDC"
                                     "BUNG.FBI",
                                     "one"},
                                    {"anims\\buildpic\\\xC9"
                                     "lan\x80.jpg",
                                     "two"}});
    WriteTakArchive(tak / "b.hpi", {{"units\\\xFC"
                                     "bung.fbi",
                                     "three"}});
    const kelvrin::ScanResult result = Scan();
    EXPECT_EQ(result.filesExtracted, 3);
    EXPECT_TRUE(result.skippedEntries.empty());
    // onDisk gives the host's own name for an entry name from an archive, so the expected paths
    // don't depend on how the host encodes file names.
    const auto onDisk = [](const char* entryName) {
        return common::platform::ToPath(common::platform::FileNameFromArchive(entryName));
    };
    const fs::path units = pf / "profiles" / "units";
    // The file keeps the first archive's spelling but holds the later archive's bytes.
    EXPECT_EQ(testsupport::readFile(units / onDisk("\xDC"
                                                   "BUNG.FBI")),
              "three");
    EXPECT_EQ(testsupport::readFile(pf / "profiles" / "anims" / "buildpic" /
                                    onDisk("\xC9"
                                           "lan\x80.jpg")),
              "two");
    // fs::equivalent compares the files themselves, so the target may be spelled differently from
    // the path built here and still pass.
    EXPECT_TRUE(fs::equivalent(common::platform::ToPath(kelvrin::ExtractionTarget(
                                   common::platform::PathText(pf / "profiles"),
                                   "UNITS\\\xDC"
                                   "bung.fbi")),
                               units / onDisk("\xDC"
                                              "BUNG.FBI")));
    // A single file in units shows that the later entry replaced the copy rather than being added
    // beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(units), fs::directory_iterator()), 1);
}

// A symbolic link where an extracted copy goes is replaced by the copy: the file it points
// to, outside the extraction tree, is never written.
TEST_F(ScanTest, LinkInTheTreeIsReplacedNotWrittenThrough) {
    const fs::path outside = dir.path() / "outside.txt";
    testsupport::writeFile(outside, "keep me");
    std::error_code ec;
    fs::create_symlink(outside, pf / "profiles" / "units" / "araknight.fbi", ec);
    // Where no link can be made, the test can show nothing and is skipped.
    if (ec) GTEST_SKIP() << "this disk holds no symbolic links: " << ec.message();
    WriteTakArchive(tak / "a.hpi", {{"units\\ARAKNIGHT.FBI", "copy"}});
    EXPECT_EQ(Scan().filesExtracted, 1);
    EXPECT_EQ(testsupport::readFile(outside), "keep me");
    const fs::path copy = pf / "profiles" / "units" / "araknight.fbi";
    // The link itself has been replaced by a regular file holding the copy.
    EXPECT_FALSE(fs::is_symlink(copy));
    EXPECT_EQ(testsupport::readFile(copy), "copy");
}

// A file whose name an earlier archive gave to a folder is skipped; the rest goes on.
TEST_F(ScanTest, FolderInTheWayOfAFileIsSkipped) {
    // a.hpi makes "units/clash.fbi" a folder. b.hpi's file of that name (case aside) then has
    // nowhere to go.
    WriteTakArchive(tak / "a.hpi", {{"units\\clash.fbi\\deep.fbi", "deep"}});
    WriteTakArchive(tak / "b.hpi", {{"UNITS\\CLASH.FBI", "file"}, {"units\\next.fbi", "next"}});
    const auto result = Scan();
    EXPECT_EQ(result.filesExtracted, 2);
    ASSERT_EQ(result.skippedEntries.size(), 1u);
    // A skipped entry's path holds its archive's file name and the entry path, joined with ": ".
    EXPECT_NE(result.skippedEntries[0].path.find("b.hpi: UNITS\\CLASH.FBI"), std::string::npos);
    EXPECT_NE(result.skippedEntries[0].reason, "");
    // The count of 2 is deep.fbi and next.fbi; the clashing entry is only reported, and the folder
    // keeps its file.
    EXPECT_EQ(Extracted(), (std::map<std::string, std::string>{{"units/clash.fbi/deep.fbi", "deep"},
                                                               {"units/next.fbi", "next"}}));
}

// Archives our library refuses are skipped whole and the scan goes on with the next.
TEST_F(ScanTest, BadArchivesAreSkippedAndTheScanGoesOn) {
    // An empty file, a text file and random bytes are each refused as archives.
    testsupport::writeFile(tak / "a_empty.hpi", "");
    testsupport::writeFile(tak / "b_text.ufo", "[UNITINFO]\r\n{\r\n}\r\n");
    testsupport::writeFile(tak / "c_noise.hpi", hpitest::NoiseData(5000, 7));
    {
        hpi::Writer writer;
        std::string error;
        ASSERT_TRUE(writer.Add("units\\cut.fbi", hpitest::TextData(3000, 3), error));
        std::string bytes;
        ASSERT_TRUE(writer.BuildVersion2(hpi::Version2Options(), bytes, error));
        // Keeping only the first half of the bytes leaves an archive that cannot be read whole.
        bytes.resize(bytes.size() / 2);
        testsupport::writeFile(tak / "d_truncated.hpi", bytes);
    }
    // A file whose data block is damaged: the archive opens, that entry fails, the
    // others of the archive are extracted.
    {
        hpitest::File good{"units\\good.fbi", "good", 2, false, ""};
        hpitest::File bad{"units\\bad.fbi", "bad unit file", 2, false, ""};
        bad.raw = hpitest::RawChunk("not zlib at all", 2, false, 13);
        // The bad entry comes first in the archive, so the good entry after it shows that
        // extraction goes on after a failed entry.
        const auto built = hpitest::BuildTak({bad, good}, {true, true, 0});
        testsupport::writeFile(tak / "e_damaged_entry.hpi", built.bytes);
    }
    WriteTakArchive(tak / "z_good.hpi", {{"units\\zgood.fbi", "z"}});

    const auto result = Scan();
    // Two archives are opened: e_damaged_entry.hpi and z_good.hpi. The four refused ones are
    // reported in name order, as the first and last show.
    EXPECT_EQ(result.archivesOpened, 2);
    ASSERT_EQ(result.skippedArchives.size(), 4u);
    for (const auto& skip : result.skippedArchives) EXPECT_NE(skip.reason, "") << skip.path;
    EXPECT_EQ(fs::path(result.skippedArchives[0].path).filename(), "a_empty.hpi");
    EXPECT_EQ(fs::path(result.skippedArchives[3].path).filename(), "d_truncated.hpi");
    ASSERT_EQ(result.skippedEntries.size(), 1u);
    EXPECT_NE(result.skippedEntries[0].path.find("units\\bad.fbi"), std::string::npos);
    EXPECT_EQ(Extracted(), (std::map<std::string, std::string>{{"units/good.fbi", "good"},
                                                               {"units/zgood.fbi", "z"}}));
    // The entry just before "normal" is value 6: each of the six listed files moves the value on,
    // whether it was opened, refused or held a failing entry.
    EXPECT_EQ(progress.events[progress.events.size() - 2], "value 6");
}

// Archives holding names that would leave the extraction tree never write anything.
TEST_F(ScanTest, UnsafeEntryNamesWriteNothingOutsideProfiles) {
    // Each unsafe name shares its archive with a fine entry. The whole archive is skipped, so not
    // even the fine entry is written, and the single extracted file is kept.fbi.
    const std::vector<std::string> names = {"..\\evil.fbi",       "units\\..\\..\\..\\evil.fbi",
                                            "c:\\evil.fbi",       "/tmp/evil.fbi",
                                            "units\\.\\evil.fbi", "units\\a\x01.fbi",
                                            "units\\\\evil.fbi"};
    int n = 0;
    for (const auto& name : names) {
        hpitest::File unsafe{name, "evil", 2, false, ""};
        hpitest::File fine{"units\\fine" + std::to_string(n) + ".fbi", "fine", 2, false, ""};
        const auto built = hpitest::BuildTak({fine, unsafe}, {true, true, 0});
        testsupport::writeFile(tak / ("unsafe" + std::to_string(n++) + ".hpi"), built.bytes);
    }
    WriteTakArchive(tak / "zz.hpi", {{"units\\kept.fbi", "kept"}});
    // A snapshot of the whole temporary folder, game and program folders alike, so that any file
    // written anywhere would show up.
    const auto before = Tree(dir.path());
    const auto result = Scan();

    EXPECT_EQ(result.filesExtracted, 1);
    EXPECT_EQ(result.skippedArchives.size(), names.size());
    auto after = Tree(dir.path());
    // erase returns 1 only when kept.fbi was there. After removing it, the tree must equal the
    // snapshot exactly.
    EXPECT_EQ(after.erase("kelvrin/profiles/units/kept.fbi"), 1u);
    EXPECT_EQ(after, before);
}

TEST_F(ScanTest, EmptyOrMissingDirectoryScansNothing) {
    auto result = Scan();
    EXPECT_EQ(result.archivesOpened, 0);
    // An empty folder still gives the full progress frame, with a range of 0.
    EXPECT_EQ(progress.events, (std::vector<std::string>{"busy", "range 0", "value 0", "normal"}));
    result = kelvrin::RunScan((dir.path() / "missing").string(), pf.string(), progress);
    EXPECT_EQ(result.archivesOpened, 0);
    // A missing folder and an empty path open nothing either.
    result = kelvrin::RunScan("", pf.string(), progress);
    EXPECT_EQ(result.archivesOpened, 0);
    EXPECT_TRUE(Extracted().empty());
}

// RunScan makes the extraction tree itself when it is missing.
TEST_F(ScanTest, MissingExtractionTreeIsMade) {
    fs::remove_all(pf / "profiles");
    WriteTakArchive(tak / "a.hpi", {{"units\\a.fbi", "a"}});
    EXPECT_EQ(Scan().filesExtracted, 1);
    EXPECT_EQ(Extracted().at("units/a.fbi"), "a");
}

// FinishScan stores "No" as scandir, and after that no scan is due.
TEST_F(ScanTest, FinishScanStoresNo) {
    ASSERT_TRUE(kelvrin::WriteScanDir(pf.string(), "yes"));
    ASSERT_TRUE(kelvrin::FinishScan(pf.string()));
    EXPECT_EQ(kelvrin::ReadScanDir(pf.string()), "No");
    EXPECT_FALSE(kelvrin::IsScanDue(pf.string()));
}

// The same local time for every call of one test.
std::time_t Noon() {
    // mktime reads the fields as local time. tm_isdst = -1 lets it decide daylight saving itself,
    // so backup names built from this time are predictable.
    std::tm tm{};
    tm.tm_year = 2026 - 1900;
    tm.tm_mon = 11;
    tm.tm_mday = 13;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

// Every file directly in units, anims and anims\\buildpic goes, whatever its name, while
// subfolders, unitscb, weaponpic and files directly in profiles stay.
TEST_F(ScanTest, PrepareDeletesExactlyTheExtractedFilesAndTheStore) {
    const fs::path profiles = pf / "profiles";
    testsupport::writeFile(profiles / "units" / "a.fbi", "a");
    testsupport::writeFile(profiles / "units" / "readme.txt", "r");
    // On a host that ignores case, "Units" is the same folder as "units". Elsewhere it is a second
    // folder, and its file is deleted as well.
    testsupport::writeFile(profiles / "Units" / "twin.fbi", "t");  // a twin on this host
    testsupport::writeFile(profiles / "units" / "sub" / "keep.fbi", "k");
    testsupport::writeFile(profiles / "anims" / "x.jpg", "x");
    testsupport::writeFile(profiles / "anims" / "buildpic" / "b.jpg", "b");
    testsupport::writeFile(profiles / "anims" / "weaponpic" / "w.jpg", "w");
    testsupport::writeFile(profiles / "unitscb" / "c.fbi", "c");
    testsupport::writeFile(profiles / "top.txt", "top");
    testsupport::writeFile(pf / "ai.dat", "[TAKPath]\r\nscandir=yes\r\n");
    testsupport::writeFile(pf / "tmpai.dat", "[ARAKNIGHT]\r\nweight=5\r\n");

    const auto result = kelvrin::PrepareScan(pf.string(), Noon());
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(Tree(profiles), (std::map<std::string, std::string>{{"units/sub/keep.fbi", "k"},
                                                                  {"anims/weaponpic/w.jpg", "w"},
                                                                  {"unitscb/c.fbi", "c"},
                                                                  {"top.txt", "top"}}));
    EXPECT_TRUE(fs::is_directory(profiles / "anims" / "buildpic"));
    // The store is deleted after a copy is made in backups; ai.dat stays.
    EXPECT_FALSE(fs::exists(pf / "tmpai.dat"));
    EXPECT_TRUE(fs::exists(pf / "ai.dat"));
    // The backup's name is built from the local time passed in, so Noon() fixes it.
    EXPECT_EQ(result.backupPath, (pf / "backups" / "tmpai-20261213-120000.vuz").string());
    EXPECT_EQ(testsupport::readFile(result.backupPath), "[ARAKNIGHT]\r\nweight=5\r\n");
}

// A folder of the extraction tree that is a link to a folder of the user's is removed as
// a link: the user's files stay, and the scan gets a real folder in its place.
TEST_F(ScanTest, LinkedExtractionFoldersAreNeverEmptiedThrough) {
    const fs::path mine = dir.path() / "my documents";
    testsupport::writeFile(mine / "letter.fbi", "dear");
    testsupport::writeFile(mine / "buildpic" / "photo.jpg", "photo");
    const fs::path units = pf / "profiles" / "units";
    const fs::path anims = pf / "profiles" / "anims";
    fs::remove_all(units);
    fs::remove_all(anims);
    std::error_code ec;
    fs::create_directory_symlink(mine, units, ec);
    if (ec) GTEST_SKIP() << "this disk holds no symbolic links: " << ec.message();
    fs::create_directory_symlink(mine, anims, ec);
    ASSERT_FALSE(ec) << ec.message();

    // PrepareScan removes the links themselves, not the folders they point to, and makes real
    // folders in their place, buildpic included.
    const auto result = kelvrin::PrepareScan(pf.string(), Noon());
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(Tree(mine), (std::map<std::string, std::string>{{"letter.fbi", "dear"},
                                                              {"buildpic/photo.jpg", "photo"}}));
    for (const fs::path& folder : {units, anims, anims / "buildpic"}) {
        EXPECT_FALSE(fs::is_symlink(folder)) << folder;
        EXPECT_TRUE(fs::is_directory(folder)) << folder;
    }
    WriteTakArchive(tak / "a.hpi", {{"units\\araknight.fbi", "knight"}});
    EXPECT_EQ(Scan().filesExtracted, 1);
    // The scan writes into the new real units folder, so the user's folder still holds only its
    // two files.
    EXPECT_EQ(Tree(mine).size(), 2u);

    // The profiles folder itself linked: the same.
    testsupport::writeFile(mine / "units" / "unit.fbi", "unit");
    fs::remove_all(pf / "profiles");
    fs::create_directory_symlink(mine, pf / "profiles", ec);
    ASSERT_FALSE(ec) << ec.message();
    // With profiles itself a link, the link is removed and the three files of the user's folder
    // stay.
    EXPECT_EQ(kelvrin::PrepareScan(pf.string(), Noon()).error, "");
    EXPECT_EQ(Tree(mine).size(), 3u);
    EXPECT_FALSE(fs::is_symlink(pf / "profiles"));
}

TEST_F(ScanTest, EmptyStoreIsDeletedWithoutBackup) {
    // The upper-case name is found too. An empty store is deleted without a backup, and no backups
    // folder is made.
    testsupport::writeFile(pf / "TMPAI.DAT", "");
    const auto result = kelvrin::PrepareScan(pf.string(), Noon());
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.backupPath, "");
    EXPECT_FALSE(fs::exists(pf / "TMPAI.DAT"));
    EXPECT_FALSE(fs::exists(pf / "backups"));
    // And without a store at all nothing happens.
    EXPECT_EQ(kelvrin::PrepareScan(pf.string(), Noon()).error, "");
}

// Backups made in the same second get "-2", "-3" and so on. Rotation keeps the newest twenty
// backups and leaves the two files of other names, hence 22.
TEST_F(ScanTest, BackupsInOneSecondKeepEachOtherAndTheNewestTwentyStay) {
    testsupport::writeFile(pf / "backups" / "notes.txt", "mine");
    testsupport::writeFile(pf / "backups" / "tmpai-old.vuz", "mine too");
    std::vector<std::string> paths;
    for (int i = 0; i < 25; ++i) {
        testsupport::writeFile(pf / "tmpai.dat", "store " + std::to_string(i));
        const auto result = kelvrin::PrepareScan(pf.string(), Noon());
        ASSERT_EQ(result.error, "");
        paths.push_back(result.backupPath);
    }
    EXPECT_EQ(fs::path(paths[0]).filename(), "tmpai-20261213-120000.vuz");
    EXPECT_EQ(fs::path(paths[1]).filename(), "tmpai-20261213-120000-2.vuz");
    EXPECT_EQ(fs::path(paths[24]).filename(), "tmpai-20261213-120000-25.vuz");
    const auto kept = Tree(pf / "backups");
    EXPECT_EQ(kept.size(), 22u);
    EXPECT_EQ(kept.at("notes.txt"), "mine");
    EXPECT_EQ(kept.at("tmpai-old.vuz"), "mine too");
    for (int i = 0; i < 25; ++i) {
        SCOPED_TRACE(i);
        const std::string name = fs::path(paths[static_cast<size_t>(i)]).filename().string();
        // The five oldest backups (indexes 0 to 4) are rotated out, and indexes 5 to 24 keep their
        // own bytes.
        ASSERT_EQ(kept.count(name), i >= 5 ? 1u : 0u);
        if (i >= 5) {
            EXPECT_EQ(kept.at(name), "store " + std::to_string(i));
        }
    }
    // A later second is newer than every backup of the earlier one.
    testsupport::writeFile(pf / "tmpai.dat", "later");
    // One second later the name needs no suffix and counts as newest. The oldest one left, index 5
    // ("-6"), goes, and "-7" stays.
    const auto later = kelvrin::PrepareScan(pf.string(), Noon() + 1);
    EXPECT_EQ(fs::path(later.backupPath).filename(), "tmpai-20261213-120001.vuz");
    const auto rotated = Tree(pf / "backups");
    EXPECT_EQ(rotated.size(), 22u);
    EXPECT_EQ(rotated.count("tmpai-20261213-120000-6.vuz"), 0u);
    EXPECT_EQ(rotated.count("tmpai-20261213-120000-7.vuz"), 1u);
}

TEST_F(ScanTest, StoreStaysWhenItsBackupCannotBeMade) {
    // A file where the backups folder should be means no backup can be made.
    testsupport::writeFile(pf / "backups", "a file where the folder should be");
    testsupport::writeFile(pf / "tmpai.dat", "[ARAKNIGHT]\r\nweight=5\r\n");
    testsupport::writeFile(pf / "profiles" / "units" / "a.fbi", "a");
    const auto result = kelvrin::PrepareScan(pf.string(), Noon());
    EXPECT_NE(result.error, "");
    EXPECT_EQ(result.backupPath, "");
    // Without a backup the store is left as it was, yet the extracted files are still deleted.
    EXPECT_EQ(testsupport::readFile(pf / "tmpai.dat"), "[ARAKNIGHT]\r\nweight=5\r\n");
    EXPECT_FALSE(fs::exists(pf / "profiles" / "units" / "a.fbi"));  // the rest still ran
}

}  // namespace
