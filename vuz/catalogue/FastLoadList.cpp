#include "vuz/catalogue/FastLoadList.h"

#include <cstdint>
#include <limits>

#include "common/Files.h"
#include "common/Text.h"

namespace vuz {

namespace {

class ListReader {
public:
    explicit ListReader(std::string_view bytes) : bytes_(bytes) {}

    // A string: its bytes up to a zero byte or the end of the bytes.
    void String(std::string& out) {
        if (pos_ >= bytes_.size()) {
            out.clear();
            return;
        }
        const size_t nul = bytes_.find('\0', pos_);
        const size_t end = nul == std::string_view::npos ? bytes_.size() : nul;
        out.assign(bytes_.substr(pos_, end - pos_));
        pos_ = nul == std::string_view::npos ? bytes_.size() : nul + 1;
    }
    std::string String() {
        std::string out;
        String(out);
        return out;
    }

    // A count: a 32-bit signed little-endian integer. False when the bytes run out or the
    // count is negative.
    bool Count(size_t& count) {
        if (bytes_.size() - pos_ < 4) return false;
        uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = (value << 8) | static_cast<unsigned char>(bytes_[pos_ + static_cast<size_t>(i)]);
        pos_ += 4;
        if (value > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) return false;
        count = value;
        return true;
    }

    // Every record holds at least one byte per string, so a count larger than the bytes
    // left cannot be complete: checked before looping, which bounds the work.
    bool CanHold(size_t records, size_t stringsPerRecord) const {
        return records <= (bytes_.size() - pos_) / stringsPerRecord;
    }
    bool AtEnd() const { return pos_ >= bytes_.size(); }

private:
    std::string_view bytes_;
    size_t pos_ = 0;
};

}  // namespace

bool ParseFastLoadList(std::string_view bytes, FastLoadList& list) {
    ListReader in(bytes);
    list.archiveName = in.String();
    if (list.archiveName.empty()) return true;
    size_t unitCount = 0, weaponCount = 0, entryCount = 0;
    if (!in.Count(unitCount) || !in.Count(weaponCount) || !in.Count(entryCount)) return false;
    // The counts were checked against the bytes left, which bounds what is reserved.
    if (!in.CanHold(unitCount, 14)) return false;
    list.units.reserve(unitCount);
    RecordBlocks<clsUnit> units(unitCount);
    for (size_t u = 0; u < unitCount; ++u) {
        auto unit = units.Next();
        for (std::string* member :
             {&unit->Filename, &unit->Name, &unit->Callname, &unit->Description, &unit->Class,
              &unit->ID, &unit->Side, &unit->MaxDamage, &unit->BuildTime, &unit->CostEnergy,
              &unit->CostMetal, &unit->SightDistance, &unit->RadarDistance, &unit->SonarDistance})
            in.String(*member);
        size_t weaponNames = 0;
        if (!in.Count(weaponNames) || !in.CanHold(weaponNames, 1)) return false;
        unit->WeaponNames.resize(weaponNames);
        for (std::string& name : unit->WeaponNames) in.String(name);
        list.units.push_back(std::move(unit));
    }
    if (!in.CanHold(weaponCount, 3)) return false;
    list.weapons.reserve(weaponCount);
    for (size_t w = 0; w < weaponCount; ++w) {
        auto weapon = std::make_shared<clsWeapon>();
        in.String(weapon->Filename);
        in.String(weapon->Name);
        const double id = common::RoundHalfEven(common::LeadingNumber(in.String()));
        if (!(id >= std::numeric_limits<int32_t>::min() && id <= std::numeric_limits<int32_t>::max()))
            return false;
        weapon->ID = static_cast<int32_t>(id);
        list.weapons.push_back(std::move(weapon));
    }
    if (!in.CanHold(entryCount, 4)) return false;
    list.entries.reserve(entryCount);
    RecordBlocks<clsMenuEntry> entries(entryCount);
    for (size_t m = 0; m < entryCount; ++m) {
        auto entry = entries.Next();
        in.String(entry->BuilderUnit);
        in.String(entry->Button);
        in.String(entry->Menu);
        in.String(entry->Unit);
        list.entries.push_back(std::move(entry));
    }
    return true;
}


}  // namespace vuz
