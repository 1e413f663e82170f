#pragma once

#include <string>
#include <string_view>

#include "common/Prompts.h"
#include "vuz/catalogue/Records.h"

// The hidden unit-viewer commands: "Export to Unit &Viewer..." copies the current unit's
// model and script into two small test archives beside an outside unit viewer, under the
// fixed test unit ZORV, and starts the viewer; "&Set Unit Viewer Location..." chooses the
// viewer; "Enable &Unit" switches the current unit's archive.
namespace vuz::shell {

// The test archives, written in the viewer's folder.
inline constexpr std::string_view kArmTestArchive = "arm_zorv.ufo";
inline constexpr std::string_view kCorTestArchive = "cor_zorv.ufo";
// The test unit definitions delivered in the program folder.
inline constexpr std::string_view kArmTestUnitFile = "armZORVunit.fbi";
inline constexpr std::string_view kCorTestUnitFile = "corZORVunit.fbi";
// Scratch files in the program folder: the unit's model and script while an archive is
// written. "temp.fbi" is removed with them after a written archive.
inline constexpr std::string_view kScratchModel = "temp.3do";
inline constexpr std::string_view kScratchScript = "temp.cob";
inline constexpr std::string_view kScratchDefinition = "temp.fbi";

inline constexpr std::string_view kSelectViewerText = "Select your TA unit viewer...";
inline constexpr std::string_view kViewerFilter = "Applications (*.exe)|*.exe";
// Where programs carry no extension: every file, the dialog offering programs only.
inline constexpr std::string_view kViewerFilterAnyProgram = "Applications (*)|*";

// What the export needs of its surroundings: starting a program (the host's "open"
// action, which the windows implement) and the busy pointer while archives are written.
class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // Starts `program` without parameters, in `workingFolder`, in its default window
    // state. False when it could not be started.
    virtual bool Start(const std::string& program, const std::string& workingFolder) = 0;
    virtual void SetBusy(bool /*busy*/) {}
};

// Writes one test archive at `Filename` for the side prefix `Prefix`: the unit's model
// "objects3d\NAME.3do" and script "scripts\NAME.cob" are extracted from its archive to the
// scratch files of `programFolder`, then the archive gets, in this order,
// "units\<Prefix>ZORV.fbi" (armZORVunit.fbi of the program folder when `Prefix` is "arm"
// in any case, else corZORVunit.fbi), "scripts\<Prefix>ZORV.cob" and
// "objects3d\<Prefix>ZORV.3do". The archive is written whole or not at all. True when it
// was written; the scratch files are then deleted, and left after any failure.
bool SaveTestHPI(const UnitRecord& unit, const std::string& Filename, const std::string& Prefix,
                 const std::string& programFolder);

// The file dialog that chooses the viewer: no file name; on hosts whose programs end in
// ".exe" the filter "Applications (*.exe)|*.exe" and the extension "exe", elsewhere every
// file with the dialog offering programs only.
common::FileDialogRequest ViewerDialogRequest();

enum class ViewerExportResult {
    NoUnit,      // there is no current unit
    NoViewer,    // no viewer was chosen
    NotWritten,  // a test archive could not be written; the viewer was not started
    Started,     // both archives written, the viewer started
    NotStarted,  // both archives written, the viewer could not be started
};

// "Export to Unit &Viewer..." for `unit`. When `UnitViewPath` is empty or names no file,
// says kSelectViewerText (information icon, the program's title) and asks with the open
// dialog; nothing chosen ends the command, else `UnitViewPath` becomes the choice. Then
// writes arm_zorv.ufo ("arm") and cor_zorv.ufo ("cor") in the viewer's folder, stopping at
// the first that fails, makes that folder the current directory and starts the viewer
// there. The busy pointer is on from the first archive to the end.
ViewerExportResult ExportToViewer(const UnitPtr& unit, std::string& UnitViewPath,
                                  const std::string& programFolder, common::Prompts& prompts,
                                  ProgramStarter& starter);

// "&Set Unit Viewer Location...": the open dialog; a chosen file becomes `UnitViewPath`.
// True when it changed.
bool SetUnitViewerLocation(common::Prompts& prompts, std::string& UnitViewPath);

// "Enable &Unit": switches the archive of `unit` (and so every unit in it) to the other
// state by renaming it. True when it was renamed; the window then shows the unit again and
// refreshes the unit icons.
bool EnableUnit(const UnitPtr& unit);

}  // namespace vuz::shell
