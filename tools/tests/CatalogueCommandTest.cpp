/*
 * Runs the catalogue, save-list, set, units and ai commands in-process against a fixture that
 * builds a fresh game folder holding two zlib-compressed archives and a program folder named by
 * VUZ_HOME. Each test calls RunCli and checks the exit status, stdout and stderr. The catalogue
 * prints four sections separated by "--" lines: units, build-menu entries, side and class pairs,
 * and one row per archive. Some tests overwrite an archive between runs to show whether a later
 * scan reads the archive or a saved list.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "common/Files.h"
#include "common/Platform.h"
#include "common/hpi/HpiArchive.h"
#include "tests/TestSupport.h"
#include "tools/Cli.h"
#include "tools/tests/CliTestSupport.h"

namespace cli {
namespace {

// ASSERT_TRUE inside this void helper returns only from the helper, so a failed Add or Write is
// recorded while the calling test goes on.
void WriteArchive(const std::string& path,
                  const std::vector<std::pair<std::string, std::string>>& files) {
    hpi::Writer writer;
    std::string error;
    for (const auto& [inner, bytes] : files) ASSERT_TRUE(writer.Add(inner, bytes, error)) << error;
    ASSERT_TRUE(writer.Write(path, hpi::Compression::Zlib, error)) << error;
}

// Each test gets its own temporary root holding TA, the game folder, and vuz, the program folder.
class CatalogueCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root.path() / "TA");
        std::filesystem::create_directories(root.path() / "vuz");
        // The first archive holds one full unit definition with CRLF line ends and one build-menu
        // file. That file makes ARMCOM build ARMLAB at menu 1, button 2, which the catalogue
        // prints as "ARMCOM 1 2 ARMLAB".
        WriteArchive(
            root.file("TA/totala1.hpi"),
            {{"units\\ARMCOM.FBI",
              "UnitName=ARMCOM;\r\nName=Commander;\r\nDescription=Leads;\r\nTEDClass=COMMANDER;"
              "\r\nUnitNumber=0001;\r\nSide=ARM;\r\nMaxDamage=3000;\r\nBuildTime=10;\r\n"
              "BuildCostEnergy=20;\r\nBuildCostMetal=30;\r\nweapon1=LASER;\r\nweapon2=DGUN;\r\n"},
             {"download\\ARMDL.TDF",
              "{\r\n\tUNITMENU=ARMCOM;\r\n\tMENU=1;\r\n\tBUTTON=2;\r\n\tUNITNAME=ARMLAB;\r\n}"
              "\r\n"}});
        // The .xufo archive has LF line ends and gives only name, side and class, so most of its
        // unit columns print empty.
        WriteArchive(root.file("TA/addon.xufo"),
                     {{"units\\GOKTANK.FBI", "UnitName=GokTank;\nSide=GOK;\nTEDClass=TANK;\n"}});
    }

    // root is declared before home because home's initializer calls root.file(), and members are
    // initialised in declaration order.
    testsupport::TempDir root;
    // VUZ_HOME points at the fixture's vuz folder, so the store ov.ini and saved lists are looked
    // for there.
    testsupport::ScopedEnv home{"VUZ_HOME", root.file("vuz")};
};

// Every command that takes a game folder refuses one that is not there, naming it.
TEST_F(CatalogueCommandTest, MissingGameFolderExitsOneNamingIt) {
    // This folder is never created. Every command must refuse it and name it on stderr.
    const std::string missing = root.file("no such TA");
    const std::vector<Args> commands{
        {"catalogue", "--game-dir", missing},
        {"save-list", "totala1.hpi", root.file("out.udf"), "--game-dir", missing},
        {"ai", root.file("ai.txt"), "--game-dir", missing},
        {"schema", "export", root.file("s.uls"), "--game-dir", missing}};
    for (const Args& args : commands) {
        // Labels any failure with the command name, because the four runs share one loop.
        SCOPED_TRACE(args[0]);
        const Result r = RunCli(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(missing + ": no such folder"), std::string::npos) << r.err;
    }
    // The refused ai command must not have written its output file.
    EXPECT_FALSE(std::filesystem::exists(root.file("ai.txt")));
}

// The original Windows program wrote "tadir" in Windows-1252: the folder "Modèles" (its
// name UTF-8 on disk) stored with the byte E8 is the one read; the store stays as it was.
TEST_F(CatalogueCommandTest, AGameDirectoryStoredInWindows1252IsRead) {
    // After the rename, the archives can be reached only through the path held in the store.
    std::filesystem::rename(common::platform::ToPath(root.file("TA")),
                            common::platform::ToPath(root.file("Mod\xc3\xa8les")));
    // Joined by hand: a test folder's file() takes names as UTF-8.
    const std::string stored =
        common::JoinPath(common::platform::PathText(root.path()), "Mod\xe8les");
    const std::string store = "[tapath]\r\ntadir=" + stored + "\r\n";
    testsupport::writeFile(root.path() / "vuz" / "ov.ini", store);
    // No --game-dir is given, so the game folder can come only from the store.
    const Result r = RunCli({"catalogue"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out.starts_with("ARMCOM1\ttotala1.hpi\t")) << r.out;
    // The store is compared byte for byte, so reading it must not rewrite the stored path.
    EXPECT_EQ(testsupport::readFile(root.path() / "vuz" / "ov.ini"), store);
}

TEST_F(CatalogueCommandTest, FolderWithoutArchivesIsNamedOnStderr) {
    std::filesystem::create_directories(root.path() / "empty");
    const Result r = RunCli({"catalogue", "--game-dir", root.file("empty")});
    EXPECT_EQ(r.status, 0) << r.err;
    // With no archive, all four sections are empty and only the three "--" separators remain. The
    // status stays 0 and the condition shows only on stderr.
    EXPECT_EQ(r.out, "--\n--\n--\n");
    EXPECT_NE(r.err.find("no archive found"), std::string::npos) << r.err;
}

TEST_F(CatalogueCommandTest, PrintsUnitsMenuEntriesSidesAndArchives) {
    const Result r = RunCli({"catalogue", "--game-dir", root.file("TA")});
    EXPECT_EQ(r.status, 0) << r.err;
    // The unit line gives a key (the unit name plus a number, 1 and 2 here), the archive, the
    // inner path, then the FBI values. The values are UnitName, Name, Description, TEDClass,
    // UnitNumber, Side, MaxDamage, BuildTime, the two build costs, a count and the weapons joined
    // by "|".
    EXPECT_EQ(
        r.out,
        "ARMCOM1\ttotala1.hpi\tunits\\ARMCOM.FBI\tARMCOM\tCommander\tLeads\tCOMMANDER\t0001\tARM\t"
        "3000\t10\t20\t30\t1\tLASER|DGUN\n"
        "GokTank2\taddon.xufo\tunits\\GOKTANK.FBI\tGokTank\t\t\tTANK\t\tGOK\t\t\t\t\t0\t\n"
        "--\n"
        "ARMCOM 1 2 ARMLAB\n"
        "--\n"
        "ARM\tCOMMANDER\n"
        "GOK\tTANK\n"
        "--\n"
        "totala1.hpi\t1\t0\t1\n"
        "addon.xufo\t1\t0\t0\n");
}

TEST_F(CatalogueCommandTest, TheGameDirectoryComesFromTheStoreOrTheCommandFails) {
    // With no store and no --game-dir, the command fails with status 1.
    const Result none = RunCli({"catalogue"});
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("no game directory"), std::string::npos);

    testsupport::writeFile(root.path() / "vuz" / "ov.ini",
                           "[TAPath]\r\nTADir=" + root.file("TA") + "/\r\n");
    const Result stored = RunCli({"catalogue"});
    EXPECT_EQ(stored.status, 0) << stored.err;
    // Only the first unit's key and its tab are compared.
    EXPECT_EQ(stored.out.substr(0, 8), "ARMCOM1\t");
}

TEST_F(CatalogueCommandTest, SaveListWritesTheListTheNextScanTakesOver) {
    const std::string list = root.file("vuz/totala1.udf");
    // The archive is named in upper case while the file is totala1.hpi, so the archive name is
    // matched regardless of case.
    const Result saved = RunCli({"save-list", "TOTALA1.HPI", list, "--game-dir", root.file("TA")});
    ASSERT_EQ(saved.status, 0) << saved.err;
    ASSERT_TRUE(common::FileExists(list));

    // With the list in the program folder the archive is no longer read: replace it by an
    // empty one and the unit is still there, from the list (weapon names are not kept).
    WriteArchive(root.file("TA/totala1.hpi"), {{"units\\OTHER.FBI", "UnitName=OTHER;"}});
    // Only the first output line is compared, up to the empty weapons column.
    const Result r = RunCli({"catalogue", "--game-dir", root.file("TA")});
    EXPECT_EQ(
        r.out.substr(0, r.out.find('\n')),
        "ARMCOM1\ttotala1.hpi\tunits\\ARMCOM.FBI\tARMCOM\tCommander\tLeads\tCOMMANDER\t0001\tARM\t"
        "3000\t10\t20\t30\t1\t");

    const Result missing =
        RunCli({"save-list", "nothere.hpi", list, "--game-dir", root.file("TA")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "nothere.hpi: no such archive in the catalogue\n");
}

// A program folder 300 characters deep, as a long user name and deep folders give on
// Windows: its fast-load list is written, listed and read back, its store written and read,
// the AI text written beside them.
TEST_F(CatalogueCommandTest, AProgramFolder300CharactersDeepIsUsedAsAnyOther) {
    // Each step appends 40 'p' bytes plus a two-byte UTF-8 character, adding 42 bytes and a
    // separator until size() reaches 300. For example, 8 steps give about 344 bytes past the root.
    std::string deep = root.file("vuz");
    while (deep.size() < 300) deep = common::JoinPath(deep, std::string(40, 'p') + "\xc3\xa9");
    // create_directories returns true only if it created a folder, so this also checks that the
    // deep path did not already exist.
    ASSERT_TRUE(std::filesystem::create_directories(common::platform::ToPath(deep)));
    // Overrides the fixture's VUZ_HOME for the rest of this test, so the store and lists go into
    // the deep folder.
    testsupport::ScopedEnv deepHome("VUZ_HOME", deep);
    const std::string game = root.file("TA");

    const std::string list = common::JoinPath(deep, "totala1.udf");
    const Result saved = RunCli({"save-list", "totala1.hpi", list, "--game-dir", game});
    ASSERT_EQ(saved.status, 0) << saved.err;
    // The archive is replaced before listing, so finding ARMCOM proves the list saved in the deep
    // folder was read.
    WriteArchive(root.file("TA/totala1.hpi"), {{"units\\OTHER.FBI", "UnitName=OTHER;"}});
    const Result listed = RunCli({"catalogue", "--game-dir", game});
    EXPECT_TRUE(listed.out.starts_with("ARMCOM1\ttotala1.hpi\t")) << listed.out << listed.err;

    // The weight set here must reach the units listing. The "\t2\t" check only shows that some
    // column holds 2.
    const Result set = RunCli({"set", "ARMCOM", "--weight", "2", "--game-dir", game});
    ASSERT_EQ(set.status, 0) << set.err;
    const Result units = RunCli({"units", "--game-dir", game});
    EXPECT_NE(units.out.find("ARMCOM\t"), std::string::npos) << units.err;
    EXPECT_NE(units.out.find("\t2\t"), std::string::npos) << units.out;

    const std::string ai = common::JoinPath(deep, "ai.txt");
    const Result written = RunCli({"ai", ai, "--game-dir", game});
    ASSERT_EQ(written.status, 0) << written.err;
    std::string text;
    EXPECT_TRUE(common::ReadFileBytes(ai, text));
    // The AI text written into the deep folder must begin with its fixed header line ending in
    // CRLF.
    EXPECT_TRUE(text.starts_with("//Dravik by Quellhart\r\n")) << text;
}

}  // namespace
}  // namespace cli
