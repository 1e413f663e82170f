/*
 * Keeps undo and redo history for one store file by tracking its last known bytes (known_) and
 * recording each change as a Diff: a shared prefix length plus the differing middle before and
 * after. As an INI write observer, it hears every program write to the store (BeforeWrite,
 * AfterWrite). Step objects nest BeginStep and EndStep so that the writes of one user operation
 * become one captioned change. Writes outside a step become uncaptioned silent changes. Sync
 * notices edits made by something else and sets undoBarrier_ and redoBlocked_, so changes recorded
 * against bytes that no longer exist are never applied.
 */
#include "common/UndoHistory.h"

#include <algorithm>
#include <utility>

#include "common/Files.h"
#include "common/MessageText.h"
#include "common/StoreLock.h"

namespace common {

UndoHistory::UndoHistory(std::string storePath, size_t steps, size_t bytes)
    : path_(std::move(storePath)), capacity_(std::max<size_t>(steps, 1)), byteCapacity_(bytes) {
    ReadFile(known_, knownExists_);
    ini::AddWriteObserver(this);
}

UndoHistory::~UndoHistory() {
    ini::RemoveWriteObserver(this);
}

// --- Steps ---

UndoHistory::Step::Step(UndoHistory* history, std::string caption) : history_(history) {
    if (history_) history_->BeginStep(std::move(caption));
}

UndoHistory::Step::~Step() {
    if (history_) history_->EndStep();
}

void UndoHistory::BeginStep(std::string caption) {
    // Only the outermost step syncs and takes the base, so nested steps merge into the outer one.
    if (stepDepth_++ > 0) return;
    // Syncing first turns an outside edit made before the step into a barrier, so that edit is not
    // recorded as part of the step.
    Sync();
    stepCaption_ = std::move(caption);
    stepBase_ = known_;
    stepBaseExists_ = knownExists_;
}

void UndoHistory::EndStep() {
    if (--stepDepth_ > 0) return;
    // The step's changes are the program's own writes, each heard through the INI
    // component (AfterWrite); whatever else the file shows now came from outside.
    RecordStep();
    stepBase_.clear();
    stepCaption_.clear();
    Sync();
}

void UndoHistory::RecordStep() {
    if (known_ == stepBase_ && knownExists_ == stepBaseExists_) return;
    Change change = Diff(stepBase_, stepBaseExists_, known_, knownExists_);
    change.caption = stepCaption_.empty() ? std::string("Change") : stepCaption_;
    // A new step starts a new branch, so redo is dropped and no longer blocked.
    redo_.clear();
    redoBlocked_ = false;
    Push(std::move(change));
}

void UndoHistory::CheckInsideStep() {
    std::string bytes;
    bool exists = false;
    ReadFile(bytes, exists);
    // If the file changed outside since the last write heard, the step so far is recorded and a
    // barrier is set after it. The step then continues from the new bytes, so the outside edit is
    // never folded into the step.
    if (bytes == known_ && exists == knownExists_) return;
    RecordStep();
    Sync();
    stepBase_ = known_;
    stepBaseExists_ = knownExists_;
}

void UndoHistory::BeforeWrite(const std::string& path) {
    if (path != path_) return;
    if (stepDepth_ > 0)
        CheckInsideStep();
    else
        Sync();
}

void UndoHistory::AfterWrite(const std::string& path, std::string_view bytes) {
    if (path != path_) return;
    if (stepDepth_ > 0) {
        known_.assign(bytes);
        knownExists_ = true;
        return;
    }
    // The program's own write outside an operation the user can take back.
    const std::string now(bytes);
    // A silent change is kept only when there is history it must stay consistent with; with empty
    // history, only known_ moves.
    if ((!undo_.empty() || !redo_.empty()) && (now != known_ || !knownExists_))
        Push(Diff(known_, knownExists_, now, true));
    known_ = now;
    knownExists_ = true;
}

void UndoHistory::Sync() {
    std::string bytes;
    bool exists = false;
    ReadFile(bytes, exists);
    if (bytes == known_ && exists == knownExists_) return;
    // Changed by something else: what was recorded before no longer leads to this file.
    undoBarrier_ = undo_.size();
    redoBlocked_ = !redo_.empty();
    known_ = std::move(bytes);
    knownExists_ = exists;
}

void UndoHistory::ReadFile(std::string& bytes, bool& exists) const {
    bytes.clear();
    exists = FileExists(path_);
    // An unreadable file counts as existing with no bytes.
    if (exists && !ReadFileBytes(path_, bytes)) bytes.clear();
}

void UndoHistory::Push(Change change) {
    undo_.push_back(std::move(change));
    size_t steps = UndoCount();
    // Forget the oldest steps, each with the silent changes below it.
    while (steps > capacity_) {
        size_t drop = 0;
        while (drop < undo_.size() && undo_[drop].caption.empty()) ++drop;
        ++drop;
        undo_.erase(undo_.begin(), undo_.begin() + static_cast<std::ptrdiff_t>(drop));
        undoBarrier_ = undoBarrier_ > drop ? undoBarrier_ - drop : 0;
        --steps;
    }
    // Then by bytes: the oldest step goes first, with the silent changes below it; then,
    // should that not do, the steps furthest from being redone.
    size_t bytes = KeptBytes();
    auto size = [](const Change& kept) { return kept.before.size() + kept.after.size(); };
    while (bytes > byteCapacity_ && !undo_.empty()) {
        size_t drop = 0;
        while (drop < undo_.size() && undo_[drop].caption.empty()) ++drop;
        // When only silent changes remain, they all go without overrunning undo_.
        if (drop < undo_.size()) ++drop;
        for (size_t i = 0; i < drop; ++i) bytes -= size(undo_[i]);
        undo_.erase(undo_.begin(), undo_.begin() + static_cast<std::ptrdiff_t>(drop));
        undoBarrier_ = undoBarrier_ > drop ? undoBarrier_ - drop : 0;
    }
    // Redo entries are pushed at the back and redone from there, so the front holds the one
    // furthest from being redone.
    while (bytes > byteCapacity_ && !redo_.empty()) {
        bytes -= size(redo_.front());
        redo_.erase(redo_.begin());
    }
}

size_t UndoHistory::KeptBytes() const {
    size_t bytes = 0;
    for (const Change& change : undo_) bytes += change.before.size() + change.after.size();
    for (const Change& change : redo_) bytes += change.before.size() + change.after.size();
    return bytes;
}

UndoHistory::Change UndoHistory::Diff(const std::string& before, bool existedBefore,
                                      const std::string& after, bool existsAfter) {
    const size_t shorter = std::min(before.size(), after.size());
    size_t prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix]) ++prefix;
    size_t suffix = 0;
    while (suffix < shorter - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    Change change;
    change.prefix = prefix;
    change.before = before.substr(prefix, before.size() - prefix - suffix);
    change.after = after.substr(prefix, after.size() - prefix - suffix);
    change.existedBefore = existedBefore;
    change.existsAfter = existsAfter;
    return change;
}

