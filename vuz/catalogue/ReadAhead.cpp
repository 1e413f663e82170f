#include "vuz/catalogue/ReadAhead.h"

#include <algorithm>
#include <chrono>
#include <system_error>

namespace vuz {

size_t ReadAhead::WorkerCount(size_t count) {
    const size_t processors = std::max<size_t>(1, std::thread::hardware_concurrency());
    return std::min({processors, size_t{4}, count});
}

ReadAhead::ReadAhead(size_t count, size_t ahead, Read read)
    : count_(count),
      ahead_(std::max<size_t>(ahead, 1)),
      read_(std::move(read)),
      ready_(count, 0),
      errors_(count) {
    const size_t workers = WorkerCount(count);
    try {
        for (size_t i = 0; i < workers; ++i) workers_.emplace_back([this, i] { Work(i); });
    } catch (const std::system_error&) {
        // Fewer workers than asked for (none at worst): Wait reads what is left.
    }
}

ReadAhead::~ReadAhead() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    roomFreed_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void ReadAhead::ReadItem(size_t j, size_t reader) {
    std::exception_ptr error;
    try {
        read_(j, reader);
    } catch (...) {
        error = std::current_exception();
    }
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        errors_[j] = error;
        ready_[j] = 1;
        wake = awaited_ != SIZE_MAX && j >= awaited_ && j <= awaitedLast_;
        for (size_t k = awaited_; wake && k <= awaitedLast_; ++k) wake = ready_[k] != 0;
    }
    if (wake) itemRead_.notify_one();
}

void ReadAhead::Work(size_t reader) {
    for (;;) {
        size_t j = 0;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            auto mayGoOn = [this] {
                return stopping_ || next_ >= count_ || next_ < done_ + ahead_;
            };
            if (!mayGoOn()) {
                ++idleWorkers_;
                roomFreed_.wait(lock, mayGoOn);
                --idleWorkers_;
            }
            if (stopping_ || next_ >= count_) return;
            j = next_++;
        }
        ReadItem(j, reader);
    }
}

void ReadAhead::Wait(size_t j, const std::function<void()>& idle) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (workers_.empty() && !ready_[j]) {
        // No workers: the item is read here. Items are taken in order, so nobody else
        // reads it.
        lock.unlock();
        ReadItem(j, ReaderCount(count_) - 1);
        lock.lock();
    }
    while (!ready_[j]) {
        // Woken once a few items are read, not for each: the user goes through items
        // faster than the workers read them, and each wake-up costs a switch.
        awaited_ = j;
        awaitedLast_ = std::min({j + kWakeBatch - 1, count_ - 1, done_ + ahead_ - 1});
        const bool read =
            itemRead_.wait_for(lock, std::chrono::milliseconds(50), [&] { return ready_[j] != 0; });
        awaited_ = SIZE_MAX;
        if (read) break;
        lock.unlock();
        idle();
        lock.lock();
    }
    if (errors_[j]) std::rethrow_exception(errors_[j]);
}

void ReadAhead::Done(size_t j) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        done_ = std::max(done_, j + 1);
        if (idleWorkers_ == 0) return;
    }
    roomFreed_.notify_all();
}

}  // namespace vuz
