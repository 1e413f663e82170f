// Unit schemas: applying one to the game directory, importing and exporting one on the
// loaded catalogue, and the command line that names one.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "common/Files.h"
#include "common/MessageText.h"
#include "tests/TestSupport.h"
#include "tools/demo/DemoInstallation.h"
#include "vuz/shell/core/Schemas.h"
#include "vuz/shell/tests/CoreTestSupport.h"

namespace vuz::shell {
namespace {

namespace fs = std::filesystem;
using testing::DemoCatalogueTest;
using testing::FileNames;
using testing::ScriptedPrompts;

// Answers the question for the game directory with `answer` and counts the questions.
class AskingHost : public ScanHost {
public:
    // Returned by every AskForGameDirectory call; the cancelling tests leave it unset.
    std::string answer;
    // Counts the questions, so tests can show a known game directory is never asked for and an
    // unknown one once.
    int asked = 0;
    // Each SetBusy argument in call order, so a test can check the busy state is turned on and
    // then off again.
    std::vector<bool> busy;

    std::string AskForGameDirectory() override {
        ++asked;
        return answer;
    }
    void SetBusy(bool on) override { busy.push_back(on); }
};

// A game folder of archive files, each holding its own first name as bytes, so a file can
// be followed through renames; and a folder for schemas beside it.
class SchemaFolder : public ::testing::Test {
protected:
    // Both folders are made before each test so files and schemas can be written into them.
    void SetUp() override {
        fs::create_directories(game);
        fs::create_directories(schemas);
    }

    // Each file holds its own name as made, so after renames Contents maps the current name back
    // to the first.
    void AddFiles(const std::vector<std::string>& names) {
        for (const std::string& name : names) testsupport::writeFile(game / name, name);
    }

    // Writes the schema text into the schema folder, beside but outside the game folder, and
    // returns its path for ApplySchemaFile.
    std::string Schema(const std::string& text, const std::string& name = "my.uls") {
        const fs::path path = schemas / name;
        testsupport::writeFile(path, text);
        return path.string();
    }

    // The game folder as file name -> the name the file had when it was made.
    std::map<std::string, std::string> Contents() const {
        // Keyed by the names now on disk, so a rename shows as a changed key with the old name
        // kept as its value.
        std::map<std::string, std::string> out;
        for (const std::string& name : FileNames(game))
            out[name] = testsupport::readFile(game / name);
        return out;
    }

    // A catalogue whose game directory is already set, with a trailing separator, so applying a
    // schema needs no question; the parameterised cases check that asked stays 0.
    Catalogue KnownDirectory() const {
        Catalogue catalogue;
        catalogue.TADirectory = common::WithTrailingSeparator(game.string());
        return catalogue;
    }

    // No message is passed through as it is; a message is turned into plain text by PlainMessage,
    // so tests compare against the plain sentence.
    std::optional<std::string> Apply(const std::string& schemaPath) {
        Catalogue catalogue = KnownDirectory();
        const std::optional<std::string> message = ApplySchemaFile(schemaPath, catalogue, host);
        if (!message) return message;
        return common::PlainMessage(*message);
    }

