// The unit viewer export on the demo installation: the test archives, the viewer's start,
// the viewer's location, and switching the current unit's archive.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/Files.h"
#include "common/Platform.h"
#include "common/hpi/HpiArchive.h"
#include "tests/TestSupport.h"
#include "tools/demo/DemoInstallation.h"
#include "vuz/shell/core/UnitViewer.h"
#include "vuz/shell/tests/CoreTestSupport.h"

namespace vuz::shell {
namespace {

namespace fs = std::filesystem;
using testing::DemoCatalogueTest;
using testing::FileNames;
using testing::FindUnit;
using testing::ScriptedPrompts;

// Records the programs started and the busy pointer.
class RecordingStarter : public ProgramStarter {
public:
    // Each Start call appends the program and its working folder here before returning, so a start
    // that fails is still recorded; tests check both the count and the folder.
    std::vector<std::pair<std::string, std::string>> started;  // program, working folder
    // Holds every SetBusy call in order; a run that reaches writing expects exactly {true, false},
    // and one that ends before writing expects no calls at all.
    std::vector<bool> busy;
    // The value Start hands back; setting it false makes the export end as NotStarted after the
    // archives are already written.
    bool succeed = true;

    bool Start(const std::string& program, const std::string& workingFolder) override {
        started.emplace_back(program, workingFolder);
        return succeed;
    }
    void SetBusy(bool on) override { busy.push_back(on); }
};

// The files of an archive (folders left out) as inner path -> bytes.
std::map<std::string, std::string> ArchiveFiles(const std::string& path) {
    // Opening failures are recorded as non-fatal and give an empty map, so the calling comparison
    // still runs and fails with both sides shown.
    std::map<std::string, std::string> files;
    std::string error;
    const std::unique_ptr<hpi::Archive> archive = hpi::Archive::Open(path, error);
    EXPECT_TRUE(archive) << path << ": " << error;
    if (!archive) return files;
    for (const hpi::Entry& entry : archive->Entries()) {
        // Only file entries go in the map; folder entries would otherwise appear as extra keys and
        // break exact map equality.
        if (entry.isFolder) continue;
        std::string bytes;
        // A failed extraction is reported, but the path is still added, so the comparison shows
        // which entry went wrong.
        EXPECT_TRUE(archive->Extract(entry.path, bytes, error)) << entry.path << ": " << error;
        files[entry.path] = bytes;
    }
    return files;
}

// One entry of an archive of the game folder.
std::string EntryOf(const UnitRecord& unit, const std::string& inner) {
    // Reads from the unit's game archive (unit.HPI must be set), giving the expected bytes that
    // the test archive must reproduce; on failure it records a non-fatal error and returns an
    // empty string.
    std::string error;
    std::string bytes;
    const std::unique_ptr<hpi::Archive> archive = hpi::Archive::Open(unit.HPI->Filename, error);
    EXPECT_TRUE(archive && archive->Extract(inner, bytes, error)) << inner << ": " << error;
    return bytes;
}

// The demo installation scanned, a viewer program in a folder of its own, and the current
// directory put back after each test.
class ViewerExport : public DemoCatalogueTest {
protected:
    void SetUp() override {
        DemoCatalogueTest::SetUp();
        // If the base fixture failed fatally, the catalogue and root folder cannot be relied on,
        // so nothing more is set up.
        if (HasFatalFailure()) return;
        // The folder name has a space in it, so the export is exercised on a path that needs
        // quoting or careful joining.
        fs::create_directories(viewerFolder);
        // Only the file's existence matters; its text is a placeholder and it is never run, since
        // RecordingStarter only records.
        testsupport::writeFile(viewer, "a unit viewer");
        // The export can leave the process in the viewer's folder, so the starting folder is saved
        // here for TearDown.
        savedFolder = common::platform::CurrentFolder();
    }
    // Restores the saved folder so a changed current directory cannot leak into later tests that
    // use relative paths.
    void TearDown() override { common::platform::SetCurrentFolder(savedFolder); }

    // A missing unit only fails non-fatally and returns null; tests that dereference it assert
    // first.
    UnitPtr Unit(const std::string& name) const {
        UnitPtr unit = FindUnit(catalogue, name);
        EXPECT_TRUE(unit) << name;
        return unit;
    }

    // The program folder holds both the Zorv definition files and the temp.* scratch files the
    // export creates and removes.
    std::string Program(const std::string& name) const {
        return common::JoinPath(paths.programFolder, name);
    }

