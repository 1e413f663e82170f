#pragma once

#include <chrono>
#include <string>

#include "common/Platform.h"
#include "common/StoreLock.h"

namespace testsupport {

// Another program (a window, another tool) in the middle of its change of a store: it holds
// the store's lock from construction until Release() or the end of the object. Meanwhile
// this program waits only 50 ms for the lock, so a test sees the refusal at once.
class StoreHeldElsewhere {
public:
    explicit StoreHeldElsewhere(const std::string& storePath) {
        common::SetStoreLockWait(std::chrono::milliseconds(50));
        std::string error;
        held_ = common::platform::TryLockFile(common::StoreLockPath(storePath), handle_, error) ==
                common::platform::LockAttempt::Locked;
    }
    ~StoreHeldElsewhere() { Release(); }
    StoreHeldElsewhere(const StoreHeldElsewhere&) = delete;
    StoreHeldElsewhere& operator=(const StoreHeldElsewhere&) = delete;

    bool Held() const { return held_; }
    // The other program is done: the lock is free and waited on for as long as usual.
    void Release() {
        if (!held_) return;
        common::platform::UnlockFile(handle_);
        held_ = false;
        common::SetStoreLockWait(common::kStoreLockWait);
    }

private:
    common::platform::LockHandle handle_ = common::platform::kNoLock;
    bool held_ = false;
};

}  // namespace testsupport
