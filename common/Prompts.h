#pragma once

#include <string>
#include <string_view>

// The modal questions a program puts to the user: message boxes, Yes/No confirmations,
// file dialogs and the input box. The windows implement this interface with the toolkit's
// dialogs; tests answer it from a script. Operations that need an answer take a Prompts&
// so that they stay complete without a window.
namespace common {

enum class MessageIcon { None, Information };

// What a file-open or file-save dialog shows.
struct FileDialogRequest {
    std::string title;
    std::string fileName;     // the name proposed in the name box, such as "*.vuz"
    std::string filter;       // "*.vuz", or pairs "Applications (*.exe)|*.exe|..."
    std::string defaultExt;   // without the dot; appended to a name typed without one
    std::string startFolder;  // empty: where the dialog starts by itself
    // Only the host's programs may be chosen: on hosts whose programs carry no extension
    // the filter cannot say so, and the dialog offers the files marked executable.
    bool programsOnly = false;
};

class Prompts {
public:
    virtual ~Prompts() = default;

    // A message box with the single button OK.
    virtual void Message(const std::string& title, const std::string& text, MessageIcon icon) = 0;
    // A message box with the buttons Yes and No; true for Yes.
    virtual bool AskYesNo(const std::string& title, const std::string& text) = 0;
    // The path the user chose in a file-save dialog, with the default extension appended
    // to a name typed without one (WithDefaultExtension); empty when cancelled.
    virtual std::string SaveFileName(const FileDialogRequest& request) = 0;
    // The path of the existing file the user chose in a file-open dialog, exactly as
    // chosen (the default extension only picks what the dialog lists); empty when
    // cancelled.
    virtual std::string OpenFileName(const FileDialogRequest& request) = 0;
    // The text typed into an input box, in UTF-8 (what is asked for is the name of a new
    // folder, a path's part); empty when cancelled or left empty.
    virtual std::string InputText(const std::string& title, const std::string& prompt) = 0;
};

// `path` with "." and `defaultExt` appended when its file name has no extension; what
// file dialogs do with a name typed without one. Unchanged when `defaultExt` is empty.
inline std::string WithDefaultExtension(std::string_view path, std::string_view defaultExt) {
    std::string result(path);
    if (defaultExt.empty() || result.empty()) return result;
    const size_t nameStart = result.find_last_of("\\/");
    const size_t dot = result.find_last_of('.');
    const bool hasExtension =
        dot != std::string::npos && (nameStart == std::string::npos || dot > nameStart);
    if (!hasExtension) {
        result += '.';
        result += defaultExt;
    }
    return result;
}

}  // namespace common
