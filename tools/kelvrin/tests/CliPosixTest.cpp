// kelvrin-cli run in-process on what only a POSIX host makes: a named pipe or a device given
// as the file to import, a settings file without write permission.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/TestSupport.h"
#include "tools/kelvrin/tests/KelvrinCliTestSupport.h"
#include "tools/tests/CliTestSupport.h"

namespace {

namespace fs = std::filesystem;
using kelvrinclitest::Kelvrin;
using kelvrinclitest::LineCount;
using kelvrinclitest::SmallProfile;

// A pipe or a device given as the file to import is refused at once, unread: nothing
// waits for a writer, nothing grows without end, and the store is untouched.
TEST_F(SmallProfile, ImportsRefuseAPipeOrADeviceUnread) {
    const std::string pipe = File("pipe.vuz");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string store = testsupport::readFile(store_);
    for (const cli::Args& args :
         {cli::Args{"import-ai", pipe}, cli::Args{"profile", "import", pipe},
          cli::Args{"import-ai", "/dev/zero"}, cli::Args{"profile", "import", "/dev/zero"}}) {
        SCOPED_TRACE(args[0] + " " + args.back());
        const cli::Result result = Kelvrin(args);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, args.back() + ": not a file\n");
        EXPECT_EQ(testsupport::readFile(store_), store);
    }
}

// "scandir" = "No" that cannot be stored after the scan: exit 1 naming ai.dat and why.
TEST_F(SmallProfile, AScanWhoseEndCannotBeStoredFails) {
    fs::create_directories(dir_.path() / "TAK");
    const fs::path settings = dir_.path() / "ai.dat";
    testsupport::writeFile(settings, "[TAKPath]\r\nscandir=yes\r\n");
    fs::permissions(settings, fs::perms::owner_read);
    const cli::Result result = Kelvrin({"scan", "--tak-dir", File("TAK")});
    fs::permissions(settings, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(result.status, 1);
    // After the line naming the store's backup, one line naming ai.dat and the reason.
    EXPECT_NE(result.err.find("\nThe scan is done, but it could not be noted in " +
                              settings.string() + ": "),
              std::string::npos)
        << result.err;
    EXPECT_EQ(LineCount(result.err), 2u) << result.err;
    EXPECT_EQ(testsupport::readFile(settings), "[TAKPath]\r\nscandir=yes\r\n");
}

}  // namespace
