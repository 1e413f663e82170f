// The main window's undo and redo of the profile's changes: two entries after the "&Units"
// menu's own, each naming the step it would take.

#include <QAction>
#include <QMenu>

#include "common/MessageText.h"
#include "common/gui/Cp1252.h"
#include "common/gui/MainWindowParts.h"
#include "kelvrin/profile/Names.h"
#include "kelvrin/shell/MainWindow.h"
#include "kelvrin/shell/StartupWorker.h"

namespace kelvrin::shell {

// Adds a separator, then Undo (Ctrl+Z) and Redo (Ctrl+Y or Ctrl+Shift+Z); the closing refresh sets
// their captions and enabled state from the history at once, so an entry starts disabled when the
// history offers no caption for it.
void MainWindow::CreateUndoEntries(QMenu* menu) {
    common::gui::MenuSeparator(menu, "unitsSeparator1");
    undoAction_ = common::gui::MenuEntry(menu, "undoAction", "Undo");
    undoAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    connect(undoAction_, &QAction::triggered, this, &MainWindow::Undo);
    redoAction_ = common::gui::MenuEntry(menu, "redoAction", "Redo");
    redoAction_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(redoAction_, &QAction::triggered, this, &MainWindow::Redo);
    RefreshUndoEntries();
}

void MainWindow::Undo() {
    UndoOrRedo(false);
}

void MainWindow::Redo() {
    UndoOrRedo(true);
}

// Undo and Redo share this path, with redo choosing the history's Redo over Undo; the history
// fills error for a failed write.
void MainWindow::UndoOrRedo(bool redo) {
    std::string error;
    using Result = common::UndoHistory::Result;
    const Result result = redo ? history_->Redo(&error) : history_->Undo(&error);
    if (result == Result::Done) {
        // As after an import: the list refilled for the current node, the store reloaded
        // and the chances recomputed.
        rows_->RefillList();
    } else if (result == Result::ChangedOutside) {
        // The history refused the step: the message names the store's path and which direction was
        // asked, and nothing is reloaded.
        worker_.Prompts().Message(std::string(kProgramTitle),
                                  common::UndoRefusedText(store_.Path(), redo),
                                  common::MessageIcon::Information);
    } else if (result == Result::WriteFailed) {
        worker_.Prompts().Message(std::string(kProgramTitle), common::MessageUtf8(error),
                                  common::MessageIcon::Information);
    }
    // Runs after every outcome, failures included, so the captions follow what the history now
    // holds.
    RefreshUndoEntries();
}

void MainWindow::RefreshUndoEntries() {
    // Guards calls made before CreateUndoEntries built the actions; redoAction_ is created
    // alongside undoAction_.
    if (undoAction_ == nullptr) return;
    const std::string undo = history_->UndoCaption();
    const std::string redo = history_->RedoCaption();
    // A caption "Switch all on" gives "Undo Switch all on"; an empty caption leaves plain "Undo"
    // and disables the entry.
    undoAction_->setText(common::gui::FromCp1252(undo.empty() ? "Undo" : "Undo " + undo));
    undoAction_->setEnabled(!undo.empty());
    redoAction_->setText(common::gui::FromCp1252(redo.empty() ? "Redo" : "Redo " + redo));
    redoAction_->setEnabled(!redo.empty());
}

}  // namespace kelvrin::shell
