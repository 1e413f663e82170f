#include "vuz/catalogue/Records.h"

#include <array>
#include <charconv>

#include "common/LineReader.h"
#include "common/Text.h"

namespace vuz {

namespace {

// The FBI keys the catalogue keeps and the member each fills; weapons have no member,
// their values are appended to WeaponNames.
struct KeyMember {
    std::string_view key;
    std::string clsUnit::*member;
};

constexpr std::array<KeyMember, 15> kFbiKeys{{
    {"unitname", &clsUnit::Name},
    {"side", &clsUnit::Side},
    {"name", &clsUnit::Callname},
    {"tedclass", &clsUnit::Class},
    {"description", &clsUnit::Description},
    {"unitnumber", &clsUnit::ID},
    {"maxdamage", &clsUnit::MaxDamage},
    {"buildtime", &clsUnit::BuildTime},
    {"buildcostenergy", &clsUnit::CostEnergy},
    {"buildcostmetal", &clsUnit::CostMetal},
    {"weapon1", nullptr},
    {"weapon2", nullptr},
    {"weapon3", nullptr},
    {"weapon4", nullptr},
    {"weapon5", nullptr},
}};

}  // namespace

namespace {

std::string_view TrimSpaces(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string_view TrimBlanksAndTabs(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The table entry for a key, compared without regard to case; nullptr when the key is not
// one the catalogue keeps.
const KeyMember* FindFbiKey(std::string_view key) {
    constexpr size_t kLongest = 15;  // "buildcostenergy"
    if (key.size() < 4 || key.size() > kLongest) return nullptr;
    char folded[kLongest];
    for (size_t i = 0; i < key.size(); ++i) folded[i] = common::LowerChar(key[i]);
    const std::string_view lower(folded, key.size());
    for (const KeyMember& entry : kFbiKeys)
        if (entry.key == lower) return &entry;
    return nullptr;
}

}  // namespace

void ParseFbi(std::string_view text, clsUnit& unit, ScanHost* host) {
    std::string cleaned;  // reused for the rare line with a tab or NUL inside it
    common::LineReader lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        // NULs and tabs are dropped anywhere in the line, then blanks trimmed. Most lines
        // only have tabs at their ends, so trimming those with the blanks is the same.
        line = TrimBlanksAndTabs(line);
        if (line.find('=') == std::string_view::npos) continue;
        if (line.find('\t') != std::string_view::npos || line.find('\0') != std::string_view::npos) {
            cleaned.clear();
            for (char c : line)
                if (c != '\0' && c != '\t') cleaned.push_back(c);
            line = TrimSpaces(cleaned);
        }

        const size_t equals = line.find('=');
        const size_t semicolon = line.find(';');
        // A ";" before the "=" makes the line a comment as far as keys go.
        if (semicolon != std::string_view::npos && semicolon < equals) continue;
        const KeyMember* entry = FindFbiKey(TrimSpaces(line.substr(0, equals)));
        if (!entry) continue;
        const size_t valueEnd = semicolon == std::string_view::npos ? line.size() : semicolon;
        const std::string_view value = TrimSpaces(line.substr(equals + 1, valueEnd - equals - 1));
        if (entry->member == nullptr) {
            unit.WeaponNames.emplace_back(value);
            continue;
        }
        unit.*entry->member = value;
        if (entry->member == &clsUnit::Name && host) {
            host->SetStatus("Finding units... " + unit.Name);
            host->DoEvents();
        }
    }
}

std::string UnitList::KeyOf(size_t position) const {
    return Item(position)->Name + std::to_string(position);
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
