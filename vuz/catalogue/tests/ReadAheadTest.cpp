/*
 * Tests for ReadAhead, which reads numbered items on worker threads ahead of a consumer. The
 * consumer calls Wait(j, idle) before using item j and Done(j) after it. The read callback gets
 * the item index and a reader number. The tests check several rules: each item is read once and no
 * further ahead than the window; a reader number is never used by two reads at once and stays
 * below ReaderCount; a failed read is rethrown from Wait; the consumer may stop early; and zero
 * items start no workers.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "vuz/catalogue/ReadAhead.h"

namespace vuz {
namespace {

TEST(ReadAheadTest, ReadsEveryItemOnceAndNeverFurtherAheadThanAllowed) {
    constexpr size_t kCount = 500;
    constexpr size_t kAhead = 3;
    std::vector<int> values(kCount, -1);
    std::vector<std::atomic<int>> reads(kCount);
    std::atomic<size_t> userDone{0};
    std::atomic<bool> tooFarAhead{false};
    ReadAhead reader(kCount, kAhead, [&](size_t j, size_t) {
        // With the window of 3, once userDone is 1, items 1 to 3 may be read, but a read of item 4
        // (4 >= 1 + 3) flags the breach.
        if (j >= userDone.load() + kAhead) tooFarAhead = true;
        ++reads[j];
        values[j] = static_cast<int>(j * 7);
    });
    for (size_t j = 0; j < kCount; ++j) {
        reader.Wait(j, [] {});
        ASSERT_EQ(values[j], static_cast<int>(j * 7)) << j;
        // userDone is raised before Done(j) frees a slot, so a worker started by that Done never
        // sees the older, lower count.
        userDone = j + 1;
        reader.Done(j);
    }
    // Every item must have been read exactly once, never skipped and never repeated.
    for (size_t j = 0; j < kCount; ++j) EXPECT_EQ(reads[j].load(), 1) << j;
    EXPECT_FALSE(tooFarAhead.load());
}

TEST(ReadAheadTest, NoTwoReadsAtOnceShareAReader) {
    // Each reader's number stands for what only that thread may touch (its text store).
    constexpr size_t kCount = 400;
    // One busy counter per reader number that ReaderCount says can exist for this many items.
    const size_t readers = ReadAhead::ReaderCount(kCount);
    std::vector<std::atomic<int>> busy(readers);
    std::atomic<bool> shared{false};
    std::atomic<bool> outOfRange{false};
    ReadAhead reader(kCount, 8, [&](size_t, size_t thread) {
        if (thread >= readers) {
            outOfRange = true;
            return;
        }
        // A non-zero previous count means another read holds the same reader number right now. The
        // 50 µs sleep widens the overlap so that any sharing would show.
        if (busy[thread].fetch_add(1) != 0) shared = true;
        std::this_thread::sleep_for(std::chrono::microseconds(50));
        busy[thread].fetch_sub(1);
    });
    for (size_t j = 0; j < kCount; ++j) {
        reader.Wait(j, [] {});
        reader.Done(j);
    }
    EXPECT_FALSE(outOfRange.load());
    EXPECT_FALSE(shared.load());
}

TEST(ReadAheadTest, AFailedReadIsRethrownToTheUserAndTheOthersStillArrive) {
    std::vector<int> values(6, 0);
    ReadAhead reader(6, 4, [&](size_t j, size_t) {
        // Only item 2 fails; items 0, 1 and 3 to 5 must still be filled and delivered.
        if (j == 2) throw std::runtime_error("damaged");
        values[j] = 1;
    });
    for (size_t j = 0; j < 6; ++j) {
        if (j == 2) {
            EXPECT_THROW(reader.Wait(j, [] {}), std::runtime_error);
        } else {
            reader.Wait(j, [] {});
            EXPECT_EQ(values[j], 1) << j;
        }
        // Done is called for the failed item too, so the window keeps moving past it.
        reader.Done(j);
    }
}

TEST(ReadAheadTest, TheUserMayStopEarlyAndIsKeptBusyWhileAnItemIsSlow) {
    std::atomic<int> read{0};
    int idleCalls = 0;
    {
        ReadAhead reader(1000, 8, [&](size_t j, size_t) {
            // Item 0 takes about 200 ms, so Wait(0) must keep calling the idle function while it
            // waits.
            if (j == 0) std::this_thread::sleep_for(std::chrono::milliseconds(200));
            ++read;
        });
        reader.Wait(0, [&] { ++idleCalls; });
        reader.Done(0);
        // Leaving here stops the workers; the destructor waits for them.
    }
    EXPECT_GE(idleCalls, 2);            // about every 50 ms while item 0 was being read
    // With the window of 8, the bound works out to 13 reads at most.
    EXPECT_LE(read.load(), 1 + 8 + 4);  // the window and the items in hand, no more
}

TEST(ReadAheadTest, NoItemsNeedNoWorkers) {
    // With no items the read callback must never run; any call fails the test.
    ReadAhead reader(0, 4, [](size_t, size_t) { FAIL() << "nothing to read"; });
    EXPECT_EQ(ReadAhead::WorkerCount(0), 0u);
    // For 100 items the worker count stays between 1 and 4.
    EXPECT_GE(ReadAhead::WorkerCount(100), 1u);
    EXPECT_LE(ReadAhead::WorkerCount(100), 4u);
}

}  // namespace
}  // namespace vuz
