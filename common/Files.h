#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Platform.h"

// File helpers shared by both programs. Paths are 8-bit text; disk paths use the host
// separator, paths inside archives use `\`.
namespace common {

// `folder` joined to `name` with the host separator (no doubled separator).
std::string JoinPath(std::string_view folder, std::string_view name);

// `folder` with a host separator at its end (unchanged when it already has one).
std::string WithTrailingSeparator(std::string_view folder);

// Appends to `out` the folder, a separator and the name of every ordinary file in `folder`
// (no folders, no hidden dot-files) whose name matches the wildcard `pattern` (`*`, `?`)
// without regard to case. Names are sorted without regard to case, as a Windows listing
// gives them. A folder that does not exist or holds no match appends nothing.
void ListFiles(std::string_view folder, std::vector<std::string>& out, std::string_view pattern);
// The same for several patterns with one reading of the folder: the files of the first
// pattern, then those of the second, and so on.
void ListFiles(std::string_view folder, std::vector<std::string>& out,
               const std::vector<std::string_view>& patterns);

// A file ListFiles lists, with the facts its folder's listing told of it.
struct ListedFile {
    std::string path;  // the folder, a separator and the name, as ListFiles gives it
    platform::FileFacts facts;
};

// As ListFiles with one pattern, the files in the same order, each with the facts of
// platform::ListFolderWithFacts: no file is opened to learn its size and times.
void ListFilesWithFacts(std::string_view folder, std::vector<ListedFile>& out,
                        std::string_view pattern);

// Whether `name` matches the wildcard `pattern` (`*` any run, `?` one character),
// without regard to case.
bool WildcardMatch(std::string_view pattern, std::string_view name);

bool FileExists(std::string_view path);
bool FolderExists(std::string_view path);

// Reads a whole file; false (and `error` set) when it cannot be read.
bool ReadFileBytes(std::string_view path, std::string& bytes, std::string* error = nullptr);

// The largest file the user may choose to be read (a profile, an AI text, a schema): a
// store could not be read back once it held more.
inline constexpr size_t kMaxChosenFileSize = size_t{16} << 20;

// Reads a whole file the user chose, guarded: only an ordinary file (a link to one too) of
// at most `maxSize` bytes is read; a folder, a named pipe or a device is refused unread
// (none of them would end, or one would wait for a writer). False, with `error` set to the
// reason ("not a file", "file too large", "cannot open file"), when it is not read.
bool ReadChosenFile(std::string_view path, std::string& bytes, std::string* error = nullptr,
                    size_t maxSize = kMaxChosenFileSize);

// Writes a whole file atomically: a temporary file beside the target, then a rename, so
// a crash never leaves a half-written file. A symbolic link is followed to the file it
// names at the end of its chain, which is written in its place (the link stays); the
// target keeps its permissions. A target that may not be written (FileIsReadOnly of
// Platform.h) is refused rather than replaced. False (and `error` set to the reason) on
// failure; the target is then unchanged.
// The temporary file is flushed to the disk before the rename and the folder after it
// (platform::FlushFile, FlushFolder), so a power cut leaves the old bytes or the new ones.
bool WriteFileAtomic(std::string_view path, std::string_view bytes, std::string* error = nullptr);

// Told of each flush WriteFileAtomic makes, after it: the path and whether it is a folder.
// Tests watch the order of the flushes and the rename with it; nullptr for nobody.
using FlushWatcher = std::function<void(const std::string& path, bool folder)>;
void SetFlushWatcher(FlushWatcher* watcher);

// Whether WriteFileAtomic could write `path` now: the file, if there, may be written and
// its folder takes a new file (tried with a file created and removed again). False with
// `error` set to the reason.
bool CheckWritable(std::string_view path, std::string* error = nullptr);

// Renames a file; false when the target exists or the rename fails (nothing changes then).
bool RenameFileNoReplace(std::string_view from, std::string_view to);

bool DeleteFile(std::string_view path);

// The folder of the program's files (ProgramHome.h): the folder the environment variable
// `overrideVariable` (VUZ_HOME, KELVRIN_HOME) names, else the executable's folder of a
// portable copy, else the user's own folder. No trailing separator.
std::string ProgramFolder(const char* overrideVariable);

// Reads a zero-terminated string from `bytes` at `pos`: one character per byte up to a zero
// byte or the end, the zero byte consumed. `pos` moves past what was read.
std::string ReadNulString(std::string_view bytes, size_t& pos);

// Appends one byte per character and a zero byte.
void WriteNulString(std::string& out, std::string_view text);

}  // namespace common
