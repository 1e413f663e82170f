// Reading files on a POSIX host: named pipes and devices are refused unread.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <utility>

#include "common/Files.h"
#include "common/Platform.h"
#include "tests/TestSupport.h"

namespace common {
namespace {

using testsupport::TempDir;
using testsupport::writeFile;

// A named pipe where a list was expected is refused at once, not waited on.
TEST(FilesTest, ReadWholeFileRefusesANamedPipeAtOnce) {
    TempDir dir;
    std::string read = "stale";
    const std::string pipe = dir.file("pipe.udf");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(platform::ReadWholeFile(pipe, read));
}

// What is not an ordinary file is refused without reading: a pipe would wait for a writer
// for ever, a device would never end.
TEST(FilesTest, ReadChosenFileRefusesPipesDevicesFoldersAndHugeFiles) {
    TempDir dir;
    const std::string pipe = dir.file("pipe.vuz");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string huge = dir.file("huge.txt");
    writeFile(huge, "");
    std::filesystem::resize_file(huge, kMaxChosenFileSize + 1);  // sparse: costs no disk
    const std::string link = dir.file("zero.txt");
    std::filesystem::create_symlink("/dev/zero", link);
    const std::pair<std::string, std::string> cases[] = {
        {pipe, "not a file"},     {"/dev/zero", "not a file"},
        {link, "not a file"},     {dir.path().string(), "not a file"},
        {huge, "file too large"}, {dir.file("missing.txt"), "cannot open file"},
    };
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path);
        std::string bytes = "kept";
        std::string error;
        EXPECT_FALSE(ReadChosenFile(path, bytes, &error));
        EXPECT_EQ(error, reason);
        EXPECT_EQ(bytes, "kept");
    }
}

}  // namespace
}  // namespace common
