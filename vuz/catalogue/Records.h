#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/KeyedList.h"
#include "vuz/catalogue/GameArchive.h"
#include "vuz/catalogue/ScanHost.h"
#include "vuz/catalogue/TextStore.h"

// The records of the unit catalogue. Records are shared by every list that holds them and
// live as long as the catalogue. Their texts are kept by a TextStore (RecordText).
namespace vuz {

class ArchiveRecord;

// Records made in blocks: up to kMaxBlock records in one allocation, each handed out as a
// shared pointer that keeps its whole block, and the store of its texts, alive. A scan
// makes tens of thousands of records that all live as long as the catalogue; an allocation
// per block instead of one per record spares the allocator and the memory pages.
template <typename T>
class RecordBlocks {
public:
    static constexpr size_t kMaxBlock = 1024;

    // Blocks of `expected` records (at least 1, at most kMaxBlock) whose texts `texts` keeps.
    RecordBlocks(size_t expected, std::shared_ptr<const TextStore> texts)
        : blockSize_(std::clamp<size_t>(expected, 1, kMaxBlock)), texts_(std::move(texts)) {}

    // A new default record.
    std::shared_ptr<T> Next() {
        if (!block_ || next_ == block_->records.size()) {
            block_ = std::make_shared<Block>(texts_, blockSize_);
            next_ = 0;
        }
        return std::shared_ptr<T>(block_, &block_->records[next_++]);
    }

private:
    struct Block {
        Block(std::shared_ptr<const TextStore> keptTexts, size_t size)
            : texts(std::move(keptTexts)), records(size) {}
        std::shared_ptr<const TextStore> texts;
        std::vector<T> records;
    };

    size_t blockSize_;
    std::shared_ptr<const TextStore> texts_;
    std::shared_ptr<Block> block_;
    size_t next_ = 0;
};

// One unit definition (FBI file).
class UnitRecord {
public:
    std::shared_ptr<GameArchive> HPI;  // the archive the unit came from
    ArchiveRecord* Group = nullptr;    // the archive record that holds the unit
    RecordText Filename;               // path of the FBI file inside the archive
    RecordText Name;                   // UnitName: short name, used in keys and file names
    RecordText Callname;               // Name: display name
    RecordText Description;
    RecordText Class;  // TEDClass
    RecordText ID;     // UnitNumber, kept as text
    RecordText Side;
    RecordText MaxDamage;
    RecordText BuildTime;
    RecordText CostEnergy;
    RecordText CostMetal;
    RecordText SightDistance;  // filled only from fast-load lists
    RecordText RadarDistance;
    RecordText SonarDistance;
    RecordTextList WeaponNames;  // kept by the store of the unit's other texts

    // The on/off state of the unit's archive; switching it renames the archive file.
    bool Enabled() const { return HPI ? HPI->Enabled() : true; }
    void SetEnabled(bool value) {
        if (HPI) HPI->SetEnabled(value);
    }
};

using UnitPtr = std::shared_ptr<UnitRecord>;

// Reads the text of an FBI file into `unit`, its values kept by `texts`. Lines end at CR,
// CR LF or LF; each is cleaned (NULs and tabs dropped, blanks trimmed) and split at its
// first "=" and first ";". Keys and values are trimmed of blanks, since third-party units
// write `UnitName = ARMCOM;`. Each UnitName met is shown as the progress status of `host`
// (may be null). True when the text had a UnitName line.
bool ParseFbi(std::string_view text, UnitRecord& unit, TextStore& texts, ScanHost* host = nullptr);

// One button of a unit's build menu.
class MenuEntryRecord {
public:
    RecordText BuilderUnit;  // the unit whose build menu holds the entry
    RecordText Menu;         // the menu page, one character
    RecordText Button;       // the button on that page, one character
    RecordText Unit;         // the unit the button builds

    // BuilderUnit, Menu, Button and Unit joined by single blanks.
    std::string Key() const;
    // Replaces the text of `key` by Key(), reusing its storage.
    void WriteKey(std::string& key) const;
    std::string GenerateKey() const { return Key(); }
};

using MenuEntryPtr = std::shared_ptr<MenuEntryRecord>;

// One weapon of an archive with its numeric identifier (from fast-load lists).
class WeaponRecord {
public:
    std::shared_ptr<GameArchive> HPI;
    RecordText Filename;
    RecordText Name;
    int32_t ID = 0;
};

using WeaponPtr = std::shared_ptr<WeaponRecord>;

// A named group of key words: one per side, holding the side's unit classes.
class UnitGroupRecord {
public:
    std::string Name;
    common::KeyedList<std::string> Keywords;
};

using UnitGroupPtr = std::shared_ptr<UnitGroupRecord>;

// The units of the catalogue in reading order. A unit's key is its Name followed by its
// 1-based position; two keys can coincide (X1 at 1 and X at 11 both give X11), so units
// are never refused and are found by the position their key was made from.
class UnitList {
public:
    void Add(UnitPtr unit) { units_.push_back(std::move(unit)); }
    // Makes room for `count` units in all.
    void Reserve(size_t count) { units_.reserve(count); }
    size_t Count() const { return units_.size(); }
    const UnitPtr& Item(size_t position) const { return units_.at(position - 1); }
    std::string KeyOf(size_t position) const;
    // The first position whose key equals `key` without regard to case; 0 when none.
    size_t FindByKey(std::string_view key) const;

    auto begin() const { return units_.begin(); }
    auto end() const { return units_.end(); }

private:
    std::vector<UnitPtr> units_;
};

}  // namespace vuz
