// vuz-cli schema on the demo installation: applying a schema as `vuz FILE.uls` does, and
// exporting the catalogue's archives as one.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "common/Files.h"
#include "tests/TestSupport.h"
#include "tools/Cli.h"
#include "tools/tests/CliTestSupport.h"

namespace cli {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh temporary root holding the demo installation; `root` is declared before
// `home` and `game`, so it exists when their initializers call it, and VUZ_HOME points the CLI's
// stored settings (ov.ini) into root/vuz.
class SchemaCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ASSERT here ends the test before its body runs, so no test works on a half-made
        // installation.
        const Result demo = RunCli({"demo", root.path().string()});
        ASSERT_EQ(demo.status, 0) << demo.err;
    }

    // Sorted so comparisons do not depend on directory order; vuz-demo.txt is skipped because it
    // is not an archive.
    std::vector<std::string> Archives(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name != "vuz-demo.txt") names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // The file name alone decides whether the command takes it as a schema (see NotASchema), so
    // callers pick the extension.
    std::string Schema(const std::string& name, const std::string& text) const {
        const std::string path = root.file(name);
        testsupport::writeFile(path, text);
        return path;
    }

    testsupport::TempDir root;
    testsupport::ScopedEnv home{"VUZ_HOME", root.file("vuz")};
    fs::path game = root.path() / "TA";
};

// From the demo state totala1.hpi, Rev31.CCX, novacorps.ufo, extrabots.xufo, the schema switches
// totala1 off and extrabots on; the two archives it does not name keep their names.
TEST_F(SchemaCommandTest, ApplyRenamesTheArchivesOfTheStoredGameDirectoryAndSaysSo) {
    const std::string schema = Schema("set.uls", "totala1.xhpi\r\nextrabots.ufo\r\n");
    const Result r = RunCli({"schema", "apply", schema});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "The schema 'set.uls' has been applied to your TA directory.\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(Archives(game), (std::vector<std::string>{"Rev31.CCX", "extrabots.ufo",
                                                        "novacorps.ufo", "totala1.xhpi"}));
}

