// Importing a profile on a POSIX host: a named pipe chosen as the file is refused unread.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "vuz/profile/tests/ProfileFixture.h"

namespace vuz {
namespace {

using testing::Profile;
using testing::ScriptedPrompts;
using testing::StandardUnits;

// The store the exchange tests start from (ProfileExchangeTest.cpp).
const char* const kStore =
    "[tapath]\r\ntadir=/games/ta/\r\n"
    "[ARMCOM]\r\nweight=2\r\nlimit=1\r\ndisabled=no\r\n"
    "[CORAK]\r\nweight=1.5\r\nlimit=4\r\ndisabled=yes\r\n";

// A pipe chosen in the open dialog is refused at once instead of waiting for a writer.
TEST(ProfileExchangeTest, ImportRefusesAPipeUnread) {
    Profile p(StandardUnits());
    p.WriteStore(kStore);
    p.Startup();
    const std::string before = p.StoreText();
    const std::string pipe = p.dir.file("pipe.vuz");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    ScriptedPrompts prompts;
    prompts.yesNoAnswers = {true};
    prompts.fileAnswers = {pipe};
    EXPECT_FALSE(p.model.ImportProfile(prompts));
    EXPECT_EQ(p.StoreText(), before);
}

}  // namespace
}  // namespace vuz
