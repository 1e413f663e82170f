#include "vuz/catalogue/Records.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

#include "common/LineReader.h"
#include "common/Text.h"

namespace vuz {

namespace {

// The FBI keys the catalogue keeps and the member each fills; weapons have no member,
// their values are appended to WeaponNames.
struct KeyMember {
    std::string_view key;
    RecordText UnitRecord::*member;
};

constexpr std::array<KeyMember, 15> kFbiKeys{{
    {"unitname", &UnitRecord::Name},
    {"side", &UnitRecord::Side},
    {"name", &UnitRecord::Callname},
    {"tedclass", &UnitRecord::Class},
    {"description", &UnitRecord::Description},
    {"unitnumber", &UnitRecord::ID},
    {"maxdamage", &UnitRecord::MaxDamage},
    {"buildtime", &UnitRecord::BuildTime},
    {"buildcostenergy", &UnitRecord::CostEnergy},
    {"buildcostmetal", &UnitRecord::CostMetal},
    {"weapon1", nullptr},
    {"weapon2", nullptr},
    {"weapon3", nullptr},
    {"weapon4", nullptr},
    {"weapon5", nullptr},
}};

}  // namespace

namespace {

constexpr size_t kLongestKey = 15;  // "buildcostenergy"

// NULs and tabs are dropped anywhere in an FBI line before it is split.
bool IsDropped(char c) {
    return c == '\t' || c == '\0';
}

// For each first letter (folded), the lengths of the kept keys that start with it, one bit
// per length: most lines of a unit file name a key no kept one matches in both.
constexpr std::array<std::uint16_t, 26> KeptKeyLengthsByLetter() {
    std::array<std::uint16_t, 26> lengths{};
    for (const KeyMember& entry : kFbiKeys)
        lengths[static_cast<size_t>(entry.key[0] - 'a')] |=
            static_cast<std::uint16_t>(1u << entry.key.size());
    return lengths;
}
constexpr std::array<std::uint16_t, 26> kKeptKeyLengths = KeptKeyLengthsByLetter();

// Whether a key as written (trimmed, at most kLongestKey long, nothing dropped inside) can
// be a kept one, from its first letter and length alone.
bool MayBeKeptKey(std::string_view key) {
    const char first = common::LowerChar(key.front());
    if (first < 'a' || first > 'z') return false;
    const unsigned lengths = kKeptKeyLengths[static_cast<size_t>(first - 'a')];
    return ((lengths >> key.size()) & 1u) != 0;
}

// The table entry for a key already folded to lower case; nullptr when the key is not one
// the catalogue keeps.
const KeyMember* FindFbiKey(std::string_view folded) {
    for (const KeyMember& entry : kFbiKeys)
        if (entry.key == folded) return &entry;
    return nullptr;
}

std::string_view TrimSpaces(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Trims blanks, NULs and tabs at both ends. For a text without NULs or tabs inside, this
// is the same as dropping every NUL and tab and then trimming blanks.
std::string_view TrimCleaned(std::string_view text) {
    auto trimmed = [](char c) { return c == ' ' || IsDropped(c); };
    while (!text.empty() && trimmed(text.front())) text.remove_prefix(1);
    while (!text.empty() && trimmed(text.back())) text.remove_suffix(1);
    return text;
}

bool HasDropped(std::string_view text) {
    return std::any_of(text.begin(), text.end(), IsDropped);
}

// One FBI line split the way the game's files are read: the key before the first "=",
// the value after it up to the first ";" (or the line's end), both with NULs and tabs
// dropped and blanks trimmed. `entry` is null when the line sets nothing: no "=", a ";"
// before it, or a key the catalogue does not keep.
struct FbiLine {
    const KeyMember* entry = nullptr;
    std::string_view value;
};

// The plain reading of a line: clean it whole into `scratch`, then split it. Used for the
// rare line with a NUL or tab inside its key.
FbiLine SplitCleanedLine(std::string_view raw, std::string& scratch) {
    scratch.clear();
    for (char c : raw)
        if (!IsDropped(c)) scratch.push_back(c);
    const std::string_view line = TrimSpaces(scratch);
    const size_t equals = line.find('=');
    const size_t semicolon = line.find(';');
    if (equals == std::string_view::npos) return {};
    if (semicolon != std::string_view::npos && semicolon < equals) return {};
    const std::string_view key = TrimSpaces(line.substr(0, equals));
    if (key.size() > kLongestKey) return {};
    char folded[kLongestKey];
    for (size_t i = 0; i < key.size(); ++i) folded[i] = common::LowerChar(key[i]);
    const size_t valueEnd = semicolon == std::string_view::npos ? line.size() : semicolon;
    return {FindFbiKey(std::string_view(folded, key.size())),
            TrimSpaces(line.substr(equals + 1, valueEnd - equals - 1))};
}

// Splits a raw line without copying it. Keys of more than 15 characters are not kept, so
// most lines the catalogue does not want are passed over after one search for "=".
FbiLine SplitLine(std::string_view line, std::string& scratch) {
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return {};
    const std::string_view key = TrimCleaned(line.substr(0, equals));
    char folded[kLongestKey];
    if (key.size() > kLongestKey) {
        // Too long, unless NULs or tabs inside make it shorter once dropped.
        if (key.find(';') != std::string_view::npos || !HasDropped(key)) return {};
        return SplitCleanedLine(line, scratch);
    }
    // A key no kept one starts like and is as long as is passed over without folding it,
    // unless NULs or tabs inside change it once dropped (a ";" inside makes it a comment
    // either way).
    if (key.empty()) return {};
    if (!MayBeKeptKey(key)) {
        if (!HasDropped(key)) return {};
        return SplitCleanedLine(line, scratch);
    }
    for (size_t i = 0; i < key.size(); ++i) {
        const char c = key[i];
        if (c == ';') return {};  // a ";" before the "=" makes the line a comment
        if (IsDropped(c)) return SplitCleanedLine(line, scratch);
        folded[i] = common::LowerChar(c);
    }
    FbiLine split{FindFbiKey(std::string_view(folded, key.size())), {}};
    if (!split.entry) return {};
    std::string_view value = line.substr(equals + 1);
    value = TrimCleaned(value.substr(0, value.find(';')));
    if (HasDropped(value)) {
        scratch.clear();
        for (char c : value)
            if (!IsDropped(c)) scratch.push_back(c);
        value = scratch;
    }
    split.value = value;
    return split;
}

}  // namespace

bool ParseFbi(std::string_view text, UnitRecord& unit, TextStore& texts, ScanHost* host) {
    bool named = false;
    std::string scratch;  // a cleaned copy of the rare line with a NUL or tab inside
    // Weapon names are gathered first and kept as one list at the end; a file naming more
    // than a few goes on in `moreWeapons`.
    RecordText weapons[8];
    size_t weaponCount = 0;
    std::vector<RecordText> moreWeapons;
    common::LineReader lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        const auto [entry, value] = SplitLine(line, scratch);
        if (!entry) continue;
        if (entry->member == nullptr) {
            if (weaponCount < std::size(weapons))
                weapons[weaponCount++] = texts.Keep(value);
            else
                moreWeapons.push_back(texts.Keep(value));
            continue;
        }
        unit.*entry->member = texts.Keep(value);
        if (entry->member == &UnitRecord::Name) named = true;
        if (entry->member == &UnitRecord::Name && host) {
            host->SetStatus(std::string("Finding units... ").append(value));
            host->DoEvents();
        }
    }
    if (moreWeapons.empty()) {
        unit.WeaponNames = texts.KeepList(weapons, weaponCount);
    } else {
        moreWeapons.insert(moreWeapons.begin(), weapons, weapons + weaponCount);
        unit.WeaponNames = texts.KeepList(moreWeapons.data(), moreWeapons.size());
    }
    return named;
}

std::string MenuEntryRecord::Key() const {
    std::string key;
    WriteKey(key);
    return key;
}

void MenuEntryRecord::WriteKey(std::string& key) const {
    key.clear();
    key.reserve(BuilderUnit.size() + Menu.size() + Button.size() + Unit.size() + 3);
    key.append(BuilderUnit).append(1, ' ').append(Menu).append(1, ' ');
    key.append(Button).append(1, ' ').append(Unit);
}

std::string UnitList::KeyOf(size_t position) const {
    return Item(position)->Name.str() + std::to_string(position);
}

size_t UnitList::FindByKey(std::string_view key) const {
    // The key ends in the decimal position; try every split of its trailing digits,
    // shortest position first, so the answer does not depend on a hash of colliding keys.
    size_t digits = 0;
    while (digits < key.size() && key[key.size() - 1 - digits] >= '0' &&
           key[key.size() - 1 - digits] <= '9')
        ++digits;
    for (size_t len = 1; len <= digits && len <= 19; ++len) {
        const std::string_view number = key.substr(key.size() - len);
        if (number[0] == '0') continue;
        size_t position = 0;
        std::from_chars(number.data(), number.data() + number.size(), position);
        if (position == 0 || position > units_.size()) continue;
        if (common::EqualsNoCase(units_[position - 1]->Name, key.substr(0, key.size() - len)))
            return position;
    }
    return 0;
}

}  // namespace vuz
