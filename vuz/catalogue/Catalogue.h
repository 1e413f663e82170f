#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vuz/catalogue/ArchiveRecord.h"
#include "vuz/catalogue/Records.h"
#include "vuz/catalogue/ScanHost.h"

namespace vuz {

// Everything the installation scan found, kept for the whole run.
class Catalogue {
public:
    std::vector<std::shared_ptr<ArchiveRecord>> Archives;  // fast-loaded first, then scanned
    UnitList AllUnits;
    common::KeyedList<WeaponPtr> AllWeapons;         // key: weapon name
    common::KeyedList<MenuEntryPtr> AllMenuEntries;  // key: the entry's Key
    common::KeyedList<UnitGroupPtr> SideGroups;      // key: side
    UnitPtr CurrentUnit;
    std::string TADirectory;  // the game directory with a trailing separator; empty until known
    std::string SelectedDirectory;  // what the directory chooser returned
    std::string ProgramFolder;      // where the fast-load lists live
    // Keeps the texts of every record the catalogue reads.
    std::shared_ptr<TextStore> Texts = std::make_shared<TextStore>();

    // Appends a unit to AllUnits under its Name and new position, and indexes its FBI path.
    void AddUnit(const UnitPtr& unit);
    // Whether a unit of the catalogue already came from this FBI path (without case).
    bool IsFbiPathTaken(std::string_view path) const;
    // The same with the path's hash known, to be handed on to AddUnit.
    bool IsFbiPathTaken(std::string_view path, uint32_t& hash) const;
    void AddUnit(const UnitPtr& unit, uint32_t pathHash);
    // Makes room for `units` more units whose FBI paths take `pathBytes` bytes, so adding
    // them grows no list.
    void ReserveUnits(size_t units, size_t pathBytes);
    // Starts fetching where the FBI path of hash `pathHash` is indexed (KeyedList::Prefetch),
    // for a unit added a few units later.
    void PrefetchFbiPath(uint32_t pathHash) const { unitsByFbiPath_.Prefetch(pathHash); }

    // Records of fast-load lists that failed part-way: their units stay in AllUnits and
    // point at these records, so they are kept alive here.
    std::vector<std::shared_ptr<ArchiveRecord>> DroppedArchives;

    // Set when the user cancelled the question for the game directory.
    bool DirectoryCancelled = false;

private:
    // The unit read from each FBI path, keyed by the path (without case); the first unit
    // from a path keeps it.
    common::KeyedList<const UnitRecord*> unitsByFbiPath_;
};

// The game directory: TADirectory when known, else the one the user chooses (then also
// stored in TADirectory). Empty when the user cancelled; DirectoryCancelled is then set.
std::string GetTADirectory(Catalogue& catalogue, ScanHost& host);

enum class ScanResult { Completed, Cancelled };

// Builds the catalogue: fast-load lists of the program folder first, then every archive
// of the game directory that no list covers (*.hpi, *.xhpi, *.ccx, *.xccx, *.ufo, *.xufo,
// each group sorted by name), then the side groups and the current unit. Cancelled when
// the user declined to choose a game directory; the program then ends.
ScanResult ScanInstallation(Catalogue& catalogue, ScanHost& host);

// Fills SideGroups from AllUnits: one group per side (without case) in order of first
// appearance, holding the side's classes in order of first appearance.
void BuildSideGroups(Catalogue& catalogue);

// The archive kinds the scan reads, in the order it reads them.
const std::vector<std::string>& ArchivePatterns();

}  // namespace vuz
