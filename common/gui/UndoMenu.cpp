/*
 * Undo and Redo menu entries kept in step with an undo history. AddEntries makes the actions and
 * wires them to Take, which asks the history for one step and, by its result, calls the caller's
 * reactions or shows a message. Refresh retitles and greys the entries from the history's
 * captions, and does nothing until AddEntries has made them.
 */
#include "common/gui/UndoMenu.h"

#include <QAction>
#include <QMenu>

#include "common/gui/Cp1252.h"
#include "common/gui/MainWindowParts.h"

namespace common::gui {

UndoMenu::UndoMenu(UndoHistory& history, Prompts& prompts, std::string programTitle,
                   Reactions reactions, QObject* parent)
    : QObject(parent),
      history_(history),
      prompts_(prompts),
      programTitle_(std::move(programTitle)),
      reactions_(std::move(reactions)) {}

void UndoMenu::AddEntries(QMenu* menu) {
    MenuSeparator(menu, "undoSeparator");
    undoAction_ = MenuEntry(menu, "undoAction", "Undo");
    undoAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    connect(undoAction_, &QAction::triggered, this, &UndoMenu::Undo);
    redoAction_ = MenuEntry(menu, "redoAction", "Redo");
    redoAction_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(redoAction_, &QAction::triggered, this, &UndoMenu::Redo);
    // The entries match the history from the moment they exist.
    Refresh();
}

void UndoMenu::Take(bool redo) {
    std::string error;
    // `error` is read only for WriteFailed, where the reaction passes it on.
    switch (redo ? history_.Redo(&error) : history_.Undo(&error)) {
        case UndoHistory::Result::Done:
            if (reactions_.stepTaken) reactions_.stepTaken();
            break;
        case UndoHistory::Result::ChangedOutside:
            prompts_.Message(programTitle_, UndoRefusedText(history_.StorePath(), redo),
                             MessageIcon::Information);
            break;
        case UndoHistory::Result::WriteFailed:
            if (reactions_.writeFailed) reactions_.writeFailed(error);
            break;
        case UndoHistory::Result::Nothing:
            break;
    }
    // Every outcome ends here, so the captions match whatever the history now holds.
    Refresh();
}

void UndoMenu::Refresh() {
    // Run calls Refresh after each command, which can happen before AddEntries has made the
    // actions.
    if (undoAction_ == nullptr) return;
    const std::string undo = history_.UndoCaption();
    const std::string redo = history_.RedoCaption();
    // An empty caption means there is no step, giving a greyed "Undo"; a caption such as "weight
    // of X" gives "Undo weight of X", enabled.
    undoAction_->setText(FromCp1252(undo.empty() ? "Undo" : "Undo " + undo));
    undoAction_->setEnabled(!undo.empty());
    redoAction_->setText(FromCp1252(redo.empty() ? "Redo" : "Redo " + redo));
    redoAction_->setEnabled(!redo.empty());
}

}  // namespace common::gui
