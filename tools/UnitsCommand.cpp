// vuz-cli units [--game-dir DIR] [--node KEY]: the unit list after the program's startup
// (and a click on a tree node), as the window shows it.

#include "tools/CatalogueSetup.h"
#include "tools/Cli.h"
#include "tools/ProfileSession.h"
#include "vuz/profile/ProfileStore.h"

namespace cli {

int UnitsCommand(const Args& arguments, std::ostream& out, std::ostream& err) {
    Args args = arguments;
    std::string gameDir;
    std::string node;
    if (!TakeGameDirOption(args, gameDir, err)) return 1;
    if (!TakeOption(args, "--node", node) || !args.empty()) {
        err << "usage: vuz-cli units [--game-dir DIR] [--node KEY]\n";
        return 1;
    }
    ProfileSession session;
    if (!session.Scan(gameDir, err)) return 1;
    session.Start();
    if (!node.empty()) {
        const size_t index = session.tree.Find(node);
        if (index == vuz::UnitTree::kNoNode)
            return Fail(err, node, "no such node in the unit tree");
        session.tree.Select(index);
        session.units->ShowSelectedNode();
    }
    if (!session.WriteFailure().empty()) {
        err << vuz::StoreWriteFailure(session.WriteFailure()) << '\n';
        return 1;
    }
    PrintUnitRows(*session.units, out);
    return 0;
}

}  // namespace cli
