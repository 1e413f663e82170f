/*
 * Answers prompts from scripted queues and records each question in `asked` before answering it.
 * Each answer is taken from the front of its queue, so the queue shrinks by one per question. An
 * empty queue gives No or an empty file name. Both file dialogs draw on the one queue through
 * NextFile.
 */
#include "tests/ScriptedPrompts.h"

namespace testsupport {

bool ScriptedPrompts::AskYesNo(const std::string& title, const std::string& text) {
    asked.push_back("yesno:" + title + "|" + common::PlainMessage(text));
    if (yesNoAnswers.empty()) return false;
    const bool answer = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return answer;
}

std::string ScriptedPrompts::NextFile() {
    if (fileAnswers.empty()) return {};
    std::string answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

std::string ScriptedPrompts::SaveFileName(const common::FileDialogRequest& request) {
    asked.push_back("save:" + request.title);
    requests.push_back(request);
    return NextFile();
}

std::string ScriptedPrompts::OpenFileName(const common::FileDialogRequest& request) {
    asked.push_back("open:" + request.title);
    requests.push_back(request);
    return NextFile();
}

}  // namespace testsupport
