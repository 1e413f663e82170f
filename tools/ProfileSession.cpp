/*
 * Replays the program's startup without windows in two steps: Scan fills the catalogue, then Start
 * uses that catalogue's program folder to create the store and models, builds the tree and runs
 * the first refresh.
 */
#include "tools/ProfileSession.h"

#include "tools/CatalogueSetup.h"

namespace cli {

bool ProfileSession::Scan(const std::string& gameDir, std::ostream& err) {
    return ScanForCli(gameDir, catalogue, err);
}

void ProfileSession::Start() {
    store = std::make_unique<vuz::ProfileStore>(catalogue.ProgramFolder);
    units = std::make_unique<vuz::UnitListModel>(catalogue, tree, *store);
    categories = std::make_unique<vuz::CategoryListModel>(*store);
    // Hooked up before any fill, so a store write that fails during startup reaches WriteFailed.
    units->SetEvents(this);
    categories->SetEvents(this);
    vuz::BuildUnitTree(tree, catalogue);
    units->FillUnitList();
    categories->BuildCategoryList();
    units->ShowSelectedNode();
    units->ShowBuildChance();
}

void PrintUnitRows(const vuz::UnitListModel& units, std::ostream& out) {
    for (const vuz::UnitRow& row : units.Rows()) {
        for (size_t column = 0; column < units.ColumnCount(); ++column) {
            if (column > 0) out << '\t';
            out << row.Cell(column);
        }
        out << '\n';
    }
    out << "--\n" << units.Title() << '\n';
}

}  // namespace cli