void UndoHistory::Apply(std::string& bytes, const Change& change, bool forward) {
    const std::string& from = forward ? change.before : change.after;
    const std::string& to = forward ? change.after : change.before;
    // bytes must be exactly the state the change was recorded against; the barrier checks in Undo
    // and Redo exist so that only such bytes reach here.
    bytes.replace(change.prefix, from.size(), to);
}

bool UndoHistory::WriteState(const std::string& bytes, bool exists, std::string* error) const {
    if (!exists) {
        // A file that is already missing counts as removed.
        if (!FileExists(path_) || DeleteFile(path_)) return true;
        if (error) *error = "cannot remove " + path_;
        return false;
    }
    std::string why;
    if (WriteFileAtomic(path_, bytes, &why)) return true;
    if (error) *error = "cannot write " + path_ + ": " + why;
    return false;
}

// --- Undo and redo ---

size_t UndoHistory::TopStep() const {
    for (size_t i = undo_.size(); i > 0; --i)
        if (!undo_[i - 1].caption.empty()) return i - 1;
    // undo_.size() means there is no captioned step.
    return undo_.size();
}

size_t UndoHistory::UndoCount() const {
    return static_cast<size_t>(std::count_if(undo_.begin(), undo_.end(),
                                             [](const Change& c) { return !c.caption.empty(); }));
}

