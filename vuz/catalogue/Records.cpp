#include "vuz/catalogue/Records.h"

#include <array>
#include <charconv>

#include "common/Text.h"

namespace vuz {

namespace {

enum class Field { Name, Side, Callname, Class, Description, ID, MaxDamage, BuildTime,
                   CostEnergy, CostMetal, Weapon };

struct KeyField {
    std::string_view key;
    Field field;
};

constexpr std::array<KeyField, 15> kFbiKeys{{
    {"unitname", Field::Name},           {"side", Field::Side},
    {"name", Field::Callname},           {"tedclass", Field::Class},
    {"description", Field::Description}, {"unitnumber", Field::ID},
    {"maxdamage", Field::MaxDamage},     {"buildtime", Field::BuildTime},
    {"buildcostenergy", Field::CostEnergy}, {"buildcostmetal", Field::CostMetal},
    {"weapon1", Field::Weapon},          {"weapon2", Field::Weapon},
    {"weapon3", Field::Weapon},          {"weapon4", Field::Weapon},
    {"weapon5", Field::Weapon},
}};

std::string* MemberFor(clsUnit& unit, Field field) {
    switch (field) {
        case Field::Name: return &unit.Name;
        case Field::Side: return &unit.Side;
        case Field::Callname: return &unit.Callname;
        case Field::Class: return &unit.Class;
        case Field::Description: return &unit.Description;
        case Field::ID: return &unit.ID;
        case Field::MaxDamage: return &unit.MaxDamage;
        case Field::BuildTime: return &unit.BuildTime;
        case Field::CostEnergy: return &unit.CostEnergy;
        case Field::CostMetal: return &unit.CostMetal;
        case Field::Weapon: return nullptr;
    }
    return nullptr;
}

}  // namespace

void ParseFbi(std::string_view text, clsUnit& unit, ScanHost* host) {
    for (const std::string& raw : common::SplitLines(text)) {
        const std::string line = common::CleanLine(raw);
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const size_t semicolon = line.find(';');
        // A ";" before the "=" makes the line a comment as far as keys go.
        if (semicolon != std::string::npos && semicolon < equals) continue;
        const std::string key = common::TrimBlanks(std::string_view(line).substr(0, equals));
        const size_t valueEnd = semicolon == std::string::npos ? line.size() : semicolon;
        std::string value =
            common::TrimBlanks(std::string_view(line).substr(equals + 1, valueEnd - equals - 1));
        for (const KeyField& entry : kFbiKeys) {
            if (!common::EqualsNoCase(key, entry.key)) continue;
            if (entry.field == Field::Weapon) {
                unit.WeaponNames.push_back(std::move(value));
            } else {
                *MemberFor(unit, entry.field) = std::move(value);
                if (entry.field == Field::Name && host) {
                    host->SetStatus("Finding units... " + unit.Name);
                    host->DoEvents();
                }
            }
            break;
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
