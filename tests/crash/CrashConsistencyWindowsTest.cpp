// The crash test kills its writer with SIGKILL after fork, which Windows does not have:
// there it is told as skipped (CrashConsistencyTest.cpp runs on POSIX hosts).

#include <gtest/gtest.h>

TEST(CrashConsistency, NeedsPosixProcesses) {
    GTEST_SKIP() << "killing a writer needs fork and SIGKILL";
}