bool UndoHistory::CanUndo() const {
    return TopStep() < undo_.size();
}

std::string UndoHistory::UndoCaption() const {
    const size_t top = TopStep();
    return top < undo_.size() ? undo_[top].caption : std::string();
}

std::string UndoHistory::RedoCaption() const {
    return redo_.empty() ? std::string() : redo_.back().caption;
}

UndoHistory::Result UndoHistory::Undo(std::string* error) {
    // Inside a step, the file is mid-change, so nothing is taken back.
    if (stepDepth_ > 0) return Result::Nothing;
    // A change of the store like any other: under its lock, from the bytes on disk.
    const StoreLock lock(path_);
    if (lock.Refused()) {
        if (error) *error = StoreBusyText();
        return Result::WriteFailed;
    }
    // Syncing under the lock makes an outside edit turn into a barrier before any bytes are
    // rebuilt.
    Sync();
    const size_t top = TopStep();
    if (top == undo_.size()) return Result::Nothing;
    if (top < undoBarrier_) return Result::ChangedOutside;
    std::string bytes = known_;
    bool exists = knownExists_;
    // Silent changes above the top step are taken back along with it and then dropped by
    // resize(top). exists ends as the top step's existedBefore.
    for (size_t i = undo_.size(); i > top; --i) {
        Apply(bytes, undo_[i - 1], false);
        exists = undo_[i - 1].existedBefore;
    }
    if (!WriteState(bytes, exists, error)) return Result::WriteFailed;
    // Only the captioned step moves to redo.
    redo_.push_back(std::move(undo_[top]));
    undo_.resize(top);
    known_ = std::move(bytes);
    knownExists_ = exists;
    return Result::Done;
}

UndoHistory::Result UndoHistory::Redo(std::string* error) {
    if (stepDepth_ > 0) return Result::Nothing;
    // A change of the store like any other: under its lock, from the bytes on disk.
    const StoreLock lock(path_);
    if (lock.Refused()) {
        if (error) *error = StoreBusyText();
        return Result::WriteFailed;
    }
    Sync();
    if (redo_.empty()) return Result::Nothing;
    if (redoBlocked_) return Result::ChangedOutside;
    // The silent changes made since the undo are taken back first: the step applies to
    // the file as the undo left it.
    size_t keep = undo_.size();
    while (keep > 0 && undo_[keep - 1].caption.empty()) --keep;
    if (keep < undoBarrier_) return Result::ChangedOutside;
    std::string bytes = known_;
    for (size_t i = undo_.size(); i > keep; --i) Apply(bytes, undo_[i - 1], false);
    const Change& step = redo_.back();
    Apply(bytes, step, true);
    const bool exists = step.existsAfter;
    if (!WriteState(bytes, exists, error)) return Result::WriteFailed;
    undo_.resize(keep);
    undo_.push_back(std::move(redo_.back()));
    redo_.pop_back();
    known_ = std::move(bytes);
    knownExists_ = exists;
    return Result::Done;
}

void UndoHistory::Clear() {
    undo_.clear();
    redo_.clear();
    undoBarrier_ = 0;
    redoBlocked_ = false;
    // The file as it is now becomes the new starting point, with no barrier.
    ReadFile(known_, knownExists_);
}

std::string UndoRefusedText(std::string_view path, bool redo) {
    std::string text = "The profile ";
    text += MessagePath(path);
    text += " was changed outside this program since the last change made here. ";
    text += redo ? "Nothing was redone" : "Nothing was undone";
    text += ", so that change is kept.";
    return text;
}

}  // namespace common
