/*
 * Tests the lookups that find files and folders by name without regard to case against real
 * entries made in a temporary folder, checking each returned path against the spelling on disk.
 * NamesCache resolves a path part by part and is told of later additions through Added.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/Files.h"
#include "common/NamesNoCase.h"
#include "common/Platform.h"
#include "tests/TestSupport.h"

namespace common {
namespace {

using testsupport::TempDir;
using testsupport::writeFile;

TEST(NamesNoCaseTest, FindFileNoCaseFindsAWineStyleNameAndOnlyFiles) {
    TempDir dir;
    writeFile(dir.path() / "TOTALA1.HPI", "x");
    std::filesystem::create_directories(dir.path() / "Totala2.hpi");
    EXPECT_EQ(FindFileNoCase(dir.path().string(), "totala1.hpi"), dir.file("TOTALA1.HPI"));
    // A folder matching the name is passed over, so the result is empty; so is a folder that does
    // not exist.
    EXPECT_EQ(FindFileNoCase(dir.path().string(), "totala2.hpi"), "");
    EXPECT_EQ(FindFileNoCase(dir.file("missing"), "totala1.hpi"), "");
}

// A host that tells case apart may hold several spellings: the exact one is taken first,
// then the others in byte order.
TEST(NamesNoCaseTest, ExactSpellingFirstThenByteOrder) {
    // Where the host ignores case these spellings would be one entry, so the ordering cannot be
    // tested.
    if (platform::FileSystemIgnoresCase()) GTEST_SKIP() << "one spelling a name on this host";
    TempDir dir;
    for (const char* name : {"units", "Units", "UNITS"})
        std::filesystem::create_directories(dir.path() / name);
    // uNits is a file, so the folder lookups skip it while FindFileNoCase takes it.
    writeFile(dir.path() / "uNits", "a file");
    const std::string folder = dir.path().string();
    EXPECT_EQ(FoldersNoCase(folder, "Units"),
              (std::vector<std::string>{dir.file("Units"), dir.file("UNITS"), dir.file("units")}));
    // No spelling is exact here, so all three come in byte order, capitals first.
    EXPECT_EQ(FoldersNoCase(folder, "uNITs"),
              (std::vector<std::string>{dir.file("UNITS"), dir.file("Units"), dir.file("units")}));
    EXPECT_EQ(ChildNoCase(folder, "uNits"), dir.file("uNits"));
    EXPECT_EQ(ChildNoCase(folder, "UNits"), dir.file("UNITS"));
    // With no match, ChildNoCase still returns the name joined as asked.
    EXPECT_EQ(ChildNoCase(folder, "anims"), dir.file("anims"));
    EXPECT_EQ(FindFileNoCase(folder, "UNITS"), dir.file("uNits"));
}

TEST(NamesNoCaseTest, CacheResolvesPartsAndLearnsWhatIsAdded) {
    TempDir dir;
    writeFile(dir.path() / "Units" / "ARAKNIGHT.FBI", "x");
    NamesCache cache;
    bool exists = false;
    const std::string root = dir.path().string();
    EXPECT_EQ(cache.Resolve(root, {"units", "araknight.fbi"}, exists),
              JoinPath(dir.file("Units"), "ARAKNIGHT.FBI"));
    EXPECT_TRUE(exists);
    // A missing last part keeps the asked spelling, the folder part takes the disk's, and exists
    // turns false.
    EXPECT_EQ(cache.Resolve(root, {"UNITS", "new.fbi"}, exists),
              JoinPath(dir.file("Units"), "new.fbi"));
    EXPECT_FALSE(exists);
    // Listed once: a file made behind the cache's back is not seen, one told of is.
    writeFile(dir.path() / "Units" / "other.fbi", "y");
    cache.Added(dir.file("Units"), JoinPath(dir.file("Units"), "New.fbi"), NameKind::File);
    EXPECT_EQ(cache.Resolve(root, {"units", "NEW.FBI"}, exists),
              JoinPath(dir.file("Units"), "New.fbi"));
    EXPECT_TRUE(exists);
    // other.fbi appeared after Units was listed and was never told of, so the asked spelling and
    // false come back.
    EXPECT_EQ(cache.Resolve(root, {"units", "OTHER.fbi"}, exists),
              JoinPath(dir.file("Units"), "OTHER.fbi"));
    EXPECT_FALSE(exists);
}

}  // namespace
}  // namespace common
