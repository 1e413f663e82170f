#pragma once

#include <QPointer>
#include <QWidget>

#include "common/Prompts.h"

// The modal questions of the programs shown with the toolkit's message boxes, file dialogs
// and input box, owned by one window and centred on it. Texts are Windows-1252 bytes, with
// the paths placed in them (MessageText.h) in UTF-8; file paths are UTF-8.
namespace common::gui {

// The path the core gets for the file a dialog's user chose (`chosen` as the toolkit gives
// it): UTF-8 with the host's separators (PathFromQString), and for a save dialog the default
// extension appended to a name typed without one. Every file dialog's answer goes through
// here; a test hands it the answer a user would give.
std::string FileDialogAnswer(const QString& chosen, const FileDialogRequest& request, bool saving);

class QtPrompts : public common::Prompts {
public:
    explicit QtPrompts(QWidget* owner = nullptr) : owner_(owner) {}

    // The window the boxes belong to; none: the active window.
    void SetOwner(QWidget* owner) { owner_ = owner; }

    void Message(const std::string& title, const std::string& text, MessageIcon icon) override;
    bool AskYesNo(const std::string& title, const std::string& text) override;
    std::string SaveFileName(const FileDialogRequest& request) override;
    std::string OpenFileName(const FileDialogRequest& request) override;
    std::string InputText(const std::string& title, const std::string& prompt) override;

private:
    QWidget* Owner() const;

    QPointer<QWidget> owner_;
};

}  // namespace common::gui
