#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>

class QModelIndex;
class QTreeView;
#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "common/Prompts.h"

class QWidget;

// Qt values as the test failures print them.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QSize& size, std::ostream* out) {
    *out << size.width() << " x " << size.height();
}
inline void PrintTo(const QPoint& point, std::ostream* out) {
    *out << "(" << point.x() << ", " << point.y() << ")";
}

// What the window tests of both programs share: prompts answered from a script, finding
// controls by name, answering modal windows.
namespace guitest {

// The next answer of a script; a question with no answer left is a test failure (`what`
// names it) and gets an empty answer, as if cancelled.
std::string NextAnswer(std::deque<std::string>& answers, const std::string& what);

// A prompt seam that answers from queues given in advance and records every question.
// A question with no answer queued is a test failure and is answered as if cancelled.
class ScriptedPrompts : public common::Prompts {
public:
    struct Shown {
        std::string title;
        std::string text;  // without the marks of its UTF-8 parts (common::PlainMessage)
        common::MessageIcon icon = common::MessageIcon::None;
        QString shown;  // what the box shows (common::gui::MessageToQString)
    };

    std::vector<Shown> messages;
    std::vector<Shown> questions;
    std::vector<common::FileDialogRequest> saveRequests;
    std::vector<common::FileDialogRequest> openRequests;
    std::vector<std::pair<std::string, std::string>> inputs;  // title, prompt

    // When set, save and open requests are shown in the toolkit's own file dialogs (the
    // programs' QtPrompts), for the test to answer like a user: the chosen path then comes
    // back through the same conversion a user's choice goes through.
    bool realFileDialogs = false;

    std::deque<bool> yesNoAnswers;
    // The files the user chooses (UTF-8), handed to the core through
    // common::gui::FileDialogAnswer as a file dialog's answer is.
    std::deque<std::string> saveAnswers;
    std::deque<std::string> openAnswers;
    std::deque<std::string> inputAnswers;
    // Run while an open dialog is shown, before it answers: what another program does
    // while the user picks a file.
    std::function<void()> whileOpenDialogShown;

    void Message(const std::string& title, const std::string& text,
                 common::MessageIcon icon) override;
    bool AskYesNo(const std::string& title, const std::string& text) override;
    std::string SaveFileName(const common::FileDialogRequest& request) override;
    std::string OpenFileName(const common::FileDialogRequest& request) override;
    std::string InputText(const std::string& title, const std::string& prompt) override;
};

// A folder name beyond ASCII and beyond Windows-1252, in UTF-8: "Größe Ω" (Ω has no
// Windows-1252 form).
inline constexpr const char* kFolderBeyondAscii =
    "Gr\xC3\xB6\xC3\x9F"
    "e \xCE\xA9";

// Fails the test for each message shown that tells a file could not be written, read or
// exported.
void ExpectNoFileFailureTold(const ScriptedPrompts& prompts);

// Every column of `list` is at least its designed width (`designedUnits`, in window units),
// its header's width and the width each of its cells asks for.
void ExpectColumnsFit(QTreeView* list, const std::vector<int>& designedUnits);

// Sends the tooltip request the pointer resting on a cell makes; the tooltip shown then
// (empty when none is).
QString ToolTipOf(QTreeView* view, const QModelIndex& index);

// The child of `parent` of this name and type; fails the test when there is none.
template <typename T>
T* Find(QObject* parent, const char* name) {
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr) ADD_FAILURE() << "no " << name;
    return found;
}

// Runs `answer` on the first modal window that comes up while `open` runs (it is looked
// for every few milliseconds) and that `answer` takes (returns true for); `answer` must
// close it. Whether one came up.
bool AnswerModalWidget(const std::function<void()>& open,
                       const std::function<bool(QWidget*)>& answer);

// The same for the first modal window of type T.
template <typename T>
bool AnswerModal(const std::function<void()>& open, const std::function<void(T&)>& answer) {
    return AnswerModalWidget(open, [&answer](QWidget* widget) {
        auto* dialog = qobject_cast<T*>(widget);
        if (dialog == nullptr) return false;
        answer(*dialog);
        return true;
    });
}

// Runs `open`, which shows the toolkit's file dialog (ScriptedPrompts::realFileDialogs),
// and chooses the file `path` (UTF-8) in it as a user would. Whether a file dialog came up.
bool ChooseInFileDialog(const std::function<void()>& open, const std::string& path);

// Closes the modal dialog that is open now (for windows shown with exec()).
void CloseActiveModal();

}  // namespace guitest
