// The per-user program folder on a POSIX host: after the XDG base directories.

#include <gtest/gtest.h>

#include "common/Platform.h"
#include "tests/TestSupport.h"

namespace common {
namespace {

TEST(ProgramHomeTest, ThePerUserFolderFollowsXdgDataHome) {
    testsupport::ScopedEnv home("HOME", "/home/ann");
    {
        testsupport::ScopedEnv data("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(platform::PerUserProgramFolder("Vuz"), "/srv/data/vellumark/vuz");
    }
    {
        testsupport::ScopedEnv relative("XDG_DATA_HOME", "relative/data");
        EXPECT_EQ(platform::PerUserProgramFolder("Kelvrin"),
                  "/home/ann/.local/share/vellumark/kelvrin");
    }
    testsupport::ScopedEnv unset("XDG_DATA_HOME", "");
    EXPECT_EQ(platform::PerUserProgramFolder("Vuz"), "/home/ann/.local/share/vellumark/vuz");
}

}  // namespace
}  // namespace common
