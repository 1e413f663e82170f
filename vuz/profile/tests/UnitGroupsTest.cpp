/*
 * Tests LoadGroups on unitgroups.dat. The file holds a 32-bit little-endian group count, then for
 * each group a NUL-terminated name, a keyword count and that many NUL-terminated keywords. Count
 * and Group build such bytes. Each case states the groups read and whether the file is kept or
 * deleted afterwards.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "common/Files.h"
#include "tests/TestSupport.h"
#include "vuz/profile/UnitGroups.h"

namespace vuz {
namespace {

// Writes the low byte first, with negatives in two's complement through the cast: 3 gives 03 00 00
// 00, and -1 gives four FF bytes.
std::string Count(int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    std::string out;
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
    return out;
}

// One group: the name, the keyword count, then the keywords.
std::string Group(const std::string& name, const std::vector<std::string>& keywords) {
    std::string out;
    common::WriteNulString(out, name);
    out += Count(static_cast<int32_t>(keywords.size()));
    for (const std::string& keyword : keywords) common::WriteNulString(out, keyword);
    return out;
}

// Each group as "Name:kw1,kw2".
std::vector<std::string> Describe(const common::KeyedList<UnitGroupPtr>& groups) {
    std::vector<std::string> out;
    for (const UnitGroupPtr& group : groups) {
        std::string line = group->Name + ":";
        bool first = true;
        for (const std::string& keyword : group->Keywords) {
            if (!first) line += ",";
            line += keyword;
            first = false;
        }
        out.push_back(line);
    }
    return out;
}

TEST(UnitGroupsTest, AMissingFileIsCreatedEmpty) {
    testsupport::TempDir dir;
    common::KeyedList<UnitGroupPtr> groups;
    // A missing file is created empty, and no groups are read.
    LoadGroups(dir.path().string(), groups);
    EXPECT_TRUE(groups.Empty());
    ASSERT_TRUE(common::FileExists(dir.file("unitgroups.dat")));
    EXPECT_EQ(testsupport::readFile(dir.file("unitgroups.dat")), "");
}

TEST(UnitGroupsTest, ReadsGroupsInFileOrderAndKeepsTheFile) {
    testsupport::TempDir dir;
    const std::string bytes = Count(3) + Group("Tanks", {"TANK", "tank", "HEAVY"}) +
                              Group("Empty", {}) + Group("Air", {"VTOL"});
    testsupport::writeFile(dir.file("unitgroups.dat"), bytes);
    common::KeyedList<UnitGroupPtr> groups;
    LoadGroups(dir.path().string(), groups);
    EXPECT_EQ(Describe(groups),
              (std::vector<std::string>{"Tanks:TANK,tank,HEAVY", "Empty:", "Air:VTOL"}));
    // Find matches names without regard to case.
    EXPECT_NE(groups.Find("AIR"), nullptr);
    EXPECT_EQ(testsupport::readFile(dir.file("unitgroups.dat")), bytes);
}

struct GroupsCase {
    const char* what;
    std::string bytes;
    std::vector<std::string> groups;  // what UnitGroups holds afterwards
    bool kept;                        // whether the file is still there
};

// Lets googletest name a failing case by `what` instead of printing its bytes.
void PrintTo(const GroupsCase& c, std::ostream* os) {
    *os << c.what;
}

class UnitGroupsFiles : public ::testing::TestWithParam<GroupsCase> {};

TEST_P(UnitGroupsFiles, ReadCleanly) {
    const GroupsCase& c = GetParam();
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("unitgroups.dat"), c.bytes);
    common::KeyedList<UnitGroupPtr> groups;
    LoadGroups(dir.path().string(), groups);
    EXPECT_EQ(Describe(groups), c.groups) << c.what;
    EXPECT_EQ(common::FileExists(dir.file("unitgroups.dat")), c.kept) << c.what;
}

// The table records these results. A second group whose name matches an earlier one without regard
// to case keeps only the first and deletes the file. A negative group count reads nothing. A
// negative keyword count reads no keywords and goes on to the next group. A count beyond the data
// yields one empty group past the end. A huge group count does the same but deletes the file. A
// huge keyword count drops that group and deletes the file. Cut-short data keeps whatever was
// read.
INSTANTIATE_TEST_SUITE_P(
    Files, UnitGroupsFiles,
    ::testing::Values(
        GroupsCase{"empty file", "", {}, true},
        GroupsCase{"two groups of one name",
                   Count(3) + Group("Tanks", {"A"}) + Group("TANKS", {"B"}) + Group("Air", {}),
                   {"Tanks:A"},
                   false},
        GroupsCase{"negative group count", Count(-5) + Group("Tanks", {"A"}), {}, true},
        GroupsCase{"negative key-word count",
                   Count(2) + "Tanks" + std::string(1, '\0') + Count(-1) + Group("Air", {"V"}),
                   {"Tanks:", "Air:V"},
                   true},
        // Past the end a group reads as an empty name without key words.
        GroupsCase{"one group short", Count(2) + Group("Tanks", {"A"}), {"Tanks:A", ":"}, true},
        GroupsCase{
            "huge group count", Count(INT32_MAX) + Group("Tanks", {"A"}), {"Tanks:A", ":"}, false},
        GroupsCase{"huge key-word count",
                   Count(2) + Group("Tanks", {"A"}) + "Air" + std::string(1, '\0') +
                       Count(INT32_MAX) + "V" + std::string(1, '\0'),
                   {"Tanks:A"},
                   false},
        GroupsCase{"name cut short", Count(1) + "Tan", {"Tan:"}, true},
        GroupsCase{
            "key words cut short",
            Count(1) + "Tanks" + std::string(1, '\0') + Count(3) + "A" + std::string(1, '\0') + "B",
            {"Tanks:A,B,"},
            true},
        GroupsCase{"count cut short", std::string("\x01\x00", 2), {":"}, true}));

TEST(UnitGroupsTest, AFileTooLargeToBeAGroupFileIsDropped) {
    testsupport::TempDir dir;
    // Four count bytes plus kMaxUnitGroupsFileSize bytes exceed the limit, so the file is deleted
    // unread even though its count is 0.
    testsupport::writeFile(dir.file("unitgroups.dat"),
                           Count(0) + std::string(kMaxUnitGroupsFileSize, 'x'));
    common::KeyedList<UnitGroupPtr> groups;
    LoadGroups(dir.path().string(), groups);
    EXPECT_TRUE(groups.Empty());
    EXPECT_FALSE(common::FileExists(dir.file("unitgroups.dat")));
}

}  // namespace
}  // namespace vuz
