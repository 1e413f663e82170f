// `vuz-cli hpi` run in-process: what it prints, what it writes, how it fails.

#include <gtest/gtest.h>

#include <sstream>
#include <system_error>

#include "common/Files.h"
#include "common/Platform.h"
#include "common/hpi/HpiArchive.h"
#include "common/hpi/tests/HpiTestArchives.h"
#include "tests/TestSupport.h"
#include "tools/Cli.h"
#include "tools/tests/CliTestSupport.h"

namespace {

using cli::Result;
using cli::RunCli;

// Each test gets a fresh zlib archive, ArmImp.ufo, with a file at the top and one in a sub-folder.
class HpiCommand : public testing::Test {
protected:
    void SetUp() override {
        hpi::Writer writer;
        std::string error;
        // The backslash separates folders inside the archive. Adding this entry makes the folder
        // "units\", which the listing shows as an entry of its own.
        ASSERT_TRUE(writer.Add("units\\ArmCom.fbi", "[UNITINFO]", error));
        ASSERT_TRUE(writer.Add("readme.txt", "", error));
        archive_ = dir_.file("ArmImp.ufo");
        // The writer's error text is printed if writing fails.
        ASSERT_TRUE(writer.Write(archive_, hpi::Compression::Zlib, error)) << error;
    }
    testsupport::TempDir dir_;
    std::string archive_;
};

TEST_F(HpiCommand, ListPrintsEveryEntryAsTheLibraryWalksIt) {
    const Result r = RunCli({"hpi", "list", archive_});
    EXPECT_EQ(r.status, 0);
    // Files print as name, tab, byte size ("[UNITINFO]" is 10 bytes). Folders print with a
    // trailing backslash and no size.
    EXPECT_EQ(r.out, "readme.txt\t0\nunits\\\nunits\\ArmCom.fbi\t10\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(HpiCommand, ListWalksVersion2Archives) {
    // A version 2 archive built in memory with one file whose content is "gaf", so its listed size
    // is 3.
    testsupport::writeFile(dir_.file("tak.hpi"),
                           hpitest::BuildTak({{"anims\\a.gaf", "gaf", 2, true, {}}}).bytes);
    const Result r = RunCli({"hpi", "list", dir_.file("tak.hpi")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "anims\\\nanims\\a.gaf\t3\n");
}

TEST_F(HpiCommand, ExtractMatchesThePathWithoutRegardToCase) {
    const std::string out = dir_.file("armcom.fbi");
    // The stored name is "units\ArmCom.fbi". An all-capitals request still finds it, and its bytes
    // are written to `out`.
    const Result r = RunCli({"hpi", "extract", archive_, "UNITS\\ARMCOM.FBI", out});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(testsupport::readFile(out), "[UNITINFO]");
}

// `options` is appended to the create command line. `version` is the archive version expected
// back, and `stored` is whether the file data should be left uncompressed.
struct CreateCase {
    const char* name;
    cli::Args options;
    int version;
    bool stored;
};

// Lets gtest name a failing case by its label rather than dumping the struct.
std::ostream& operator<<(std::ostream& os, const CreateCase& c) {
    return os << c.name;
}

class HpiCreateCommand : public testing::TestWithParam<CreateCase> {};

TEST_P(HpiCreateCommand, PacksAFolderInSortedOrder) {
    testsupport::TempDir dir;
    // 5000 bytes, the size the listing must show for b.txt.
    const std::string text = hpitest::TextData(5000, 1);
    testsupport::writeFile(dir.path() / "src" / "b.txt", text);
    testsupport::writeFile(dir.path() / "src" / "A.txt", "a");
    testsupport::writeFile(dir.path() / "src" / "sub" / "deeper" / "c.fbi", "c");
    // An empty folder still gets an entry, "sub\Empty\".
    std::filesystem::create_directories(dir.path() / "src" / "sub" / "Empty");
    cli::Args args = {"hpi", "create", dir.file("out.hpi"), dir.file("src")};
    // Options follow the two positional arguments.
    args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
    const Result r = RunCli(args);
    ASSERT_EQ(r.status, 0) << r.err;
    // Version 2 lists the sub-folders of a folder before its files.
    EXPECT_EQ(RunCli({"hpi", "list", dir.file("out.hpi")}).out,
              GetParam().version == 1
                  ? "A.txt\t1\nb.txt\t5000\nsub\\\nsub\\deeper\\\nsub\\deeper\\c.fbi\t1\n"
                    "sub\\Empty\\\n"
                  : "sub\\\nsub\\deeper\\\nsub\\deeper\\c.fbi\t1\nsub\\Empty\\\n"
                    "A.txt\t1\nb.txt\t5000\n");
    // Extracting b.txt back must give the exact text, whatever the compression.
    ASSERT_EQ(RunCli({"hpi", "extract", dir.file("out.hpi"), "b.txt", dir.file("b.out")}).status,
              0);
    EXPECT_EQ(testsupport::readFile(dir.file("b.out")), text);
    // Only a stored archive holds the text as it is.
    const std::string bytes = testsupport::readFile(dir.file("out.hpi"));
    // The raw text turns up among the archive's bytes only when it was stored, so this tells
    // stored from compressed.
    EXPECT_EQ(bytes.find(text) != std::string::npos, GetParam().stored);
    std::string error;
    const auto archive = hpi::Archive::Open(dir.file("out.hpi"), error);
    ASSERT_TRUE(archive) << error;
    EXPECT_EQ(archive->Version(), GetParam().version);
    if (GetParam().version == 2) {
        // The layout of the game's archives: scrambled directory, one block per file.
        const hpitest::TakArchive read = hpitest::ReadTak(bytes);
        // Both the packed directory and its scrambled block are checked, not just one.
        EXPECT_TRUE(read.dirPacked && read.dirBlock.scrambled);
        for (const hpitest::TakEntry& entry : read.entries) {
            if (!entry.folder) {
                // Per file, a stored entry has no blocks and a compressed one has exactly one.
                EXPECT_EQ(entry.blocks.size(), GetParam().stored ? 0u : 1u);
            }
        }
    }
}

// With no options the archive is version 1 and compressed. Only "--compress none" gives stored
// data. "--version 2" alone compresses too.
INSTANTIATE_TEST_SUITE_P(
    Methods, HpiCreateCommand,
    testing::Values(CreateCase{"default", {}, 1, false},
                    CreateCase{"zlib", {"--compress", "zlib"}, 1, false},
                    CreateCase{"lz77", {"--compress", "lz77"}, 1, false},
                    CreateCase{"none", {"--compress", "none"}, 1, true},
                    CreateCase{"version1", {"--version", "1"}, 1, false},
                    CreateCase{"version2", {"--version", "2"}, 2, false},
                    CreateCase{"version2_zlib", {"--version", "2", "--compress", "zlib"}, 2, false},
                    CreateCase{"none_version2", {"--compress", "none", "--version", "2"}, 2, true}),
    [](const testing::TestParamInfo<CreateCase>& tp) { return std::string(tp.param.name); });

// Archives name their entries in Windows-1252: a file named "Übung.txt" on the disk (the
// same bytes on Linux, the character on Windows) is packed under "\xDCbung.txt".
TEST_F(HpiCommand, CreateNamesEntriesInWindows1252) {
    // Split so that the hex escape stops after DC. Otherwise "b", itself a hex digit, would be
    // taken into the escape.
    const std::string archived =
        "\xDC"
        "bung.txt";
    // The disk name is derived from the archive name, so the test writes whatever file the
    // platform maps "\xDCbung.txt" to.
    testsupport::writeFile(common::platform::ToPath(
                               dir_.file("src/" + common::platform::FileNameFromArchive(archived))),
                           "x");
    ASSERT_EQ(RunCli({"hpi", "create", dir_.file("o.hpi"), dir_.file("src")}).status, 0);
    // The listing prints the entry's name as the archive's own bytes.
    EXPECT_EQ(RunCli({"hpi", "list", dir_.file("o.hpi")}).out, archived + "\t1\n");
}

TEST_F(HpiCommand, FailuresPrintOneLineNamingTheFile) {
    // A zip header, which the HPI reader must reject.
    testsupport::writeFile(dir_.file("bad.ufo"), "PK\x03\x04 a zip file");
    // A name an archive cannot hold. Windows under Wine lists the Linux file "a:b.txt" that
    // this makes, but no Windows path names it (":" starts a drive or a stream there).
    testsupport::writeFile(dir_.file("src/a:b.txt"), "x");
    // Joined with the host's separator, the way the error message names it.
    const std::string colonFile = common::JoinPath(dir_.file("src"), "a:b.txt");
    const std::string missing = dir_.file("missing.ufo");
    const std::string outside = dir_.file("no/such/folder/out.fbi");
    struct Case {
        cli::Args args;
        std::string err;
    };
    // Each case pairs arguments with the single line expected on standard error. It names the file
    // at fault and, for entries, the entry too.
    const std::vector<Case> cases = {
        {{"hpi", "list", dir_.file("bad.ufo")}, dir_.file("bad.ufo") + ": not an HPI archive\n"},
        {{"hpi", "list", missing}, missing + ": cannot open file\n"},
        {{"hpi", "extract", archive_, "nope.txt", dir_.file("x")},
         archive_ + ": nope.txt: no such file in the archive\n"},
        {{"hpi", "extract", archive_, "readme.txt", outside},
         outside + ": cannot create file: " +
             std::make_error_code(std::errc::no_such_file_or_directory).message() + "\n"},
        {{"hpi", "create", dir_.file("o.hpi"), dir_.file("nowhere")},
         dir_.file("nowhere") + ": not a folder\n"},
        {{"hpi", "create", dir_.file("o.hpi"), dir_.file("src")},
         colonFile + ": a:b.txt: invalid path in an archive\n"},
        {{"hpi", "create", dir_.file("o.hpi"), dir_.file("src"), "--version", "2", "--compress",
          "lz77"},
         dir_.file("o.hpi") + ": version 2 archives hold zlib or stored files, not lz77\n"},
    };
    for (const Case& c : cases) {
        const Result r = RunCli(c.args);
        // The subcommand is printed to tell failing cases apart.
        EXPECT_EQ(r.status, 1) << c.args[1];
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
    // None of the three refused creates leaves an output archive behind.
    EXPECT_FALSE(std::filesystem::exists(dir_.file("o.hpi")));
}

TEST(HpiUsageCommand, WrongArgumentsPrintTheUsage) {
    // Cases cover too few or too many arguments, an unknown method or option, version 3, an option
    // with no value, an option given twice, and an unknown subcommand.
    for (const cli::Args& args : std::vector<cli::Args>{
             {"hpi"},
             {"hpi", "list"},
             {"hpi", "list", "a", "b"},
             {"hpi", "extract", "a", "b"},
             {"hpi", "create", "a"},
             {"hpi", "create", "a", "b", "--compress", "bzip2"},
             {"hpi", "create", "a", "b", "--level", "9"},
             {"hpi", "create", "a", "b", "--version", "3"},
             {"hpi", "create", "a", "b", "--version"},
             {"hpi", "create", "a", "b", "--version", "2", "--version", "2"},
             {"hpi", "create", "a", "b", "--compress", "zlib", "--compress", "none"},
             {"hpi", "frobnicate", "a"}}) {
        const Result r = RunCli(args);
        EXPECT_EQ(r.status, 1);
        // rfind from position 0 tests only for a prefix. Each usage message starts the same way,
        // whatever follows.
        EXPECT_EQ(r.err.rfind("usage: vuz-cli hpi ", 0), 0u) << r.err;
    }
}

}  // namespace
