/*
 * Reads, applies, imports and exports schema files: text files of archive file names, one per
 * line, where each name's form says whether that archive is switched on. ReadSchemaLines reduces
 * each line to its bare name, a lower-case key taken from the switched-on form, and its state.
 * ApplySchemaFile renames matching files in the TA directory on disk, while ImportSchema switches
 * the catalogue's loaded archives through SwitchArchive. InitializeCommands treats a command line
 * ending in "uls" as a schema to apply, after which the program ends.
 */
#include "vuz/shell/core/Schemas.h"

#include <filesystem>
#include <system_error>

#include "common/Files.h"
#include "common/MessageText.h"
#include "common/NamesNoCase.h"
#include "common/Platform.h"
#include "common/Text.h"
#include "vuz/catalogue/ArchiveNames.h"

namespace vuz::shell {

namespace {

// The archive a name denotes, for comparing: its switched-on form in lower case.
std::string ArchiveKeyOf(std::string_view path) {
    // Both the switched-on and switched-off names of one archive give the same key, whatever their
    // letter case, so a line matches a file in either state.
    return common::ToLower(EnabledArchiveName(path));
}

// The folder part of a path as written, its last separator kept ("" for a bare name), so
// a renamed file stays in the folder it is in, a root folder included.
std::string FolderPartOf(std::string_view path) {
    const std::string name = common::FileNameOf(path);
    return std::string(path.substr(0, path.size() - name.size()));
}

// The path an archive file gets when switched on or off.
std::string SwitchedPath(std::string_view path, bool on) {
    return FolderPartOf(path) + SwitchedArchiveName(path, on);
}

// Renames the archive file at `path` to its switched name; on success `path` follows.
void SwitchFile(std::string& path, bool on) {
    // The blocked check comes first so an existing file under the target name, in any case, is
    // never touched. If the rename fails, path keeps its old value and so still names the real
    // file.
    if (SwitchBlocked(path, on)) return;
    const std::string target = SwitchedPath(path, on);
    if (common::RenameFileNoReplace(path, target)) path = target;
}

}  // namespace

std::vector<SchemaLine> ReadSchemaLines(std::string_view text) {
    std::vector<SchemaLine> lines;
    for (const std::string& line : common::SplitLines(text)) {
        if (line.empty()) continue;
        SchemaLine entry;
        // Only the file name counts: a line can never point a rename at another folder.
        entry.Name = common::FileNameOf(line);
        // Lines ending in a separator give an empty name and are dropped, as are "." and "..".
        if (entry.Name.empty() || entry.Name == "." || entry.Name == "..") continue;
        entry.ArchiveKey = ArchiveKeyOf(entry.Name);
        entry.Enabled = IsArchiveNameEnabled(entry.Name);
        lines.push_back(std::move(entry));
    }
    return lines;
}

std::vector<SchemaLine> ReadSchemaFile(const std::string& path) {
    std::string bytes;
    // When the read fails, an empty list comes back, so applying or importing switches nothing.
    if (!common::ReadChosenFile(path, bytes, nullptr, kMaxSchemaFileSize)) return {};
    return ReadSchemaLines(bytes);
}

bool NamesArchive(const SchemaLine& line, std::string_view path) {
    return line.ArchiveKey == ArchiveKeyOf(path);
}

bool SwitchBlocked(std::string_view path, bool on) {
    const std::string target = SwitchedArchiveName(path, on);
    // Otherwise the switch is blocked only when a file with the target name already exists in the
    // same folder, compared without case.
    if (target == common::FileNameOf(path)) return true;  // no dot: the name cannot switch
    return !common::FindFileNoCase(FolderPartOf(path), target).empty();
}

bool SwitchArchive(GameArchive& archive, bool on) {
    // An archive already in the wanted state counts as success without being touched; the last
    // line reports whether SetEnabled really changed the name.
    if (IsArchiveNameEnabled(archive.Filename) == on) return true;
    if (SwitchBlocked(archive.Filename, on)) return false;
    archive.SetEnabled(on);
    return IsArchiveNameEnabled(archive.Filename) == on;
}

std::string SchemaAppliedMessage(std::string_view path) {
    return "The schema '" + common::MessagePath(common::FileNameOf(path)) +
           "' has been applied to your TA directory.";
}

std::optional<std::string> ApplySchemaFile(const std::string& path, Catalogue& catalogue,
                                           ScanHost& host) {
    // Both returns below clear the busy state. A cancelled directory choice returns no message and
    // renames nothing.
    host.SetBusy(true);
    const std::vector<SchemaLine> lines = ReadSchemaFile(path);
    const std::string directory = GetTADirectory(catalogue, host);
    if (catalogue.DirectoryCancelled) {
        host.SetBusy(false);
        return std::nullopt;
    }
    std::vector<std::string> files;
    for (const std::string& pattern : ArchivePatterns())
        common::ListFiles(directory, files, pattern);

    // The keys of the files, kept beside them; a rename does not change a file's key.
    std::vector<std::string> keys;
    keys.reserve(files.size());
    // The keys are computed once before any rename. A rename keeps the key, so keys[i] stays true
    // for files[i] as it changes.
    for (const std::string& file : files) keys.push_back(ArchiveKeyOf(file));

    // Each line compares against the file's current name, so when two lines name the same archive,
    // the later one decides its final state.
    for (const SchemaLine& line : lines) {
        for (size_t i = 0; i < files.size(); ++i) {
            if (keys[i] != line.ArchiveKey) continue;
            if (IsArchiveNameEnabled(files[i]) == line.Enabled) continue;
            SwitchFile(files[i], line.Enabled);
        }
    }
    host.SetBusy(false);
    // The message is returned whatever the individual renames did.
    return SchemaAppliedMessage(path);
}

void ImportSchema(const std::string& path, Catalogue& catalogue) {
    for (const SchemaLine& line : ReadSchemaFile(path)) {
        for (const auto& archive : catalogue.Archives) {
            // Catalogue entries without an archive or without HPI data are skipped here and in
            // SchemaText.
            if (!archive || !archive->HPI) continue;
            GameArchive& file = *archive->HPI;
            if (!NamesArchive(line, file.Filename)) continue;
            if (IsArchiveNameEnabled(file.Filename) == line.Enabled) continue;
            SwitchArchive(file, line.Enabled);
        }
    }
}

// Only bare file names are written, each ended with CRLF, so an empty catalogue gives an empty
// text.
std::string SchemaText(const Catalogue& catalogue) {
    std::string text;
    for (const auto& archive : catalogue.Archives) {
        if (!archive || !archive->HPI) continue;
        text += common::FileNameOf(archive->HPI->Filename);
        text += "\r\n";
    }
    return text;
}

bool ExportSchema(const std::string& path, const Catalogue& catalogue, std::string* error) {
    return common::WriteFileAtomic(path, SchemaText(catalogue), error);
}

common::FileDialogRequest SchemaDialogRequest() {
    common::FileDialogRequest request;
    request.filter = std::string(kSchemaFilter);
    request.defaultExt = std::string(kSchemaExtension);
    return request;
}

bool ImportSchemaCommand(common::Prompts& prompts, Catalogue& catalogue) {
    const std::string path = prompts.OpenFileName(SchemaDialogRequest());
    // An empty path means the dialog was cancelled, and the catalogue is left as it was.
    if (path.empty()) return false;
    ImportSchema(path, catalogue);
    return true;
}

ExportSchemaResult ExportSchemaCommand(common::Prompts& prompts, const Catalogue& catalogue,
                                       std::string* error) {
    const std::string path = prompts.SaveFileName(SchemaDialogRequest());
    if (path.empty()) return ExportSchemaResult::Cancelled;
    return ExportSchema(path, catalogue, error) ? ExportSchemaResult::Written
                                                : ExportSchemaResult::Failed;
}

std::optional<std::string> SchemaPathOfCommandLine(const std::vector<std::string>& args) {
    std::string line;
    // The arguments are joined with single spaces, so a quoted path that was split at its spaces
    // becomes one string again.
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0) line += ' ';
        line += args[i];
    }
    // The closing quote first, then the opening one, so a lone quote at either end goes.
    if (!line.empty() && line.back() == '"') line.pop_back();
    if (!line.empty() && line.front() == '"') line.erase(0, 1);
    // Only the last three characters are checked, without case, so "SET.ULS" is accepted.
    if (line.size() < 3 || common::ToLower(line.substr(line.size() - 3)) != "uls")
        return std::nullopt;
    return line;
}

CommandLineResult InitializeCommands(const std::vector<std::string>& args, Catalogue& catalogue,
                                     ScanHost& host, common::Prompts& prompts) {
    const std::optional<std::string> path = SchemaPathOfCommandLine(args);
    if (!path) return CommandLineResult::Continue;
    const std::optional<std::string> message = ApplySchemaFile(*path, catalogue, host);
    if (message)
        prompts.Message(std::string(kSchemaAppliedTitle), *message,
                        common::MessageIcon::Information);
    // The program ends whenever a schema path was given, even when the directory choice was
    // cancelled and no message was shown.
    return CommandLineResult::EndProgram;
}

}  // namespace vuz::shell