TEST_F(SchemaCommandTest, AGivenGameDirectoryIsUsedAndNotStored) {
    // A second game folder, a copy of the first.
    const fs::path other = root.path() / "other";
    fs::create_directories(other);
    for (const auto& entry : fs::directory_iterator(game))
        fs::copy(entry.path(), other / entry.path().filename());
    // Read before the run so the check at the end can show that --game-dir leaves the stored
    // settings byte for byte as they were.
    const std::string store = testsupport::readFile(root.file("vuz/ov.ini"));

    // Only novacorps changes in `other`, and `game` keeps the demo state, so the given folder is
    // used instead of the stored one.
    const Result r = RunCli(
        {"schema", "apply", Schema("off.uls", "novacorps.xufo\r\n"), "--game-dir", other.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Archives(other), (std::vector<std::string>{"Rev31.CCX", "extrabots.xufo",
                                                         "novacorps.xufo", "totala1.hpi"}));
    EXPECT_EQ(Archives(game), (std::vector<std::string>{"Rev31.CCX", "extrabots.xufo",
                                                        "novacorps.ufo", "totala1.hpi"}));
    EXPECT_EQ(testsupport::readFile(root.file("vuz/ov.ini")), store);
}

TEST_F(SchemaCommandTest, ExportThenApplyRestoresTheGameFolder) {
    const std::string saved = root.file("saved.uls");
    // Export writes each archive's current name as a CRLF-ended line, in the catalogue's order
    // rather than sorted.
    const Result exported = RunCli({"schema", "export", saved});
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(testsupport::readFile(saved),
              "totala1.hpi\r\nRev31.CCX\r\nnovacorps.ufo\r\nextrabots.xufo\r\n");

    // Switches Rev31 off and extrabots on; applying the saved schema must undo both.
    fs::rename(game / "Rev31.CCX", game / "Rev31.xCCX");
    fs::rename(game / "extrabots.xufo", game / "extrabots.ufo");
    const Result applied = RunCli({"schema", "apply", saved});
    ASSERT_EQ(applied.status, 0) << applied.err;
    EXPECT_EQ(Archives(game), (std::vector<std::string>{"Rev31.CCX", "extrabots.xufo",
                                                        "novacorps.ufo", "totala1.hpi"}));
}

// `title` labels the failing case in the output, because all cases share one test.
struct Refusal {
    const char* title;
    std::vector<std::string> args;  // after "schema"; FILE stands for the schema's path
    std::string err;                // FILE and GAME stand for the paths
};

TEST_F(SchemaCommandTest, RefusesWhatItCannotDoWithOneLineAndRenamesNothing) {
    // Same content as `notSchema`, so NotASchema fails on the extension alone.
    const std::string schema = Schema("off.uls", "totala1.xhpi\r\n");
    const std::string notSchema = Schema("off.txt", "totala1.xhpi\r\n");
    const std::string missing = root.file("missing.uls");
    // Never created, so --game-dir names a folder that does not exist.
    const std::string noGame = root.file("no-game");
    const std::string usage =
        "usage: vuz-cli schema apply FILE.uls [--game-dir DIR]\n"
        "       vuz-cli schema export FILE.uls [--game-dir DIR]\n";
    // The expected error text comes from std::errc's message, so it matches the host's own
    // wording.
    const Refusal cases[] = {
        {"NoSchemaName", {"apply"}, usage},
        {"UnknownAction", {"frob", schema}, usage},
        {"GameDirWithoutFolder",
         {"apply", schema, "--game-dir"},
         "vuz-cli: --game-dir needs a folder\n"},
        {"NotASchema",
         {"apply", notSchema},
         notSchema + ": not a unit schema (the name must end in uls)\n"},
        {"MissingSchema", {"apply", missing}, missing + ": no such file\n"},
        {"MissingGameFolder",
         {"apply", schema, "--game-dir", noGame},
         noGame + ": no such folder\n"},
        {"ExportToAMissingFolder",
         {"export", root.file("no/such/out.uls")},
         root.file("no/such/out.uls") + ": cannot create file: " +
             std::make_error_code(std::errc::no_such_file_or_directory).message() + "\n"},
    };
    // Each case must exit with status 1, write exactly its message to stderr and write nothing to
    // stdout.
    for (const Refusal& c : cases) {
        Args args{"schema"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Result r = RunCli(args);
        EXPECT_EQ(r.status, 1) << c.title;
        EXPECT_EQ(r.err, c.err) << c.title;
        EXPECT_EQ(r.out, "") << c.title;
    }
    // Checked once after every case: even the refused applies of `schema` must have renamed
    // nothing.
    EXPECT_EQ(Archives(game), (std::vector<std::string>{"Rev31.CCX", "extrabots.xufo",
                                                        "novacorps.ufo", "totala1.hpi"}));
}

TEST_F(SchemaCommandTest, WithoutAnyGameDirectoryItSaysHowToGiveOne) {
    // Overrides VUZ_HOME for this test only, pointing at an empty folder, so no game directory is
    // stored.
    testsupport::ScopedEnv emptyHome{"VUZ_HOME", root.file("empty")};
    fs::create_directories(root.file("empty"));
    const Result r = RunCli({"schema", "apply", Schema("off.uls", "totala1.xhpi\r\n")});
    EXPECT_EQ(r.status, 1);
    // rfind at position 0 is a prefix test: only the opening of the message is fixed, not the
    // instructions that follow.
    EXPECT_EQ(r.err.rfind("vuz-cli: no game directory", 0), 0u) << r.err;
    EXPECT_EQ(Archives(game), (std::vector<std::string>{"Rev31.CCX", "extrabots.xufo",
                                                        "novacorps.ufo", "totala1.hpi"}));
}

}  // namespace
}  // namespace cli
