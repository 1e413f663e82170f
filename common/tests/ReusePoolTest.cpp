#include "common/ReusePool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using Pool = common::ReusePool<std::string>;

TEST(ReusePoolTest, AnObjectGivenBackIsTakenAgainAndLeasesAtOnceGetTheirOwn) {
    Pool pool;
    const std::string* kept = nullptr;
    {
        const Pool::Lease a(pool);
        *a = "kept";
        kept = &*a;
        const Pool::Lease b(pool);
        EXPECT_NE(&*b, kept);
        EXPECT_EQ(*b, "");
        EXPECT_EQ(pool.FreeCount(), 0u);
    }
    EXPECT_EQ(pool.FreeCount(), 2u);
    // The last one given back comes first, with what its last user left in it.
    const Pool::Lease again(pool);
    EXPECT_EQ(&*again, kept);
    EXPECT_EQ(*again, "kept");
    EXPECT_EQ(pool.FreeCount(), 1u);
}

// Threads that start, lease and end, as a scan's workers do: each has an object to itself
// while it holds it, and the pool keeps no more than were leased at once.
TEST(ReusePoolTest, ThreadsThatComeAndGoShareAFewObjects) {
    Pool pool;
    constexpr int kThreads = 4;
    std::atomic<int> clashes{0};
    for (int round = 0; round < 200; ++round) {
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&pool, &clashes, t] {
                const Pool::Lease lease(pool);
                const std::string mine(64, static_cast<char>('a' + t));
                *lease = mine;
                std::this_thread::yield();
                if (*lease != mine) ++clashes;
            });
        for (std::thread& thread : threads) thread.join();
    }
    EXPECT_EQ(clashes, 0);
    EXPECT_GE(pool.FreeCount(), 1u);
    EXPECT_LE(pool.FreeCount(), static_cast<size_t>(kThreads));
}

}  // namespace
