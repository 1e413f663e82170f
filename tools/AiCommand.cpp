#include <algorithm>
#include <string>

#include "common/Files.h"
#include "common/Prompts.h"
#include "tools/CatalogueSetup.h"
#include "vuz/profile/AiText.h"
#include "vuz/profile/CategoryListModel.h"
#include "vuz/profile/ProfileStore.h"
#include "vuz/profile/UnitListModel.h"
#include "vuz/profile/UnitTree.h"

namespace cli {

namespace {

constexpr const char* kAiUsage =
    "usage: vuz-cli ai OUT_FILE [--game-dir DIR] [--preview] [--no-cavedog] "
    "[--no-third-party]\n";

// Hears the row models' failed store writes; the first one is what the user is told.
class StoreFailures : public vuz::UnitListEvents, public vuz::CategoryListEvents {
public:
    void WriteFailed(const std::string& error) override {
        if (first_.empty()) first_ = error;
    }
    const std::string& First() const { return first_; }

private:
    std::string first_;
};

}  // namespace

// vuz-cli ai OUT_FILE [--game-dir DIR] [--preview] [--no-cavedog] [--no-third-party]:
// the AI text that "Save AI" writes right after the program has started on the same
// program folder and game directory (with --preview, the preview's text). The profile
// store receives what startup and "Save AI" write there: the missing defaults. A store that
// cannot be written is told on `err`, and the status is 1 even when the text was written.
int AiCommand(const Args& arguments, std::ostream&, std::ostream& err) {
    Args args = arguments;
    std::string gameDir;
    if (!TakeGameDirOption(args, gameDir, err)) return 1;
    const bool preview = TakeFlag(args, "--preview");
    const bool noCavedog = TakeFlag(args, "--no-cavedog");
    const bool noThirdParty = TakeFlag(args, "--no-third-party");
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
        err << kAiUsage;
        return 1;
    }
    const std::string outFile = args[0];

    vuz::Catalogue catalogue;
    if (!ScanForCli(gameDir, catalogue, err)) return 1;

    // Startup: the tree with its root selected, the list, the category list, the first
    // refresh and the build-chance switch.
    vuz::ProfileStore store(catalogue.ProgramFolder);
    vuz::UnitTree tree;
    vuz::UnitListModel units(catalogue, tree, store);
    vuz::CategoryListModel categories(store);
    StoreFailures failures;
    units.SetEvents(&failures);
    categories.SetEvents(&failures);
    // Told once, whichever step failed first; the text is still written.
    auto storeStatus = [&failures, &err](int status) {
        if (failures.First().empty()) return status;
        err << vuz::StoreWriteFailure(failures.First()) << '\n';
        return 1;
    };
    vuz::BuildUnitTree(tree, catalogue);
    units.FillUnitList();
    categories.BuildCategoryList();
    units.ShowSelectedNode();
    units.ShowBuildChance();
    // The View menu's filters, unticked by the user.
    if (noCavedog) units.ToggleCavedogUnits();
    if (noThirdParty) units.ToggleThirdPartyUnits();

    if (preview) {
        const std::string text = vuz::PreviewAI(tree, units, categories);
        std::string reason;
        if (!common::WriteFileAtomic(outFile, text, &reason))
            return storeStatus(Fail(err, outFile, reason));
        return storeStatus(0);
    }
    ArgumentPrompts prompts(outFile, err);
    vuz::SaveAiDialog dialog;
    const vuz::SaveAiResult result = vuz::SaveAI(prompts, tree, units, categories, dialog);
    return storeStatus(result == vuz::SaveAiResult::Saved ? 0 : 1);
}

}  // namespace cli
