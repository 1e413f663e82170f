#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Everything that differs between hosts lives behind these few functions, implemented once
// for each host: common/platform/posix and common/platform/windows (the build takes the
// host's), with what both share in common/platform.
namespace common::platform {

// The separator of disk paths on this host: '\\' on Windows, '/' elsewhere.
extern const char kPathSeparator;

// Whether this host is Windows, for what the programs do only elsewhere (the root of drive
// C standing for the home folder). The rest of what differs lies behind the functions here.
bool IsWindowsHost();

// Paths are 8-bit text in the programs: the host's own bytes on Linux, UTF-8 on Windows,
// where the system takes UTF-16 (the W functions). These two make the standard library's
// path of such a text and the text of a path; every path handed to the standard library
// or the system goes through them.
// On Windows an absolute path of kLongPathLength characters or more becomes the long form
// "\\?\C:\..." ("\\?\UNC\server\share\..." for a share), which the system takes beyond
// 260 characters; PathText gives it back without that prefix.
std::filesystem::path ToPath(std::string_view path);
std::string PathText(const std::filesystem::path& path);
inline constexpr size_t kLongPathLength = 248;

// The file name a name read from a game archive (Windows-1252 bytes) has on this host's
// disk: the same bytes on Linux (as the archive tools there write them), the same
// characters in UTF-8 on Windows, so "Übung.fbi" keeps its name in Explorer.
std::string FileNameFromArchive(std::string_view name);

// The other way: the name a file of this host's disk gets in a game archive (Windows-1252
// bytes): the same bytes on Linux, the file name's characters in Windows-1252 on Windows.
// False there when a character has no Windows-1252 form ("Ω"): the archive cannot
// hold the name.
bool ArchiveNameOfFile(std::string_view name, std::string& archiveName);

// The program's arguments (without the program's own name) as path text: on Windows
// read from the UTF-16 command line, so a path with characters outside the system code
// page arrives whole.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Makes standard output and standard error write their bytes as given (no line-end
// translation), so the tools print the same bytes on every host; standard output is
// written in large blocks on Windows, also to a console. Call it before any output.
void UseBinaryStandardStreams();

// Runs the program `program` with `arguments` (path text, handed over whole: on Windows
// through the UTF-16 command line, quoted as the C runtime splits it), its standard output
// going to the file `outputFile` (made or emptied; the null device when empty), and waits
// for it to end. Its exit status; -1 when it could not be started.
int RunProgram(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& outputFile);

// What RunProgramMeasured tells of a program that ran: the wall time from just before it
// was started until it had ended, and the most resident memory it held at any one time
// (its peak working set on Windows), in bytes; 0 where the host could not tell.
struct ProgramUsage {
    double wallMs = 0;
    unsigned long long peakResidentBytes = 0;
};

// RunProgram that also fills `usage` once the program has ended: for benchmarks that
// measure a whole program's start and memory from outside it.
int RunProgramMeasured(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& outputFile, ProgramUsage& usage);

// Full path of the running executable; empty when the host cannot tell.
std::string ExecutablePath();

// The user's home folder, where Windows programs would start at the root of drive C.
std::string HomeFolder();

// The value of an environment variable; empty when unset.
std::string GetEnv(const char* name);

// Sets an environment variable of this process (an empty value on Windows removes it,
// as the host cannot keep an empty one); false when the host refuses.
bool SetEnv(const char* name, const std::string& value);
bool UnsetEnv(const char* name);

// The per-user folder of one of our programs, named by `program` ("Vuz", "Kelvrin"):
// $XDG_DATA_HOME/vellumark/vuz (XDG_DATA_HOME, when unset or not absolute, is
// ~/.local/share), or %LOCALAPPDATA%\Vellumark\Vuz on Windows. Nothing is created.
std::string PerUserProgramFolder(const std::string& program);

// Whether the host compares file names without regard to case itself.
bool FileSystemIgnoresCase();

// The name of the existing file or folder `path` as the disk spells it, from one look at
// it: where the host ignores case, "totala1.hpi" may be "TOTALA1.HPI" on disk. Empty when
// nothing is there or the name holds a wildcard ("*", "?"). On a host that tells case
// apart, the last part of `path` as given.
std::string NameOnDisk(const std::string& path);

// The extension of the host's programs without the dot ("exe" on Windows); empty where
// programs are told by their executable flag instead of by their name.
extern const char* const kProgramExtension;

// Whether an existing file may not be written: it carries no write permission at all
// (the read-only attribute, or no write bit for anyone, which holds even for an
// administrator), or the user may not write it. False for a missing file.
bool FileIsReadOnly(const std::string& path);

// Whether `path` is a symbolic link or another redirection to elsewhere (a junction on
// Windows), not followed. False for a missing path.
bool IsLink(const std::string& path);

// What one look at a file tells, without reading it: whether it is there and an ordinary
// file, the volume and file number that name it (device and inode), its size, and its
// modification and status-change times in nanoseconds on the FileClockNowNs clock. On
// Windows the numbers are the serial of the path's drive (asked once per drive) and the
// file index, the change time NTFS's own; a file system that keeps none of these gives
// zeros there.
struct FileFacts {
    enum class Kind : unsigned char { Missing, Regular, Other };
    Kind kind = Kind::Missing;
    unsigned long long device = 0;
    unsigned long long inode = 0;
    unsigned long long size = 0;
    long long modifiedNs = 0;
    long long changedNs = 0;
};

// One entry of a folder listing: its name, and what it is once links are followed
// (`folder`, `file`: an ordinary file), and whether it is itself a link (a junction or
// another reparse point on Windows). `facts` only from ListFolderWithFacts.
struct FolderEntry {
    std::string name;
    bool folder = false;
    bool file = false;
    bool link = false;
    FileFacts facts;
};

// The entries of `folder` other than "." and "..", in the order the host lists them; false
// when it cannot be listed (an empty `folder` names none). On Windows through FindFirstFileExW in
// the long form (ToPath): the C runtime's listing, which the standard library's
// directory_iterator uses there, fails beyond 260 characters.
// At most `maxEntries` are read: a folder of millions of entries is read only that far.
bool ListFolder(const std::string& folder, std::vector<FolderEntry>& entries,
                size_t maxEntries = SIZE_MAX);

// As ListFolder, each entry with the facts of what it names (links followed), told by the
// listing without opening the files, so a look at a thousand files costs one listing
// where opening a file is dear (Windows, above all under Wine or a virus scanner):
// - Linux: one stat per entry, the facts ExamineFile gives.
// - Windows: the listing's own size and last-write time; the creation time stands in the
//   change time's place, and device and inode are zero (a listing tells no file index),
//   so these facts differ from ExamineFile's of the same file. An entry that is a link
//   (a reparse point) is looked at through ExamineFile: its listing tells of the link.
// An entry that cannot be looked at (a link to nothing) has facts of kind Missing.
bool ListFolderWithFacts(const std::string& folder, std::vector<FolderEntry>& entries,
                         size_t maxEntries = SIZE_MAX);

// Makes the contents of the file `path` durable: the host's caches are written to the
// disk before this returns. False when the file cannot be opened or flushed.
bool FlushFile(const std::string& path);

// Makes the names in `folder` durable (a rename into it survives a power cut), where the
// host has such a flush; true where it has none.
bool FlushFolder(const std::string& folder);

// Replaces `target` with `replacement`, a complete file in the same folder, in one step
// that leaves either the old or the new file at `target`, never a mix:
// - Linux: the replacement takes the target's permissions, then is renamed over it.
// - Windows: the replacement takes the target's attributes, then MoveFileExW with
//   write-through replaces it. While another program has the target open (the game, a
//   virus scanner), it tries again for about a second before it gives up; a replacement
//   the system denies for any other reason (no permission, a folder there) is not tried
//   again.
// On failure `error` says why (a file held open: "the file is in use by another
// program") and `replacement` is left for the caller to remove.
bool ReplaceFileAtomically(const std::string& replacement, const std::string& target,
                           std::string& error);

// The roots of the drives a directory chooser offers, sorted: the drive letters on
// Windows ("C:\"), the mounted volumes that can be read now on Linux (no pseudo file
// systems such as /proc).
std::vector<std::string> DriveRoots();

// Makes `folder` the process's current directory; false when it cannot.
bool SetCurrentFolder(const std::string& folder);

// The process's current directory; empty when the host cannot tell.
std::string CurrentFolder();

// One look at the file `path` (FileFacts above); on Windows it opens the file.
FileFacts ExamineFile(const std::string& path);

// The current time on the clock of the file times above, in nanoseconds.
long long FileClockNowNs();

// Reads the whole of the ordinary file `path` into `bytes` with as few system calls as the
// host allows (a scan reads hundreds of small files). False when it cannot be opened or
// read, or is not an ordinary file.
bool ReadWholeFile(const std::string& path, std::string& bytes);

// Prepares the heap of a program that keeps tens of thousands of small records for its
// whole run (the unit catalogue): the heap grows in large steps and, where the host
// offers it, is backed by large pages, so the first touch of the records' memory costs
// one page fault per 2 MiB instead of one per 4 KiB (on virtual machines a fault can cost
// 10 microseconds). Call it first thing in main. Does nothing where it is not supported.
void PrepareHeapForManyRecords();

// ---- Game installations the host has records of (used by common/GameSearch) ----------

// What the host records about where games are installed. On Windows, read from the
// registry: Steam's own folder (HKEY_CURRENT_USER\Software\Valve\Steam "SteamPath", and
// "InstallPath" under HKEY_LOCAL_MACHINE\SOFTWARE\Valve\Steam in both registry views) and
// the "path" of every game under GOG's key "SOFTWARE\GOG.com\Games" (local machine, both
// views, and current user); and the roots of the fixed drives ("C:\"). Empty on other
// hosts, which keep no such records.
struct RecordedGameFolders {
    std::vector<std::string> SteamFolders;
    std::vector<std::string> GogFolders;
    std::vector<std::string> DriveRoots;
};
RecordedGameFolders ReadRecordedGameFolders();

// ---- end of game installations -------------------------------------------------------

// ---- Advisory locks on a file (used by common/StoreLock) ----------------------------

// What one attempt at a file's lock gave.
enum class LockAttempt { Locked, HeldElsewhere, Failed };

// The host's handle of a lock file held open; kNoLock when none.
using LockHandle = long long;
inline constexpr LockHandle kNoLock = -1;

// Opens the file `path`, creating it empty when missing, and tries once, without waiting,
// to take its exclusive advisory lock: flock on Linux, LockFileEx on its first byte on
// Windows. Locked: `handle` holds the lock until UnlockFile. HeldElsewhere: another open of
// the file holds it (another program, or another open in this process). Failed: the file
// could not be opened or made (`error` says why). The lock binds only programs that ask for
// it; it does not stop anyone from reading or writing the file, and ends with the process.
LockAttempt TryLockFile(const std::string& path, LockHandle& handle, std::string& error);

// Gives up a lock TryLockFile took and closes its file.
void UnlockFile(LockHandle handle);

// ---- end of advisory locks ------------------------------------------------------------

}  // namespace common::platform
