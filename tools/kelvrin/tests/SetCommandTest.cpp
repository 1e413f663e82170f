// kelvrin-cli set on the scanned demo installation: the weight and limit dialog's OK and the
// check box from the command line, all or nothing.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "common/Files.h"
#include "common/Platform.h"
#include "common/StoreLock.h"
#include "kelvrin/profile/ProfileStore.h"
#include "tests/StoreHeldElsewhere.h"
#include "tests/TestSupport.h"
#include "tools/kelvrin/Cli.h"
#include "tools/kelvrin/demo/TakDemo.h"
#include "tools/tests/CliTestSupport.h"
#include "tools/tests/SetCommandChecks.h"

namespace {

namespace demo = kelvrin::demo;

// Runs kelvrin::cli::Run in-process and returns the status with the captured out and err text.
cli::Result Kelvrin(const cli::Args& args) {
    return cli::RunTool(kelvrin::cli::Run, args);
}

class KelvrinSet : public ::testing::Test {
protected:
    // Each step reads what the one before left: the scan finds the demo's archives, and the units
    // listing runs on the scanned folder before any test sets a value.
    void SetUp() override {
        const cli::Result written = Kelvrin({"demo", dir_.path().string()});
        ASSERT_EQ(written.status, 0) << written.err;
        const cli::Result scanned = Kelvrin({"scan"});
        ASSERT_EQ(scanned.status, 0) << scanned.err;
        const cli::Result units = Kelvrin({"units"});
        ASSERT_EQ(units.status, 0) << units.err;
    }
    // The store is tmpai.dat in the demo's program folder.
    std::string StorePath() const { return common::JoinPath(paths_.programFolder, "tmpai.dat"); }
    std::string Store() const { return testsupport::readFile(StorePath()); }
    // Each call opens a fresh ProfileStore, so a read sees the file as it is at that moment.
    std::string Read(const char* section, const char* key) const {
        kelvrin::ProfileStore store(paths_.programFolder);
        return store.Read(section, key);
    }

    testsupport::TempDir dir_;
    // Built from the same root the demo is written to. It must follow dir_ and precede home_,
    // since each initialiser uses the member before it.
    demo::DemoPaths paths_ = demo::PathsOf(dir_.path().string());
    testsupport::ScopedEnv home_{"KELVRIN_HOME", paths_.programFolder};
};

// Unit names match regardless of case, so ARASWORD selects arasword, and every option applies to
// each named unit.
TEST_F(KelvrinSet, WritesEveryNamedUnitAndTheChancesFollow) {
    const cli::Result r =
        Kelvrin({"set", "ARASWORD", "aramage", "--weight", "1.5", "--limit", "3", "--off"});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* unit : {"arasword", "aramage"}) {
        EXPECT_EQ(Read(unit, "weight"), "1.5");
        EXPECT_EQ(Read(unit, "limit"), "3");
        EXPECT_EQ(Read(unit, "enabled"), "No");
    }
    // The second call sets only the state and the weight, leaving the limit at 3.
    ASSERT_EQ(Kelvrin({"set", "arasword", "--on", "--weight", "2"}).status, 0);
    const cli::Result units = Kelvrin({"units"});
    EXPECT_NE(units.out.find("ARASWORD\t"), std::string::npos) << units.out;
    // aramage stays off from the first call. The listing shows a node totalling the new weight of
    // 2, with all of it going to arasword.
    EXPECT_NE(units.out.find("Total Weight= 2 , Total Percent = 100% )"), std::string::npos)
        << units.out;
}

using cli::NodeChoice;

// Adds a NodeChoice parameter to the demo fixture.
class KelvrinSetNode : public KelvrinSet, public ::testing::WithParamInterface<NodeChoice> {};

// The shared check reads values back through this fixture's store, so the lambda captures this.
TEST_P(KelvrinSetNode, ChangesEveryUnitTheNodeListsAndTheNamedOnesAndNoOther) {
    cli::ExpectSetChangesTheChosenUnitsOnly(
        kelvrin::cli::Run, GetParam(),
        [this](const std::string& unit, const char* key) { return Read(unit.c_str(), key); });
}

