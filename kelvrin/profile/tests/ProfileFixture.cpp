/*
 * Builds the program folder the profile tests run on: unit files in the game's braced layout, one
 * build picture per unit, and the profile store, with a UnitTree and a UnitListModel over them.
 * Members are built in declaration order, so dir, folder, reader, tree and store all exist before
 * model is constructed from them. The Profile helpers turn the model's rows and the tree's nodes
 * into plain strings and vectors for comparison. RecordingEvents counts what the model tells its
 * window and can mark chosen pictures as undecodable.
 */
#include "kelvrin/profile/tests/ProfileFixture.h"

#include <algorithm>
#include <stdexcept>

#include "common/Files.h"
#include "common/Text.h"
#include "kelvrin/catalogue/ProgramFiles.h"
#include "kelvrin/catalogue/Settings.h"

namespace kelvrin::testing {

// "unitname" and "description" are always written, taken from objectname and tedclass; the other
// keys are left out when empty. The AdjustArmor block and the WEAPON1 section add further "name"
// keys besides the unit's own.
std::string UnitFileText(const UnitSpec& unit) {
    const std::string& e = unit.lineEnd;
    std::string text = "[UNITINFO]" + e + "{" + e;
    auto key = [&](const std::string& name, const std::string& value) {
        if (!value.empty()) text += "\t" + name + " = " + value + ";" + e;
    };
    text += "\tunitname = " + unit.objectname + ";" + e;
    key("name", unit.name);
    key("objectname", unit.objectname);
    text += "\tside = X;" + e;
    key("tedclass", unit.tedclass);
    key("category", unit.category);
    text += "\tdescription = " + unit.tedclass + ";" + e;
    text += e + "\t[AdjustArmor]" + e + "\t{" + e + "\t\tadjustment = 1.4;" + e +
            "\t\tname = Armour;" + e + "\t}" + e + "}" + e + e;
    text += "[WEAPON1]" + e + "{" + e + "\tname = Fire Bolt;" + e + "\t[DAMAGE]" + e + "\t\t{" + e +
            "\t\tdefault = 57; // about two seconds" + e + "\t\t}" + e + "}";
    return text;
}

// Only the file name is compared, not the folder, so "aramage.jpg" in the undecodable list matches
// that picture wherever it lies.
bool RecordingEvents::CanLoadPicture(const std::string& path) {
    return std::find(undecodable.begin(), undecodable.end(), common::FileNameOf(path)) ==
           undecodable.end();
}

// Assigning a fresh object resets every counter and recorded event; the undecodable list is moved
// out first and back afterwards so that it survives the reset.
void RecordingEvents::Clear() {
    std::vector<std::string> keep = std::move(undecodable);
    *this = RecordingEvents();
    undecodable = std::move(keep);
}

// Throws if the extraction folders cannot be created, so a test never runs on a half-built folder.
// The events are connected only after the model exists.
Profile::Profile()
    : folder(dir.path().string()), store(folder), model(folder, tree, store, reader) {
    if (!CreateExtractionTree(folder)) throw std::runtime_error("cannot make the folders");
    model.SetEvents(&events);
}

// Each picture is named after the lower-cased objectname, so ARAMAGE gets "aramage.jpg".
Profile::Profile(const std::vector<UnitSpec>& units) : Profile() {
    for (const UnitSpec& unit : units) {
        AddUnit(unit);
        AddPicture(common::ToLower(unit.objectname) + ".jpg");
    }
}

void Profile::AddUnit(const UnitSpec& unit) const {
    WriteUnitFile(unit.file, UnitFileText(unit));
}

void Profile::WriteUnitFile(const std::string& name, const std::string& bytes) const {
    testsupport::writeFile(common::JoinPath(UnitsFolder(), name), bytes);
}

void Profile::AddPicture(const std::string& name) const {
    testsupport::writeFile(common::JoinPath(PictureFolder(), name), "\xFF\xD8 picture");
}

std::string Profile::UnitsFolder() const {
    return kelvrin::UnitsFolder(folder);
}

std::string Profile::PictureFolder() const {
    return BuildPicFolder(folder);
}

// Anything other than Listed (ScanDue or Failed) throws, so tests that need the list stop at once.
void Profile::Open() {
    if (model.OpenMainWindow() != OpenOutcome::Listed)
        throw std::runtime_error("the main window did not open with its list");
}

// Selects the node in the tree first and then asks the model to show it, in the order a real click
// produces; an unknown key throws instead of clicking nothing.
void Profile::Click(std::string_view key) {
    const size_t node = tree.Find(key);
    if (node == UnitTree::kNoNode) throw std::runtime_error("no node " + std::string(key));
    tree.Select(node);
    model.ShowSelectedNode();
}

// A missing store reads as an empty string, so a before-and-after comparison also works when no
// store exists yet.
std::string Profile::StoreText() const {
    return common::FileExists(store.Path()) ? testsupport::readFile(store.Path()) : std::string();
}

void Profile::WriteStore(const std::string& text) const {
    testsupport::writeFile(store.Path(), text);
}

std::string Profile::Read(const std::string& section, const std::string& key) {
    return store.Read(section, key);
}

std::vector<std::string> Profile::Ids() const {
    return Column(kColumnName);
}

std::vector<std::string> Profile::Column(size_t column) const {
    std::vector<std::string> out;
    for (const UnitRow& row : model.Rows()) out.push_back(row.Cell(column));
    return out;
}

std::vector<bool> Profile::Checks() const {
    std::vector<bool> out;
    for (const UnitRow& row : model.Rows()) out.push_back(row.Checked);
    return out;
}

std::vector<std::string> Profile::Nodes() const {
    std::vector<std::string> out;
    for (const TreeNode& node : tree.Nodes()) {
        // A parent index outside the tree (the root's) gives an empty parent, as in
        // "TA:Kingdoms:4:".
        std::string parent = node.Parent < tree.Count() ? tree.Node(node.Parent).Key : "";
        out.push_back(node.Key + ":" + std::to_string(node.Image) + ":" + parent);
    }
    return out;
}

// This order is the file order, which sets the row indices the tests use, from ARAMAGE at 0 to
// ZHON1 at 5.
std::vector<UnitSpec> StandardUnits() {
    return {
        {"aramage.fbi", "ARAMAGE", "Mage", "Aramon", "ARA MAGIC"},
        {"arasword.fbi", "ARASWORD", "Swordsman", "Aramon", "ARA MELEE"},
        {"creknight.fbi", "CREKNIGHT", "Knight", "Creon", "MAGIC"},
        {"tarwolf.fbi", "TARWOLF", "Wolf", "Taros", "TAR BEAST"},
        {"vermage.fbi", "VERMAGE", "Ver Mage", "Veruna", "MAGIC"},
        {"zhon1.fbi", "ZHON1", "Raptor", "Zhon", "ZON BEAST"},
    };
}

}  // namespace kelvrin::testing
