#pragma once

#include <chrono>
#include <string>
#include <string_view>

// The lock that makes each change of a profile store whole while other programs (another
// window, a command-line tool) change it too: every read-modify-write of a store holds it
// for its whole duration, so it starts from the bytes on disk and nobody writes in between.
//
// The lock is an advisory lock (platform::TryLockFile) on the file "STORE.lock" beside the
// store ("ov.ini.lock", "tmpai.dat.lock"); the file stays there, empty. Only our programs
// ask for it: a text editor can still change the store, which the undo history notices.
namespace common {

// How long a change waits for another program to finish with the store before it gives up.
// Long enough for a dozen tools started together each to get their turn.
inline constexpr std::chrono::milliseconds kStoreLockWait{6000};

// The lock file of the store `storePath`.
std::string StoreLockPath(std::string_view storePath);

// What the user is told when a change is given up because the lock stayed held.
std::string StoreBusyText();

// Sets how long every later StoreLock waits (kStoreLockWait at start); for tests, which
// must not wait seconds to see a refusal.
void SetStoreLockWait(std::chrono::milliseconds wait);

// Holds the lock of one store while it lives. Taken again in the same process (an
// operation inside a command) it nests, under any spelling of the store's path that names
// the same file name in the same folder: only the outermost holder takes and gives up the
// host's lock; when the outermost was refused, so are those inside it, without waiting
// again. For the programs' one thread that changes stores.
//
// When the lock file cannot be made at all (a folder that may not be written), no lock is
// held and the change goes ahead: its writes fail for the reason the folder gives.
class StoreLock {
public:
    explicit StoreLock(std::string_view storePath);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    // Whether another program held the lock for the whole wait: nothing may be written.
    bool Refused() const { return refused_; }
    // Gives the lock up before the object ends (once the change is written, so that a
    // message about it does not keep other programs waiting).
    void Release();

private:
    std::string key_;  // the lock file's path, as the process-wide table knows it
    bool counted_ = false;
    bool refused_ = false;
};

}  // namespace common
