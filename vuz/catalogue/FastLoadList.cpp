#include "vuz/catalogue/FastLoadList.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "common/Files.h"
#include "common/KeyedList.h"
#include "common/Platform.h"
#include "common/Text.h"

namespace vuz {

namespace {

class ListReader {
public:
    explicit ListReader(TextStore::Adopted bytes) : kept_(bytes), bytes_(bytes.bytes()) {}

    // A string: its bytes up to a zero byte or the end of the bytes, handed out in place.
    RecordText Text() {
        const RecordText text = kept_.TextAt(pos_);
        Skip();
        return text;
    }
    // A string as a view, valid as long as the bytes.
    std::string_view View() {
        const std::string_view view = kept_.TextAt(pos_);
        Skip();
        return view;
    }

    // A count: a 32-bit signed little-endian integer. False when the bytes run out or the
    // count is negative.
    bool Count(size_t& count) {
        if (pos_ > bytes_.size() || bytes_.size() - pos_ < 4) return false;
        uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value =
                (value << 8) | static_cast<unsigned char>(bytes_[pos_ + static_cast<size_t>(i)]);
        pos_ += 4;
        if (value > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) return false;
        count = value;
        return true;
    }

    // Every record holds at least one byte per string, so a count larger than the bytes
    // left cannot be complete: checked before looping, which bounds the work.
    bool CanHold(size_t records, size_t stringsPerRecord) const {
        return records <= (bytes_.size() - std::min(pos_, bytes_.size())) / stringsPerRecord;
    }

private:
    // Past the string at pos_ and its zero byte; past the end when it has none.
    void Skip() {
        if (pos_ >= bytes_.size()) return;
        const size_t nul = bytes_.find('\0', pos_);
        pos_ = nul == std::string_view::npos ? bytes_.size() : nul + 1;
    }

    TextStore::Adopted kept_;
    std::string_view bytes_;
    size_t pos_ = 0;
};

}  // namespace

bool ParseFastLoadList(std::string bytes, const std::shared_ptr<TextStore>& texts,
                       FastLoadList& list) {
    ListReader in(texts->Adopt(std::move(bytes)));
    list.archiveName = std::string(in.View());
    if (list.archiveName.empty()) return true;
    size_t unitCount = 0, weaponCount = 0, entryCount = 0;
    if (!in.Count(unitCount) || !in.Count(weaponCount) || !in.Count(entryCount)) return false;
    // The counts were checked against the bytes left, which bounds what is reserved.
    if (!in.CanHold(unitCount, 14)) return false;
    list.units.reserve(unitCount);
    RecordBlocks<UnitRecord> units(unitCount, texts);
    for (size_t u = 0; u < unitCount; ++u) {
        auto unit = units.Next();
        for (RecordText* member :
             {&unit->Filename, &unit->Name, &unit->Callname, &unit->Description, &unit->Class,
              &unit->ID, &unit->Side, &unit->MaxDamage, &unit->BuildTime, &unit->CostEnergy,
              &unit->CostMetal, &unit->SightDistance, &unit->RadarDistance, &unit->SonarDistance})
            *member = in.Text();
        size_t weaponNames = 0;
        if (!in.Count(weaponNames) || !in.CanHold(weaponNames, 1)) return false;
        unit->WeaponNames.resize(weaponNames);
        for (RecordText& name : unit->WeaponNames) name = in.Text();
        list.units.push_back(std::move(unit));
    }
    if (!in.CanHold(weaponCount, 3)) return false;
    list.weapons.reserve(weaponCount);
    RecordBlocks<WeaponRecord> weapons(weaponCount, texts);
    for (size_t w = 0; w < weaponCount; ++w) {
        auto weapon = weapons.Next();
        weapon->Filename = in.Text();
        weapon->Name = in.Text();
        const double id = common::RoundHalfEven(common::LeadingNumber(in.View()));
        if (!(id >= std::numeric_limits<int32_t>::min() &&
              id <= std::numeric_limits<int32_t>::max()))
            return false;
        weapon->ID = static_cast<int32_t>(id);
        list.weapons.push_back(std::move(weapon));
    }
    if (!in.CanHold(entryCount, 4)) return false;
    list.entries.reserve(entryCount);
    RecordBlocks<MenuEntryRecord> entries(entryCount, texts);
    for (size_t m = 0; m < entryCount; ++m) {
        auto entry = entries.Next();
        entry->BuilderUnit = in.Text();
        entry->Button = in.Text();
        entry->Menu = in.Text();
        entry->Unit = in.Text();
        list.entries.push_back(std::move(entry));
    }
    return true;
}

void ReadListApart(const std::string& path, ListReading& reading) {
    std::string bytes;
    reading.readable = common::platform::ReadWholeFile(path, bytes);
    if (!reading.readable) return;
    reading.parsed =
        ParseFastLoadList(std::move(bytes), std::make_shared<TextStore>(), reading.list);
    if (!reading.parsed) return;
    reading.pathHashes.reserve(reading.list.units.size());
    for (const UnitPtr& unit : reading.list.units)
        reading.pathHashes.push_back(common::KeyedList<const UnitRecord*>::HashOf(unit->Filename));
    reading.keyEnds.reserve(reading.list.entries.size());
    reading.keyHashes.reserve(reading.list.entries.size());
    std::string key;
    for (const MenuEntryPtr& entry : reading.list.entries) {
        entry->WriteKey(key);
        reading.keys.append(key);
        reading.keyEnds.push_back(static_cast<uint32_t>(reading.keys.size()));
        reading.keyHashes.push_back(common::KeyedList<MenuEntryPtr>::HashOf(key));
    }
}

}  // namespace vuz
