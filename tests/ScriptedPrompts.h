#pragma once

#include <deque>
#include <string>
#include <vector>

#include "common/MessageText.h"
#include "common/Prompts.h"

namespace testsupport {

// Answers prompts from a script and records what was asked. Yes/No questions take the
// next of `yesNoAnswers` (No when none is left), both file dialogs the next of
// `fileAnswers` (cancelled when none is left), the input box nothing.
class ScriptedPrompts : public common::Prompts {
public:
    std::deque<bool> yesNoAnswers;
    std::deque<std::string> fileAnswers;  // for both file dialogs, in order
    // "message:TITLE|TEXT", "yesno:TITLE|TEXT", "save:TITLE", "open:TITLE", "input:TITLE"
    std::vector<std::string> asked;
    std::vector<common::FileDialogRequest> requests;  // of both file dialogs, in order

    void Message(const std::string& title, const std::string& text, common::MessageIcon) override {
        asked.push_back("message:" + title + "|" + common::PlainMessage(text));
    }
    bool AskYesNo(const std::string& title, const std::string& text) override;
    std::string SaveFileName(const common::FileDialogRequest& request) override;
    std::string OpenFileName(const common::FileDialogRequest& request) override;
    std::string InputText(const std::string& title, const std::string&) override {
        asked.push_back("input:" + title);
        return {};
    }

private:
    std::string NextFile();
};

}  // namespace testsupport
