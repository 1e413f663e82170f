#pragma once

#include <QObject>
#include <functional>
#include <string>
#include <utility>

#include "common/Prompts.h"
#include "common/UndoHistory.h"

class QAction;
class QMenu;

namespace common::gui {

// A main window's "Undo" and "Redo" entries over its profile's undo history. Each names
// the step it would take ("Undo weight of ARMCOM"), greyed when there is none; Ctrl+Z
// undoes, Ctrl+Y and Ctrl+Shift+Z redo. Every command that may change the store runs
// through Run, as one step. Both programs' main windows use it; what a window shows after
// a step and how it tells a write that failed are its own (Reactions).
class UndoMenu : public QObject {
    Q_OBJECT

public:
    struct Reactions {
        // After an undo or redo that was done: the window shows the store as it now is.
        std::function<void()> stepTaken;
        // An undo or redo that could not be written; `error` says why.
        std::function<void(const std::string& error)> writeFailed;
    };

    UndoMenu(UndoHistory& history, Prompts& prompts, std::string programTitle, Reactions reactions,
             QObject* parent);

    // Adds a separator and the two entries at the end of `menu`.
    void AddEntries(QMenu* menu);

    // Runs a command that may change the store as one undo step named `caption`, and
    // returns what it returns. The entries are brought up to date after it, whichever way
    // it ends.
    template <typename Command>
    auto Run(std::string caption, Command&& command) {
        struct RefreshAfter {
            UndoMenu* menu;
            ~RefreshAfter() { menu->Refresh(); }
        } refresh{this};
        UndoHistory::Step step(&history_, std::move(caption));
        return std::forward<Command>(command)();
    }

    void Undo() { Take(false); }
    void Redo() { Take(true); }
    // The entries name the steps the history now holds.
    void Refresh();

    QAction* UndoAction() const { return undoAction_; }
    QAction* RedoAction() const { return redoAction_; }

private:
    void Take(bool redo);

    UndoHistory& history_;
    Prompts& prompts_;
    std::string programTitle_;
    Reactions reactions_;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
};

}  // namespace common::gui
