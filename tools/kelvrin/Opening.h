#pragma once

#include <ostream>
#include <set>
#include <string>

#include "kelvrin/catalogue/UnitFile.h"
#include "kelvrin/profile/ProfileStore.h"
#include "kelvrin/profile/UnitListModel.h"
#include "kelvrin/profile/UnitTree.h"
#include "tools/kelvrin/Cli.h"

namespace kelvrin::cli {

// The main window's opening without windows, on the program folder of KELVRIN_HOME (or the
// executable's folder): the extraction tree made where missing, then the model's own
// opening (UnitListModel::OpenMainWindow with OpenMode::Tool), which neither scans when a
// scan is due nor stores "scandir": the command-line user runs `scan` himself.
class Opening {
public:
    Opening();
    Opening(const Opening&) = delete;
    Opening& operator=(const Opening&) = delete;

    // The opening. False, with the error line printed, when the program folder or the
    // store cannot be written. Unit files passed over are named on `err`.
    bool Open(std::ostream& err);
    // A click on the tree node whose text is exactly `text` (refill, LoadSettings,
    // CalculatePercent). False, with the error line printed, when no node has that text.
    bool ClickNode(const std::string& text, std::ostream& err);
    // After an operation of the model: names on `err` the unit files passed over that were
    // not named yet; false, with the error line printed, when the store could not be
    // written.
    bool Report(std::ostream& err);

    // One line per row in list order: identifier, callname, side, category, weight,
    // limit, 1 or 0 for the check box, build chance, tab-separated; then "--" and the
    // caption.
    void PrintUnits(std::ostream& out) const;
    // One line per tree node in creation order: position, key, picture, parent's key.
    void PrintTree(std::ostream& out) const;

    const std::string& ProgramFolder() const { return programFolder_; }
    UnitListModel& Model() { return model_; }

private:
    std::string programFolder_;
    ProfileStore store_;
    UnitTree tree_;
    UnitFileReader reader_;
    UnitListModel model_;
    std::set<std::string> namedSkips_;
};

// Takes `--node TEXT` out of `args`; false, with a usage line printed, when TEXT is missing.
bool TakeNodeOption(Args& args, std::string& node, std::ostream& err);

}  // namespace kelvrin::cli
