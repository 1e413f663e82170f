// Writes of INI files on hosts with named pipes.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "common/ini/IniFile.h"
#include "tests/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Something at the path that is no readable file must never be replaced by a file that
// holds only the written key (and a pipe must not block the reader).
TEST(IniWrite, NeverReplacesWhatItCannotRead) {
    testsupport::TempDir dir;
    const std::string folder = dir.file("folder.ini");
    const std::string pipe = dir.file("pipe.ini");
    fs::create_directory(folder);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : {folder, pipe}) {
        SCOPED_TRACE(path);
        ini::IniFile file(path);
        EXPECT_EQ(file.read("A", "x"), "");
        EXPECT_NE(file.lastError(), "");
        EXPECT_FALSE(file.write("A", "x", "1"));
        EXPECT_NE(file.lastError(), "");
    }
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_fifo(pipe));
}

}  // namespace
