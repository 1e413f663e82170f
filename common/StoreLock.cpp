#include "common/StoreLock.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

#include "common/Platform.h"

namespace common {

namespace {

struct Held {
    platform::LockHandle handle = platform::kNoLock;
    int depth = 0;
    // The outermost holder waited in vain: the ones inside it are refused at once rather
    // than each waiting again.
    bool refused = false;
};

struct LockTable {
    std::mutex mutex;
    std::map<std::string, Held> held;  // by lock file, as Key gives it
    std::chrono::milliseconds wait = kStoreLockWait;
};

LockTable& Table() {
    static LockTable table;
    return table;
}

// One spelling per file: absolute, without "." and "..", so that two spellings of the
// store's path nest instead of waiting on each other.
std::string Key(const std::string& lockPath) {
    std::error_code error;
    const std::filesystem::path absolute =
        std::filesystem::absolute(platform::ToPath(lockPath), error);
    if (error) return lockPath;
    return platform::PathText(absolute.lexically_normal());
}

}  // namespace

std::string StoreLockPath(std::string_view storePath) {
    return std::string(storePath) + ".lock";
}

std::string StoreBusyText() {
    return "the profile is being changed by another program; nothing was changed, try again "
           "when it has finished";
}

void SetStoreLockWait(std::chrono::milliseconds wait) {
    std::lock_guard<std::mutex> guard(Table().mutex);
    Table().wait = wait;
}

StoreLock::StoreLock(std::string_view storePath) {
    const std::string lockPath = StoreLockPath(storePath);
    key_ = Key(lockPath);
    LockTable& table = Table();
    std::chrono::milliseconds wait{};
    {
        std::lock_guard<std::mutex> guard(table.mutex);
        const auto it = table.held.find(key_);
        if (it != table.held.end()) {
            ++it->second.depth;
            counted_ = true;
            refused_ = it->second.refused;
            return;
        }
        wait = table.wait;
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    // Short pauses at first (the usual holder is a write of a few milliseconds), longer
    // ones later; the host gives no fair queue, so each waiter keeps trying.
    std::chrono::milliseconds pause{2};
    for (;;) {
        platform::LockHandle handle = platform::kNoLock;
        std::string error;
        const platform::LockAttempt attempt = platform::TryLockFile(lockPath, handle, error);
        if (attempt == platform::LockAttempt::Locked) {
            std::lock_guard<std::mutex> guard(table.mutex);
            table.held[key_] = Held{handle, 1, false};
            counted_ = true;
            return;
        }
        // No lock file can be made: nothing else can write there either.
        if (attempt == platform::LockAttempt::Failed) return;
        if (std::chrono::steady_clock::now() >= deadline) {
            std::lock_guard<std::mutex> guard(table.mutex);
            table.held[key_] = Held{platform::kNoLock, 1, true};
            counted_ = true;
            refused_ = true;
            return;
        }
        std::this_thread::sleep_for(pause);
        if (pause < std::chrono::milliseconds(25)) pause *= 2;
    }
}

StoreLock::~StoreLock() {
    Release();
}

void StoreLock::Release() {
    if (!counted_) return;
    counted_ = false;
    LockTable& table = Table();
    std::lock_guard<std::mutex> guard(table.mutex);
    const auto it = table.held.find(key_);
    if (it == table.held.end() || --it->second.depth > 0) return;
    platform::UnlockFile(it->second.handle);
    table.held.erase(it);
}

}  // namespace common