    // Uses the error_code overload so a missing folder yields false instead of throwing;
    // equivalent compares file identity, so differences in spelling or separators do not matter.
    bool InCurrentFolder(const fs::path& folder) const {
        std::error_code ec;
        return fs::equivalent(fs::current_path(), folder, ec);
    }

    fs::path viewerFolder = root.path() / "viewer tools";
    fs::path viewer = viewerFolder / "tav.exe";
    std::string savedFolder;
    ScriptedPrompts prompts;
    RecordingStarter starter;
};

// One export case: the catalogue unit whose model and script are copied, the prefix given to
// SaveTestHPI, and the definition file expected under units.
struct ArchiveCase {
    const char* unit;
    const char* prefix;
    const char* definition;  // the program folder's file that goes in as the unit
};

// Lets gtest print a case as unit/prefix, for example ARMCOM/arm, in failure messages.
void PrintTo(const ArchiveCase& c, std::ostream* out) {
    *out << c.unit << "/" << c.prefix;
}

class TestArchive : public ViewerExport, public ::testing::WithParamInterface<ArchiveCase> {};

TEST_P(TestArchive, HoldsTheDefinitionScriptAndModelUnderTheTestName) {
    const ArchiveCase& c = GetParam();
    const UnitPtr unit = Unit(c.unit);
    ASSERT_TRUE(unit);
    // A scratch definition left by an earlier run goes with the others.
    testsupport::writeFile(Program("temp.fbi"), "stale");
    const std::string target = (viewerFolder / "test.ufo").string();
    // Asserted because every check below reads the archive this call writes.
    ASSERT_TRUE(SaveTestHPI(*unit, target, c.prefix, paths.programFolder));

    const std::string p = c.prefix;
    const std::string name = unit->Name.str();
    // Exact map equality also proves that no extra entry, such as the stale temp.fbi, went into
    // the archive.
    EXPECT_EQ(ArchiveFiles(target),
              (std::map<std::string, std::string>{
                  {"objects3d\\" + p + "ZORV.3do", EntryOf(*unit, "objects3d\\" + name + ".3do")},
                  {"scripts\\" + p + "ZORV.cob", EntryOf(*unit, "scripts\\" + name + ".cob")},
                  {"units\\" + p + "ZORV.fbi", testsupport::readFile(Program(c.definition))},
              }));
    // The archive lists them in the order they went in: definition, script, model.
    std::vector<std::string> order;
    // The map above ignores order, so the archive is opened again to read its entries in listed
    // order.
    std::string error;
    const std::unique_ptr<hpi::Archive> archive = hpi::Archive::Open(target, error);
    ASSERT_TRUE(archive) << error;
    for (const hpi::Entry& entry : archive->Entries())
        if (!entry.isFolder) order.push_back(entry.path);
    EXPECT_EQ(order,
              (std::vector<std::string>{"units\\" + p + "ZORV.fbi", "scripts\\" + p + "ZORV.cob",
                                        "objects3d\\" + p + "ZORV.3do"}));
    // After a successful save, all three scratch files are gone, including the stale temp.fbi
    // written before the call.
    for (const char* scratch : {"temp.fbi", "temp.cob", "temp.3do"})
        EXPECT_FALSE(common::FileExists(Program(scratch))) << scratch;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, TestArchive, ::testing::Values(
    ArchiveCase{"ARMCOM", "arm", "armZORVunit.fbi"},
    ArchiveCase{"CORRAM", "cor", "corZORVunit.fbi"},
    ArchiveCase{"NOVCOM", "ARM", "armZORVunit.fbi"},
    ArchiveCase{"ARMHOP", "core", "corZORVunit.fbi"},
    ArchiveCase{"CORCOM", "nova", "corZORVunit.fbi"}),
    [](const auto& testCase) {
        // Case names may only hold letters, digits and underscores, so the generator joins unit
        // and prefix, e.g. NOVCOM_ARM; the cases show that the definition follows the prefix
        // rather than the unit.
        return std::string(testCase.param.unit) + "_" + testCase.param.prefix;
    });
// clang-format on

struct MissingCase {
    const char* title;
    // Whether the hand-built game archive holds objects3d\ZAP.3do; script does the same for
    // scripts\ZAP.cob.
    bool model;
    bool script;
};

void PrintTo(const MissingCase& c, std::ostream* out) {
    *out << c.title;
}

class MissingEntry : public ViewerExport, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingEntry, WritesNoArchiveAndStartsNoViewer) {
    // An archive of the game folder whose unit lacks its model, its script or both.
    hpi::Writer writer;
    std::string error;
    // A minimal definition with CR LF line ends; only the model and script vary between cases.
    ASSERT_TRUE(writer.Add("units\\ZAP.fbi", "[UNITINFO]\r\n{\r\n\tUnitName=ZAP;\r\n}\r\n", error));
    if (GetParam().model) {
        ASSERT_TRUE(writer.Add("objects3d\\ZAP.3do", "model", error));
    }
    if (GetParam().script) {
        ASSERT_TRUE(writer.Add("scripts\\ZAP.cob", "script", error));
    }
    // Joined by plain concatenation, so this relies on gameDirectory ending with a separator.
    const std::string archive = paths.gameDirectory + "zap.ufo";
    ASSERT_TRUE(writer.Write(archive, hpi::Compression::Zlib, error)) << error;
    // Built by hand rather than taken from the catalogue; only Name and HPI are set, which is all
    // the export reads here.
    auto unit = std::make_shared<UnitRecord>();
    unit->Name = "ZAP";
    unit->HPI = std::make_shared<GameArchive>();
    unit->HPI->Filename = archive;

