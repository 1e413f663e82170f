// vuz-cli set [UNIT...] [--node KEY]... [--weight W] [--limit L] [--on|--off] [--game-dir DIR]
// and vuz-cli category NAME [--weight W] [--limit L] [--on|--off]: what the weights dialogs'
// OK and the on/off toggles write, for named units, the units of tree nodes or a category,
// as one store write.
// All or nothing: anything refused leaves the store as it was, byte for byte.

#include <optional>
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

// Vuz's store: the weight, limit and on/off of a unit or category section. The toggle
// writes the defaults of an empty weight and limit.
class VuzStore : public SectionWriter {
public:
    explicit VuzStore(const std::string& programFolder) : store_(programFolder) {}

    std::string StorePath() override { return store_.Path(); }
    bool WriteSection(const std::string& section, const ValueOptions& values) override {
        bool written = true;
        if (values.HasWeight)
            written = store_.Write(section, vuz::kWeightKey, values.Weight) && written;
        if (values.HasLimit)
            written = store_.Write(section, vuz::kLimitKey, values.Limit) && written;
        if (store_.ReadOrDefault(section, vuz::kWeightKey).empty()) written = false;
        if (store_.ReadOrDefault(section, vuz::kLimitKey).empty()) written = false;
        if (values.State != ValueOptions::Switch::Keep)
            written = store_.Write(section, vuz::kDisabledKey,
                                   values.State == ValueOptions::Switch::On ? vuz::kDisabledNo
                                                                            : vuz::kDisabledYes) &&
                      written;
        return written;
    }
    std::string LastError() override { return store_.LastError(); }
    void TellNotWritten(const std::string& error, std::ostream& err) override {
        err << vuz::StoreWriteFailure(error) << '\n';
    }

private:
    vuz::ProfileStore store_;
};

// The units of the scanned installation: the rows at the tree's root with every archive
// kind shown, and the rows of a tree node. Neither reads the store.
class VuzUnits : public UnitSource {
public:
    explicit VuzUnits(std::string gameDir) : gameDir_(std::move(gameDir)) {}

    bool Prepare(std::ostream& err) override {
        if (!ScanForCli(gameDir_, catalogue_, err)) return false;
        store_.emplace(catalogue_.ProgramFolder);
        return true;
    }
    SectionWriter& Store() override { return *store_; }
    bool ReadUnitNames(std::vector<std::string>& names, std::ostream&) override {
        // The rows' texts at the tree's root with every archive kind shown: the unit names.
        for (size_t position = 1; position <= catalogue_.AllUnits.Count(); ++position) {
            const vuz::UnitPtr& unit = catalogue_.AllUnits.Item(position);
            if (unit) names.push_back(unit->Name.str());
        }
        return true;
    }
    bool NodeUnits(const std::string& key, std::vector<std::string>& names,
                   std::ostream& err) override {
        if (!treeBuilt_) {
            vuz::BuildUnitTree(tree_, catalogue_);
            treeBuilt_ = true;
        }
        const size_t node = tree_.Find(key);
        if (node == vuz::UnitTree::kNoNode)
            return Fail(err, key, "no such node in the unit tree") == 0;
        names = NodeUnitNames(catalogue_, tree_, node);
        return true;
    }

private:
    std::string gameDir_;
    vuz::Catalogue catalogue_;
    vuz::UnitTree tree_;
    bool treeBuilt_ = false;
    std::optional<VuzStore> store_;
};

}  // namespace

int SetCommand(const Args& arguments, std::ostream&, std::ostream& err) {
    Args args = arguments;
    std::string gameDir;
    if (!TakeGameDirOption(args, gameDir, err)) return 1;
    VuzUnits units(gameDir);
    return SetUnits(args, kSetUsage, units, err);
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
    VuzStore store(common::ProgramFolder("VUZ_HOME"));
    return WriteSections(store, {section}, values, err);
}

}  // namespace cli
