#pragma once

#include <cstdint>
#include <string>

// The handle-based archive functions both programs call, over hpi::Archive and
// hpi::Writer. Handles are 32-bit numbers, 0 meaning none; the handle table is
// process-wide and meant for one thread. Every function accepts a 0 or unknown handle and
// null pointers and then fails quietly (0 or false); HPILastError() tells why.
namespace hpi {

// The callers' name buffers hold this many bytes (255 blanks); a name written into one is
// cut to fit and always zero-terminated.
inline constexpr int32_t kNameBufferSize = 255;

// Second argument of HPIPackArchive.
inline constexpr int32_t kPackDefault = 0;  // zlib
inline constexpr int32_t kPackLz77 = 1;
inline constexpr int32_t kPackZlib = 2;
inline constexpr int32_t kPackStored = 3;

// Progress callback of HPICreate: eight integers in, one out. Never called by this
// library; accepted for the callers' sake.
using ProgressCallback = int32_t (*)(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                     int32_t);

// Opens an archive for reading; 0 when it cannot be opened.
int32_t HPIOpen(const char* archivePath);

// Releases a handle from HPIOpen. Always 0 (callers store it as the new handle). A handle
// from HPICreate is left alone: only HPIPackArchive releases it.
int32_t HPIClose(int32_t handle);

// One entry of one folder level ("" = root, matched without regard to case), sub-folders
// included. Start with cursor 0 and pass each returned cursor back: while the result is
// non-zero the buffer holds the entry's bare name, `kind` 1 for a folder and 0 for a file,
// `size` the file size; 0 means no further entry. The folder's listing is made on cursor 0
// and kept in the handle, so a loop costs one pass.
int32_t HPIDir(int32_t handle, int32_t cursor, const char* folder, char* nameBuffer, int32_t* kind,
               int32_t* size);

// One entry of the whole archive, in the order of Archive::Entries(), with its path from
// the root; cursors as for HPIDir. `isFolder` non-zero for a folder.
int32_t HPIGetFiles(int32_t handle, int32_t cursor, char* nameBuffer, int32_t* isFolder,
                    int32_t* size);

// Extracts one file (path matched without regard to case) to `destPath`, written
// atomically. 1 when written, 0 otherwise.
int32_t HPIExtractFile(int32_t handle, const char* innerPath, const char* destPath);

// Extracts one file into memory, for callers that need no disk copy.
bool HPIExtractToMemory(int32_t handle, const char* innerPath, std::string& out);

// Starts a new archive at `archivePath` (written by HPIPackArchive); 0 on failure.
int32_t HPICreate(const char* archivePath, ProgressCallback callback);

// Reads `sourcePath` now and adds it as `innerPath` (`\` separated) of a new archive.
// Non-zero when added.
int32_t HPIAddFile(int32_t handle, const char* innerPath, const char* sourcePath);

// Writes a new archive (`method` one of kPack...) and releases its handle, whether or not
// the write succeeded. Non-zero when written.
int32_t HPIPackArchive(int32_t handle, int32_t method);

// Why the last failed call failed; empty after a success.
std::string HPILastError();

}  // namespace hpi
