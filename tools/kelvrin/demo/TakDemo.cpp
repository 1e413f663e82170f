#include "tools/kelvrin/demo/TakDemo.h"

#include "common/Files.h"
#include "common/Text.h"
#include "common/hpi/HpiArchive.h"
#include "tools/demo/DemoFolder.h"

namespace kelvrin::demo {

namespace {

using ::demo::AbsoluteFolder;
using ::demo::GameFolderIsOurs;
using ::demo::MakeFolder;
using ::demo::WriteFile;

constexpr const char* kGameFolder = "TAK";
constexpr const char* kProgramFolder = "kelvrin";
constexpr const char* kSettingsName = "ai.dat";
constexpr int kJpegQuality = 90;

// The note that marks a game folder as the demo's own: a second run may rewrite a folder
// that has it, and refuses one that holds other files.
constexpr const char* kNoteName = "kelvrin-demo.txt";
constexpr const char* kWriter = "kelvrin-cli demo";
constexpr const char* kNote =
    "This folder is a demo TA:Kingdoms installation written by `kelvrin-cli demo`.\r\n"
    "Its units and pictures are invented for the demo; it holds no game data.\r\n"
    "Running `kelvrin-cli demo` again rewrites the files here.\r\n";

bool AddFile(hpi::Writer& writer, const std::string& path, std::string bytes,
             const std::string& archive, std::string& error) {
    std::string addError;
    if (writer.Add(path, std::move(bytes), addError)) return true;
    error = "cannot add " + path + " to " + archive + ": " + addError;
    return false;
}

bool AddPicture(hpi::Writer& writer, const std::string& path, std::string_view tedclass,
                char initial, const std::string& archive, std::string& error) {
    std::string jpeg, encodeError;
    if (!EncodeJpeg(DrawBuildPicture(tedclass, initial), kBuildPictureSize, kBuildPictureSize,
                    kJpegQuality, jpeg, encodeError)) {
        error = path + ": " + encodeError;
        return false;
    }
    return AddFile(writer, path, std::move(jpeg), archive, error);
}

// A unit the scan must never extract: it sits in an archive whose name the rule skips.
DemoUnit SkippedUnit(const std::string& archive) {
    DemoUnit unit;
    unit.fileName = "araskipped";
    unit.objectName = "ARASKIPPED";
    unit.name = "Found in " + archive;
    unit.tedclass = "Aramon";
    unit.category = "ARA MELEE ATTACK";
    unit.archive = archive;
    return unit;
}

// The files of one archive: its units under units\ (and the ones of the game's own
// archives under unitscb\ too, as the game ships them), their build pictures, the weapon
// buttons and a few entries the scan has no use for.
bool FillArchive(const DemoArchive& archive, hpi::Writer& writer, std::string& error) {
    const std::string& name = archive.fileName;
    if (!archive.wanted)
        return AddFile(writer, "units\\araskipped.fbi", UnitFileText(SkippedUnit(name)), name,
                       error);
    // The Veruna archive spells its unit folder in capitals; the extracted files must
    // still end up in the one units folder.
    const std::string unitsFolder = name == "Terrain.hpi" ? "UNITS\\" : "units\\";
    const bool cbCopies = name == "data.hpi" || name == "zhon.ufo";
    for (const DemoUnit& unit : Units()) {
        if (unit.archive != name) continue;
        const std::string text = UnitFileText(unit);
        if (!AddFile(writer, unitsFolder + unit.fileName + ".fbi", text, name, error)) return false;
        if (cbCopies && !AddFile(writer, "unitscb\\" + unit.fileName + ".fbi", text, name, error))
            return false;
        if (!unit.pictureName.empty() &&
            !AddPicture(writer, unit.pictureName, unit.tedclass, unit.name[0], name, error))
            return false;
    }
    if (name == "data.hpi") {
        // A picture whose extension the scan does not take, and files it leaves alone.
        if (!AddPicture(writer, "anims\\buildpic\\aranull.Jpg", "Aramon", 'N', name, error))
            return false;
        const DemoUnit original = PatchedOriginal();
        if (!AddFile(writer, "units\\" + original.fileName + ".fbi", UnitFileText(original), name,
                     error))
            return false;
        if (!AddFile(writer, "units\\readme.txt", "Unit files of the demo.\r\n", name, error))
            return false;
        if (!AddFile(writer, "units\\araold.Fbi", UnitFileText(SkippedUnit(name)), name, error))
            return false;
    }
    for (const WeaponPicture& picture : WeaponPictures()) {
        if (picture.archive != name) continue;
        const char initial = picture.path[picture.path.rfind('\\') + 1];
        if (!AddPicture(writer, picture.path, "", initial, name, error)) return false;
    }
    if (name == "IPData.hpi") {
        std::string folderError;
        if (!writer.AddFolder("sounds", folderError)) {
            error = "cannot add sounds to " + name + ": " + folderError;
            return false;
        }
    }
    return true;
}

// How each archive is stored: most as the game's own, one with a plain name block and one
// with its files stored, so a reader meets each kind.
hpi::Version2Options OptionsOf(const std::string& name) {
    hpi::Version2Options options;
    if (name == "IPData.hpi") options.compressNames = false;
    if (name == "Terrain.hpi") options.compressFiles = false;
    return options;
}

bool WriteArchive(const std::string& game, const DemoArchive& archive, std::string& error) {
    hpi::Writer writer;
    if (!FillArchive(archive, writer, error)) return false;
    std::string writeError;
    if (!writer.WriteVersion2(common::JoinPath(game, archive.fileName), OptionsOf(archive.fileName),
                              writeError)) {
        error =
            "cannot write " + common::JoinPath(kGameFolder, archive.fileName) + ": " + writeError;
        return false;
    }
    return true;
}

}  // namespace

DemoPaths PathsOf(const std::string& dir) {
    const std::string root = AbsoluteFolder(dir);
    DemoPaths paths;
    paths.takDirectory = common::JoinPath(root, kGameFolder);
    paths.programFolder = common::JoinPath(root, kProgramFolder);
    paths.settings = common::JoinPath(paths.programFolder, kSettingsName);
    return paths;
}

bool WriteDemoInstallation(const std::string& dir, std::string& error) {
    if (dir.empty()) {
        error = "no folder given";
        return false;
    }
    const DemoPaths paths = PathsOf(dir);
    if (!MakeFolder(AbsoluteFolder(dir), "", error)) return false;
    if (!MakeFolder(paths.takDirectory, kGameFolder, error)) return false;
    if (!GameFolderIsOurs(paths.takDirectory, kNoteName, kGameFolder, kWriter, error)) return false;
    if (!MakeFolder(paths.programFolder, kProgramFolder, error)) return false;

    // The note goes first, so a run that fails part-way still leaves a folder it may rewrite.
    if (!WriteFile(paths.takDirectory, kGameFolder, kNoteName, kNote, error)) return false;
    for (const DemoArchive& archive : Archives())
        if (!WriteArchive(paths.takDirectory, archive, error)) return false;

    // The archives were just written: a scan is due the next time Kelvrin opens.
    const std::string settings =
        "[TAKPath]\r\nTAKDir=" + paths.takDirectory + "\r\nscandir=yes\r\n";
    return WriteFile(paths.programFolder, kProgramFolder, kSettingsName, settings, error);
}

}  // namespace kelvrin::demo
