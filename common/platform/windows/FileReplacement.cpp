// Replacing a file in one step on Windows: MoveFileExW with write-through, tried again for
// a moment while another program holds the target open.

#include "common/Platform.h"

#include <windows.h>

#include <chrono>
#include <string>
#include <system_error>
#include <thread>

#include "common/platform/windows/WideText.h"

namespace common::platform {

namespace {

// Whether replacing `target` failed with `error` because another program has it open
// without sharing it, locked or mapped: that passes once it lets go. A rename over a file
// held open is refused as access denied, as is one the user may not make or one onto a
// folder, which no waiting changes: the target is opened for deletion to tell them apart,
// which only a program holding it refuses with a sharing violation.
bool HeldByAnotherProgram(DWORD error, const std::wstring& target) {
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
        error == ERROR_USER_MAPPED_FILE)
        return true;
    if (error != ERROR_ACCESS_DENIED) return false;
    const HANDLE file =
        CreateFileW(target.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return false;
    }
    const DWORD why = GetLastError();
    return why == ERROR_SHARING_VIOLATION || why == ERROR_LOCK_VIOLATION;
}

}  // namespace

bool ReplaceFileAtomically(const std::string& replacement, const std::string& target,
                           std::string& error) {
    const std::wstring from = WidePath(replacement), to = WidePath(target);
    // The replacement takes the attributes the target has (hidden, system, archive, not
    // indexed), as ReplaceFileW would give it. MoveFileExW rather than ReplaceFileW does
    // the replacing: Wine's ReplaceFileW leaves a stray "rf*.tmp" file beside the target
    // each time it finds the target held open.
    const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                       FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    const DWORD attributes = GetFileAttributesW(to.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
        (attributes & kept) != 0)
        SetFileAttributesW(from.c_str(), attributes & kept);
    // A scanner or the game usually lets go within moments; give it about a second.
    constexpr int kTries = 10;
    constexpr auto kPause = std::chrono::milliseconds(100);
    // A program that reads the target with deletion shared (as this one reads its store)
    // cannot be seen by the look at the target, yet the move is denied while it reads, and
    // it may let go between the move and the look: a denial with no holder seen is tried
    // again for a moment (three tenths of a second) before it is told as denied.
    constexpr int kUnexplainedTries = 4;
    DWORD last = 0;
    bool held = false;
    for (int attempt = 0, unexplained = 0; attempt < kTries;) {
        if (MoveFileExW(from.c_str(), to.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        last = GetLastError();
        // A file with the read-only attribute is not held open: it never lets go.
        held = HeldByAnotherProgram(last, to) && !FileIsReadOnly(target);
        if (held) {
            if (++attempt < kTries) std::this_thread::sleep_for(kPause);
            continue;
        }
        if (last != ERROR_ACCESS_DENIED || ++unexplained >= kUnexplainedTries) break;
        std::this_thread::sleep_for(kPause);
    }
    if (held)
        error = "the file is in use by another program";
    else
        error = std::error_code(static_cast<int>(last), std::system_category()).message();
    return false;
}

}  // namespace common::platform
