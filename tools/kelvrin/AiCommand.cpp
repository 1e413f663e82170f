// kelvrin-cli ai OUT_FILE [--node TEXT]: the file "Save AI" writes after the main window's
// opening (and a click on a tree node).

#include <sstream>

#include "common/MessageText.h"
#include "kelvrin/profile/AiText.h"
#include "tools/kelvrin/Cli.h"
#include "tools/kelvrin/Opening.h"

namespace kelvrin::cli {

int AiCommand(const Args& arguments, std::ostream&, std::ostream& err) {
    Args args = arguments;
    std::string node;
    if (!TakeNodeOption(args, node, err)) return 1;
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
        err << "usage: kelvrin-cli ai OUT_FILE [--node TEXT]\n";
        return 1;
    }
    Opening opening;
    if (!opening.Open(err)) return 1;
    if (!node.empty() && !opening.ClickNode(node, err)) return 1;
    // The save dialog is answered with OUT_FILE; the message box of a failed write (the
    // file and the reason) becomes the error line.
    std::ostringstream message;
    ::cli::ArgumentPrompts prompts(args[0], message);
    const SaveAiResult result = opening.Model().SaveAi(prompts);
    if (!opening.Report(err)) return 1;
    if (result == SaveAiResult::Saved) return 0;
    std::string reason = message.str();
    if (!reason.empty() && reason.back() == '\n') reason.pop_back();
    const std::string prefix = common::PlainMessage(AiWriteFailure(args[0], ""));
    if (reason.starts_with(prefix)) reason.erase(0, prefix.size());
    return ::cli::Fail(err, args[0], reason.empty() ? "not written" : reason);
}

}  // namespace kelvrin::cli
