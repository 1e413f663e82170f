#include "vuz/catalogue/Catalogue.h"

#include <cmath>
#include <unordered_set>

#include "common/Files.h"
#include "common/Text.h"
#include "vuz/catalogue/ArchiveContents.h"
#include "vuz/catalogue/FastLoadList.h"
#include "vuz/catalogue/ReadAhead.h"

namespace vuz {

int ProgressPercent(int64_t position, int64_t total) {
    if (total == 0) return -1;
    const double percent =
        common::RoundHalfEven(static_cast<double>(position) / static_cast<double>(total) * 100.0);
    if (!std::isfinite(percent) || percent < 0 || percent > 100) return -1;
    return static_cast<int>(percent);
}

void Catalogue::AddUnit(const UnitPtr& unit) {
    AddUnit(unit, decltype(unitsByFbiPath_)::HashOf(unit->Filename));
}

void Catalogue::AddUnit(const UnitPtr& unit, uint32_t pathHash) {
    AllUnits.Add(unit);
    unitsByFbiPath_.Add(unit.get(), unit->Filename, pathHash);  // refused when the path is taken
}

void Catalogue::ReserveUnits(size_t units, size_t pathBytes) {
    AllUnits.Reserve(AllUnits.Count() + units);
    unitsByFbiPath_.Reserve(unitsByFbiPath_.Count() + units,
                            unitsByFbiPath_.KeyBytes() + pathBytes);
}

bool Catalogue::IsFbiPathTaken(std::string_view path) const {
    return unitsByFbiPath_.Contains(path);
}

bool Catalogue::IsFbiPathTaken(std::string_view path, uint32_t& hash) const {
    hash = decltype(unitsByFbiPath_)::HashOf(path);
    return unitsByFbiPath_.Contains(path, hash);
}

const std::vector<std::string>& ArchivePatterns() {
    static const std::vector<std::string> patterns{"*.hpi",  "*.xhpi", "*.ccx",
                                                   "*.xccx", "*.ufo",  "*.xufo"};
    return patterns;
}

std::string GetTADirectory(Catalogue& catalogue, ScanHost& host) {
    if (!catalogue.TADirectory.empty()) return catalogue.TADirectory;
    if (catalogue.DirectoryCancelled) return {};
    host.SetBusy(false);
    catalogue.SelectedDirectory = host.AskForGameDirectory();
    if (catalogue.SelectedDirectory.empty()) {
        catalogue.DirectoryCancelled = true;
        return {};
    }
    catalogue.TADirectory = common::WithTrailingSeparator(catalogue.SelectedDirectory);
    host.SetBusy(true);
    return catalogue.TADirectory;
}

void BuildSideGroups(Catalogue& catalogue) {
    for (const UnitPtr& unit : catalogue.AllUnits) {
        if (UnitGroupPtr* group = catalogue.SideGroups.Find(unit->Side)) {
            if (!(*group)->Keywords.Contains(unit->Class))
                (*group)->Keywords.Add(unit->Class.str(), unit->Class);
        } else {
            auto created = std::make_shared<UnitGroupRecord>();
            created->Name = unit->Side.str();
            created->Keywords.Add(unit->Class.str(), unit->Class);
            catalogue.SideGroups.Add(created, unit->Side);
        }
    }
}

namespace {

// How many archives the workers may read ahead of the one being added: enough to keep
// them busy, few enough that the decompressed contents waiting stay small.
constexpr size_t kArchivesReadAhead = 16;

void ReadFastLoadLists(Catalogue& catalogue, ScanHost& host) {
    std::vector<std::string> lists;
    common::ListFiles(catalogue.ProgramFolder, lists, "*.udf");
    // Every list is read before any is taken over, so the catalogue's lists are made their
    // full size once instead of growing list by list. Lists are small and quick to read:
    // reading them on worker threads costs more in handing them over than it saves.
    std::vector<ListReading> readings(lists.size());
    size_t units = 0, pathBytes = 0, weapons = 0, entries = 0, keyBytes = 0;
    for (size_t i = 0; i < lists.size(); ++i) {
        ListReading& reading = readings[i];
        ReadListApart(lists[i], reading);
        if (!reading.parsed) continue;
        units += reading.list.units.size();
        pathBytes += reading.pathBytes;
        weapons += reading.list.weapons.size();
        entries += reading.list.entries.size();
        keyBytes += reading.keys.size();
    }
    catalogue.ReserveUnits(units, pathBytes);
    catalogue.AllWeapons.Reserve(catalogue.AllWeapons.Count() + weapons);
    catalogue.AllMenuEntries.Reserve(catalogue.AllMenuEntries.Count() + entries,
                                     catalogue.AllMenuEntries.KeyBytes() + keyBytes);
    for (size_t i = 0; i < lists.size(); ++i) {
        auto archive = std::make_shared<ArchiveRecord>();
        const bool taken = archive->TakeList(lists[i], readings[i], catalogue, &host);
        // What is left of the reading is freed now, for the next lists' records to reuse.
        readings[i] = ListReading();
        if (taken)
            catalogue.Archives.push_back(archive);
        else if (!archive->Units.empty())
            catalogue.DroppedArchives.push_back(archive);
        if (catalogue.DirectoryCancelled) return;
    }
}

void ScanArchives(Catalogue& catalogue, ScanHost& host) {
    const std::string directory = GetTADirectory(catalogue, host);
    if (catalogue.DirectoryCancelled) return;
    std::vector<std::string> paths;
    const std::vector<std::string>& patterns = ArchivePatterns();
    common::ListFiles(directory, paths,
                      std::vector<std::string_view>(patterns.begin(), patterns.end()));

    // Archives already covered by a fast-load list, by file name.
    std::unordered_set<std::string> covered;
    for (const auto& archive : catalogue.Archives)
        covered.insert(common::ToLower(common::FileNameOf(archive->HPI->Filename)));
    // The archives to read, in order: those no list covers.
    std::vector<size_t> unlisted;
    for (size_t j = 0; j < paths.size(); ++j)
        if (!covered.contains(common::ToLower(common::FileNameOf(paths[j])))) unlisted.push_back(j);

    // Archives are opened, listed, decompressed and parsed on worker threads, a few ahead
    // of this loop, which adds them to the catalogue in order: the outcome is the same as
    // reading them one after another here. Each thread keeps the texts it reads in a store
    // of its own, which fills its blocks of memory to the end where a store per archive
    // would leave the end of its last block empty.
    const std::vector<std::string> folders{"units", "download"};
    std::vector<ArchiveReading> readings(unlisted.size());
    std::vector<std::shared_ptr<TextStore>> texts(ReadAhead::ReaderCount(unlisted.size()));
    for (auto& store : texts) store = std::make_shared<TextStore>();
    ReadAhead reader(unlisted.size(), kArchivesReadAhead, [&](size_t k, size_t thread) {
        ReadArchiveApart(paths[unlisted[k]], folders, texts[thread], readings[k]);
    });
    const auto total = static_cast<int64_t>(paths.size());
    size_t next = 0;  // the next of `unlisted`
    for (int64_t position = 0; position < total; ++position) {
        const auto j = static_cast<size_t>(position);
        if (host.ShowsStatus()) host.SetStatus("Finding files... " + common::FileNameOf(paths[j]));
        host.UpdateProgress(position + 1, total);
        if (next == unlisted.size() || unlisted[next] != j) continue;  // covered by a list
        const size_t k = next++;
        reader.Wait(k, [&] { host.DoEvents(); });
        ArchiveReading reading = std::move(readings[k]);
        reader.Done(k);
        // The archive was read apart and is closed; its record keeps the path for later.
        auto hpiFile = std::make_shared<GameArchive>();
        hpiFile->Filename = paths[j];
        if (reading.listed != 0) {
            auto archive = std::make_shared<ArchiveRecord>();
            archive->HPI = hpiFile;
            archive->TakeContents(reading.contents, catalogue, &host);
            catalogue.Archives.push_back(archive);
        }
    }
}

}  // namespace

ScanResult ScanInstallation(Catalogue& catalogue, ScanHost& host) {
    host.SetBusy(true);
    host.DoEvents();
    host.ShowProgress("Scanning TA installation");
    host.SetStatus("Loading saved unit lists...");
    host.DoEvents();

    ReadFastLoadLists(catalogue, host);
    if (!catalogue.DirectoryCancelled) ScanArchives(catalogue, host);
    if (!catalogue.DirectoryCancelled) {
        BuildSideGroups(catalogue);
        if (catalogue.AllUnits.Count() > 0) catalogue.CurrentUnit = catalogue.AllUnits.Item(1);
    }

    host.CloseProgress();
    host.SetBusy(false);
    return catalogue.DirectoryCancelled ? ScanResult::Cancelled : ScanResult::Completed;
}

}  // namespace vuz
