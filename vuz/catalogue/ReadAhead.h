#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vuz {

// Reads items 0 .. count-1 ahead of the one using them: worker threads call `read(j)` in
// order, at most `ahead` items past the last one the user is done with, while the user
// takes each item as soon as it is read. The scan reads and decompresses archives this way
// while it adds what it read to the catalogue in archive order; everything that touches
// the catalogue or the windows stays on the user's thread.
//
// `read(j, reader)` must touch nothing but what belongs to item j and to `reader`: the
// number of the thread reading, below ReaderCount(count), never used by two reads at once
// (the scan gives each reader a text store of its own). When no worker can be started,
// each item is read on the user's thread when it is waited for.
class ReadAhead {
public:
    using Read = std::function<void(size_t item, size_t reader)>;
    ReadAhead(size_t count, size_t ahead, Read read);
    ~ReadAhead();  // reads nothing more and waits for the workers
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // Waits until item j has been read, calling `idle` about every 50 ms meanwhile (the
    // scan lets window events run). Rethrows what reading item j threw.
    void Wait(size_t j, const std::function<void()>& idle);
    // The user is done with item j and those before it: workers may read further.
    void Done(size_t j);

    // The number of workers: one per processor, at least one and at most four.
    static size_t WorkerCount(size_t count);
    // The number of readers `read` is told of: the workers and the user.
    static size_t ReaderCount(size_t count) { return WorkerCount(count) + 1; }

private:
    void Work(size_t reader);
    void ReadItem(size_t j, size_t reader);

    size_t count_;
    size_t ahead_;
    Read read_;
    // Each side is woken only when the other has something for it: a worker finishing an
    // item wakes the user only when the user waits for that item, and the user's Done
    // wakes a worker only when one waits for room. A wake-up costs a switch between
    // threads, which on a virtual machine costs as much as reading a small archive.
    std::mutex mutex_;
    std::condition_variable itemRead_;   // the user waits here
    std::condition_variable roomFreed_;  // workers wait here
    size_t next_ = 0;                    // the next item a worker takes
    size_t done_ = 0;                    // items the user is done with
    // While the user waits: the item it waits for (SIZE_MAX when none), and the last of
    // the items that must all be read before it is woken (or its wait times out).
    size_t awaited_ = SIZE_MAX;
    size_t awaitedLast_ = 0;
    static constexpr size_t kWakeBatch = 4;
    size_t idleWorkers_ = 0;  // workers waiting for room
    bool stopping_ = false;
    std::vector<char> ready_;
    std::vector<std::exception_ptr> errors_;
    std::vector<std::thread> workers_;
};

}  // namespace vuz
