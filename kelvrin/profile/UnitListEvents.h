#pragma once

#include <string>

#include "common/RowChanges.h"

// What Kelvrin's unit list model tells the main window, and how its commands end.
namespace kelvrin {

// What the main window is told after an operation. Each public operation of
// UnitListModel sends at most one of RowsReset or CellsChanged, once, at its end, however
// many rows it visited. RowsAboutToBeReset comes before the rows change, RowsReset after.
class UnitListEvents : public common::RowEvents {
public:
    // The rows' events (RowEvents): the check boxes are cells.
    // The main window's caption (Caption()).
    virtual void CaptionChanged() {}
    // The texts of the status bar's two panels.
    virtual void StatusChanged() {}
    // The picture area (Picture()).
    virtual void PictureChanged() {}
    // Nodes were added to the tree or cleared, or their pictures or expansion changed.
    virtual void TreeChanged() {}
    // The model selected another tree node.
    virtual void TreeSelectionChanged() {}
    // PreviewAI built the AI text anew (PreviewText()), also for "Save AI".
    virtual void PreviewChanged() {}
    // Whether the window can show the picture file `path` (a JPEG it can decode). A
    // picture it cannot show counts as a missing one.
    virtual bool CanLoadPicture(const std::string& /*path*/) { return true; }
    // The store could not be written at the end of an operation (`error` names the file
    // and the reason, as LastWriteError). Told once per operation, after its other events.
    virtual void WriteFailed(const std::string& /*error*/) {}
};

// How the opening of the main window ended.
enum class OpenOutcome {
    ScanDue,  // "scandir" is "yes": the window starts a rescan instead of listing
    Listed,   // list, tree, settings, chances and the first row's picture are shown
    Failed,   // a step failed (no rows, no picture for the first row): "scandir" = "no"
};

enum class SaveAiResult {
    Saved,      // the file was written
    Cancelled,  // the save dialog was cancelled: the empty message box, nothing written
    Failed,     // the file could not be written: a message box named it and the reason
};

// Who opens the main window.
enum class OpenMode {
    Window,     // the main window at start-up or after a rescan's message: a due scan wins
    AfterScan,  // the main window a scan reopens: lists whatever "scandir" says, so a "yes"
                // that could not be replaced does not start the scan again
    Tool,       // kelvrin-cli: lists whatever "scandir" says and stores nothing in ai.dat
};

}  // namespace kelvrin
