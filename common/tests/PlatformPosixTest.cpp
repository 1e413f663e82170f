// The platform file on Linux: archive names keep their bytes, the drive list is the
// mounted volumes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/Platform.h"

namespace common {
namespace {

TEST(PlatformPosixTest, ArchiveNamesKeepTheirBytes) {
    // \xDC followed by b is not valid UTF-8, so equality shows archive names pass through without
    // conversion.
    EXPECT_EQ(platform::FileNameFromArchive("\xDC"
                                            "bung.fbi"),
              "\xDC"
              "bung.fbi");
    EXPECT_EQ(platform::PathText(platform::ToPath("/tmp/\xDC")), "/tmp/\xDC");
    std::string name;
    // Latin-1 bytes, UTF-8 and plain ASCII alike are reported as success and returned unchanged.
    for (const char* file : {"\xDC"
                             "bung.fbi",
                             "\xCE\xA9.fbi", "plain.fbi"}) {
        EXPECT_TRUE(platform::ArchiveNameOfFile(file, name));
        EXPECT_EQ(name, file);
    }
}

TEST(PlatformPosixTest, TheDriveListIsTheMountedVolumesWithoutPseudoFileSystems) {
    const std::vector<std::string> roots = platform::DriveRoots();
    EXPECT_NE(std::find(roots.begin(), roots.end(), "/"), roots.end());
    for (const std::string& root : roots) {
        SCOPED_TRACE(root);
        EXPECT_EQ(root.front(), '/');
        // The root must be present, but these pseudo file system mounts must not count as drives.
        for (const char* pseudo : {"/proc", "/sys", "/dev/pts"}) EXPECT_NE(root, pseudo);
    }
}

}  // namespace
}  // namespace common
