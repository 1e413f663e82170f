#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Prompts.h"
#include "vuz/catalogue/Catalogue.h"
#include "vuz/catalogue/GameArchive.h"
#include "vuz/catalogue/ScanHost.h"

// Unit schemas: text files (".uls") that name archives of the game directory, each in the
// state it should have (totala1.hpi on, totala1.xhpi off). Applying one renames archives;
// exporting one writes the archives of the catalogue as they are now.
namespace vuz::shell {

// The title of the box that says a schema was applied: the settings application's name,
// not the program's title.
inline constexpr std::string_view kSchemaAppliedTitle = "Vellumark";
inline constexpr std::string_view kSchemaFilter = "Unit Schema (*.uls)|*.uls";
inline constexpr std::string_view kSchemaExtension = "uls";

// A schema file larger than this is not read (it counts as empty): a real one names a few
// dozen archives, and a huge file is junk that would only fill the memory.
inline constexpr uintmax_t kMaxSchemaFileSize = 16u * 1024 * 1024;

// One line of a schema: the archive it names and the state it gives that archive.
struct SchemaLine {
    std::string Name;        // the file name as written: the part after the last separator
    std::string ArchiveKey;  // its switched-on form in lower case; equal keys, same archive
    bool Enabled = true;     // false when the extension starts with x; true without a dot
};

// The lines of a schema's text in order. Lines end at CR, CR LF or LF; empty lines are
// skipped; each line is cut to the part after its last `\` or `/`, so lines that carry a
// folder are accepted. Lines left empty, "." or ".." name no archive and are dropped. Any
// bytes are accepted; a line of junk names an archive that no file matches.
std::vector<SchemaLine> ReadSchemaLines(std::string_view text);

// The lines of the schema file at `path`; none when it cannot be read or is too large.
std::vector<SchemaLine> ReadSchemaFile(const std::string& path);

// Whether `line` names the archive file at `path` (a full path or a bare name): both
// switched-on forms equal without regard to case.
bool NamesArchive(const SchemaLine& line, std::string_view path);

// Whether switching the archive file at `path` on or off is blocked: a file of the new
// name is already there, in any spelling of case (a case-sensitive host may hold
// TOTALA1.XHPI beside totala1.hpi; the game would see both as one archive), or the name
// has no dot and so no other name.
bool SwitchBlocked(std::string_view path, bool on);

// Switches an archive record on or off by renaming its file, unless SwitchBlocked. A
// failed rename changes nothing. True when the record now has the state asked for.
bool SwitchArchive(GameArchive& archive, bool on);

// "The schema 'NAME' has been applied to your TA directory." for the schema at `path`.
std::string SchemaAppliedMessage(std::string_view path);

// Applies the schema at `path` to the archive files of the game directory (GetTADirectory:
// asks through `host` when the catalogue holds none). The files are listed per pattern
// (*.hpi, *.xhpi, *.ccx, *.xccx, *.ufo, *.xufo); for each line in order and each file in
// order, a file that the line names and whose state differs is renamed (the x added or
// dropped, the spelling on disk kept), and later lines see the new name. Renames that are
// blocked or fail are skipped; an unreadable schema counts as empty. Returns the message
// to show with an information icon under kSchemaAppliedTitle; nothing when the user
// cancelled the question for the game directory (nothing was renamed; the program ends).
std::optional<std::string> ApplySchemaFile(const std::string& path, Catalogue& catalogue,
                                           ScanHost& host);

// Applies the schema at `path` to the archive records of the loaded catalogue: for each
// line and each record of Archives in order, a record that the line names and whose state
// differs is switched (SwitchArchive), which renames its file. Failures are skipped. The
// window then refreshes the unit icons. An unreadable schema changes nothing.
void ImportSchema(const std::string& path, Catalogue& catalogue);

// The text ExportSchema writes: the file name of each archive record, in the order of
// Archives, each followed by CR LF.
std::string SchemaText(const Catalogue& catalogue);

// Writes SchemaText to `path` atomically. False with `error` set when it cannot be
// written; whatever was at `path` is then left as it was.
bool ExportSchema(const std::string& path, const Catalogue& catalogue,
                  std::string* error = nullptr);

// The file dialog of both schema commands: no file name, the schema filter, "uls".
common::FileDialogRequest SchemaDialogRequest();

// "&Import Schema...": the open dialog, then ImportSchema. False when nothing was chosen
// (nothing changed); true when a schema was imported and the unit icons need refreshing.
bool ImportSchemaCommand(common::Prompts& prompts, Catalogue& catalogue);

enum class ExportSchemaResult { Cancelled, Written, Failed };

// "&Export Schema...": the save dialog, then ExportSchema. Failed (with `error` set when
// given) when the file could not be written.
ExportSchemaResult ExportSchemaCommand(common::Prompts& prompts, const Catalogue& catalogue,
                                       std::string* error = nullptr);

// The schema named by the command line: the arguments (program name excluded) joined with
// single blanks, as the whole command line is one path; a closing and then an opening
// double quote dropped; kept when its last three characters are "uls" in any case.
// Nothing otherwise (the argument is ignored and startup goes on).
std::optional<std::string> SchemaPathOfCommandLine(const std::vector<std::string>& args);

enum class CommandLineResult { Continue, EndProgram };

// The command line at startup: when it names a schema, applies it (ApplySchemaFile), shows
// the message, and returns EndProgram: the main window is never shown. Cancelling the
// question for the game directory also ends the program, without the message.
CommandLineResult InitializeCommands(const std::vector<std::string>& args, Catalogue& catalogue,
                                     ScanHost& host, common::Prompts& prompts);

}  // namespace vuz::shell
