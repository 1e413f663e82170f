#include "vuz/catalogue/ArchiveRecord.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "common/Files.h"
#include "common/NamesNoCase.h"
#include "common/Platform.h"
#include "common/Text.h"
#include "vuz/catalogue/ArchiveContents.h"
#include "vuz/catalogue/ArchiveNames.h"
#include "vuz/catalogue/Catalogue.h"
#include "vuz/catalogue/FastLoadList.h"

namespace vuz {

std::string_view RemovePreBlanks(std::string_view line) {
    if (!line.empty() && line[0] == '\t') line.remove_prefix(1);
    const size_t first = line.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

void ArchiveRecord::LoadFiles(Catalogue& catalogue, ScanHost* host) {
    // Listed entries are "folder\\name"; folders hold no separator.
    std::vector<ListedEntry> listing;
    listing.reserve(HPI->Listing.size());
    for (const std::string& entry : HPI->Listing) {
        const size_t separator = std::min(entry.find('\\'), entry.size());
        listing.push_back({std::string_view(entry).substr(0, separator),
                           std::string_view(entry).substr(std::min(separator + 1, entry.size()))});
    }
    ArchiveContents contents;
    ReadArchiveContents(
        listing,
        [this](size_t, const std::string& path, std::string& out) {
            return HPI->ExtractToMemory(path, out);
        },
        catalogue.Texts, contents);
    TakeContents(contents, catalogue, host);
}

void ArchiveRecord::TakeContents(ArchiveContents& contents, Catalogue& catalogue, ScanHost* host) {
    Units.reserve(Units.size() + contents.units.size());
    for (size_t i = 0; i < contents.units.size(); ++i) {
        UnitPtr& unit = contents.units[i];
        // The first archive read wins for every FBI path, a fast-load list over all.
        uint32_t pathHash = 0;
        if (catalogue.IsFbiPathTaken(unit->Filename, pathHash)) continue;
        unit->HPI = HPI;
        unit->Group = this;
        if (host) {
            if (contents.named[i] && host->ShowsStatus())
                host->SetStatus("Finding units... " + unit->Name);
            host->DoEvents();
        }
        Units.push_back(unit);
        catalogue.AddUnit(unit, pathHash);
    }
    AddMenuEntries(contents.entries, catalogue);
    if (host) host->DoEvents();
}

void ArchiveRecord::AddMenuEntries(const std::vector<MenuEntryPtr>& entries, Catalogue& catalogue) {
    // A scanned archive's entries come all at once: its list is made their size, not
    // grown by doubling.
    if (MenuEntries.Empty()) MenuEntries.Reserve(entries.size());
    std::string key;  // reused for every entry
    for (const MenuEntryPtr& entry : entries) {
        entry->WriteKey(key);
        const uint32_t hash = common::KeyedList<MenuEntryPtr>::HashOf(key);
        catalogue.AllMenuEntries.Add(entry, key, hash);
        MenuEntries.Add(entry, key, hash);
    }
}

void ArchiveRecord::LoadMenuEntries(std::string_view text, Catalogue& catalogue) {
    std::vector<MenuEntryPtr> entries;
    ParseMenuEntries(text, catalogue.Texts, entries);
    AddMenuEntries(entries, catalogue);
}

namespace {

void AppendCount(std::string& out, size_t count) {
    const auto value = static_cast<uint32_t>(count);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

bool ArchiveRecord::LoadList(const std::string& path, Catalogue& catalogue, ScanHost* host) {
    ListReading reading;
    ReadListApart(path, reading);
    return TakeList(path, reading, catalogue, host);
}

bool ArchiveRecord::TakeList(const std::string& path, ListReading& reading, Catalogue& catalogue,
                             ScanHost* host) {
    if (!reading.readable) return false;
    FastLoadList& list = reading.list;
    if (!reading.parsed || list.archiveName.empty()) {
        // A damaged list is only a damaged cache: drop it and scan the archive instead.
        common::DeleteFile(path);
        return false;
    }

    // The archive may have been switched on or off since the list was written.
    const std::string directory = host ? GetTADirectory(catalogue, *host) : catalogue.TADirectory;
    if (directory.empty()) return false;
    std::string onDisk = common::FindFileNoCase(directory, list.archiveName);
    if (onDisk.empty())
        onDisk = common::FindFileNoCase(directory, ToggledArchiveName(list.archiveName));
    if (onDisk.empty()) return false;

    HPI = std::make_shared<GameArchive>();
    HPI->Filename = onDisk;

    // The list's units become this record's: a new record takes the list's vector over.
    const size_t firstUnit = Units.size();
    if (Units.empty())
        Units = std::move(list.units);
    else
        Units.insert(Units.end(), list.units.begin(), list.units.end());
    Weapons.reserve(list.weapons.size());
    MenuEntries.Reserve(list.entries.size(), reading.keys.size());
    // The catalogue's indexes are large: the slot of a key some entries ahead is fetched
    // while this one is added.
    constexpr size_t kFetchAhead = 8;
    const size_t unitCount = Units.size() - firstUnit;
    for (size_t i = 0; i < unitCount; ++i) {
        if (i + kFetchAhead < unitCount)
            catalogue.PrefetchFbiPath(reading.pathHashes[i + kFetchAhead]);
        const UnitPtr& unit = Units[firstUnit + i];
        unit->HPI = HPI;
        unit->Group = this;
        catalogue.AddUnit(unit, reading.pathHashes[i]);
    }
    // A weapon or build-menu entry already in the catalogue means two lists overlap:
    // the later one is dropped (what it added so far stays, as the scan expects).
    for (const WeaponPtr& weapon : list.weapons) {
        weapon->HPI = HPI;
        Weapons.push_back(weapon);
        if (!catalogue.AllWeapons.Add(weapon, weapon->Name)) {
            common::DeleteFile(path);
            return false;
        }
    }
    for (size_t i = 0; i < list.entries.size(); ++i) {
        if (i + kFetchAhead < list.entries.size())
            catalogue.AllMenuEntries.Prefetch(reading.keyHashes[i + kFetchAhead]);
        const MenuEntryPtr& entry = list.entries[i];
        const std::string_view key = reading.KeyAt(i);
        const uint32_t hash = reading.keyHashes[i];
        if (!MenuEntries.Add(entry, key, hash) || !catalogue.AllMenuEntries.Add(entry, key, hash)) {
            common::DeleteFile(path);
            return false;
        }
    }
    return true;
}

std::string ArchiveRecord::ListBytes() const {
    std::string out;
    common::WriteNulString(out, common::FileNameOf(HPI ? HPI->Filename : std::string()));
    AppendCount(out, Units.size());
    AppendCount(out, Weapons.size());
    AppendCount(out, MenuEntries.Count());
    for (const UnitPtr& unit : Units) {
        for (const RecordText* member :
             {&unit->Filename, &unit->Name, &unit->Callname, &unit->Description, &unit->Class,
              &unit->ID, &unit->Side, &unit->MaxDamage, &unit->BuildTime, &unit->CostEnergy,
              &unit->CostMetal, &unit->SightDistance, &unit->RadarDistance, &unit->SonarDistance})
            common::WriteNulString(out, *member);
        AppendCount(out, 0);  // weapon names are not kept in lists
    }
    for (const WeaponPtr& weapon : Weapons) {
        common::WriteNulString(out, weapon->Filename);
        common::WriteNulString(out, weapon->Name);
        common::WriteNulString(out, std::to_string(weapon->ID));
    }
    for (const MenuEntryPtr& entry : MenuEntries) {
        common::WriteNulString(out, entry->BuilderUnit);
        common::WriteNulString(out, entry->Button);
        common::WriteNulString(out, entry->Menu);
        common::WriteNulString(out, entry->Unit);
    }
    return out;
}

bool ArchiveRecord::SaveList(const std::string& path, std::string& error) const {
    return common::WriteFileAtomic(path, ListBytes(), &error);
}

}  // namespace vuz
