/*
 * These tests cover UndoHistory, which takes one INI store back and forth between the bytes it had
 * before and after each user step. Steps are opened as UndoHistory::Step objects around
 * ini::IniFile writes, usually within one ini::Batch, and the step's end records it. Nested steps
 * become the outermost one, and a step that changes no byte records nothing. Program writes made
 * outside a step are taken back with the step below. Each test checks the bytes on disk and the
 * Result each call returns, and the limits on step count and on kept bytes drop the oldest steps
 * first.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "common/Platform.h"
#include "common/StoreLock.h"
#include "common/UndoHistory.h"
#include "common/ini/IniFile.h"
#include "tests/StoreHeldElsewhere.h"
#include "tests/TestSupport.h"

namespace {

using common::UndoHistory;
using Result = common::UndoHistory::Result;

// A store in a temporary folder and a history of it; operations write through the INI
// component in one batch, as the row models do.
class UndoHistoryTest : public ::testing::Test {
protected:
    // Every test starts from two sections with CR LF ends. The history is made after the file is
    // written, so its starting point is these bytes.
    void SetUp() override {
        path_ = dir_.file("ov.ini");
        testsupport::writeFile(path_, "[A]\r\nweight=1\r\n[B]\r\nweight=2\r\n");
        history_ = std::make_unique<UndoHistory>(path_);
    }

    // One user operation writing `values` (section, value of "weight") in one batch.
    void Operation(const std::string& caption,
                   std::initializer_list<std::pair<const char*, const char*>> values) {
        // Declared before the batch and the INI object, so it is destroyed after them and ends
        // once their writes are done.
        UndoHistory::Step step(history_.get(), caption);
        ini::Batch batch;
        ini::IniFile ini(path_);
        // An ASSERT in a void helper only returns from the helper; the calling test goes on.
        for (const auto& [section, value] : values)
            ASSERT_TRUE(ini.write(section, "weight", value));
    }
    // A write of the program outside any step (the defaults a refresh writes).
    void SilentWrite(const char* section, const char* key, const char* value) {
        ini::IniFile ini(path_);
        ASSERT_TRUE(ini.write(section, key, value));
    }
    std::string Bytes() const { return testsupport::readFile(path_); }

    testsupport::TempDir dir_;
    std::string path_;
    std::unique_ptr<UndoHistory> history_;
};

TEST_F(UndoHistoryTest, UndoAndRedoGiveBackTheBytesOfEachStep) {
    const std::string start = Bytes();
    // Section C is new, so this step also adds a section while writing three values in one batch.
    Operation("Select All Units", {{"A", "0"}, {"B", "0"}, {"C", "0"}});
    const std::string afterFirst = Bytes();
    Operation("weight of B", {{"B", "7.5"}});
    const std::string afterSecond = Bytes();
    ASSERT_NE(afterFirst, start);
    ASSERT_NE(afterSecond, afterFirst);
    // The newest step's caption is the one Undo will take back.
    EXPECT_EQ(history_->UndoCaption(), "weight of B");
    EXPECT_FALSE(history_->CanRedo());

    EXPECT_EQ(history_->Undo(), Result::Done);
    EXPECT_EQ(Bytes(), afterFirst);
    EXPECT_EQ(history_->UndoCaption(), "Select All Units");
    EXPECT_EQ(history_->RedoCaption(), "weight of B");
    EXPECT_EQ(history_->Undo(), Result::Done);
    EXPECT_EQ(Bytes(), start);
    EXPECT_FALSE(history_->CanUndo());
    // At the bottom, Undo returns Nothing and leaves the bytes alone.
    EXPECT_EQ(history_->Undo(), Result::Nothing);
    EXPECT_EQ(Bytes(), start);

    EXPECT_EQ(history_->Redo(), Result::Done);
    EXPECT_EQ(Bytes(), afterFirst);
    EXPECT_EQ(history_->Redo(), Result::Done);
    EXPECT_EQ(Bytes(), afterSecond);
    // Redo past the newest step returns Nothing, like Undo at the bottom.
    EXPECT_EQ(history_->Redo(), Result::Nothing);
    // The INI component reads the restored file, not its cache of what it wrote.
    history_->Undo();
    ini::IniFile reader(path_);
    // Undo left afterFirst on disk, where B is "0", and a fresh IniFile must read that value.
    EXPECT_EQ(reader.read("B", "weight"), "0");
}

TEST_F(UndoHistoryTest, NewStepClearsRedoAndNestedStepsAreOne) {
    Operation("first", {{"A", "5"}});
    ASSERT_EQ(history_->Undo(), Result::Done);
    ASSERT_TRUE(history_->CanRedo());
    {
        UndoHistory::Step outer(history_.get(), "outer");
        // Each inner operation opens its own Step under outer. Only outer is recorded, and
        // recording it clears the redo left by the earlier undo.
        Operation("inner one", {{"A", "6"}});
        Operation("inner two", {{"B", "6"}});
    }
    EXPECT_FALSE(history_->CanRedo());
    EXPECT_EQ(history_->UndoCount(), 1u);
    EXPECT_EQ(history_->UndoCaption(), "outer");
    // A step that changes nothing is no step.
    Operation("same value", {{"A", "6"}});
    EXPECT_EQ(history_->UndoCount(), 1u);
}

TEST_F(UndoHistoryTest, ChangeFromOutsideIsKeptAndTold) {
    Operation("first", {{"A", "5"}});
    const std::string outside = "[A]\r\nweight=99\r\n";
    testsupport::writeFile(path_, outside);
    // Undo is refused and keeps the other program's bytes, rather than overwriting them with the
    // step's starting bytes.
    EXPECT_EQ(history_->Undo(), Result::ChangedOutside);
    EXPECT_EQ(Bytes(), outside);
    EXPECT_TRUE(history_->CanUndo());  // still offered, and refused again
    EXPECT_EQ(history_->Undo(), Result::ChangedOutside);

    // A step made after the outside change can be taken back to it, but no further.
    Operation("second", {{"A", "6"}});
    EXPECT_EQ(history_->Undo(), Result::Done);
    EXPECT_EQ(Bytes(), outside);
    EXPECT_EQ(history_->Undo(), Result::ChangedOutside);
    EXPECT_EQ(Bytes(), outside);
    // Redo of "second" succeeds because the file still holds the bytes the undo left.
    EXPECT_EQ(history_->Redo(), Result::Done);
}

TEST_F(UndoHistoryTest, ChangeFromOutsideBeforeTheProgramWritesAgainIsStillSeen) {
    Operation("first", {{"A", "5"}});
    testsupport::writeFile(path_, "[A]\r\nweight=99\r\n");
    // The program's next write (outside a step) merges into the changed file.
    SilentWrite("C", "weight", "0");
    EXPECT_EQ(history_->Undo(), Result::ChangedOutside);
    ini::IniFile reader(path_);
    EXPECT_EQ(reader.read("A", "weight"), "99");
}

TEST_F(UndoHistoryTest, RedoRefusedAfterChangeFromOutside) {
    Operation("first", {{"A", "5"}});
    ASSERT_EQ(history_->Undo(), Result::Done);
    const std::string outside = "[Z]\r\n";
    testsupport::writeFile(path_, outside);
    // Redo is refused like undo and leaves "[Z]" as it is.
    EXPECT_EQ(history_->Redo(), Result::ChangedOutside);
    EXPECT_EQ(Bytes(), outside);
}

TEST_F(UndoHistoryTest, ProgramWritesOutsideStepsAreTakenBackWithTheStepBelow) {
    const std::string start = Bytes();
    Operation("first", {{"A", "5"}});
    const std::string afterFirst = Bytes();
    // With no step open this write adds no step, so the count stays at 1 and undoing "first" also
    // removes D.
    SilentWrite("D", "weight", "0");  // a refresh writes a default
    EXPECT_EQ(history_->UndoCount(), 1u);
    EXPECT_EQ(history_->Undo(), Result::Done);
    EXPECT_EQ(Bytes(), start);
    // After the undo the refresh writes its default again; redo still gives the step's own
    // bytes.
    SilentWrite("D", "weight", "0");
    EXPECT_EQ(history_->Redo(), Result::Done);
    EXPECT_EQ(Bytes(), afterFirst);
}

TEST_F(UndoHistoryTest, KeepsTheNewestStepsUpToItsSize) {
    // Room for 3 steps: of steps 1 to 5, only 3, 4 and 5 are kept.
    UndoHistory small(path_, 3);
    for (int i = 1; i <= 5; ++i) {
        UndoHistory::Step step(&small, "step " + std::to_string(i));
        ini::IniFile ini(path_);
        ASSERT_TRUE(ini.write("A", "weight", std::to_string(i)));
    }
    EXPECT_EQ(small.UndoCount(), 3u);
    EXPECT_EQ(small.Undo(), Result::Done);
    EXPECT_EQ(small.Undo(), Result::Done);
    // Two undos take back steps 5 and 4, so step 3 is next.
    EXPECT_EQ(small.UndoCaption(), "step 3");
    EXPECT_EQ(small.Undo(), Result::Done);
    EXPECT_EQ(small.Undo(), Result::Nothing);
    ini::IniFile reader(path_);
    // Undoing step 3, the oldest kept, gives the value 2 that step 2 wrote; that is as deep as the
    // history reaches.
    EXPECT_EQ(reader.read("A", "weight"), "2");
}

TEST_F(UndoHistoryTest, TwoHundredStepsAreKeptByDefault) {
    const std::string start = Bytes();
    // The temporary string lives until the end of the full call, so its c_str() pointer stays
    // valid inside Operation.
    for (int i = 0; i < 200; ++i) Operation("step", {{"A", std::to_string(i).c_str()}});
    // 200 steps fit the default limit, so every one can be undone back to the start bytes.
    EXPECT_EQ(history_->UndoCount(), 200u);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(history_->Undo(), Result::Done);
    EXPECT_EQ(Bytes(), start);
}

TEST_F(UndoHistoryTest, UndoOfTheFirstWriteRemovesTheFileItCreated) {
    const std::string fresh = dir_.file("new.ini");
    // The file does not exist yet when this history starts.
    UndoHistory history(fresh);
    {
        UndoHistory::Step step(&history, "create");
        ini::IniFile ini(fresh);
        ASSERT_TRUE(ini.write("A", "weight", "1"));
    }
    ASSERT_TRUE(std::filesystem::exists(fresh));
    EXPECT_EQ(history.Undo(), Result::Done);
    // Undoing the first step deletes the file it created rather than leaving it empty, and redo
    // writes it back.
    EXPECT_FALSE(std::filesystem::exists(fresh));
    EXPECT_EQ(history.Redo(), Result::Done);
    EXPECT_EQ(testsupport::readFile(fresh), "[A]\r\nweight=1\r\n");
}

TEST_F(UndoHistoryTest, FileThatCannotBeWrittenLeavesHistoryAsItWas) {
    Operation("first", {{"A", "5"}});
    const std::string afterFirst = Bytes();
    // The file is made read-only for its owner, so restoring fails and the error must name the
    // file's path.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_read);
    std::string error;
    EXPECT_EQ(history_->Undo(&error), Result::WriteFailed);
    EXPECT_NE(error.find(path_), std::string::npos);
    std::filesystem::permissions(
        path_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The failed undo left the bytes as they were, and the step stays undoable once the file is
    // writable again.
    EXPECT_EQ(Bytes(), afterFirst);
    EXPECT_EQ(history_->Undo(), Result::Done);
}

// Another program writes while the step is open (a dialog shown before the program's own
// write, or between its writes and the step's end): that change is never the step's.
TEST_F(UndoHistoryTest, AChangeFromOutsideWhileAStepIsOpenIsNotPartOfIt) {
    const std::string outside = "[A]\r\nweight=99\r\n[B]\r\nweight=2\r\n";
    {
        UndoHistory::Step step(history_.get(), "Import Profile");
        // The file changes after the step opened but before the program writes. That change is not
        // counted as part of the step.
        testsupport::writeFile(path_, outside);  // while the dialog is open
        ini::Batch batch;
        ini::IniFile ini(path_);
        ASSERT_TRUE(ini.write("B", "weight", "7"));
    }
    ASSERT_EQ(Bytes(), "[A]\r\nweight=99\r\n[B]\r\nweight=7\r\n");
    // Undo takes back the program's write only; the other program's stays.
    EXPECT_EQ(history_->Undo(), Result::Done);
    EXPECT_EQ(Bytes(), outside);
    // The outside change is no step of its own, so nothing is left to undo.
    EXPECT_EQ(history_->Undo(), Result::Nothing);
    EXPECT_EQ(Bytes(), outside);
}

TEST_F(UndoHistoryTest, AChangeFromOutsideAfterTheStepsWriteIsSeenAtItsEnd) {
    const std::string outside = "[Z]\r\n";
    {
        UndoHistory::Step step(history_.get(), "weight of A");
        {
            ini::Batch batch;
            ini::IniFile ini(path_);
            ASSERT_TRUE(ini.write("A", "weight", "5"));
        }
        // The outside write comes after the batch has written but before the step ends. The step
        // is still recorded under its caption, but its undo is refused.
        testsupport::writeFile(path_, outside);  // before the step ends
    }
    EXPECT_EQ(history_->UndoCaption(), "weight of A");
    EXPECT_EQ(history_->Undo(), Result::ChangedOutside);
    EXPECT_EQ(Bytes(), outside);
}

TEST_F(UndoHistoryTest, TheHistoryKeepsNoMoreBytesThanItsCapDroppingTheOldestFirst) {
    // Each step rewrites a value of 1000 bytes: about 2000 bytes kept per step.
    constexpr size_t kCap = 5000;
    // The step limit stays at the default, so only the byte cap drops steps here.
    UndoHistory small(path_, UndoHistory::kDefaultSteps, kCap);
    for (char letter = 'a'; letter <= 'f'; ++letter) {
        UndoHistory::Step step(&small, std::string("step ") + letter);
        ini::IniFile ini(path_);
        ASSERT_TRUE(ini.write("A", "weight", std::string(1000, letter)));
    }
    EXPECT_LE(small.KeptBytes(), kCap);
    // Six steps of about 2000 bytes each exceed 5000, so only the newest two, e and f, are kept.
    EXPECT_EQ(small.UndoCount(), 2u);
    EXPECT_EQ(small.Undo(), Result::Done);
    EXPECT_EQ(small.UndoCaption(), "step e");
    EXPECT_EQ(small.Undo(), Result::Done);
    EXPECT_EQ(small.Undo(), Result::Nothing);
    ini::IniFile reader(path_);
    // After f and e are undone the value is what step d left, and redo brings back e.
    EXPECT_EQ(reader.read("A", "weight"), std::string(1000, 'd'));
    EXPECT_EQ(small.Redo(), Result::Done);
    EXPECT_EQ(reader.read("A", "weight"), std::string(1000, 'e'));
}

// Silent changes (the defaults a refresh writes) count towards the bytes too.
TEST_F(UndoHistoryTest, SilentChangesCountTowardsTheCap) {
    constexpr size_t kCap = 5000;
    UndoHistory small(path_, UndoHistory::kDefaultSteps, kCap);
    {
        UndoHistory::Step step(&small, "first");
        ini::IniFile ini(path_);
        ASSERT_TRUE(ini.write("A", "weight", "5"));
    }
    // These writes happen outside any step, yet their bytes still count towards the cap.
    for (char letter = 'a'; letter <= 'f'; ++letter) {
        ini::IniFile ini(path_);
        ASSERT_TRUE(ini.write("D", "weight", std::string(1000, letter)));
    }
    EXPECT_LE(small.KeptBytes(), kCap);
}

TEST_F(UndoHistoryTest, UndoWaitsForAnotherProgramsChangeThenGivesUpWritingNothing) {
    Operation("first", {{"A", "5"}});
    const std::string after = Bytes();
    // The store's lock is held outside the history. Undo waits for it, gives up with
    // StoreBusyText, and leaves the file as it was.
    testsupport::StoreHeldElsewhere other(path_);
    ASSERT_TRUE(other.Held());
    std::string error;
    EXPECT_EQ(history_->Undo(&error), Result::WriteFailed);
    EXPECT_EQ(error, common::StoreBusyText());
    EXPECT_EQ(Bytes(), after);
    other.Release();
    // Once the lock is released, the same undo goes through.
    EXPECT_EQ(history_->Undo(), Result::Done);
    EXPECT_NE(Bytes(), after);
}

TEST_F(UndoHistoryTest, ClearStartsAgainFromTheFileAsItIs) {
    Operation("first", {{"A", "5"}});
    testsupport::writeFile(path_, "[new]\r\n");
    // Clear drops every step without restoring any bytes, so the next step starts from "[new]" and
    // undoes back to it.
    history_->Clear();
    EXPECT_FALSE(history_->CanUndo());
    Operation("second", {{"A", "1"}});
    EXPECT_EQ(history_->Undo(), Result::Done);
    EXPECT_EQ(Bytes(), "[new]\r\n");
}

}  // namespace