    // Declared before game and schemas, which are built from its path: members are initialised in
    // declaration order.
    testsupport::TempDir root;
    fs::path game = root.path() / "TA";
    fs::path schemas = root.path() / "schemas";
    AskingHost host;
};

// One rename case: the folder's files, the schema text, and the folder expected after applying it.
struct ApplyCase {
    const char* title;
    std::vector<std::string> before;  // files of the game folder
    const char* schema;
    std::map<std::string, std::string> after;  // name on disk -> name it was made with
};

// Prints a case by its title, so gtest output names the case rather than dumping its fields.
void PrintTo(const ApplyCase& c, std::ostream* out) {
    *out << c.title;
}

class ApplySchema : public SchemaFolder, public ::testing::WithParamInterface<ApplyCase> {};

// Every case expects a message even when nothing is renamed, the folder to match exactly so no
// file appears or vanishes, and no question about the game directory.
TEST_P(ApplySchema, RenamesTheArchivesTheSchemaNames) {
    AddFiles(GetParam().before);
    const std::optional<std::string> message = Apply(Schema(GetParam().schema));
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(Contents(), GetParam().after);
    EXPECT_EQ(host.asked, 0);
}

// clang-format off
const ApplyCase kApplyCases[] = {
    {"OffArchiveNamedOnIsSwitchedOn", {"totala1.xhpi"}, "totala1.hpi\r\n",
     {{"totala1.hpi", "totala1.xhpi"}}},
    {"CapitalsSwitchOffAndTheSpellingOnDiskStays", {"totala1.hpi"}, "TOTALA1.XHPI\r\n",
     {{"totala1.xhpi", "totala1.hpi"}}},
    {"ArchivesTheSchemaDoesNotNameKeepTheirState", {"totala1.hpi", "rev31.xccx", "nova.ufo"},
     "totala1.xhpi\r\n",
     {{"totala1.xhpi", "totala1.hpi"}, {"rev31.xccx", "rev31.xccx"}, {"nova.ufo", "nova.ufo"}}},
    {"TheLaterOfTwoLinesWins", {"totala1.hpi"}, "totala1.xhpi\r\ntotala1.hpi\r\n",
     {{"totala1.hpi", "totala1.hpi"}}},
    {"ALaterLineSeesTheNewName", {"totala1.xhpi"}, "totala1.hpi\r\ntotala1.xhpi\r\n",
     {{"totala1.xhpi", "totala1.xhpi"}}},
    {"ANameWithoutADotIsNoArchiveOfTheFolder", {"totala1.xhpi"}, "totala1\r\n",
     {{"totala1.xhpi", "totala1.xhpi"}}},
    {"WhenBothFilesExistBothStay", {"totala1.hpi", "totala1.xhpi"},
     "totala1.xhpi\r\ntotala1.hpi\r\n",
     {{"totala1.hpi", "totala1.hpi"}, {"totala1.xhpi", "totala1.xhpi"}}},
    {"AnotherSpellingOfTheNewNameBlocksToo", {"totala1.hpi", "TOTALA1.XHPI"}, "totala1.xhpi\r\n",
     {{"totala1.hpi", "totala1.hpi"}, {"TOTALA1.XHPI", "TOTALA1.XHPI"}}},
    {"EveryArchiveKindIsSwitched", {"a.hpi", "b.xhpi", "c.ccx", "d.xccx", "e.ufo", "f.xufo"},
     "a.xhpi\r\nb.hpi\r\nc.xccx\r\nd.ccx\r\ne.xufo\r\nf.ufo\r\n",
     {{"a.xhpi", "a.hpi"}, {"b.hpi", "b.xhpi"}, {"c.xccx", "c.ccx"}, {"d.ccx", "d.xccx"},
      {"e.xufo", "e.ufo"}, {"f.ufo", "f.xufo"}}},
    {"OtherFilesAreNeverRenamed", {"readme.txt", "notes.xtxt"}, "readme.xtxt\r\nnotes.txt\r\n",
     {{"readme.txt", "readme.txt"}, {"notes.xtxt", "notes.xtxt"}}},
    {"TheXGoesAfterTheLastDot", {"tot.v2.hpi"}, "tot.v2.xhpi\r\n",
     {{"tot.v2.xhpi", "tot.v2.hpi"}}},
    {"LinesWithFoldersCountByTheirFileName", {"totala1.hpi", "rev31.xccx"},
     "C:\\Games\\TA\\totala1.xhpi\r\n/home/me/ta/rev31.ccx\r\n",
     {{"totala1.xhpi", "totala1.hpi"}, {"rev31.ccx", "rev31.xccx"}}},
    {"EmptyLinesAreSkippedAndALoneLfOrCrEndsALine", {"a.hpi", "b.hpi", "c.hpi"},
     "\r\n\r\na.xhpi\n\nb.xhpi\rc.xhpi",
     {{"a.xhpi", "a.hpi"}, {"b.xhpi", "b.hpi"}, {"c.xhpi", "c.hpi"}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, ApplySchema, ::testing::ValuesIn(kApplyCases),
                         [](const auto& testCase) { return std::string(testCase.param.title); });

// The message carries only the schema's file name, spaces kept, not its folder, and the host is
// set busy around the work, on first and off last.
TEST_F(SchemaFolder, TheMessageNamesTheSchemaFile) {
    AddFiles({"totala1.hpi"});
    EXPECT_EQ(Apply(Schema("totala1.xhpi\r\n", "Skirmish Set.uls")),
              "The schema 'Skirmish Set.uls' has been applied to your TA directory.");
    EXPECT_EQ(host.busy, (std::vector<bool>{true, false}));
}

// A missing schema and a folder named like one are both read as empty: the message is still given
// and no file is touched.
TEST_F(SchemaFolder, AnUnreadableSchemaCountsAsEmptyAndIsStillReported) {
    AddFiles({"totala1.hpi", "rev31.xccx"});
    const auto before = Contents();
    const std::string missing = (schemas / "gone.uls").string();
    EXPECT_EQ(Apply(missing), "The schema 'gone.uls' has been applied to your TA directory.");
    fs::create_directories(schemas / "folder.uls");
    EXPECT_TRUE(Apply((schemas / "folder.uls").string()).has_value());
    EXPECT_EQ(Contents(), before);
}

// Each line is cut to its file name and looked up only in the game folder itself, so ..\outside,
// ../outside and sub\inner find nothing there; lines that are only dots or a separator must rename
// nothing, inside or outside.
TEST_F(SchemaFolder, ALineNeverRenamesAFileOutsideTheGameFolder) {
    AddFiles({"totala1.hpi"});
    testsupport::writeFile(root.path() / "outside.hpi", "outside");
    fs::create_directories(game / "sub");
    testsupport::writeFile(game / "sub" / "inner.hpi", "inner");
    Apply(
        Schema("..\\outside.xhpi\r\n../outside.xhpi\r\nsub\\inner.xhpi\r\n.\r\n..\r\n\\\r\n/\r\n"));
    EXPECT_EQ(FileNames(root.path()), std::vector<std::string>{"outside.hpi"});
    EXPECT_EQ(FileNames(game / "sub"), std::vector<std::string>{"inner.hpi"});
    EXPECT_EQ(Contents(), (std::map<std::string, std::string>{{"totala1.hpi", "totala1.hpi"}}));
}

// Random bytes, lines of two megabytes and a NUL must match nothing and must not stop later lines
// from being applied.
TEST_F(SchemaFolder, JunkAndVeryLongLinesMatchNothingAndDoNotStopTheRest) {
    AddFiles({"totala1.hpi", "rev31.ccx"});
    // A fixed seed makes the junk the same on every run, so a failure can be repeated.
    std::mt19937 random(20240611);
    std::string junk;
    for (int i = 0; i < 200000; ++i) junk.push_back(static_cast<char>(random() % 256));
    // A line of two megabytes, then one whose folder part is that long, then a real line.
    junk += "\r\n" + std::string(2'000'000, 'x') + ".xhpi\r\n";
    // Two million backslashes as folder part: the line still counts by its file name, so rev31.ccx
    // is switched to rev31.xccx.
    junk += std::string(2'000'000, '\\') + "rev31.xccx\r\n";
    // A NUL between lines does not end the reading; the line after it still switches totala1.hpi
    // off.
    junk.push_back('\0');
    junk += "\r\ntotala1.xhpi\r\n";
    ASSERT_TRUE(Apply(Schema(junk)).has_value());
    EXPECT_EQ(Contents(), (std::map<std::string, std::string>{{"rev31.xccx", "rev31.ccx"},
                                                              {"totala1.xhpi", "totala1.hpi"}}));
}

// One byte over kMaxSchemaFileSize makes the whole schema count as empty, even though its first
// line is valid; a message is still given.
TEST_F(SchemaFolder, ASchemaLargerThanAnyRealOneCountsAsEmpty) {
    AddFiles({"totala1.hpi"});
    std::string text = "totala1.xhpi\r\n";
    // Padding with line ends keeps the valid first line and adds only empty lines, so the size
    // alone decides.
    text.resize(static_cast<size_t>(kMaxSchemaFileSize) + 1, '\n');
    EXPECT_TRUE(Apply(Schema(text)).has_value());
    EXPECT_EQ(FileNames(game), std::vector<std::string>{"totala1.hpi"});
}

// With no game directory in the catalogue the host is asked once and the answered folder is the
// one renamed in.
TEST_F(SchemaFolder, WithNoGameDirectoryTheUserIsAskedFirst) {
    AddFiles({"totala1.hpi"});
    host.answer = game.string();
    Catalogue catalogue;
    EXPECT_TRUE(ApplySchemaFile(Schema("totala1.xhpi\r\n"), catalogue, host).has_value());
    EXPECT_EQ(host.asked, 1);
    EXPECT_EQ(FileNames(game), std::vector<std::string>{"totala1.xhpi"});
}

// With the question left unanswered ApplySchemaFile returns nullopt, renames nothing and still
// leaves the host not busy.
TEST_F(SchemaFolder, CancellingTheQuestionRenamesNothingAndReportsNothing) {
    AddFiles({"totala1.hpi"});
    Catalogue catalogue;
    EXPECT_EQ(ApplySchemaFile(Schema("totala1.xhpi\r\n"), catalogue, host), std::nullopt);
    EXPECT_EQ(host.asked, 1);
    EXPECT_EQ(FileNames(game), std::vector<std::string>{"totala1.hpi"});
    EXPECT_EQ(host.busy.back(), false);
}

// A schema text and the name and enabled state expected from each of its lines, in order.
struct LineCase {
    const char* text;
    std::vector<std::pair<std::string, bool>> lines;  // name, state
};

// From these cases: a line's name is its part after the last folder separator; it is off when the
// part after its last dot starts with x or X, and on with no dot or nothing after it; a line
// ending in a separator and empty lines give no entry.
TEST(SchemaLines, NameAndStateOfEachLine) {
    const LineCase cases[] = {
        {"totala1.hpi\r\nREV31.XCCX\r\n", {{"totala1.hpi", true}, {"REV31.XCCX", false}}},
        {"noextension\r\n", {{"noextension", true}}},
        {"xonly.x\r\nx.\r\n", {{"xonly.x", false}, {"x.", true}}},
        {"C:\\TA\\a.xufo\r\n/ta/b.ufo\r\nC:\\TA\\\r\n", {{"a.xufo", false}, {"b.ufo", true}}},
        {"\r\n\n\r", {}},
    };
    for (const LineCase& c : cases) {
        std::vector<std::pair<std::string, bool>> got;
        for (const SchemaLine& line : ReadSchemaLines(c.text))
            got.emplace_back(line.Name, line.Enabled);
        EXPECT_EQ(got, c.lines) << c.text;
    }
}

// --- The schema menu commands on the loaded catalogue (the demo installation) ---

class SchemaCatalogue : public DemoCatalogueTest {
protected:
    // A fatal failure in the base setup leaves no catalogue to check, so the archive names are
    // compared only when that setup succeeded.
    void SetUp() override {
        DemoCatalogueTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(ArchiveNames(), kDemoArchives);
    }

    // File names only, without folders, in the catalogue's archive order.
    std::vector<std::string> ArchiveNames() const {
        std::vector<std::string> names;
        for (const auto& archive : catalogue.Archives)
            names.push_back(common::FileNameOf(archive->HPI->Filename));
        return names;
    }

    fs::path Game() const { return fs::path(paths.gameDirectory); }

    // The demo archives in catalogue order: one with a capitalised extension and one already
    // switched off, so both states and spellings are exercised.
    const std::vector<std::string> kDemoArchives{"totala1.hpi", "Rev31.CCX", "novacorps.ufo",
                                                 "extrabots.xufo"};
};

// Export writes each archive's file name as spelled on disk, x included, one per CRLF-ended line,
// in catalogue order.
TEST_F(SchemaCatalogue, ExportWritesTheArchiveFileNamesInCatalogueOrder) {
    const std::string path = root.file("all.uls");
    std::string error;
    ASSERT_TRUE(ExportSchema(path, catalogue, &error)) << error;
    EXPECT_EQ(testsupport::readFile(path),
              "totala1.hpi\r\nRev31.CCX\r\nnovacorps.ufo\r\nextrabots.xufo\r\n");
}

TEST_F(SchemaCatalogue, ImportRestoresWhatWasExported) {
    const std::string path = root.file("saved.uls");
    ASSERT_TRUE(ExportSchema(path, catalogue));
    // The user switches two archives the other way.
    ASSERT_TRUE(SwitchArchive(*catalogue.Archives[1]->HPI, false));
    ASSERT_TRUE(SwitchArchive(*catalogue.Archives[3]->HPI, true));
    // Switching off inserts a lower-case x after the last dot and keeps the other capitals, as
    // Rev31.xCCX shows; switching on removes it.
    ASSERT_EQ(ArchiveNames(), (std::vector<std::string>{"totala1.hpi", "Rev31.xCCX",
                                                        "novacorps.ufo", "extrabots.ufo"}));
    // Import renames both back and updates the catalogue's records, and the folder's non-archive
    // file is left alone.
    ImportSchema(path, catalogue);
    EXPECT_EQ(ArchiveNames(), kDemoArchives);
    EXPECT_EQ(FileNames(Game()),
              (std::vector<std::string>{"Rev31.CCX", "extrabots.xufo", "novacorps.ufo",
                                        "totala1.hpi", "vuz-demo.txt"}));
    // Every unit of a switched archive follows it, as they share the archive record.
    EXPECT_FALSE(testing::FindUnit(catalogue, "ARMJACK")->Enabled());
}

// totala1.xhpi already exists, so the schema's off line for totala1 is skipped and that file keeps
// its content; novacorps is switched off and a line naming no archive is ignored.
TEST_F(SchemaCatalogue, ImportLeavesAnArchiveWhoseOtherFileExists) {
    testsupport::writeFile(Game() / "totala1.xhpi", "another copy");
    const std::string path = root.file("off.uls");
    testsupport::writeFile(path, "TOTALA1.XHPI\r\nnovacorps.xufo\r\nmissing.xhpi\r\n");
    ImportSchema(path, catalogue);
    EXPECT_EQ(ArchiveNames(), (std::vector<std::string>{"totala1.hpi", "Rev31.CCX",
                                                        "novacorps.xufo", "extrabots.xufo"}));
    EXPECT_EQ(testsupport::readFile(Game() / "totala1.xhpi"), "another copy");
}

// The schema is applied through a fresh catalogue that knows only the directory, with a plain
// ScanHost; the hand renames are undone from the exported names alone.
TEST_F(SchemaCatalogue, AnExportedSchemaAppliedFromTheCommandLineRestoresTheFolder) {
    const std::string path = root.file("saved.uls");
    ASSERT_TRUE(ExportSchema(path, catalogue));
    fs::rename(Game() / "totala1.hpi", Game() / "totala1.xhpi");
    fs::rename(Game() / "extrabots.xufo", Game() / "extrabots.ufo");
    Catalogue fresh;
    fresh.TADirectory = paths.gameDirectory;
    ScanHost quiet;
    ASSERT_TRUE(ApplySchemaFile(path, fresh, quiet).has_value());
    EXPECT_EQ(FileNames(Game()),
              (std::vector<std::string>{"Rev31.CCX", "extrabots.xufo", "novacorps.ufo",
                                        "totala1.hpi", "vuz-demo.txt"}));
}

// An export failure case: prepare builds the situation under the temporary root and returns the
// target path, or an empty string when the case cannot be made on this host.
struct ExportFailure {
    const char* title;
    std::function<std::string(const fs::path& root)> prepare;  // returns the target path
};

void PrintTo(const ExportFailure& c, std::ostream* out) {
    *out << c.title;
}

class ExportFails : public SchemaCatalogue, public ::testing::WithParamInterface<ExportFailure> {
protected:
    // The temporary folder must be writable again to be removed.
    void TearDown() override {
        std::error_code ec;
        // Adds owner permissions back to the locked folder; the error code absorbs the case where
        // no locked folder was made.
        fs::permissions(root.path() / "locked", fs::perms::owner_all, fs::perm_options::add, ec);
    }
};

TEST_P(ExportFails, ReportsFailureAndLeavesWhatWasThere) {
    const std::string target = GetParam().prepare(root.path());
    if (target.empty()) GTEST_SKIP() << "the folder stays writable for this user";
    const std::string before =
        common::FileExists(target) ? testsupport::readFile(target) : std::string("<none>");
    std::string error;
    EXPECT_FALSE(ExportSchema(target, catalogue, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(common::FileExists(target) ? testsupport::readFile(target) : std::string("<none>"),
              before);
}

// clang-format off
const ExportFailure kExportFailures[] = {
    {"MissingFolder", [](const fs::path& r) { return (r / "no" / "such" / "s.uls").string(); }},
    {"TargetIsAFolder", [](const fs::path& r) {
        fs::create_directories(r / "taken.uls");
        return (r / "taken.uls").string();
    }},
    {"ReadOnlyFolder", [](const fs::path& r) {
        fs::create_directories(r / "locked");
        testsupport::writeFile(r / "locked" / "old.uls", "old schema\r\n");
        // Leaves the folder readable and enterable but not writable for its owner, with an old
        // schema inside that a failed export must not change.
        fs::permissions(r / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        // Some users (root) and hosts (Windows) may write anyway; the case then shows nothing.
        if (std::ofstream(r / "locked" / "probe")) {
            fs::remove(r / "locked" / "probe");
            // An empty target makes the test skip the case.
            return std::string();
        }
        return (r / "locked" / "old.uls").string();
    }},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, ExportFails, ::testing::ValuesIn(kExportFailures),
                         [](const auto& testCase) { return std::string(testCase.param.title); });

// With no file answers scripted both commands are cancelled: import reports false, export
// Cancelled, and neither writes a file nor changes an archive; both dialogs get the schema filter,
// extension and an empty default name.
TEST_F(SchemaCatalogue, TheMenuCommandsUseTheSchemaDialogsAndDoNothingWithoutAName) {
    ScriptedPrompts prompts;
    EXPECT_FALSE(ImportSchemaCommand(prompts, catalogue));
    EXPECT_EQ(ExportSchemaCommand(prompts, catalogue), ExportSchemaResult::Cancelled);
    EXPECT_EQ(prompts.asked, (std::vector<std::string>{"open", "save"}));
    for (const common::FileDialogRequest& request : prompts.requests) {
        EXPECT_EQ(request.filter, "Unit Schema (*.uls)|*.uls");
        EXPECT_EQ(request.defaultExt, "uls");
        EXPECT_EQ(request.fileName, "");
    }
    EXPECT_EQ(FileNames(root.path()), std::vector<std::string>{});
    EXPECT_EQ(ArchiveNames(), kDemoArchives);

    const std::string path = root.file("chosen.uls");
    // One answer for the export and one for the import that follows.
    prompts.fileAnswers = {path, path};
    EXPECT_EQ(ExportSchemaCommand(prompts, catalogue), ExportSchemaResult::Written);
    // The exported file is overwritten with a single line, so import switches only the first
    // archive off.
    testsupport::writeFile(path, "totala1.xhpi\r\n");
    EXPECT_TRUE(ImportSchemaCommand(prompts, catalogue));
    EXPECT_EQ(common::FileNameOf(catalogue.Archives[0]->HPI->Filename), "totala1.xhpi");

    // A path in a folder that does not exist makes the export command report Failed with an error
    // text.
    prompts.fileAnswers = {root.file("missing/x.uls")};
    std::string error;
    EXPECT_EQ(ExportSchemaCommand(prompts, catalogue, &error), ExportSchemaResult::Failed);
    EXPECT_FALSE(error.empty());
}

// --- The command line ---

struct CommandLineCase {
    std::vector<std::string> args;
    std::optional<std::string> path;
};

// From the cases: the arguments are joined with single spaces into one path, a quote at either end
// is dropped, and the result must end in uls in any case; a trailing option, an empty quoted path
// or a name that is only ls give no path.
TEST(SchemaCommandLine, TheWholeLineIsOnePathEndingInUls) {
    const CommandLineCase cases[] = {
        {{}, std::nullopt},
        {{"C:\\My", "Schemas\\skirmish.uls"}, "C:\\My Schemas\\skirmish.uls"},
        {{"\"C:\\My Schemas\\skirmish.uls\""}, "C:\\My Schemas\\skirmish.uls"},
        {{"skirmish.uls\""}, "skirmish.uls"},
        {{"\"skirmish.uls"}, "skirmish.uls"},
        {{"SKIRMISH.ULS"}, "SKIRMISH.ULS"},
        {{"/home/me/set", "two.uls"}, "/home/me/set two.uls"},
        {{"profile.vuz"}, std::nullopt},
        {{"skirmish.uls", "--verbose"}, std::nullopt},
        {{"\"\""}, std::nullopt},
        {{"ls"}, std::nullopt},
        {{"xuls"}, "xuls"},
    };
    for (const CommandLineCase& c : cases) {
        std::string shown;
        // Brackets show how the arguments were split when a case fails.
        for (const std::string& a : c.args) shown += "[" + a + "]";
        EXPECT_EQ(SchemaPathOfCommandLine(c.args), c.path) << shown;
    }
}

// A schema path on the command line is applied at once, reported in one information message titled
// Vellumark, and startup ends.
TEST_F(SchemaFolder, ASchemaOnTheCommandLineIsAppliedReportedAndEndsTheProgram) {
    AddFiles({"totala1.hpi"});
    const std::string path = Schema("totala1.xhpi\r\n", "off.uls");
    Catalogue catalogue = KnownDirectory();
    ScriptedPrompts prompts;
    EXPECT_EQ(InitializeCommands({path}, catalogue, host, prompts), CommandLineResult::EndProgram);
    EXPECT_EQ(
        prompts.asked,
        std::vector<std::string>{
            "message:Vellumark|The schema 'off.uls' has been applied to your TA directory.|info"});
    EXPECT_EQ(FileNames(game), std::vector<std::string>{"totala1.xhpi"});
}

// A path not ending in uls, and no arguments at all, let startup go on with no prompt and no
// rename.
TEST_F(SchemaFolder, AnyOtherCommandLineLetsStartupGoOn) {
    AddFiles({"totala1.hpi"});
    const std::string other = Schema("totala1.xhpi\r\n", "off.txt");
    Catalogue catalogue = KnownDirectory();
    ScriptedPrompts prompts;
    EXPECT_EQ(InitializeCommands({other}, catalogue, host, prompts), CommandLineResult::Continue);
    EXPECT_EQ(InitializeCommands({}, catalogue, host, prompts), CommandLineResult::Continue);
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_EQ(FileNames(game), std::vector<std::string>{"totala1.hpi"});
}

// When the directory question is cancelled, startup still ends but no message is shown and nothing
// is renamed.
TEST_F(SchemaFolder, CancellingTheDirectoryQuestionEndsTheProgramWithoutAMessage) {
    AddFiles({"totala1.hpi"});
    Catalogue catalogue;
    ScriptedPrompts prompts;
    EXPECT_EQ(InitializeCommands({Schema("totala1.xhpi\r\n")}, catalogue, host, prompts),
              CommandLineResult::EndProgram);
    EXPECT_EQ(host.asked, 1);
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_EQ(FileNames(game), std::vector<std::string>{"totala1.hpi"});
}

}  // namespace
}  // namespace vuz::shell
