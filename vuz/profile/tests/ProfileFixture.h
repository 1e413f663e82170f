#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/Prompts.h"
#include "tests/RecordingRowEvents.h"
#include "tests/ScriptedPrompts.h"
#include "tests/TestSupport.h"
#include "vuz/catalogue/Catalogue.h"
#include "vuz/profile/ProfileStore.h"
#include "vuz/profile/UnitListModel.h"
#include "vuz/profile/UnitTree.h"

namespace vuz::testing {

// One unit of an in-memory catalogue.
struct UnitSpec {
    std::string name;
    std::string side;
    std::string unitClass;
    std::string archive;  // the archive's Filename, such as "/g/totala1.hpi"
};

// A catalogue of these units, one archive record per distinct archive name, with its side
// groups. Callname is "Call " + name, Description "About " + name.
void FillCatalogue(Catalogue& catalogue, const std::vector<UnitSpec>& units);

// Counts what the unit list tells its window.
class RecordingEvents : public testsupport::RecordingRowEvents<UnitListEvents> {
public:
    int titleChanged = 0;
    std::vector<std::string> writeFailures;

    void TitleChanged() override { ++titleChanged; }
    void WriteFailed(const std::string& error) override { writeFailures.push_back(error); }
    void Clear() { *this = RecordingEvents(); }
};

using testsupport::ScriptedPrompts;

// A program folder with its store, an in-memory catalogue, the tree and the unit list.
struct Profile {
    testsupport::TempDir dir;
    Catalogue catalogue;
    UnitTree tree;
    ProfileStore store;
    UnitListModel model;
    RecordingEvents events;

    explicit Profile(const std::vector<UnitSpec>& units);
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

    // The startup sequence: tree, fill, refresh, build-chance switch.
    void Startup();
    // A click on the tree node under `key`: select it, refresh.
    void Click(std::string_view key);
    // Selects the first row of the unit at a catalogue position.
    void SelectUnit(size_t position);
    const UnitRow& RowOfUnit(size_t position) const;

    std::string StoreText() const;
    // Writes store text directly (a hand-edited store).
    void WriteStore(const std::string& text) const;

    std::vector<std::string> RowKeys() const;
};

// The units most tests use: two sides, a third-party side, a switched-off third-party
// archive, and two units named ARMPW from different archives.
//   1 ARMCOM  ARM  COMMANDER /g/totala1.hpi
//   2 ARMPW   ARM  KBOT      /g/totala1.hpi
//   3 CORAK   CORE KBOT      /g/Rev31.CCX
//   4 CORGOL  CORE TANK      /g/Rev31.CCX
//   5 NOVA1   NOVA KBOT      /g/novacorps.ufo
//   6 XBOT    arm  KBOT      /g/extrabots.xufo
//   7 ARMPW   ARM  KBOT      /g/extra.ufo
//   8 ODDITY  ARM  KBOT      /g/odd.zip   (no archive kind: never listed)
std::vector<UnitSpec> StandardUnits();

}  // namespace vuz::testing
