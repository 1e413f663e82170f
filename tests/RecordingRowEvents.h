#pragma once

#include <vector>

namespace testsupport {

// Counts what a row model tells its window of its rows (common::RowEvents): `Events` is the
// program's events class, and a program's recorder adds what else its window hears.
template <typename Events>
class RecordingRowEvents : public Events {
public:
    int aboutToReset = 0;
    int reset = 0;
    int cellsChanged = 0;
    int selectionChanged = 0;
    std::vector<bool> busy;

    void RowsAboutToBeReset() override { ++aboutToReset; }
    void RowsReset() override { ++reset; }
    void CellsChanged() override { ++cellsChanged; }
    void SelectionChanged() override { ++selectionChanged; }
    void SetBusy(bool on) override { busy.push_back(on); }
};

}  // namespace testsupport
