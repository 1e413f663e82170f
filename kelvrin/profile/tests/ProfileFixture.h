#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/Prompts.h"
#include "kelvrin/catalogue/UnitFile.h"
#include "kelvrin/profile/ProfileStore.h"
#include "kelvrin/profile/UnitListModel.h"
#include "kelvrin/profile/UnitTree.h"
#include "tests/RecordingRowEvents.h"
#include "tests/ScriptedPrompts.h"
#include "tests/TestSupport.h"

namespace kelvrin::testing {

// One unit file in the layout of the game's own: "[UNITINFO]", "{", a tab before each
// "key = value;", a nested [AdjustArmor] block inside the braces with its own keys, then a
// [WEAPON1] section with a weapon's "name". An empty field leaves its key out.
struct UnitSpec {
    std::string file;  // "aramage.fbi"
    std::string objectname;
    std::string name;
    std::string tedclass;
    std::string category;
    std::string lineEnd = "\r\n";
};

// The text of such a unit file.
std::string UnitFileText(const UnitSpec& unit);

// Counts what the unit list tells its window.
class RecordingEvents : public testsupport::RecordingRowEvents<UnitListEvents> {
public:
    int captionChanged = 0;
    int statusChanged = 0;
    int pictureChanged = 0;
    int treeChanged = 0;
    int treeSelectionChanged = 0;
    // Pictures the window "cannot decode".
    std::vector<std::string> undecodable;

    void CaptionChanged() override { ++captionChanged; }
    void StatusChanged() override { ++statusChanged; }
    void PictureChanged() override { ++pictureChanged; }
    void TreeChanged() override { ++treeChanged; }
    void TreeSelectionChanged() override { ++treeSelectionChanged; }
    bool CanLoadPicture(const std::string& path) override;
    void Clear();
};

using testsupport::ScriptedPrompts;

// A program folder with its extraction tree, unit files, build pictures and store, and the
// tree and unit list over it.
struct Profile {
    testsupport::TempDir dir;
    std::string folder;
    UnitFileReader reader;
    UnitTree tree;
    ProfileStore store;
    UnitListModel model;
    RecordingEvents events;

    Profile();
    // These unit files, and a build picture for each.
    explicit Profile(const std::vector<UnitSpec>& units);
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

    void AddUnit(const UnitSpec& unit) const;
    // A file of `bytes` in profiles/units.
    void WriteUnitFile(const std::string& name, const std::string& bytes) const;
    // A build picture (any bytes) in profiles/anims/buildpic.
    void AddPicture(const std::string& name) const;
    std::string UnitsFolder() const;
    std::string PictureFolder() const;

    // The opening of the main window; expects the list.
    void Open();
    // A click on the tree node whose key is `key`.
    void Click(std::string_view key);

    std::string StoreText() const;
    void WriteStore(const std::string& text) const;
    std::string Read(const std::string& section, const std::string& key);

    std::vector<std::string> Ids() const;
    std::vector<std::string> Column(size_t column) const;
    std::vector<bool> Checks() const;
    // The nodes as "KEY:image:PARENT" in creation order.
    std::vector<std::string> Nodes() const;
};

// The units most tests use, in file order; Profile(units) gives each a build picture named
// after its identifier in lower case ("aramage.jpg"):
//   aramage.fbi  ARAMAGE   Mage      Aramon  ARA MAGIC
//   arasword.fbi ARASWORD  Swordsman Aramon  ARA MELEE
//   creknight   CREKNIGHT Knight     Creon   MAGIC        (shared category name)
//   tarwolf     TARWOLF   Wolf       Taros   TAR BEAST
//   vermage     VERMAGE   Ver Mage   Veruna  MAGIC
//   zhon1       ZHON1     Raptor     Zhon    ZON BEAST
std::vector<UnitSpec> StandardUnits();

}  // namespace kelvrin::testing
