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
    // The same with its bytes as a view, known from finding its end, so the text need not
    // be measured again.
    RecordText Text(std::string_view& view) {
        const RecordText text = kept_.TextAt(pos_);
        view = View();
        return text;
    }
    // A string as a view, valid as long as the bytes.
    std::string_view View() {
        const size_t begin = std::min(pos_, bytes_.size());
        return bytes_.substr(begin, Skip());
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
        return records <= BytesLeft() / stringsPerRecord;
    }
    size_t BytesLeft() const { return bytes_.size() - std::min(pos_, bytes_.size()); }

private:
    // Past the string at pos_ and its zero byte (past the end when it has none); the
    // string's length.
    size_t Skip() {
        if (pos_ >= bytes_.size()) return 0;
        const size_t nul = bytes_.find('\0', pos_);
        const size_t end = nul == std::string_view::npos ? bytes_.size() : nul;
        const size_t length = end - pos_;
        pos_ = nul == std::string_view::npos ? bytes_.size() : nul + 1;
        return length;
    }

    TextStore::Adopted kept_;
    std::string_view bytes_;
    size_t pos_ = 0;
};

// What ReadListApart works out beside the records, gathered while the fields' lengths are
// known from parsing them.
struct ListKeys {
    std::vector<uint32_t>& pathHashes;
    size_t& pathBytes;
    std::string& keys;
    std::vector<uint32_t>& keyEnds;
    std::vector<uint32_t>& keyHashes;
};

// ParseFastLoadList, with the keys of ReadListApart made on the way when `keys` is set.
bool ParseList(std::string bytes, const std::shared_ptr<TextStore>& texts, FastLoadList& list,
               ListKeys* keys) {
    ListReader in(texts->Adopt(std::move(bytes)));
    list.archiveName = std::string(in.View());
    if (list.archiveName.empty()) return true;
    size_t unitCount = 0, weaponCount = 0, entryCount = 0;
    if (!in.Count(unitCount) || !in.Count(weaponCount) || !in.Count(entryCount)) return false;
    // The counts were checked against the bytes left, which bounds what is reserved.
    if (!in.CanHold(unitCount, 14)) return false;
    list.units.reserve(unitCount);
    if (keys) keys->pathHashes.reserve(unitCount);
    RecordBlocks<UnitRecord> units(unitCount, texts);
    std::vector<RecordText> weaponNamesRead;  // one unit's, before they are kept
    for (size_t u = 0; u < unitCount; ++u) {
        auto unit = units.Next();
        std::string_view path;
        unit->Filename = in.Text(path);
        for (RecordText* member :
             {&unit->Name, &unit->Callname, &unit->Description, &unit->Class, &unit->ID,
              &unit->Side, &unit->MaxDamage, &unit->BuildTime, &unit->CostEnergy, &unit->CostMetal,
              &unit->SightDistance, &unit->RadarDistance, &unit->SonarDistance})
            *member = in.Text();
        size_t weaponNames = 0;
        if (!in.Count(weaponNames) || !in.CanHold(weaponNames, 1)) return false;
        if (weaponNames != 0) {
            weaponNamesRead.resize(weaponNames);
            for (RecordText& name : weaponNamesRead) name = in.Text();
            unit->WeaponNames = texts->KeepList(weaponNamesRead.data(), weaponNamesRead.size());
        }
        if (keys) {
            keys->pathHashes.push_back(common::KeyedList<const UnitRecord*>::HashOf(path));
            keys->pathBytes += path.size();
        }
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
    if (keys) {
        keys->keyEnds.reserve(entryCount);
        keys->keyHashes.reserve(entryCount);
        // A key is its entry's four strings and three blanks: no longer than the strings
        // with their four zero bytes, so the bytes left bound the keys' text.
        keys->keys.reserve(in.BytesLeft());
    }
    RecordBlocks<MenuEntryRecord> entries(entryCount, texts);
    for (size_t m = 0; m < entryCount; ++m) {
        auto entry = entries.Next();
        std::string_view builder, button, menu, built;
        entry->BuilderUnit = in.Text(builder);
        entry->Button = in.Text(button);
        entry->Menu = in.Text(menu);
        entry->Unit = in.Text(built);
        if (keys) {
            // MenuEntryRecord::WriteKey's key, from the strings as parsed.
            std::string& key = keys->keys;
            const size_t begin = key.size();
            key.append(builder);
            key.push_back(' ');
            key.append(menu);
            key.push_back(' ');
            key.append(button);
            key.push_back(' ');
            key.append(built);
            keys->keyEnds.push_back(static_cast<uint32_t>(key.size()));
            keys->keyHashes.push_back(
                common::KeyedList<MenuEntryPtr>::HashOf(std::string_view(key).substr(begin)));
        }
        list.entries.push_back(std::move(entry));
    }
    return true;
}

}  // namespace

bool ParseFastLoadList(std::string bytes, const std::shared_ptr<TextStore>& texts,
                       FastLoadList& list) {
    return ParseList(std::move(bytes), texts, list, nullptr);
}

void ReadListApart(const std::string& path, ListReading& reading) {
    std::string bytes;
    reading.readable = common::platform::ReadWholeFile(path, bytes);
    if (!reading.readable) return;
    ListKeys keys{reading.pathHashes, reading.pathBytes, reading.keys, reading.keyEnds,
                  reading.keyHashes};
    reading.parsed =
        ParseList(std::move(bytes), std::make_shared<TextStore>(), reading.list, &keys);
}

}  // namespace vuz
