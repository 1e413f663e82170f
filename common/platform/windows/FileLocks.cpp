// Advisory locks on a file on Windows: LockFileEx on its first byte.

#include "common/Platform.h"

#include <windows.h>

#include <cstdint>
#include <string>

#include "common/platform/windows/WideText.h"

namespace common::platform {

LockAttempt TryLockFile(const std::string& path, LockHandle& handle, std::string& error) {
    handle = kNoLock;
    // Shared for reading, writing and deleting, so the lock file never stands in the way of
    // anything but another lock.
    const HANDLE file = CreateFileW(WidePath(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = "cannot open the lock file " + path;
        return LockAttempt::Failed;
    }
    OVERLAPPED at{};
    if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        handle = static_cast<LockHandle>(reinterpret_cast<std::intptr_t>(file));
        return LockAttempt::Locked;
    }
    const DWORD why = GetLastError();
    CloseHandle(file);
    if (why == ERROR_LOCK_VIOLATION || why == ERROR_IO_PENDING) return LockAttempt::HeldElsewhere;
    error = "cannot lock " + path;
    return LockAttempt::Failed;
}

void UnlockFile(LockHandle handle) {
    if (handle == kNoLock) return;
    const HANDLE file = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(handle));
    OVERLAPPED at{};
    UnlockFileEx(file, 0, 1, 0, &at);
    CloseHandle(file);
}

}  // namespace common::platform
