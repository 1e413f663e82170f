/*
 * Tests for ScanInstallation and the archive reading beneath it, built on the Installation
 * fixture, which writes archives into a game folder and scans them. The tests cover several
 * things: the order in which archive kinds are read; which archive wins a shared FBI path; that
 * damaged archives and build menus are skipped; that the folder is asked for once and a cancel
 * ends the scan; and that an empty folder is handled. They also cover colliding unit keys, that
 * read-ahead keeps the listed order, that reading apart matches reading through a handle, and how
 * progress rounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "common/Files.h"
#include "vuz/catalogue/ArchiveContents.h"
#include "vuz/catalogue/tests/CatalogueFixture.h"

namespace vuz {
namespace {

using testing::Fbi;
using testing::Installation;
using testing::WriteArchive;

// Unit names in AllUnits order, so that comparisons check order as well as content.
std::vector<std::string> UnitNames(const Catalogue& catalogue) {
    std::vector<std::string> names;
    for (const auto& unit : catalogue.AllUnits) names.push_back(unit->Name.str());
    return names;
}

TEST(ScanTest, ReadsUnitsAndBuildMenusOfEveryArchiveKindInOrder) {
    Installation ta;
    // Per the SideGroups checks below, the second Fbi value becomes a side group name and the
    // third one of that side's keywords.
    WriteArchive(ta.game + "addon.ufo", {{"units\\ZAP.FBI", Fbi("ZAP", "GOK", "TANK")}});
    WriteArchive(
        ta.game + "TOTALA1.HPI",
        {{"units\\ARMCOM.FBI", Fbi("ARMCOM", "ARM", "COMMANDER")},
         {"units\\readme.txt", "not a unit"},
         {"units\\sub.dir\\x.fbi", Fbi("NESTED")},
         {"download\\ARMDL.TDF",
          "{\r\n\tUNITMENU=ARMCOM;\r\n\tMENU=1;\r\n\tBUTTON=2;\r\n\tUNITNAME=ARMLAB;\r\n}\r\n"}});
    // The lowercase side "arm" joins the ARM group rather than making a fourth one.
    WriteArchive(ta.game + "rev31.xccx", {{"units\\ARMFLEA.FBI", Fbi("ARMFLEA", "arm", "KBOT")}});
    WriteArchive(ta.game + "rev31.ccx", {{"UNITS\\ARMSPID.FBI", Fbi("ArmSpid", "ARM", "KBOT")},
                                         {"UNITS\\CORAK.FBI", Fbi("CORAK", "CORE", "KBOT")}});

    const Catalogue catalogue = ta.Scan();
    // hpi, then ccx, xccx, then ufo; the folder "sub.dir" has a dot and is listed like a
    // file, but is no FBI.
    EXPECT_EQ(UnitNames(catalogue),
              (std::vector<std::string>{"ARMCOM", "ArmSpid", "CORAK", "ARMFLEA", "ZAP"}));
    // The key is the unit name followed by its 1-based position: ArmSpid at position 2 gives
    // "ArmSpid2".
    EXPECT_EQ(catalogue.AllUnits.KeyOf(2), "ArmSpid2");
    EXPECT_EQ(catalogue.AllUnits.Item(1)->Filename, "units\\ARMCOM.FBI");
    // The folder is listed by the name the scan asked for.
    EXPECT_EQ(catalogue.AllUnits.Item(3)->Filename, "units\\CORAK.FBI");
    EXPECT_TRUE(catalogue.AllUnits.Item(1)->Enabled());
    EXPECT_FALSE(catalogue.AllUnits.Item(4)->Enabled());  // from a switched-off archive
    EXPECT_EQ(catalogue.CurrentUnit, catalogue.AllUnits.Item(1));
    ASSERT_EQ(catalogue.Archives.size(), 4u);
    // Archives[1] is the ccx, the second kind read, holding ArmSpid and CORAK.
    EXPECT_EQ(catalogue.Archives[1]->Units.size(), 2u);
    EXPECT_EQ(catalogue.AllUnits.Item(1)->Group, catalogue.Archives[0].get());
    EXPECT_EQ(catalogue.AllMenuEntries.Count(), 1u);
    EXPECT_TRUE(catalogue.Archives[0]->MenuEntries.Contains("ARMCOM 1 2 ARMLAB"));
    // A handle of 0 shows that the archive was closed once its contents were taken.
    EXPECT_EQ(catalogue.Archives[0]->HPI->Handle, 0);  // closed after the scan

    // Three sides in the order first seen: ARM, CORE, then GOK from the ufo read last.
    ASSERT_EQ(catalogue.SideGroups.Count(), 3u);
    const auto& arm = *catalogue.SideGroups.Item(1);
    EXPECT_EQ(arm.Name, "ARM");
    ASSERT_EQ(arm.Keywords.Count(), 2u);
    EXPECT_EQ(arm.Keywords.Item(1), "COMMANDER");
    EXPECT_EQ(arm.Keywords.Item(2), "KBOT");
    EXPECT_EQ(catalogue.SideGroups.Item(3)->Name, "GOK");
}

// a.ccx sorts first by name, but hpi archives are read first. So z.hpi claims the path, even
// though the case of the path differs.
TEST(ScanTest, TheFirstArchiveReadWinsAnFbiPath) {
    Installation ta;
    WriteArchive(ta.game + "a.ccx", {{"units\\ARMCOM.FBI", Fbi("FROMCCX")}});
    WriteArchive(ta.game + "z.hpi", {{"Units\\armcom.fbi", Fbi("FROMHPI")}});
    EXPECT_EQ(UnitNames(ta.Scan()), std::vector<std::string>{"FROMHPI"});
}

TEST(ScanTest, DamagedArchivesAndBuildMenusAreSkipped) {
    Installation ta;
    // Starts like a zip file but is not a readable archive; neither it nor the empty ufo may
    // become an archive record.
    testsupport::writeFile(ta.game + "broken.hpi", "PK\x03\x04 not an archive");
    testsupport::writeFile(ta.game + "empty.ufo", "");
    const std::string badMenu(777, 'x');
    WriteArchive(ta.game + "menus.hpi",
                 {{"download\\BAD.TDF", badMenu}, {"units\\A.FBI", Fbi("A")}});
    // Only the 777-byte build-menu file is damaged, so menus.hpi keeps its unit A. That is why two
    // archives remain: menus.hpi and more.hpi.
    testing::CorruptChunkOfSize(ta.game + "menus.hpi", 777);
    WriteArchive(ta.game + "more.hpi", {{"units\\B.FBI", Fbi("B")}});

    const Catalogue catalogue = ta.Scan();
    EXPECT_EQ(UnitNames(catalogue), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(catalogue.Archives.size(), 2u);
}

TEST(ScanTest, TheDirectoryIsAskedOnceAndCancelEndsTheScan) {
    Installation ta;
    WriteArchive(ta.game + "totala1.hpi", {{"units\\ARMCOM.FBI", Fbi("ARMCOM")}});

    Catalogue cancelled = ta.NewCatalogue();
    // An empty game folder makes the scan ask the host for one.
    cancelled.TADirectory.clear();
    testing::RecordingHost declining;
    // A host that gives no answer cancels the scan after one question, and no units are added.
    EXPECT_EQ(ScanInstallation(cancelled, declining), ScanResult::Cancelled);
    EXPECT_EQ(declining.asked, 1);
    EXPECT_EQ(cancelled.AllUnits.Count(), 0u);

    Catalogue chosen = ta.NewCatalogue();
    chosen.TADirectory.clear();
    testing::RecordingHost answering;
    answering.answer = ta.root.file("TA");  // without a trailing separator
    EXPECT_EQ(ScanInstallation(chosen, answering), ScanResult::Completed);
    EXPECT_EQ(answering.asked, 1);
    // ta.game ends with a separator (names are appended to it directly), so the scan must add one
    // to the answer it was given.
    EXPECT_EQ(chosen.TADirectory, ta.game);
    EXPECT_EQ(UnitNames(chosen), std::vector<std::string>{"ARMCOM"});
    // The host is sent a status line naming each unit as it is found.
    EXPECT_NE(
        std::find(answering.statuses.begin(), answering.statuses.end(), "Finding units... ARMCOM"),
        answering.statuses.end());
}

TEST(ScanTest, AnEmptyInstallationLeavesNoCurrentUnit) {
    Installation ta;
    const Catalogue catalogue = ta.Scan();
    EXPECT_EQ(catalogue.AllUnits.Count(), 0u);
    // With no units there is no current unit and no side group.
    EXPECT_EQ(catalogue.CurrentUnit, nullptr);
    EXPECT_EQ(catalogue.SideGroups.Count(), 0u);
}

TEST(ScanTest, EmptyAndCollidingUnitsAreAllKept) {
    Installation ta;
    testing::Files files;
    files["units\\A01.FBI"] = Fbi("X1");
    for (int i = 2; i <= 11; ++i)
        files["units\\A" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".FBI"] = Fbi("X");
    // An empty FBI file still gives a unit, with an empty name.
    files["units\\A12.FBI"] = "";
    WriteArchive(ta.game + "many.hpi", files);
    const Catalogue catalogue = ta.Scan();
    ASSERT_EQ(catalogue.AllUnits.Count(), 12u);
    // Keys collide: X1 at position 1 gives "X11", and X at position 11 also gives "X11". Both
    // units are kept.
    EXPECT_EQ(catalogue.AllUnits.KeyOf(1), catalogue.AllUnits.KeyOf(11));
    // The empty name at position 12 leaves just "12".
    EXPECT_EQ(catalogue.AllUnits.KeyOf(12), "12");
}

TEST(ScanTest, ManyArchivesReadAheadAreAddedInTheOrderTheyWereListed) {
    // More archives than are read ahead, of very different sizes so they finish out of
    // order: every one holds the same FBI path and the same build-menu block, and units of
    // their own. The catalogue must be what reading them one after another gives.
    Installation ta;
    constexpr int kArchives = 60;
    for (int a = 0; a < kArchives; ++a) {
        testing::Files files;
        const std::string tag = "A" + std::to_string(a);
        files["units\\SAME.FBI"] = Fbi("SAME" + tag);
        // Archives whose number is a multiple of 7 (0, 7, 14, ...) hold no units of their own; the
        // others hold 15 to 90.
        for (int u = 0; u < (a % 7) * 15; ++u)
            files["units\\" + tag + "U" + std::to_string(u) + ".FBI"] =
                Fbi(tag + "U" + std::to_string(u));
        files["download\\M.TDF"] =
            "{\r\n\tUNITMENU=BUILDER;\r\n\tMENU=1;\r\n\tBUTTON=1;\r\n\tUNITNAME=SAME;\r\n}\r\n"
            "{\r\n\tUNITMENU=" +
            tag + ";\r\n\tMENU=1;\r\n\tBUTTON=2;\r\n\tUNITNAME=X;\r\n}\r\n";
        char name[16];
        std::snprintf(name, sizeof name, "a%02d.hpi", a);
        WriteArchive(ta.game + name, files);
    }
    const Catalogue catalogue = ta.Scan();

    std::vector<std::string> expected{"SAMEA0"};  // the first archive wins the shared path
    for (int a = 0; a < kArchives; ++a)
        for (int u = 0; u < (a % 7) * 15; ++u)
            expected.push_back("A" + std::to_string(a) + "U" + std::to_string(u));
    std::vector<std::string> got = UnitNames(catalogue);
    // Sorting checks that the same set of units arrived; order is checked separately below.
    std::vector<std::string> sortedGot = got, sortedExpected = expected;
    std::sort(sortedGot.begin(), sortedGot.end());
    std::sort(sortedExpected.begin(), sortedExpected.end());
    EXPECT_EQ(sortedGot, sortedExpected);
    // Archive order is kept: every unit of archive a comes before every unit of a + 1.
    int lastArchive = -1;
    for (const UnitPtr& unit : catalogue.AllUnits) {
        const std::string name = unit->Name.str();
        // The text after the last 'A' gives the archive number: "A12U3" gives 12, and "SAMEA0"
        // gives 0.
        const int a = std::stoi(name.substr(name.rfind('A') + 1));
        EXPECT_GE(a, lastArchive) << name;
        lastArchive = a;
        // The archive file is named "aNN.hpi", so characters 1 and 2 give the two-digit number;
        // unit A5U0 must come from a05.hpi.
        EXPECT_EQ(common::FileNameOf(unit->HPI->Filename).substr(1, 2),
                  (a < 10 ? "0" : "") + std::to_string(a))
            << name;
        // Each unit's group must be the record of the archive it came from.
        EXPECT_EQ(unit->Group->HPI, unit->HPI) << name;
    }
    // The shared block is held once, from the first archive; each archive keeps its own.
    EXPECT_EQ(catalogue.AllMenuEntries.Count(), static_cast<size_t>(kArchives) + 1);
    // The shared BUILDER block, first seen in archive 0, comes before that archive's own "A0"
    // block.
    EXPECT_EQ(catalogue.AllMenuEntries.Item(1)->BuilderUnit, "BUILDER");
    EXPECT_EQ(catalogue.AllMenuEntries.Item(2)->BuilderUnit, "A0");
    // Each archive still lists both of its blocks, even though the catalogue holds the shared one
    // once.
    for (const auto& archive : catalogue.Archives) EXPECT_EQ(archive->MenuEntries.Count(), 2u);
    ASSERT_EQ(catalogue.Archives.size(), static_cast<size_t>(kArchives));
}

TEST(ScanTest, AnArchiveReadApartGivesWhatReadingItThroughItsHandleGives) {
    // The scan reads archives apart from the archive library's handles; LoadFiles reads
    // them through a handle. Both must list and read the same entries.
    Installation ta;
    const std::string path = ta.game + "mixed.hpi";
    WriteArchive(path,
                 {{"UNITS\\B.FBI", Fbi("B")},
                  {"units\\a.fbi", Fbi("A", "CORE", "TANK")},
                  {"units\\notes.txt", "text"},
                  {"units\\sub.dir\\x.fbi", Fbi("NESTED")},
                  {"units\\nodot", Fbi("NODOT")},
                  {"Download\\m.tdf",
                   "{\r\n\tUNITMENU=A;\r\n\tMENU=1;\r\n\tBUTTON=2;\r\n\tUNITNAME=B;\r\n}\r\n"},
                  {"download\\other.txt", "{\r\n}"}});
    const std::vector<std::string> folders{"units", "download"};

    Catalogue throughHandle = ta.NewCatalogue();
    auto hpiFile = std::make_shared<GameArchive>();
    hpiFile->LoadFile(path);
    hpiFile->CreateListing(folders);
    ArchiveRecord first;
    first.HPI = hpiFile;
    // Reference result: contents read through the archive's handle with LoadFiles.
    first.LoadFiles(throughHandle);
    hpiFile->CloseFile();

    ArchiveReading reading;
    // The same file read apart, with its own text store. It must list as many entries as the
    // handle's listing.
    ReadArchiveApart(path, folders, std::make_shared<TextStore>(), reading);
    EXPECT_EQ(reading.listed, hpiFile->Listing.size());
    Catalogue apart = ta.NewCatalogue();
    ArchiveRecord second;
    second.HPI = std::make_shared<GameArchive>();
    second.HPI->Filename = path;
    second.TakeContents(reading.contents, apart, nullptr);

    EXPECT_EQ(UnitNames(apart), UnitNames(throughHandle));
    // Both readings give A then B, not the order the entries were written in.
    EXPECT_EQ(UnitNames(apart), (std::vector<std::string>{"A", "B"}));  // the archive's order
    ASSERT_EQ(apart.AllUnits.Count(), throughHandle.AllUnits.Count());
    for (size_t i = 1; i <= apart.AllUnits.Count(); ++i)
        EXPECT_EQ(apart.AllUnits.Item(i)->Filename, throughHandle.AllUnits.Item(i)->Filename);
    ASSERT_EQ(apart.AllMenuEntries.Count(), 1u);
    EXPECT_EQ(apart.AllMenuEntries.KeyAt(1), throughHandle.AllMenuEntries.KeyAt(1));
    EXPECT_EQ(second.MenuEntries.Count(), first.MenuEntries.Count());
}

// 1/8 is 12.5, which goes to the even 12, and 3/8 is 37.5, which goes to 38. A total of 0 gives -1
// rather than dividing by zero.
TEST(ScanTest, ProgressPercentRoundsHalvesToEven) {
    EXPECT_EQ(ProgressPercent(1, 8), 12);  // 12.5
    EXPECT_EQ(ProgressPercent(3, 8), 38);  // 37.5
    EXPECT_EQ(ProgressPercent(8, 8), 100);
    EXPECT_EQ(ProgressPercent(1, 0), -1);
}

}  // namespace
}  // namespace vuz
