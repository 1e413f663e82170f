#pragma once

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

// The scan of a TA:Kingdoms installation: the unit files and pictures of every wanted
// archive of the TA:Kingdoms directory are extracted into the program folder's
// "profiles" tree, where the unit list and the picture box read them.
//
// A scan is PrepareScan (empties the extraction folders and the profile store), RunScan
// (the extraction) and FinishScan (no scan due any more).
namespace kelvrin {

// What the scan tells its surroundings: the progress window implements it; tests and the
// command-line tool use the quiet defaults.
class ScanProgress {
public:
    virtual ~ScanProgress() = default;

    // Busy (hourglass) pointer on or off.
    virtual void SetBusy(bool /*busy*/) {}
    // The bar runs from 0 to `maximum` (the number of files in the directory).
    virtual void SetRange(int /*maximum*/) {}
    virtual void SetValue(int /*value*/) {}
    // The progress window's caption.
    virtual void SetCaption(const std::string& /*caption*/) {}
    // Lets pending window events run.
    virtual void DoEvents() {}
};

// Captions during the scan: these followed by the archive's file name, or by the entry's
// path inside the archive.
inline constexpr std::string_view kLoadingCaption = "Loading Units.......";
inline constexpr std::string_view kExtractingCaption = "Extracting......";

// Whether the file `fileName` of the TA:Kingdoms directory is opened: its last three
// characters are "ufo" and it is not "Retune.ufo", or they are "hpi" and it is none of
// "sections.hpi", "maps.hpi", "missions.hpi", "terrain.hpi", "meta.hpi", "V2Rocket.hpi".
// Case matters in every comparison: "Maps.hpi" is wanted, "units.HPI" is not.
bool IsWantedArchive(std::string_view fileName);

// Whether an archive entry is extracted: its path's last three characters are exactly
// "fbi", "FBI", "jpg" or "JPG" ("foo.Fbi" is not), and it does not hold "weaponpic" in
// any case.
bool IsWantedEntry(std::string_view entryPath);

// Whether an entry path (parts separated by `\` or `/`) stays below the folder it is
// extracted into: not empty, no empty part (so no leading, trailing or doubled
// separator), no "." or ".." part, no ":" (a drive or stream), no NUL or other control
// character, no part ending in "." or a blank, and no part that names a Windows device
// ("CON", "PRN", "AUX", "NUL", "COM1" to "COM9", "LPT1" to "LPT9", in any case, with any
// extension). False with `reason` set otherwise.
bool IsSafeEntryPath(std::string_view entryPath, std::string* reason = nullptr);

// Whether a file name would open a Windows device (the part before its first dot, blanks
// at its end dropped, is one of the names above).
bool IsDeviceName(std::string_view name);

// The host path an entry is extracted to, below `profilesFolder`: each part found
// without regard to case among what exists there (so "units\ARAKNIGHT.FBI" and
// "units\araknight.fbi" name one file, "Units" and "units" one folder), the part as
// given where nothing matches. Empty for an unsafe entry path. Creates nothing.
std::string ExtractionTarget(std::string_view profilesFolder, std::string_view entryPath);

// What PrepareScan did.
struct PrepareResult {
    std::string backupPath;  // the copy of the profile store; empty when none was made
    std::string error;       // what failed (the rest still ran); empty when all went well
    // Why a store with content was kept (its backup could not be made); empty otherwise.
    std::string storeKept;
};

// What the user is told when PrepareScan kept the store (`why` its storeKept): the units
// keep their values after this scan.
std::string StoreKeptText(const std::string& storePath, const std::string& why);

// Before a scan: deletes the files directly in "profiles/Units", "profiles/Anims" and
// "profiles/Anims/Buildpic" of the program folder (folder names matched without regard
// to case; sub-folders and other folders stay), then the profile store "tmpai.dat".
// A store that is not empty is first copied to backups/tmpai-YYYYMMDD-HHMMSS.vuz
// (common::BackupStore); when the copy cannot be made, the store is kept. A folder of
// those three that is a symbolic link (or junction) is removed as a link, never emptied
// through: the scan makes a real folder in its place. Each step that fails is skipped
// and the next one runs.
PrepareResult PrepareScan(const std::string& programFolder);
// The same at a given local time (tests).
PrepareResult PrepareScan(const std::string& programFolder, std::time_t now);

// One archive or entry the scan passed over, and why.
struct ScanSkip {
    std::string path;  // the archive's file path, or "archive: entry path"
    std::string reason;
};

struct ScanResult {
    int archivesOpened = 0;                 // wanted archives that opened
    int filesExtracted = 0;                 // files written
    std::vector<ScanSkip> skippedArchives;  // wanted archives that would not open
    std::vector<ScanSkip> skippedEntries;   // wanted entries not extracted
};

// The scan proper: every ordinary file directly in `takDir`, sorted without regard to
// case, is looked at once; each wanted archive is opened once, and each wanted entry is
// written (atomically) to its ExtractionTarget below the program folder's "profiles",
// missing folders made on the way. A later archive's copy of an entry replaces an earlier
// one. An archive that does not open is skipped whole, an entry that cannot be extracted
// or has an unsafe path is skipped; the scan goes on. Progress: range N (files in the
// directory), value 0, then for each wanted archive the caption "Loading Units......."
// followed by its name and, for each extracted entry, "Extracting......" followed by the
// entry's path; value k after the k-th file. Nothing is written outside "profiles".
ScanResult RunScan(const std::string& takDir, const std::string& programFolder,
                   ScanProgress& progress);

// After a scan: "scandir" = "No". False (and `error` set to the file and the reason) when
// it could not be stored.
bool FinishScan(const std::string& programFolder, std::string* error = nullptr);

// What the user is told when FinishScan failed with `error`: the list shows what was just
// extracted, and the next start scans again.
std::string ScanEndNotStoredText(const std::string& error);

}  // namespace kelvrin
