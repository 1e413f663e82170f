/*
 * Tests the fast-load list file: its exact byte layout, how a scan takes a list over in place of
 * reading its archive, and what happens to damaged, orphaned, empty or colliding lists. Sample
 * records are built in memory and saved with SaveList into the program folder. Installation::Scan
 * then reads them back and matches each list to an archive in the game folder by file name.
 * ReadListApart is also checked on its own for the records, keys and hashes it gives.
 */
#include <gtest/gtest.h>

#include "common/Files.h"
#include "vuz/catalogue/FastLoadList.h"
#include "vuz/catalogue/tests/CatalogueFixture.h"

namespace vuz {
namespace {

using testing::Fbi;
using testing::Installation;
using testing::WriteArchive;

// Keeps the texts of the sample records for the whole test program.
TextStore& SampleTexts() {
    // A function-local static outlives every record made from it, so the texts kept in it stay
    // valid.
    static TextStore texts;
    return texts;
}

// A list record for `archiveName` with one unit, one weapon and one build-menu entry.
ArchiveRecord SampleRecord(const std::string& archiveName, const std::string& unitName = "ARMCOM",
                           const std::string& weaponName = "LASER") {
    ArchiveRecord record;
    record.HPI = std::make_shared<GameArchive>();
    record.HPI->Filename = "/anywhere/" + archiveName;
    // Every unit text field gets its own value, so the layout test can see each one in its place.
    auto unit = std::make_shared<UnitRecord>();
    unit->Filename = SampleTexts().Keep("units\\" + unitName + ".FBI");
    unit->Name = SampleTexts().Keep(unitName);
    unit->Callname = "Commander";
    unit->Description = "Commands \xE9lite";
    unit->Class = "COMMANDER";
    unit->ID = "0042";
    unit->Side = "ARM";
    unit->MaxDamage = "3000";
    unit->BuildTime = "1";
    unit->CostEnergy = "2";
    unit->CostMetal = "3";
    unit->SightDistance = "4";
    unit->RadarDistance = "5";
    unit->SonarDistance = "6";
    const RecordText laser = "LASER";
    unit->WeaponNames = SampleTexts().KeepList(&laser, 1);
    record.Units.push_back(unit);
    auto weapon = std::make_shared<WeaponRecord>();
    weapon->Filename = SampleTexts().Keep("weapons\\" + weaponName + ".TDF");
    weapon->Name = SampleTexts().Keep(weaponName);
    weapon->ID = 42;
    record.Weapons.push_back(weapon);
    auto entry = std::make_shared<MenuEntryRecord>();
    entry->BuilderUnit = SampleTexts().Keep(unitName);
    entry->Menu = "1";
    entry->Button = "2";
    entry->Unit = "ARMLAB";
    // The entry is added under its own Key, the key the catalogue later looks it up by.
    record.MenuEntries.Add(entry, entry->Key());
    return record;
}

std::string SaveSample(const Installation& ta, const std::string& listName,
                       const ArchiveRecord& record) {
    // Writes into the program folder, where the scan looks for lists; if saving fails, the test
    // fails but the path is still returned.
    const std::string path = common::JoinPath(ta.program, listName);
    std::string error;
    EXPECT_TRUE(record.SaveList(path, error)) << error;
    return path;
}

TEST(FastLoadListTest, ListLayoutIsByteExact) {
    const std::string bytes = SampleRecord("rev31.ccx").ListBytes();
    // The header is the archive's file name without its folder and a zero byte, then the counts of
    // units, weapons and entries as 32-bit little-endian numbers. Each count is 1 here, giving 10
    // + 12 = 22 bytes.
    std::string expected("rev31.ccx\0\x01\0\0\0\x01\0\0\0\x01\0\0\0", 22);
    // Next come the unit's fourteen texts in this fixed order, each ended by a zero byte.
    for (const char* s : {"units\\ARMCOM.FBI", "ARMCOM", "Commander", "Commands \xE9lite",
                          "COMMANDER", "0042", "ARM", "3000", "1", "2", "3", "4", "5", "6"}) {
        expected += s;
        expected += '\0';
    }
    expected += std::string("\0\0\0\0", 4);  // weapon names are not written
    // A weapon is written as its file name, its name and its ID as decimal text.
    expected += std::string(
        "weapons\\LASER.TDF\0LASER\0"
        "42\0",
        27);
    // The entry's Key reads builder, Menu, Button, unit ("ARMCOM 1 2 ARMLAB"), so the stored order
    // is not the key's order.
    expected += std::string(
        "ARMCOM\0"
        "2\0"
        "1\0"
        "ARMLAB\0",
        18);  // Button before Menu
    EXPECT_EQ(bytes, expected);
}

// The archive holds only OTHER, so finding ARMCOM proves that the list was used instead of the
// archive.
TEST(FastLoadListTest, ARoundTripGivesEqualMembersButNoWeaponNames) {
    Installation ta;
    WriteArchive(ta.game + "rev31.ccx", {{"units\\OTHER.FBI", Fbi("OTHER")}});
    const std::string path = SaveSample(ta, "rev31.udf", SampleRecord("rev31.ccx"));

    const Catalogue catalogue = ta.Scan();
    // The list covers the archive: its units come from the list, the archive is not read.
    ASSERT_EQ(catalogue.AllUnits.Count(), 1u);
    const UnitRecord& unit = *catalogue.AllUnits.Item(1);
    EXPECT_EQ(unit.Name, "ARMCOM");
    EXPECT_EQ(unit.Description, "Commands \xE9lite");
    EXPECT_EQ(unit.ID, "0042");
    EXPECT_EQ(unit.SonarDistance, "6");
    EXPECT_TRUE(unit.WeaponNames.empty());
    // The archive record takes the path found in the game folder, not the folder saved in the
    // list, and it stays unopened with Handle 0.
    EXPECT_EQ(unit.HPI->Filename, ta.game + "rev31.ccx");
    EXPECT_EQ(unit.HPI->Handle, 0);
    // Weapons are found without regard to case: laser finds LASER.
    EXPECT_EQ(catalogue.AllWeapons.Find("laser")->get()->ID, 42);
    EXPECT_TRUE(catalogue.AllMenuEntries.Contains("ARMCOM 1 2 ARMLAB"));
    ASSERT_EQ(catalogue.Archives.size(), 1u);
    // Saving the loaded record again must give the same bytes as the file that was read.
    EXPECT_EQ(catalogue.Archives[0]->ListBytes(), testsupport::readFile(path));
}

// The list names rev31.ccx, but only the switched-off rev31.xccx exists. The list still covers
// that archive, and its units come out disabled.
TEST(FastLoadListTest, AListFollowsItsArchiveWhenSwitched) {
    Installation ta;
    WriteArchive(ta.game + "rev31.xccx", {{"units\\OTHER.FBI", Fbi("OTHER")}});
    SaveSample(ta, "rev31.udf", SampleRecord("rev31.ccx"));
    const Catalogue catalogue = ta.Scan();
    ASSERT_EQ(catalogue.AllUnits.Count(), 1u);
    EXPECT_EQ(catalogue.AllUnits.Item(1)->Name, "ARMCOM");
    EXPECT_FALSE(catalogue.AllUnits.Item(1)->Enabled());
}

// A list whose archive is absent adds nothing, and unlike a damaged list it is not deleted.
TEST(FastLoadListTest, AListWithoutItsArchiveIsIgnoredAndKept) {
    Installation ta;
    const std::string path = SaveSample(ta, "gone.udf", SampleRecord("gone.ufo"));
    const Catalogue catalogue = ta.Scan();
    EXPECT_EQ(catalogue.AllUnits.Count(), 0u);
    EXPECT_TRUE(common::FileExists(path));
}

// An empty list still covers totala1.hpi, so the archive's own ARMCOM is never read, yet the
// archive is still recorded.
TEST(FastLoadListTest, AnEmptyListStillCoversItsArchive) {
    Installation ta;
    WriteArchive(ta.game + "totala1.hpi", {{"units\\ARMCOM.FBI", Fbi("ARMCOM")}});
    ArchiveRecord empty;
    empty.HPI = std::make_shared<GameArchive>();
    empty.HPI->Filename = "totala1.hpi";
    SaveSample(ta, "empty.udf", empty);
    const Catalogue catalogue = ta.Scan();
    EXPECT_EQ(catalogue.AllUnits.Count(), 0u);
    EXPECT_EQ(catalogue.Archives.size(), 1u);
}

TEST(FastLoadListTest, DamagedListsAreDeletedAndTheArchiveIsScanned) {
    Installation ta;
    WriteArchive(ta.game + "rev31.ccx", {{"units\\FROMARCHIVE.FBI", Fbi("FROMARCHIVE")}});
    const std::string good = SampleRecord("rev31.ccx").ListBytes();
    // There are five damaged forms: a list starting with a zero byte, one cut inside the header,
    // and one missing its last 30 bytes. The last two have a unit count of 0x7FFFFFFF or all ones.
    const std::string huge("rev31.ccx\0\xff\xff\xff\x7f\0\0\0\0\0\0\0\0", 22);
    const std::string negative("rev31.ccx\0\xff\xff\xff\xff\0\0\0\0\0\0\0\0", 22);
    for (const std::string& bytes : {std::string("\0rest", 5), good.substr(0, 20),
                                     good.substr(0, good.size() - 30), huge, negative}) {
        const std::string path = common::JoinPath(ta.program, "bad.udf");
        testsupport::writeFile(path, bytes);
        // Each round writes a fresh bad.udf; the scan must delete it and fall back to reading the
        // archive.
        const Catalogue catalogue = ta.Scan();
        EXPECT_FALSE(common::FileExists(path));
        ASSERT_EQ(catalogue.AllUnits.Count(), 1u);
        EXPECT_EQ(catalogue.AllUnits.Item(1)->Name, "FROMARCHIVE");
    }
}

// Both lists name rev31.ccx. The one read second, b.udf, collides and is deleted, and the
// catalogue still records only one archive.
TEST(FastLoadListTest, TheSecondOfTwoCollidingListsIsDeleted) {
    Installation ta;
    WriteArchive(ta.game + "rev31.ccx", {{"units\\X.FBI", Fbi("X")}});
    SaveSample(ta, "a.udf", SampleRecord("rev31.ccx", "ARMCOM"));
    const std::string second = SaveSample(ta, "b.udf", SampleRecord("rev31.ccx", "ARMFLEA"));
    const Catalogue catalogue = ta.Scan();
    EXPECT_FALSE(common::FileExists(second));
    EXPECT_EQ(catalogue.Archives.size(), 1u);
    // Units the failed list added before the collision stay in the catalogue.
    ASSERT_EQ(catalogue.AllUnits.Count(), 2u);
    EXPECT_EQ(catalogue.AllUnits.Item(2)->Name, "ARMFLEA");
    // The leftover unit has a Group set, as any other unit does.
    EXPECT_NE(catalogue.AllUnits.Item(2)->Group, nullptr);
}

TEST(FastLoadListTest, AWeaponIdIsReadAsItsLeadingNumber) {
    Installation ta;
    WriteArchive(ta.game + "w.ufo", {});
    using namespace std::string_literals;
    const std::string bytes = "w.ufo\0"s + "\0\0\0\0"s + "\x03\0\0\0"s + "\0\0\0\0"s +
                              "f\0A\0"
                              "0042\0"s +
                              "f\0B\0"
                              "x\0"s +
                              "f\0C\0"
                              "2.5abc\0"s;
    testsupport::writeFile(common::JoinPath(ta.program, "w.udf"), bytes);
    const Catalogue catalogue = ta.Scan();
    ASSERT_EQ(catalogue.AllWeapons.Count(), 3u);
    EXPECT_EQ(catalogue.AllWeapons.Find("A")->get()->ID, 42);
    EXPECT_EQ(catalogue.AllWeapons.Find("B")->get()->ID, 0);
    EXPECT_EQ(catalogue.AllWeapons.Find("C")->get()->ID, 2);
}

// A list of one unit (whose Filename is `path`) and no weapons, with `entries` build-menu
// entries whose strings are `entryBytes`.
std::string ListWithEntries(const std::string& path, char entries, const std::string& entryBytes) {
    using namespace std::string_literals;
    // Header: archive a.hpi, one unit, no weapons, and `entries` as the low byte of the entry
    // count.
    std::string bytes = "a.hpi\0"s + "\x01\0\0\0"s + "\0\0\0\0"s + entries + "\0\0\0"s;
    bytes += path + '\0';
    // Fields 1 to 13 after the file name make up the unit's fourteen texts.
    for (int field = 1; field < 14; ++field) bytes += "v\0"s;
    bytes += "\0\0\0\0"s;  // no weapon names
    return bytes + entryBytes;
}

// Lists written by other programs may name each unit's weapons: every unit keeps its own.
TEST(FastLoadListTest, WeaponNamesInAListStayWithTheirUnits) {
    using namespace std::string_literals;
    // Two units: A's weapon-name count of 2 is followed by its two names, and B's count is zero.
    std::string bytes = "a.hpi\0"s + "\x02\0\0\0"s + "\0\0\0\0"s + "\0\0\0\0"s;
    for (const std::string& path : {"units\\A.FBI"s, "units\\B.FBI"s}) {
        bytes += path + '\0';
        for (int field = 1; field < 14; ++field) bytes += "v\0"s;
        bytes += path == "units\\A.FBI" ? "\x02\0\0\0"s + "GUN\0LASER\0"s : "\0\0\0\0"s;
    }
    const testsupport::TempDir dir;
    const std::string path = dir.file("list.udf");
    testsupport::writeFile(path, bytes);
    ListReading reading;
    // Reads and parses the file without any catalogue, filling `reading`.
    ReadListApart(path, reading);
    ASSERT_TRUE(reading.parsed);
    ASSERT_EQ(reading.list.units.size(), 2u);
    const RecordTextList& first = reading.list.units[0]->WeaponNames;
    EXPECT_EQ(std::vector<std::string>(first.begin(), first.end()),
              (std::vector<std::string>{"GUN", "LASER"}));
    EXPECT_TRUE(reading.list.units[1]->WeaponNames.empty());
}

// ReadListApart makes the keys and hashes the catalogue adds a list's records under while
// parsing; they must be those of the records as parsed, for every way a list can end.
TEST(FastLoadListTest, AListReadApartGivesTheKeysOfItsRecords) {
    using namespace std::string_literals;
    // Each case is a list that ends in a different way, together with the entry count expected
    // after parsing.
    struct Case {
        const char* what;
        std::string bytes;
        size_t entries;
    };
    const Case cases[] = {
        {"a saved record", SampleRecord("rev31.ccx").ListBytes(), 1},
        {"two entries",
         ListWithEntries("units\\A.FBI", 2,
                         "ARMCOM\0"
                         "2\0"
                         "1\0"
                         "ARMLAB\0"s +
                             "CORE\0"
                             "0\0"
                             "3\0"
                             "CORLAB\0"s),
         2},
        {"empty texts", ListWithEntries("", 1, "\0\0\0\0"s), 1},
        {"the last text without its zero byte",
         ListWithEntries("units\\B.fbi", 1,
                         "X\0"
                         "1\0"
                         "2\0"
                         "ARMLAB"s),
         1},
        {"texts running out before the entries do", ListWithEntries("u", 2, "ABCDEFGH"s), 2},
    };
    const testsupport::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.file("list.udf");
        testsupport::writeFile(path, c.bytes);
        ListReading reading;
        ReadListApart(path, reading);
        ASSERT_TRUE(reading.readable);
        ASSERT_TRUE(reading.parsed);
        const FastLoadList& list = reading.list;
        ASSERT_EQ(list.entries.size(), c.entries);
        // There is one key hash per entry; each must equal KeyedList's own hash of the parsed
        // entry's Key.
        ASSERT_EQ(reading.keyHashes.size(), c.entries);
        for (size_t i = 0; i < list.entries.size(); ++i) {
            const std::string key = list.entries[i]->Key();
            EXPECT_EQ(reading.KeyAt(i), key);
            EXPECT_EQ(reading.keyHashes[i], common::KeyedList<MenuEntryPtr>::HashOf(key));
        }
        // There is one path hash per unit, taken over the unit's Filename, and pathBytes must be
        // the total of their lengths.
        ASSERT_EQ(reading.pathHashes.size(), list.units.size());
        size_t pathBytes = 0;
        for (size_t u = 0; u < list.units.size(); ++u) {
            const std::string_view filename = list.units[u]->Filename;
            EXPECT_EQ(reading.pathHashes[u], common::KeyedList<MenuEntryPtr>::HashOf(filename));
            pathBytes += filename.size();
        }
        EXPECT_EQ(reading.pathBytes, pathBytes);
    }
}

TEST(FastLoadListTest, ADamagedListReadApartIsNotParsed) {
    using namespace std::string_literals;
    const std::string good = SampleRecord("rev31.ccx").ListBytes();
    const testsupport::TempDir dir;
    // Each of these lists is readable but not parsed: one is cut inside the header and one is cut
    // before its end. Another has three entries but only one short text, and the last has one
    // entry and no bytes after the unit.
    for (const std::string& bytes :
         {good.substr(0, 20), good.substr(0, good.size() - 30), ListWithEntries("u", 3, "AB\0"s),
          ListWithEntries("u", 1, "")}) {
        const std::string path = dir.file("list.udf");
        testsupport::writeFile(path, bytes);
        ListReading reading;
        ReadListApart(path, reading);
        EXPECT_TRUE(reading.readable);
        EXPECT_FALSE(reading.parsed);
    }
}

// Every list is read before any is taken over: a damaged list among good ones is still
// dropped alone, and the good ones are taken over in the order of their names.
TEST(FastLoadListTest, ADamagedListAmongGoodOnesIsDroppedAlone) {
    // b.udf is cut to 40 bytes, while a.udf and c.udf are good.
    Installation ta;
    WriteArchive(ta.game + "a.ccx", {{"units\\X.FBI", Fbi("X")}});
    WriteArchive(ta.game + "b.ccx", {{"units\\FROMARCHIVE.FBI", Fbi("FROMARCHIVE")}});
    WriteArchive(ta.game + "c.ccx", {{"units\\Y.FBI", Fbi("Y")}});
    SaveSample(ta, "a.udf", SampleRecord("a.ccx", "ARMCOM", "LASER"));
    const std::string damaged = common::JoinPath(ta.program, "b.udf");
    testsupport::writeFile(damaged, SampleRecord("b.ccx").ListBytes().substr(0, 40));
    SaveSample(ta, "c.udf", SampleRecord("c.ccx", "CORCOM", "ROCKET"));
    const Catalogue catalogue = ta.Scan();
    EXPECT_FALSE(common::FileExists(damaged));
    // Good lists are taken over first, in name order (a, then c). The archive whose list was
    // dropped is read after them, so FROMARCHIVE comes last.
    ASSERT_EQ(catalogue.AllUnits.Count(), 3u);
    EXPECT_EQ(catalogue.AllUnits.Item(1)->Name, "ARMCOM");
    EXPECT_EQ(catalogue.AllUnits.Item(2)->Name, "CORCOM");
    EXPECT_EQ(catalogue.AllUnits.Item(3)->Name, "FROMARCHIVE");
    // There are two entries, one from each good list, since b.ccx holds no build-menu files.
    EXPECT_EQ(catalogue.AllMenuEntries.Count(), 2u);
    ASSERT_EQ(catalogue.Archives.size(), 3u);
    EXPECT_EQ(catalogue.Archives[0]->Units.size(), 1u);
    EXPECT_EQ(catalogue.Archives[1]->Units.size(), 1u);
}

}  // namespace
}  // namespace vuz
