#pragma once

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace common {

// Working objects kept for reuse by every thread: a user takes one for the length of a
// call (a new one when none is free) and gives it back at the end, so a scan that inflates
// thousands of files allocates a few of them, not one per file. Used instead of
// thread_local objects: at a thread's end, programs built with mingw-w64 free a
// thread_local object's storage before its destructor runs, and a worker thread that had
// one crashes on exit. The pool's objects live until the pool goes, at the program's end.
template <typename T>
class ReusePool {
public:
    // One object of the pool, given back when the lease ends.
    class Lease {
    public:
        explicit Lease(ReusePool& pool) : pool_(pool), object_(pool.Take()) {}
        ~Lease() { pool_.Give(std::move(object_)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        T& operator*() const { return *object_; }
        T* operator->() const { return object_.get(); }

    private:
        ReusePool& pool_;
        std::unique_ptr<T> object_;
    };

    // The objects waiting to be taken.
    size_t FreeCount() {
        std::lock_guard<std::mutex> lock(mutex_);
        return free_.size();
    }

private:
    std::unique_ptr<T> Take() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!free_.empty()) {
                std::unique_ptr<T> object = std::move(free_.back());
                free_.pop_back();
                return object;
            }
        }
        return std::make_unique<T>();
    }

    void Give(std::unique_ptr<T> object) noexcept {
        try {
            std::lock_guard<std::mutex> lock(mutex_);
            free_.push_back(std::move(object));
        } catch (...) {
            // No room to keep it: it goes with `object`.
        }
    }

    std::mutex mutex_;
    std::vector<std::unique_ptr<T>> free_;
};

}  // namespace common
