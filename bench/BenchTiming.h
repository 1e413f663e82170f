#pragma once

#include <chrono>

// The clock the benchmarks time with, and its durations in milliseconds.
namespace bench {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace bench
