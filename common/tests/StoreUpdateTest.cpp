// A change of a profile store made whole: under the store's lock, from the bytes on disk,
// one write at the end, nothing written when it is given up or another program holds the
// lock.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "common/Platform.h"
#include "common/ProfileStore.h"
#include "common/StoreLock.h"
#include "common/ini/IniFile.h"
#include "tests/StoreWrites.h"
#include "tests/TestSupport.h"

namespace {

using namespace std::chrono_literals;

// Another program's hold on the store's lock, for as long as the object lives.
class LockHeldElsewhere {
public:
    // The attempt is made on the store's lock file, not on the store itself. Its outcome is kept
    // in held_, and the error text is dropped.
    explicit LockHeldElsewhere(const std::string& storePath) {
        std::string error;
        held_ = common::platform::TryLockFile(common::StoreLockPath(storePath), handle_, error);
    }
    ~LockHeldElsewhere() { common::platform::UnlockFile(handle_); }
    bool Held() const { return held_ == common::platform::LockAttempt::Locked; }

private:
    common::platform::LockHandle handle_ = common::platform::kNoLock;
    // Starts as Failed, so Held() is false unless TryLockFile reports Locked.
    common::platform::LockAttempt held_ = common::platform::LockAttempt::Failed;
};

class StoreUpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = dir_.file("ov.ini");
        testsupport::writeFile(path_, kStart);
    }
    // Tests shorten the wait with SetStoreLockWait. This puts kStoreLockWait back so that later
    // tests wait as long as normal.
    void TearDown() override { common::SetStoreLockWait(common::kStoreLockWait); }
    std::string Bytes() const { return testsupport::readFile(path_); }

    // CR LF line ends, as the expected bytes in every test use.
    static constexpr const char* kStart = "[A]\r\nweight=1\r\n";
    testsupport::TempDir dir_;
    std::string path_;
};

TEST_F(StoreUpdateTest, EveryValueReachesTheFileInOneWriteFromTheBytesOnDisk) {
    common::ProfileStore store(path_);
    // Reading first caches the old bytes. The outside write that follows adds [Other], and the
    // commit must keep it, which shows the update merges into the bytes on disk and not into that
    // cache.
    EXPECT_EQ(store.Read("A", "weight"), "1");  // cached before another program writes
    testsupport::writeFile(path_, "[A]\r\nweight=1\r\n[Other]\r\nweight=9\r\n");
    testsupport::StoreWrites counter(path_);
    {
        common::StoreUpdate update(path_);
        ASSERT_TRUE(update.Locked());
        ASSERT_TRUE(store.Write("A", "weight", "2"));
        ASSERT_TRUE(store.Write("B", "weight", "3"));
        // Writes made while the update is open are held back; nothing reaches the file before
        // Commit.
        EXPECT_EQ(counter.count, 0);
        std::string error;
        ASSERT_TRUE(update.Commit(error)) << error;
    }
    EXPECT_EQ(counter.count, 1);
    // Both values arrive in exactly one write, with the new [B] section appended after [Other].
    EXPECT_EQ(Bytes(), "[A]\r\nweight=2\r\n[Other]\r\nweight=9\r\n[B]\r\nweight=3\r\n");
}

TEST_F(StoreUpdateTest, AChangeGivenUpWritesNothingAndReadsShowTheDisk) {
    common::ProfileStore store(path_);
    testsupport::StoreWrites counter(path_);
    // Both ways of ending without Commit are tried: an explicit Abandon, and plain destruction of
    // the update.
    for (const bool abandon : {true, false}) {
        common::StoreUpdate update(path_);
        ASSERT_TRUE(store.Write("A", "weight", "5"));
        EXPECT_EQ(store.Read("A", "weight"), "5");
        if (abandon) update.Abandon();  // else it ends without Commit
    }
    EXPECT_EQ(counter.count, 0);
    EXPECT_EQ(Bytes(), kStart);
    // Once the change is given up, the store reads the disk again and not the "5" it showed inside
    // the update.
    EXPECT_EQ(store.Read("A", "weight"), "1");
}

TEST_F(StoreUpdateTest, WhileAnotherProgramHoldsTheLockNothingIsWritten) {
    // A 50 ms wait makes the update's lock attempt give up quickly while the other handle holds
    // the lock.
    common::SetStoreLockWait(50ms);
    const LockHeldElsewhere other(path_);
    ASSERT_TRUE(other.Held());
    common::ProfileStore store(path_);
    common::StoreUpdate update(path_);
    EXPECT_FALSE(update.Locked());
    EXPECT_EQ(update.Error(), common::StoreBusyText());
    // The write's own result is not checked; the test only requires that no bytes reach the file.
    store.Write("A", "weight", "5");
    std::string error;
    EXPECT_FALSE(update.Commit(error));
    EXPECT_EQ(error, common::StoreBusyText());
    EXPECT_EQ(Bytes(), kStart);
    std::string replaceError;
    common::StoreUpdate replace(path_);
    // ReplaceStore is refused in the same way while the lock is held elsewhere.
    EXPECT_FALSE(replace.ReplaceStore("[Imported]\r\n", replaceError));
    EXPECT_EQ(Bytes(), kStart);
}

TEST_F(StoreUpdateTest, TheLockIsTakenOnceInAProcessUnderAnySpellingOfThePath) {
    common::SetStoreLockWait(0ms);
    const common::StoreLock outer(path_);
    ASSERT_FALSE(outer.Refused());
    const std::string other =
        common::platform::PathText(dir_.path() / "." / ".." / dir_.path().filename() / "ov.ini");
    const common::StoreLock inner(other);
    EXPECT_FALSE(inner.Refused());
    // Another program still waits for it, and gets it once the outermost holder ends.
    const LockHeldElsewhere during(path_);
    EXPECT_FALSE(during.Held());
}

TEST_F(StoreUpdateTest, TheLockIsFreeAgainWhenTheChangeEnds) {
    {
        common::StoreUpdate update(path_);
        std::string error;
        // Commit succeeds even with no writes, and ending the update frees the lock.
        ASSERT_TRUE(update.Commit(error));
    }
    const LockHeldElsewhere after(path_);
    EXPECT_TRUE(after.Held());
}

TEST_F(StoreUpdateTest, AReplacedStoreIsOneWriteHeardAsTheProgramsOwn) {
    testsupport::StoreWrites counter(path_);
    common::StoreUpdate update(path_);
    std::string error;
    // The imported bytes count as one write, and a ProfileStore opened afterwards reads them.
    ASSERT_TRUE(update.ReplaceStore("[Imported]\r\nweight=4\r\n", error)) << error;
    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(Bytes(), "[Imported]\r\nweight=4\r\n");
    common::ProfileStore store(path_);
    EXPECT_EQ(store.Read("Imported", "weight"), "4");
}

}  // namespace
