#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/ini/IniFile.h"

namespace common {

// The undo and redo history of one profile store file, kept in memory for the run.
//
// A user operation that changes the store runs inside a Step with a caption ("Select All
// Units"): the store's bytes before and after it become one step, however many writes it
// made. Undo gives back the bytes the file held before the step, redo the bytes it left;
// a new step clears what could be redone. Steps keep only the part of the file that
// changed.
//
// A step holds only what the program itself wrote: the store is compared with what the
// history last knew it to hold when the step begins, before each of the program's writes
// in it and when it ends. A change made by something else meanwhile (another program
// writing while a dialog was open) is never part of a step; it is a change from outside.
//
// The history keeps at most `steps` captioned steps and `bytes` bytes of changes (both
// directions, silent changes and what can be redone included); beyond either, the oldest
// steps are forgotten first.
//
// Undo and redo are changes of the store like any other: made under the store's lock
// (StoreLock), from the bytes on disk.
//
// The history hears every write of its file through the INI component (ini::WriteObserver).
// A write outside any Step (the defaults a list refresh writes for units listed the first
// time) is the program's own: it is kept as a silent change, taken back with the step
// below it and never offered on its own. Any other change of the file (another copy of the
// program, a text editor) is noticed when the file differs from what the history last knew
// it to hold; the steps made before it are then refused rather than overwriting it.
class UndoHistory : private ini::WriteObserver {
public:
    // Steps kept; the oldest is forgotten beyond that.
    static constexpr size_t kDefaultSteps = 256;
    // Bytes of changes kept; the oldest steps are forgotten beyond that.
    static constexpr size_t kDefaultBytes = size_t{64} << 20;

    // The history of the file `storePath` (the path text the store's INI accesses use),
    // starting from what the file holds now.
    explicit UndoHistory(std::string storePath, size_t steps = kDefaultSteps,
                         size_t bytes = kDefaultBytes);
    ~UndoHistory() override;
    UndoHistory(const UndoHistory&) = delete;
    UndoHistory& operator=(const UndoHistory&) = delete;

    // One user operation. Steps nest: only the outermost one records, under its caption,
    // and only when the file changed. A null history records nothing.
    class Step {
    public:
        Step(UndoHistory* history, std::string caption);
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        UndoHistory* history_;
    };

    enum class Result {
        Done,
        Nothing,         // nothing to undo or redo
        ChangedOutside,  // the file was changed by something else: nothing done
        WriteFailed,     // the file could not be written, or another program held its lock
                         // for the whole wait (StoreBusyText): nothing done
    };

    bool CanUndo() const;
    bool CanRedo() const { return !redo_.empty(); }
    // The caption of the step the next Undo or Redo would take; empty when there is none.
    std::string UndoCaption() const;
    std::string RedoCaption() const;
    // Number of steps that can be undone and redone.
    size_t UndoCount() const;
    size_t RedoCount() const { return redo_.size(); }
    // Bytes the kept changes hold.
    size_t KeptBytes() const;

    // Gives the file back as it was before the last step (Undo) or as the last undone step
    // left it (Redo), replacing it atomically. `error` says why, for WriteFailed.
    Result Undo(std::string* error = nullptr);
    Result Redo(std::string* error = nullptr);

    // Forgets every step; the file as it is now is where the history starts (a new store).
    void Clear();

    const std::string& StorePath() const { return path_; }

private:
    // A change of the file: the bytes between a common beginning and a common end.
    struct Change {
        std::string caption;  // empty for a silent change
        size_t prefix = 0;
        std::string before;  // the changed part before and after
        std::string after;
        bool existedBefore = true;
        bool existsAfter = true;
    };

    void BeforeWrite(const std::string& path) override;
    void AfterWrite(const std::string& path, std::string_view bytes) override;

    void BeginStep(std::string caption);
    void EndStep();
    // Inside a step: when the file no longer holds what the history knows, the step so far
    // is kept as a step of its own and the rest begins from the file as it now is, after a
    // change from outside.
    void CheckInsideStep();
    // Keeps the step's changes from stepBase_ to known_, when there are any.
    void RecordStep();
    // Reads the file; marks the history changed outside when it differs from known_.
    void Sync();
    void ReadFile(std::string& bytes, bool& exists) const;
    void Push(Change change);
    static Change Diff(const std::string& before, bool existedBefore, const std::string& after,
                       bool existsAfter);
    static void Apply(std::string& bytes, const Change& change, bool forward);
    bool WriteState(const std::string& bytes, bool exists, std::string* error) const;
    // Index in undo_ of the newest captioned step; undo_.size() when there is none.
    size_t TopStep() const;

    std::string path_;
    size_t capacity_;
    size_t byteCapacity_;
    std::vector<Change> undo_;  // oldest first
    std::vector<Change> redo_;  // the next to redo last
    // Steps below this index in undo_ were made before a change from outside.
    size_t undoBarrier_ = 0;
    bool redoBlocked_ = false;

    std::string known_;  // what the file holds, as far as this history knows
    bool knownExists_ = false;

    int stepDepth_ = 0;
    std::string stepCaption_;
    std::string stepBase_;
    bool stepBaseExists_ = false;
};

// What the user is told when an undo or redo is refused because the store file `path` was
// changed by something else.
std::string UndoRefusedText(std::string_view path, bool redo);

}  // namespace common
