/*
 * Builds the test world. FillCatalogue turns UnitSpecs into catalogue records. Profile owns a
 * temporary program folder, the store in it, the tree and the unit list over them, and routes the
 * list's notices into RecordingEvents. Members are initialized in declaration order, so dir exists
 * before the store takes its path, and the catalogue exists before the model is bound to it.
 */
#include "vuz/profile/tests/ProfileFixture.h"

#include <map>
#include <memory>
#include <stdexcept>

#include "common/Files.h"

namespace vuz::testing {

void FillCatalogue(Catalogue& catalogue, const std::vector<UnitSpec>& units) {
    std::map<std::string, std::shared_ptr<GameArchive>> archives;
    for (const UnitSpec& wanted : units) {
        // operator[] inserts an empty pointer the first time a name is seen, so all units of one
        // archive name share one GameArchive.
        std::shared_ptr<GameArchive>& archive = archives[wanted.archive];
        if (!archive) {
            archive = std::make_shared<GameArchive>();
            archive->Filename = wanted.archive;
        }
        auto unit = std::make_shared<UnitRecord>();
        unit->HPI = archive;
        TextStore& texts = *catalogue.Texts;
        unit->Name = texts.Keep(wanted.name);
        unit->Callname = texts.Keep("Call " + wanted.name);
        unit->Description = texts.Keep("About " + wanted.name);
        unit->Side = texts.Keep(wanted.side);
        unit->Class = texts.Keep(wanted.unitClass);
        catalogue.AddUnit(unit);
    }
    BuildSideGroups(catalogue);
    // AllUnits counts from 1, so Item(1) is the first unit. An empty catalogue leaves CurrentUnit
    // as it was.
    if (catalogue.AllUnits.Count() > 0) catalogue.CurrentUnit = catalogue.AllUnits.Item(1);
}

Profile::Profile(const std::vector<UnitSpec>& units)
    : store(dir.path().string()), model(catalogue, tree, store) {
    FillCatalogue(catalogue, units);
    model.SetEvents(&events);
}

void Profile::Startup() {
    // The tree must exist before the fill, which lists the selected node's units; the build-chance
    // switch comes last.
    BuildUnitTree(tree, catalogue);
    model.FillUnitList();
    model.ShowSelectedNode();
    model.ShowBuildChance();
}

void Profile::Click(std::string_view key) {
    const size_t node = tree.Find(key);
    // An unknown key throws, so a mistyped node fails the test instead of selecting nothing.
    if (node == UnitTree::kNoNode) throw std::runtime_error("no tree node " + std::string(key));
    tree.Select(node);
    model.ShowSelectedNode();
}

void Profile::SelectUnit(size_t position) {
    for (size_t row = 0; row < model.RowCount(); ++row) {
        // Position is the unit's 1-based catalogue position, and the first matching row is
        // selected; the method throws when the unit is not listed.
        if (model.Row(row).Position == position) {
            model.SelectRow(row);
            return;
        }
    }
    throw std::runtime_error("unit not listed");
}

const UnitRow& Profile::RowOfUnit(size_t position) const {
    for (const UnitRow& row : model.Rows())
        if (row.Position == position) return row;
    throw std::runtime_error("unit not listed");
}

std::string Profile::StoreText() const {
    // A missing store reads as an empty string.
    return common::FileExists(store.Path()) ? testsupport::readFile(store.Path()) : "";
}

void Profile::WriteStore(const std::string& text) const {
    testsupport::writeFile(store.Path(), text);
}

std::vector<std::string> Profile::RowKeys() const {
    std::vector<std::string> keys;
    for (const UnitRow& row : model.Rows()) keys.push_back(row.Key);
    return keys;
}

std::vector<UnitSpec> StandardUnits() {
    return {
        {"ARMCOM", "ARM", "COMMANDER", "/g/totala1.hpi"},
        {"ARMPW", "ARM", "KBOT", "/g/totala1.hpi"},
        {"CORAK", "CORE", "KBOT", "/g/Rev31.CCX"},
        {"CORGOL", "CORE", "TANK", "/g/Rev31.CCX"},
        {"NOVA1", "NOVA", "KBOT", "/g/novacorps.ufo"},
        {"XBOT", "arm", "KBOT", "/g/extrabots.xufo"},
        {"ARMPW", "ARM", "KBOT", "/g/extra.ufo"},
        {"ODDITY", "ARM", "KBOT", "/g/odd.zip"},
    };
}

}  // namespace vuz::testing
