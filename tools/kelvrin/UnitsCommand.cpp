// kelvrin-cli units [--node TEXT]: the unit list after the main window's opening (and a
// click on a tree node).

#include "tools/kelvrin/Cli.h"
#include "tools/kelvrin/Opening.h"

namespace kelvrin::cli {

int UnitsCommand(const Args& arguments, std::ostream& out, std::ostream& err) {
    Args args = arguments;
    std::string node;
    if (!TakeNodeOption(args, node, err)) return 1;
    if (!args.empty()) {
        err << "usage: kelvrin-cli units [--node TEXT]\n";
        return 1;
    }
    Opening opening;
    if (!opening.Open(err)) return 1;
    if (!node.empty() && !opening.ClickNode(node, err)) return 1;
    opening.PrintUnits(out);
    return 0;
}

}  // namespace kelvrin::cli
