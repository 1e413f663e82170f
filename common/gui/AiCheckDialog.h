#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <QDialog>

#include "common/AiTextCheck.h"
#include "common/Prompts.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;

// "Check AI Text..." of both programs: the file asked for, read and checked as the game
// reads it, and the findings shown in a list beside the text.
namespace common::gui {

// The findings of one AI text: a list of findings ("Line N: TEXT") above a read-only view
// of the text. A double click or Enter on a finding selects its line in the view.
class AiCheckDialog : public QDialog {
    Q_OBJECT

public:
    // `path` UTF-8; `lines` the text's lines as AiTextLinesOf gives them.
    AiCheckDialog(QWidget* parent, std::string_view path, const std::vector<std::string>& lines,
                  const std::vector<AiFinding>& findings);

    QListWidget* Findings() const { return findings_; }
    QPlainTextEdit* TextView() const { return textView_; }
    // Selects line `line` (from 1) of the text, scrolled into view, and moves the focus
    // there.
    void ShowLine(size_t line);

private:
    void onFindingActivated(QListWidgetItem* item);

    QListWidget* findings_ = nullptr;
    QPlainTextEdit* textView_ = nullptr;
};

// The open dialog of "Check AI Text...".
FileDialogRequest CheckAiTextDialog();

// "Check AI Text...": asks for the file through `prompts`, reads it (a file that cannot be
// read is told in a message), checks it with `rules` against the names `names` gives and
// shows the findings in an AiCheckDialog, or tells in a message that there is nothing to
// report. `programTitle` titles the messages. Nothing of the profile changes.
void CheckAiTextCommand(QWidget* parent, Prompts& prompts, std::string_view programTitle,
                        const AiCheckRules& rules, const std::function<AiNames()>& names);

}  // namespace common::gui
