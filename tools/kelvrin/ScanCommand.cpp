// kelvrin-cli scan [--tak-dir DIR]: the installation scan the progress window runs.

#include <filesystem>
#include <system_error>

#include "common/Platform.h"
#include "kelvrin/catalogue/ProgramFiles.h"
#include "kelvrin/catalogue/Scan.h"
#include "kelvrin/catalogue/Settings.h"
#include "tools/kelvrin/Cli.h"

namespace kelvrin::cli {

// The deletions (with the backup of the profile store), the extraction of every wanted
// archive of the TA:Kingdoms directory, then "scandir" = "No". `--tak-dir` is scanned
// instead of "TAKDir" and never stored. A directory that is not a folder is refused before
// anything is deleted. Prints `ARCHIVES opened, FILES extracted`; archives and entries
// passed over are named on stderr.
int ScanCommand(const Args& arguments, std::ostream& out, std::ostream& err) {
    Args args = arguments;
    std::string takDir;
    if (!::cli::TakeOption(args, "--tak-dir", takDir) || !args.empty()) {
        err << "usage: kelvrin-cli scan [--tak-dir DIR]\n";
        return 1;
    }
    const std::string programFolder = kelvrin::ProgramFolder();
    if (takDir.empty()) takDir = ReadTakDir(programFolder);
    if (takDir.empty())
        return ::cli::Fail(err, SettingsPath(programFolder),
                           "no \"TAKDir\" in [TAKPath]; give --tak-dir DIR");
    std::error_code ec;
    if (!std::filesystem::is_directory(common::platform::ToPath(takDir), ec))
        return ::cli::Fail(err, takDir, "not a folder");

    std::string error;
    if (!CreateExtractionTree(programFolder, &error)) return ::cli::Fail(err, programFolder, error);
    const PrepareResult prepared = PrepareScan(programFolder);
    if (!prepared.backupPath.empty())
        err << StorePath(programFolder) << ": copied to " << prepared.backupPath << '\n';
    if (!prepared.error.empty()) err << programFolder << ": " << prepared.error << '\n';

    ScanProgress quiet;
    const ScanResult result = RunScan(takDir, programFolder, quiet);
    for (const ScanSkip& skip : result.skippedArchives)
        err << skip.path << ": skipped: " << skip.reason << '\n';
    for (const ScanSkip& skip : result.skippedEntries)
        err << skip.path << ": skipped: " << skip.reason << '\n';
    // The same words as the window's message: the file, the reason, what follows.
    if (!FinishScan(programFolder, &error)) {
        err << ScanEndNotStoredText(error) << '\n';
        return 1;
    }
    out << result.archivesOpened << " opened, " << result.filesExtracted << " extracted\n";
    return 0;
}

}  // namespace kelvrin::cli