// Each choice gives the arguments, the nodes they name, and any units named directly. Upper-case
// names show that matching ignores case.
INSTANTIATE_TEST_SUITE_P(
    Nodes, KelvrinSetNode,
    ::testing::Values(NodeChoice{{"--node", "Zhon"}, {"Zhon"}, {}},
                      NodeChoice{{"--node", "SHIP TRANSPORT"}, {"SHIP TRANSPORT"}, {}},
                      NodeChoice{{"arasword", "--node", "Zhon"}, {"Zhon"}, {"ARASWORD"}},
                      NodeChoice{{"--node", "Zhon", "--node", "Taros", "ARAMAGE"},
                                 {"Zhon", "Taros"},
                                 {"ARAMAGE"}}));

using cli::Refusal;

class KelvrinSetRefusal : public KelvrinSet, public ::testing::WithParamInterface<Refusal> {};

// The shared check runs the refused command and compares the store before and after.
TEST_P(KelvrinSetRefusal, LeavesTheStoreByteForByte) {
    cli::ExpectRefusedWithTheStoreKept(kelvrin::cli::Run, GetParam(), StorePath());
}

// Each case pairs the arguments with a piece of the expected error text. 99999 lies outside the
// 16-bit range that a limit must fit.
INSTANTIATE_TEST_SUITE_P(
    Refusals, KelvrinSetRefusal,
    ::testing::Values(
        Refusal{{"set", "arasword", "nobody", "--weight", "1"}, "nobody: no unit of that name"},
        Refusal{{"set", "arasword", "--weight", "heavy"}, "heavy: the weight is no number"},
        Refusal{{"set", "arasword", "--limit", "0.5"}, "0.5: the limit is no whole number"},
        Refusal{{"set", "arasword", "--limit", "99999"}, "from -32768 to 32767"},
        Refusal{{"set", "arasword", "--on", "--off"}, "--on and --off cannot both"},
        Refusal{{"set", "arasword"}, "nothing to set"},
        Refusal{{"set", "--on"}, "usage: kelvrin-cli set"},
        Refusal{{"set", "--node", "Nowhere", "--weight", "1"},
                "Nowhere: no node of the tree has this text"},
        // A node found, then one not: nothing of the first is written either.
        Refusal{{"set", "--node", "Zhon", "--node", "Nowhere", "--weight", "1"},
                "Nowhere: no node of the tree has this text"},
        Refusal{{"set", "--node", "Zhon", "nobody", "--on"}, "nobody: no unit of that name"},
        Refusal{{"set", "--on", "--node"}, "--node needs a node of the unit tree"}));

TEST_F(KelvrinSet, ARefusedUnitAfterTheOpeningFoundDefaultsMissingWritesNothing) {
    // A store lacking the defaults the opening writes: the refusal never writes them, nor
    // puts anything back; the file is the one that was there.
    testsupport::writeFile(StorePath(), "[arasword]\r\nweight=4\r\n");
    // The file's identity and change time are recorded so the check can tell an untouched file
    // from one rewritten with the same bytes.
    const common::platform::FileFacts before = common::platform::ExamineFile(StorePath());
    const cli::Result r = Kelvrin({"set", "nobody", "--weight", "1"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(Store(), "[arasword]\r\nweight=4\r\n");
    const common::platform::FileFacts after = common::platform::ExamineFile(StorePath());
    // An equal inode and change time show the store was neither replaced nor rewritten.
    EXPECT_EQ(after.inode, before.inode);
    EXPECT_EQ(after.changedNs, before.changedNs);
}

TEST_F(KelvrinSet, WhileAnotherProgramHoldsTheStoreItWaitsThenWritesNothing) {
    testsupport::StoreHeldElsewhere other(StorePath());
    ASSERT_TRUE(other.Held());
    const std::string before = Store();
    const cli::Result r = Kelvrin({"set", "arasword", "--weight", "3"});
    // Released only after the command has returned, so the command had to give up while the store
    // was still held.
    other.Release();
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("being changed by another program"), std::string::npos) << r.err;
    // The store keeps the bytes it had before the refused command.
    EXPECT_EQ(Store(), before);
}

}  // namespace
