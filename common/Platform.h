#pragma once

#include <string>
#include <vector>

// Everything that differs between hosts lives behind these few functions.
namespace common::platform {

// The separator of disk paths on this host.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// Full path of the running executable; empty when the host cannot tell.
std::string ExecutablePath();

// The user's home folder, where Windows programs would start at the root of drive C.
std::string HomeFolder();

// The value of an environment variable; empty when unset.
std::string GetEnv(const char* name);

// The per-user folder of one of our programs, named by `program` ("Vuz", "Kelvrin"):
// $XDG_DATA_HOME/vellumark/vuz (XDG_DATA_HOME, when unset or not absolute, is
// ~/.local/share), or %LOCALAPPDATA%\Vellumark\Vuz on Windows. Nothing is created.
std::string PerUserProgramFolder(const std::string& program);

// Whether the host compares file names without regard to case itself.
bool FileSystemIgnoresCase();

// The extension of the host's programs without the dot ("exe" on Windows); empty where
// programs are told by their executable flag instead of by their name.
#ifdef _WIN32
inline constexpr const char* kProgramExtension = "exe";
#else
inline constexpr const char* kProgramExtension = "";
#endif

// Whether an existing file may not be written: it carries no write permission at all
// (the read-only attribute, or no write bit for anyone, which holds even for an
// administrator), or the user may not write it. False for a missing file.
bool FileIsReadOnly(const std::string& path);

// Whether `path` is a symbolic link or another redirection to elsewhere (a junction on
// Windows), not followed. False for a missing path.
bool IsLink(const std::string& path);

// Makes the contents of the file `path` durable: the host's caches are written to the
// disk before this returns. False when the file cannot be opened or flushed.
bool FlushFile(const std::string& path);

// Makes the names in `folder` durable (a rename into it survives a power cut), where the
// host has such a flush; true where it has none.
bool FlushFolder(const std::string& folder);

// Makes `folder` the process's current directory; false when it cannot.
bool SetCurrentFolder(const std::string& folder);

// The process's current directory; empty when the host cannot tell.
std::string CurrentFolder();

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

}  // namespace common::platform
