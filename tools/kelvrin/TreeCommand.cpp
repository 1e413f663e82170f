// kelvrin-cli tree: the unit tree after the main window's opening.

#include "tools/kelvrin/Cli.h"
#include "tools/kelvrin/Opening.h"

namespace kelvrin::cli {

int TreeCommand(const Args& args, std::ostream& out, std::ostream& err) {
    if (!args.empty()) {
        err << "usage: kelvrin-cli tree\n";
        return 1;
    }
    Opening opening;
    if (!opening.Open(err)) return 1;
    opening.PrintTree(out);
    return 0;
}

}  // namespace kelvrin::cli
