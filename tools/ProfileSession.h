#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "vuz/catalogue/Catalogue.h"
#include "vuz/profile/CategoryListModel.h"
#include "vuz/profile/ProfileStore.h"
#include "vuz/profile/UnitListModel.h"
#include "vuz/profile/UnitTree.h"

namespace cli {

// The program's startup without windows, for the commands that show or change the profile:
// the installation scanned, the tree with its root selected, the unit list, the category
// list, the first refresh and the build-chance switch. The store receives what startup
// writes there (the missing defaults).
class ProfileSession : public vuz::UnitListEvents, public vuz::CategoryListEvents {
public:
    // Scans only: the catalogue, with the program folder and the game directory set.
    bool Scan(const std::string& gameDir, std::ostream& err);
    // The rest of startup, after Scan.
    void Start();

    // The first store write that failed since Start; empty when none did.
    const std::string& WriteFailure() const { return writeFailure_; }
    void WriteFailed(const std::string& error) override {
        if (writeFailure_.empty()) writeFailure_ = error;
    }

    vuz::Catalogue catalogue;
    vuz::UnitTree tree;
    std::unique_ptr<vuz::ProfileStore> store;
    std::unique_ptr<vuz::UnitListModel> units;
    std::unique_ptr<vuz::CategoryListModel> categories;

private:
    std::string writeFailure_;
};

// Prints the unit list's cells, tab-separated in column order, one row a line; then "--"
// and the window's title.
void PrintUnitRows(const vuz::UnitListModel& units, std::ostream& out);

}  // namespace cli
