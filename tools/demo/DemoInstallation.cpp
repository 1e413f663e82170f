/*
 * Writes the demo installation: the TA game folder with its note and archives, and the vuz program
 * folder with the palette, the test unit definitions and the profile store. It also builds the
 * sample profile text. WriteDemoInstallation runs these steps in a fixed order and stops at the
 * first failure. Folder checks and file writes go through the DemoFolder helpers, and each archive
 * is built from the DemoData contents at its index with that index's compression. PathsOf supplies
 * both the folders written to and the tadir value in the store, so the two always match.
 */
#include "tools/demo/DemoInstallation.h"

#include <filesystem>
#include <system_error>

#include "common/Files.h"
#include "common/Platform.h"
#include "common/Text.h"
#include "common/hpi/HpiArchive.h"
#include "tools/demo/DemoData.h"
#include "tools/demo/DemoFolder.h"
#include "vuz/picture/GamePalette.h"

namespace demo {

namespace fs = std::filesystem;

namespace {

// Folder and file names under DIR. The two folder names also stand for their folders in error
// messages, e.g. "cannot write TA/vuz-demo.txt: ...".
constexpr const char* kGameFolder = "TA";
constexpr const char* kProgramFolder = "vuz";
constexpr const char* kStoreName = "ov.ini";
constexpr const char* kPaletteName = "palette.dat";

// The note that marks a game folder as the demo's own: a second run may rewrite a folder
// that has it, and refuses one that holds other files.
constexpr const char* kNoteName = "vuz-demo.txt";
// Named in the refusal reason when TA holds files the demo did not write.
constexpr const char* kWriter = "vuz-cli demo";
constexpr const char* kNote =
    "This folder is a demo game installation written by `vuz-cli demo`.\r\n"
    "Its units, pictures and build menus are invented for the demo; it holds no game data.\r\n"
    "Running `vuz-cli demo` again rewrites the files here.\r\n";

// The archive's file name switched on or off: an x added after the dot or taken away.
std::string ToggledName(const std::string& name) {
    // For example, "Rev31.CCX" becomes "Rev31.xCCX" and "totala1.xhpi" becomes "totala1.hpi". A
    // name with no dot, or one ending in a dot, comes back unchanged, so only case variants of it
    // are then removed.
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot + 1 >= name.size()) return name;
    const char first = name[dot + 1];
    if (first == 'x' || first == 'X') return name.substr(0, dot + 1) + name.substr(dot + 2);
    return name.substr(0, dot + 1) + "x" + name.substr(dot + 1);
}

// Removes other spellings of an archive left by an earlier run: the same name in another
// case, or the archive switched on or off by the user since. Otherwise the game folder
// would hold the archive twice.
void RemoveOtherSpellings(const std::string& game, const std::string& name) {
    const std::string toggled = ToggledName(name);
    std::error_code ec;
    std::vector<fs::path> stale;
    // Paths are collected first and removed after the loop, because whether a directory_iterator
    // sees entries removed during iteration is unspecified. Iteration stops at the first error.
    // The exact name is skipped because Write replaces it, and non-regular entries such as folders
    // are never removed.
    for (fs::directory_iterator it(common::platform::ToPath(game), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string entry = common::platform::PathText(it->path().filename());
        if (entry == name) continue;
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;
        if (common::EqualsNoCase(entry, name) || common::EqualsNoCase(entry, toggled))
            stale.push_back(it->path());
    }
    // Each removal reuses `ec` and its result is not checked, so a file that stays behind does not
    // stop the archive from being written.
    for (const fs::path& path : stale) fs::remove(path, ec);
}

// Every file is added to the writer before anything on disk changes, so a failed Add leaves the
// previous archive and its other spellings in place. ArchiveContents returns a new vector on each
// call, which is why its bytes can be moved into the writer.
bool WriteArchive(const std::string& game, size_t index, std::string& error) {
    const DemoArchive& archive = Archives()[index];
    const std::string shown = common::JoinPath(kGameFolder, archive.fileName);
    hpi::Writer writer;
    for (detail::ArchiveFile& file : detail::ArchiveContents(index)) {
        std::string addError;
        if (!writer.Add(file.path, std::move(file.bytes), addError)) {
            error = "cannot add " + file.path + " to " + shown + ": " + addError;
            return false;
        }
    }
    RemoveOtherSpellings(game, archive.fileName);
    std::string writeError;
    if (!writer.Write(common::JoinPath(game, archive.fileName), detail::CompressionOf(index),
                      writeError)) {
        error = "cannot write " + shown + ": " + writeError;
        return false;
    }
    return true;
}

}  // namespace

const std::array<uint8_t, 768>& GamePalette() {
    return vuz::BuiltInPaletteBytes();
}

// For example, "demo" under the working folder /work gives gameDirectory "/work/demo/TA/",
// programFolder "/work/demo/vuz" and store "/work/demo/vuz/ov.ini".
DemoPaths PathsOf(const std::string& dir) {
    const std::string root = AbsoluteFolder(dir);
    DemoPaths paths;
    paths.gameDirectory = common::WithTrailingSeparator(common::JoinPath(root, kGameFolder));
    paths.programFolder = common::JoinPath(root, kProgramFolder);
    paths.store = common::JoinPath(paths.programFolder, kStoreName);
    return paths;
}

bool WriteDemoInstallation(const std::string& dir, std::string& error) {
    if (dir.empty()) {
        error = "no folder given";
        return false;
    }
    const DemoPaths paths = PathsOf(dir);
    // Drops the one separator that PathsOf appended, so the folder helpers and
    // RemoveOtherSpellings get "/work/demo/TA" rather than "/work/demo/TA/".
    const std::string game = paths.gameDirectory.substr(0, paths.gameDirectory.size() - 1);
    // DIR is made first, with an empty name, so its reason reads "cannot create folder: ...". TA
    // is checked before vuz is created, so refusing someone else's TA creates no program folder.
    if (!MakeFolder(AbsoluteFolder(dir), "", error)) return false;
    if (!MakeFolder(game, kGameFolder, error)) return false;
    if (!GameFolderIsOurs(game, kNoteName, kGameFolder, kWriter, error)) return false;
    if (!MakeFolder(paths.programFolder, kProgramFolder, error)) return false;

    // The note goes first, so a run that fails part-way still leaves a folder it may rewrite.
    if (!WriteFile(game, kGameFolder, kNoteName, kNote, error)) return false;
    // Archives are written in Archives() order. The index selects both the file list and the
    // compression method.
    for (size_t i = 0; i < Archives().size(); ++i)
        if (!WriteArchive(game, i, error)) return false;

    // The 768 palette bytes are written raw as palette.dat, with no header.
    const std::array<uint8_t, 768>& palette = GamePalette();
    const std::string_view paletteBytes(reinterpret_cast<const char*>(palette.data()),
                                        palette.size());
    if (!WriteFile(paths.programFolder, kProgramFolder, kPaletteName, paletteBytes, error))
        return false;
    for (const ProgramFile& file : TestUnitFiles())
        if (!WriteFile(paths.programFolder, kProgramFolder, file.name.c_str(), file.bytes, error))
            return false;

    // The store holds the user's profile: written only when missing, never replaced.
    std::error_code ec;
    if (!fs::exists(common::platform::ToPath(paths.store), ec)) {
        // The line ends are CRLF, and tadir keeps the trailing separator, e.g.
        // "[tapath]\r\ntadir=/work/demo/TA/\r\n".
        const std::string store = "[tapath]\r\ntadir=" + paths.gameDirectory + "\r\n";
        if (!WriteFile(paths.programFolder, kProgramFolder, kStoreName, store, error)) return false;
    }
    return true;
}

// The text is built once, by the lambda on the first call, and the same string is returned
// afterwards. Each entry becomes four CRLF lines in table order, e.g.
// "[ARMFLEA]\r\nweight=4.5\r\nlimit=10\r\ndisabled=no\r\n". Values are copied verbatim as strings,
// so "4.5" is never reformatted.
const std::string& DemoProfileSections() {
    static const std::string sections = [] {
        struct Entry {
            const char* section;
            const char* weight;
            const char* limit;
            const char* disabled;
        };
        // clang-format off
        const Entry entries[] = {
            {"ARMCOM", "1", "1", "no"},      {"CORCOM", "1", "1", "no"},
            {"ARMCK", "3", "4", "no"},       {"ARMCV", "2", "3", "no"},
            {"ARMFLEA", "4.5", "10", "no"},  {"ARMBULL", "2.5", "6", "no"},
            {"ARMSOLAR", "3", "12", "no"},   {"ARMMEX", "5", "20", "no"},
            {"CORCK", "3", "4", "no"},       {"CORGRUB", "4", "15", "no"},
            {"CORWISP", "2", "8", "no"},     {"CORMEX", "5", "20", "no"},
            {"ARMWALL", "0", "0", "yes"},    {"CORWALL", "0", "0", "yes"},
            {"NOVCOM", "0", "1", "yes"},
            {"Cnstr", "2", "6", "no"},       {"Metal", "3", "30", "no"},
        };
        // clang-format on
        std::string text;
        for (const Entry& entry : entries) {
            text += "[";
            text += entry.section;
            text += "]\r\nweight=";
            text += entry.weight;
            text += "\r\nlimit=";
            text += entry.limit;
            text += "\r\ndisabled=";
            text += entry.disabled;
            text += "\r\n";
        }
        return text;
    }();
    return sections;
}

}  // namespace demo
