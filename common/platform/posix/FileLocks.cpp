// Advisory locks on a file on a POSIX host: flock.

#include "common/Platform.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace common::platform {

// Opens the file, creating it if it is absent, and tries an exclusive flock without waiting. On
// success the open descriptor becomes the handle and must later go to UnlockFile, which releases
// and closes it.
LockAttempt TryLockFile(const std::string& path, LockHandle& handle, std::string& error) {
    handle = kNoLock;
    int fd = -1;
    // Calls interrupted by a signal are retried, and only other failures are reported.
    do {
        fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        error = "cannot open the lock file " + path + ": " + std::strerror(errno);
        return LockAttempt::Failed;
    }
    int locked = -1;
    do {
        locked = flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) {
        handle = fd;
        return LockAttempt::Locked;
    }
    // errno is saved first, because close may change it.
    const int why = errno;
    close(fd);
    // A lock held through another descriptor is reported on its own, and error is left untouched.
    if (why == EWOULDBLOCK) return LockAttempt::HeldElsewhere;
    error = "cannot lock " + path + ": " + std::strerror(why);
    return LockAttempt::Failed;
}

// kNoLock is ignored, so a handle from a failed attempt can be passed without harm.
void UnlockFile(LockHandle handle) {
    if (handle == kNoLock) return;
    const int fd = static_cast<int>(handle);
    flock(fd, LOCK_UN);
    close(fd);
}

}  // namespace common::platform