    std::string viewPath = viewer.string();
    EXPECT_EQ(ExportToViewer(unit, viewPath, paths.programFolder, prompts, starter),
              ViewerExportResult::NotWritten);
    // Nothing is written beside the viewer when the unit's own entries are incomplete.
    EXPECT_EQ(FileNames(viewerFolder), std::vector<std::string>{"tav.exe"});
    EXPECT_TRUE(starter.started.empty());
    EXPECT_TRUE(prompts.asked.empty());
    // The busy pointer is still switched on and then off even though the export fails.
    EXPECT_EQ(starter.busy, (std::vector<bool>{true, false}));
    // On this failure, the current folder is not moved to the viewer's folder.
    EXPECT_FALSE(InCurrentFolder(viewerFolder));
    // The model extracted before the script was found missing stays as a scratch file.
    EXPECT_EQ(common::FileExists(Program("temp.3do")), GetParam().model);
}

INSTANTIATE_TEST_SUITE_P(Cases, MissingEntry,
                         ::testing::Values(MissingCase{"NoModel", false, true},
                                           MissingCase{"NoScript", true, false},
                                           MissingCase{"Neither", false, false}),
                         [](const auto& testCase) { return std::string(testCase.param.title); });

// ARMLAB in the demo installation has no model, so it ends the same way as the hand-built NoModel
// case.
TEST_F(ViewerExport, ADemoUnitWithoutModelExportsNothing) {
    std::string viewPath = viewer.string();
    EXPECT_EQ(ExportToViewer(Unit("ARMLAB"), viewPath, paths.programFolder, prompts, starter),
              ViewerExportResult::NotWritten);
    EXPECT_EQ(FileNames(viewerFolder), std::vector<std::string>{"tav.exe"});
    EXPECT_TRUE(starter.started.empty());
}

TEST_F(ViewerExport, WritesBothArchivesBesideTheViewerAndStartsItThere) {
    std::string viewPath = viewer.string();
    EXPECT_EQ(ExportToViewer(Unit("CORCOM"), viewPath, paths.programFolder, prompts, starter),
              ViewerExportResult::Started);
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_EQ(FileNames(viewerFolder),
              (std::vector<std::string>{"arm_zorv.ufo", "cor_zorv.ufo", "tav.exe"}));
    // Only the presence of each definition is checked here; the full contents are covered by
    // TestArchive.
    EXPECT_EQ(ArchiveFiles((viewerFolder / "arm_zorv.ufo").string()).count("units\\armZORV.fbi"),
              1u);
    EXPECT_EQ(ArchiveFiles((viewerFolder / "cor_zorv.ufo").string()).count("units\\corZORV.fbi"),
              1u);
    ASSERT_EQ(starter.started.size(), 1u);
    EXPECT_EQ(starter.started[0].first, viewer.string());
    // Compared by file identity, since the working folder's spelling may differ from viewerFolder.
    EXPECT_TRUE(fs::equivalent(starter.started[0].second, viewerFolder));
    // Later scratch files with bare names land in the viewer's folder.
    EXPECT_TRUE(InCurrentFolder(viewerFolder));
    EXPECT_EQ(starter.busy, (std::vector<bool>{true, false}));
    // On success the scratch files are cleaned out of the program folder.
    EXPECT_FALSE(common::FileExists(Program("temp.3do")));
    EXPECT_FALSE(common::FileExists(Program("temp.cob")));
}

TEST_F(ViewerExport, AViewerThatIsGoneIsAskedForAgainBeforeAnythingIsWritten) {
    // A path to a viewer that does not exist makes the export ask for a new one.
    std::string viewPath = (root.path() / "old" / "tav.exe").string();
    std::vector<std::string> filesWhenAsked;
    // Captures the viewer folder's files at the moment the dialog opens, which proves no archive
    // is written before the choice is made.
    prompts.onDialog = [&] { filesWhenAsked = FileNames(viewerFolder); };
    prompts.fileAnswers = {viewer.string()};
    EXPECT_EQ(ExportToViewer(Unit("ARMCOM"), viewPath, paths.programFolder, prompts, starter),
              ViewerExportResult::Started);
    EXPECT_EQ(prompts.asked, (std::vector<std::string>{
                                 "message:Dravik|Select your TA unit viewer...|info", "open"}));
    EXPECT_EQ(filesWhenAsked, std::vector<std::string>{"tav.exe"});
    // The open dialog starts with no file name, shows programs only, and defaults to the
    // platform's program extension.
    const common::FileDialogRequest& request = prompts.requests.at(0);
    EXPECT_EQ(request.fileName, "");
    EXPECT_TRUE(request.programsOnly);
    EXPECT_EQ(request.defaultExt, common::platform::kProgramExtension);
    // The chosen file is written back through the reference, so the caller keeps the new location.
    EXPECT_EQ(viewPath, viewer.string());
    EXPECT_EQ(FileNames(viewerFolder),
              (std::vector<std::string>{"arm_zorv.ufo", "cor_zorv.ufo", "tav.exe"}));
    // No folder is created for the old, missing location.
    EXPECT_FALSE(fs::exists(root.path() / "old"));
}

TEST_F(ViewerExport, NoViewerChosenEndsTheCommandQuietly) {
    // An empty location is treated like a missing viewer; with no scripted answer, the message and
    // open dialog both appear and nothing is chosen.
    std::string viewPath;
    EXPECT_EQ(ExportToViewer(Unit("ARMCOM"), viewPath, paths.programFolder, prompts, starter),
              ViewerExportResult::NoViewer);
    EXPECT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(viewPath, "");
    EXPECT_TRUE(starter.started.empty());
    // The export ends before the busy pointer is ever set.
    EXPECT_TRUE(starter.busy.empty());
    EXPECT_EQ(FileNames(viewerFolder), std::vector<std::string>{"tav.exe"});
    EXPECT_FALSE(common::FileExists(Program("temp.3do")));
}

TEST_F(ViewerExport, AMissingTestUnitKeepsTheArmArchiveAndStartsNothing) {
    // Without the cor definition, the arm archive is written first and the cor one then fails, so
    // only arm_zorv.ufo remains.
    fs::remove(Program("corZORVunit.fbi"));
    std::string viewPath = viewer.string();
    EXPECT_EQ(ExportToViewer(Unit("ARMCOM"), viewPath, paths.programFolder, prompts, starter),
              ViewerExportResult::NotWritten);
    EXPECT_EQ(FileNames(viewerFolder), (std::vector<std::string>{"arm_zorv.ufo", "tav.exe"}));
    EXPECT_TRUE(starter.started.empty());
    // The failed archive leaves its scratch files.
    EXPECT_TRUE(common::FileExists(Program("temp.3do")));
    EXPECT_TRUE(common::FileExists(Program("temp.cob")));
}

TEST_F(ViewerExport, AViewerThatWillNotStartStillLeavesTheArchivesAndTheFolder) {
    // The starter's refusal comes after writing and after the folder change, so both are still
    // expected.
    starter.succeed = false;
    std::string viewPath = viewer.string();
    EXPECT_EQ(ExportToViewer(Unit("ARMHOP"), viewPath, paths.programFolder, prompts, starter),
              ViewerExportResult::NotStarted);
    EXPECT_EQ(FileNames(viewerFolder),
              (std::vector<std::string>{"arm_zorv.ufo", "cor_zorv.ufo", "tav.exe"}));
    EXPECT_TRUE(InCurrentFolder(viewerFolder));
}

TEST_F(ViewerExport, ABareViewerNameMeansTheCurrentFolder) {
    ASSERT_TRUE(common::platform::SetCurrentFolder(viewerFolder.string()));
    // A bare name is resolved against the current folder, which was set to the viewer's folder
    // just above.
    std::string viewPath = "tav.exe";
    EXPECT_EQ(ExportToViewer(Unit("ARMCOM"), viewPath, paths.programFolder, prompts, starter),
              ViewerExportResult::Started);
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_EQ(FileNames(viewerFolder),
              (std::vector<std::string>{"arm_zorv.ufo", "cor_zorv.ufo", "tav.exe"}));
    ASSERT_EQ(starter.started.size(), 1u);
    EXPECT_TRUE(fs::equivalent(starter.started[0].second, viewerFolder));
}

TEST_F(ViewerExport, NoCurrentUnitDoesNothing) {
    std::string viewPath;
    // A null unit returns NoUnit before any prompt is shown.
    EXPECT_EQ(ExportToViewer(nullptr, viewPath, paths.programFolder, prompts, starter),
              ViewerExportResult::NoUnit);
    EXPECT_TRUE(prompts.asked.empty());
}

TEST_F(ViewerExport, SettingTheViewerLocationTakesTheChosenFileOnly) {
    std::string viewPath = "C:\\Old\\viewer.exe";
    // With no scripted answer, nothing is chosen, so the call returns false and the old location
    // stays; unlike the export, no message comes before the dialog.
    EXPECT_FALSE(SetUnitViewerLocation(prompts, viewPath));
    EXPECT_EQ(viewPath, "C:\\Old\\viewer.exe");
    prompts.fileAnswers = {viewer.string()};
    EXPECT_TRUE(SetUnitViewerLocation(prompts, viewPath));
    EXPECT_EQ(viewPath, viewer.string());
    EXPECT_EQ(prompts.asked, (std::vector<std::string>{"open", "open"}));
}

TEST_F(ViewerExport, EnableUnitSwitchesTheWholeArchiveBackAndForth) {
    const UnitPtr commander = Unit("ARMCOM");
    const UnitPtr hopper = Unit("ARMHOP");  // the same archive, totala1.hpi
    const fs::path game(paths.gameDirectory);
    // The first call switches the archive off by renaming it to .xhpi, and the second switches it
    // back; both units share that file, so the state of one follows the other.
    ASSERT_TRUE(EnableUnit(commander));
    EXPECT_FALSE(hopper->Enabled());
    EXPECT_TRUE(fs::exists(game / "totala1.xhpi"));
    EXPECT_FALSE(fs::exists(game / "totala1.hpi"));
    ASSERT_TRUE(EnableUnit(hopper));
    EXPECT_TRUE(commander->Enabled());
    EXPECT_TRUE(fs::exists(game / "totala1.hpi"));

    // A switched-off copy already there blocks the switch; both files stay.
    testsupport::writeFile(game / "TotalA1.XHPI", "copy");
    // An existing switched-off file, even one that differs only in letter case, makes the switch
    // fail without touching either file.
    EXPECT_FALSE(EnableUnit(commander));
    EXPECT_TRUE(commander->Enabled());
    EXPECT_TRUE(fs::exists(game / "totala1.hpi"));
    EXPECT_EQ(testsupport::readFile(game / "TotalA1.XHPI"), "copy");
}

struct DeliveredUnit {
    const char* file;
    const char* name;
    const char* side;
};

// Parses the delivered definition assets with ParseFbi and checks name, side and callname for each
// side's Zorv unit.
TEST(TestUnitDefinitions, DescribeTheZorvTestUnitOfEachSide) {
    for (const DeliveredUnit& d : {DeliveredUnit{"armZORVunit.fbi", "ARMZORV", "ARM"},
                                   DeliveredUnit{"corZORVunit.fbi", "CORZORV", "CORE"}}) {
        const std::string text =
            testsupport::readFile(testsupport::sourcePath(std::string("assets/") + d.file));
        TextStore texts;
        UnitRecord unit;
        ParseFbi(text, unit, texts);
        EXPECT_EQ(unit.Name, d.name) << d.file;
        EXPECT_EQ(unit.Side, d.side) << d.file;
        EXPECT_EQ(unit.Callname, "Zorv test unit") << d.file;
        // The model entry the viewer loads is the one the test archive holds.
        EXPECT_NE(text.find(std::string("\r\n\tObjectname=") + d.name + ";\r\n"), std::string::npos)
            << d.file;
        // CR LF line ends throughout.
        for (size_t i = 0; i < text.size(); ++i) {
            // Every LF must come right after a CR; a leading LF at index 0 also fails.
            if (text[i] == '\n') {
                EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << d.file << " at " << i;
            }
        }
        // The file must also end with a CR LF pair.
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << d.file;
    }
}

}  // namespace
}  // namespace vuz::shell
