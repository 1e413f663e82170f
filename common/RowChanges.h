#pragma once

#include <cstddef>
#include <limits>

namespace common {

// What a row model tells the window that shows its rows. Each program's model events add
// what else its window shows.
class RowEvents {
public:
    virtual ~RowEvents() = default;
    // Rows are about to be removed, added or reordered (or the columns to change).
    virtual void RowsAboutToBeReset() {}
    virtual void RowsReset() {}
    // Texts or marks of the rows changed; the rows themselves are the same.
    virtual void CellsChanged() {}
    virtual void SelectionChanged() {}
    // The busy (hourglass) pointer on or off.
    virtual void SetBusy(bool /*busy*/) {}
};

// The row changes of one user operation of a row model, told to its window once, when the
// operation ends, however many rows it visited: RowsAboutToBeReset before the first change
// of the rows themselves, then RowsReset or else CellsChanged, then SelectionChanged when
// the selection moved (or the rows were reset).
//
// A row model derives from it with its own events class (derived from RowEvents), calls
// BeginRowChanges when the outermost operation begins, TakeRowChanges and TellRowChanges
// when it ends, and
// befriends OperationScope and BusyScope, which use operationDepth_, busy_ and events_.
template <typename Events>
class RowChanges {
protected:
    static constexpr size_t kNoSelection = std::numeric_limits<size_t>::max();

    // The rows themselves are about to change: told at once, the first time only.
    void BeginReset() {
        if (resetBegun_) return;
        resetBegun_ = true;
        if (events_) events_->RowsAboutToBeReset();
    }
    void CellsTouched() { cellsChanged_ = true; }

    void BeginRowChanges(size_t selected) {
        resetBegun_ = false;
        cellsChanged_ = false;
        selectedAtStart_ = selected;
    }
    // What the operation changed, taken (and cleared) before anything is told, so that the
    // window's reactions to other events cannot mix into it.
    struct Taken {
        bool reset = false;
        bool cells = false;
        bool selection = false;
    };
    Taken TakeRowChanges(size_t selected) {
        const Taken taken{resetBegun_, cellsChanged_, resetBegun_ || selected != selectedAtStart_};
        resetBegun_ = cellsChanged_ = false;
        return taken;
    }
    void TellRowChanges(const Taken& taken) {
        if (!events_) return;
        if (taken.reset)
            events_->RowsReset();
        else if (taken.cells)
            events_->CellsChanged();
        if (taken.selection) events_->SelectionChanged();
    }

    Events* events_ = nullptr;
    int operationDepth_ = 0;
    int busy_ = 0;

private:
    bool resetBegun_ = false;
    bool cellsChanged_ = false;
    size_t selectedAtStart_ = kNoSelection;
};

}  // namespace common
