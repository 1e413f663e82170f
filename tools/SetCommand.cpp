// vuz-cli set [UNIT...] [--node KEY]... [--weight W] [--limit L] [--on|--off] [--game-dir DIR]
// and vuz-cli category NAME [--weight W] [--limit L] [--on|--off]: what the weights dialogs'
// OK and the on/off toggles write, for named units, the units of tree nodes or a category,
// as one store write.
// All or nothing: anything refused leaves the store as it was, byte for byte.

#include <vector>

#include "common/Files.h"
#include "common/ProfileStore.h"
#include "common/Text.h"
#include "common/ini/IniFile.h"
#include "tools/CatalogueSetup.h"
#include "tools/Cli.h"
#include "vuz/profile/CategoryListModel.h"
#include "vuz/profile/Names.h"
#include "vuz/profile/ProfileStore.h"
#include "vuz/profile/UnitTree.h"

namespace cli {

namespace {

constexpr const char* kSetUsage =
    "usage: vuz-cli set [UNIT...] [--node KEY]... [--weight W] [--limit L] [--on|--off] "
    "[--game-dir DIR]\n";

// The names of the rows a click on `node` lists with every archive kind shown.
std::vector<std::string> NodeUnitNames(const vuz::Catalogue& catalogue, const vuz::UnitTree& tree,
                                       size_t node) {
    std::vector<std::string> names;
    const vuz::ViewFilter everyKind;
    for (size_t position = 1; position <= catalogue.AllUnits.Count(); ++position) {
        const vuz::UnitPtr& unit = catalogue.AllUnits.Item(position);
        if (unit && vuz::PassesViewFilter(*unit, everyKind) &&
            vuz::NodeHoldsUnit(tree, node, *unit))
            names.push_back(unit->Name.str());
    }
    return names;
}

// Writes the values into each section as one change of the store: under its lock, from
// the bytes on disk, every value checked before the one write; anything refused writes
// nothing. 1 with the error line printed when the change was refused.
int WriteValues(vuz::ProfileStore& store, const std::vector<std::string>& sections,
                const ValueOptions& values, std::ostream& err) {
    common::StoreUpdate update(store.Path());
    if (!update.Locked()) return Fail(err, store.Path(), update.Error());
    bool written = true;
    std::string error;
    for (const std::string& section : sections) {
        if (values.HasWeight)
            written = store.Write(section, vuz::kWeightKey, values.Weight) && written;
        if (values.HasLimit)
            written = store.Write(section, vuz::kLimitKey, values.Limit) && written;
        // The toggle writes the defaults of an empty weight and limit.
        if (store.ReadOrDefault(section, vuz::kWeightKey).empty()) written = false;
        if (store.ReadOrDefault(section, vuz::kLimitKey).empty()) written = false;
        if (values.State != ValueOptions::Switch::Keep)
            written = store.Write(section, vuz::kDisabledKey,
                                  values.State == ValueOptions::Switch::On ? vuz::kDisabledNo
                                                                           : vuz::kDisabledYes) &&
                      written;
        if (!written && error.empty()) error = store.LastError();
    }
    if (written && update.Commit(error)) return 0;
    update.Abandon();
    err << vuz::StoreWriteFailure(error) << '\n';
    return 1;
}

}  // namespace

int SetCommand(const Args& arguments, std::ostream&, std::ostream& err) {
    Args args = arguments;
    std::string gameDir;
    ValueOptions values;
    UnitChoice choice;
    if (!TakeGameDirOption(args, gameDir, err)) return 1;
    if (!TakeValueOptions(args, values, err)) return 1;
    if (!TakeUnitChoice(args, choice, kSetUsage, err)) return 1;
    vuz::Catalogue catalogue;
    if (!ScanForCli(gameDir, catalogue, err)) return 1;

    // The rows' texts at the tree's root with every archive kind shown: the unit names.
    std::vector<std::string> listNames;
    for (size_t position = 1; position <= catalogue.AllUnits.Count(); ++position) {
        const vuz::UnitPtr& unit = catalogue.AllUnits.Item(position);
        if (unit) listNames.push_back(unit->Name.str());
    }
    ChosenSections chosen(listNames);
    for (const std::string& name : choice.Names)
        if (!chosen.AddNamed(name, err)) return 1;
    if (!choice.Nodes.empty()) {
        vuz::UnitTree tree;
        vuz::BuildUnitTree(tree, catalogue);
        for (const std::string& key : choice.Nodes) {
            const size_t node = tree.Find(key);
            if (node == vuz::UnitTree::kNoNode)
                return Fail(err, key, "no such node in the unit tree");
            chosen.AddNodeUnits(NodeUnitNames(catalogue, tree, node));
        }
    }
    vuz::ProfileStore store(catalogue.ProgramFolder);
    return WriteValues(store, chosen.Sections(), values, err);
}

int CategoryCommand(const Args& arguments, std::ostream&, std::ostream& err) {
    Args args = arguments;
    ValueOptions values;
    if (!TakeValueOptions(args, values, err)) return 1;
    if (args.size() != 1) {
        err << "usage: vuz-cli category NAME [--weight W] [--limit L] [--on|--off]\n";
        return 1;
    }
    std::string section;
    for (const vuz::Category& category : vuz::kCategories)
        if (common::ToLower(category.Text) == common::ToLower(args[0])) section = category.Text;
    if (section.empty()) return Fail(err, args[0], "no category of that name in the category list");
    vuz::ProfileStore store(common::ProgramFolder("VUZ_HOME"));
    return WriteValues(store, {section}, values, err);
}

}  // namespace cli
