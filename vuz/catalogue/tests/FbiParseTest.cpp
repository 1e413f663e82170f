/*
 * Tests ParseFbi, which reads a unit's FBI text into a UnitRecord: which keys set which fields,
 * how each line is cleaned and split, the gathering of weapon lines in order, and its handling of
 * junk input. A plain line-by-line reference parser is compared with it on thousands of random
 * texts. The last test covers UnitList's keys, which are made of a unit's name and its position.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "common/Text.h"
#include "vuz/catalogue/Records.h"

namespace vuz {
namespace {

// Keeps the texts of the parsed units for the whole test program.
TextStore& Texts() {
    static TextStore texts;
    return texts;
}

// Each parse keeps its texts in the shared store, so the returned record's texts stay valid after
// this returns.
UnitRecord Parse(std::string_view text) {
    UnitRecord unit;
    ParseFbi(text, unit, Texts());
    return unit;
}

std::vector<std::string> Strings(const RecordTextList& texts) {
    return {texts.begin(), texts.end()};
}

// Fields not named in the text stay empty, and an empty text gives an empty record.
TEST(FbiParseTest, OnlyUnitNameSetsOnlyName) {
    const UnitRecord unit = Parse("UnitName=ARMCOM;");
    EXPECT_EQ(unit.Name, "ARMCOM");
    EXPECT_EQ(unit.Callname, "");
    EXPECT_EQ(unit.Side, "");
    EXPECT_TRUE(unit.WeaponNames.empty());
    EXPECT_EQ(Parse("").Name, "");
}

// Tabs and NULs are removed anywhere in the line, blanks are trimmed around key and value, and
// keys match without case. The value ends at the first ; after the first =.
TEST(FbiParseTest, LinesAreCleanedAndSplitAtTheFirstEqualsAndSemicolon) {
    struct Case {
        std::string text;
        const char* callname;
    } cases[] = {
        {"\t\tName=Commander;", "Commander"},
        {"Name=Commander", "Commander"},
        {"Name=Fast\tKbot;", "FastKbot"},
        {"Name = Commander ;", "Commander"},  // third-party spacing
        {"NAME=Commander;junk=1", "Commander"},
        {"Name;=Commander", ""},  // ";" before "=" sets nothing
        {"Name", ""},
        {"Name=a=b;", "a=b"},
        // A key with a tab or NUL inside is cleaned before it is matched, even where its
        // letters and length as written fit no kept key.
        {"Na\tme=Commander;", "Commander"},
        {std::string("N\0ame=Commander;", 16), "Commander"},
        {"Nam=Commander;", ""},  // letters of a kept key, but not its length
        {"Name=\xC9"
         "clair;",
         "\xC9"
         "clair"},  // Latin-1 bytes kept as they are
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parse(c.text).Callname, c.callname) << testing::PrintToString(c.text);
}

// The body is rebuilt with each kind of line end. Lines without =, such as comments and braces,
// set nothing, and the nested block's Side=junk is overridden by the later Side=ARM.
TEST(FbiParseTest, ARealisticFileWithAnyLineEndsAndComments) {
    const std::string body =
        "// a comment\n[UNITINFO] {\n\tUnitName = ARMFLEA;\n\tSide=ARM;\n\tName=Flea;\n"
        "\tDescription=Fast Scout Kbot;\n\ttedclass=KBOT;\n\tUnitNumber=0042;\n"
        "\tMaxDamage=120;\n\tBuildTime=1200;\n\tBuildCostEnergy=300;\n\tBuildCostMetal=17;\n"
        "\tWeapon1=FLEA_LASER;\n\tWeapon2=FLEA_LASER;\n\tweapon5=BOMB; // trailing\n"
        "\t[customparams] \t\n\t{\n\t\tSide=junk;\n\t}\n\tSide=ARM;\n}\n// after";
    for (const char* lineEnd : {"\n", "\r\n", "\r"}) {
        std::string text;
        for (char c : body) {
            if (c == '\n')
                text += lineEnd;
            else
                text += c;
        }
        const UnitRecord unit = Parse(text);
        EXPECT_EQ(unit.Name, "ARMFLEA");
        EXPECT_EQ(unit.Side, "ARM");  // a later line overrides an earlier one
        EXPECT_EQ(unit.Callname, "Flea");
        EXPECT_EQ(unit.Description, "Fast Scout Kbot");
        EXPECT_EQ(unit.Class, "KBOT");
        EXPECT_EQ(unit.ID, "0042");
        EXPECT_EQ(unit.MaxDamage, "120");
        EXPECT_EQ(unit.BuildTime, "1200");
        EXPECT_EQ(unit.CostEnergy, "300");
        EXPECT_EQ(unit.CostMetal, "17");
        // Weapon lines are kept in file order, not by their number, and the repeated FLEA_LASER is
        // kept twice.
        EXPECT_EQ(Strings(unit.WeaponNames),
                  (std::vector<std::string>{"FLEA_LASER", "FLEA_LASER", "BOMB"}));
    }
}

TEST(FbiParseTest, EveryWeaponLineIsKeptInOrderHoweverMany) {
    // More weapon lines than the parser gathers before keeping them as one list.
    std::string text;
    std::vector<std::string> expected;
    // Weapon1 to Weapon5 repeat four times, giving 20 lines; all 20 names must come back in order.
    for (int i = 0; i < 20; ++i) {
        expected.push_back("GUN" + std::to_string(i));
        text += "Weapon" + std::to_string(i % 5 + 1) + "=" + expected.back() + ";\n";
    }
    EXPECT_EQ(Strings(Parse(text).WeaponNames), expected);
    EXPECT_TRUE(Parse("UnitName=ARMCOM;").WeaponNames.empty());
}

TEST(FbiParseTest, BinaryJunkParsesWithoutHarm) {
    std::string junk;
    // Writes 5000 bytes of varied values, then a NUL and a valid line. Whatever the parser makes
    // of this, no NUL may reach a field.
    for (int i = 0; i < 5000; ++i) junk.push_back(static_cast<char>((i * 7919) & 0xFF));
    junk += std::string("\0UnitName=Z;", 12);
    const UnitRecord unit = Parse(junk);
    EXPECT_EQ(unit.Name.view().find('\0'), std::string::npos);
}

// The reading rule written out plainly, one cleaned line at a time, to compare the
// parser with.
UnitRecord ParseLineByLine(std::string_view text) {
    UnitRecord unit;
    // Maps each kept key, in lower case, to its field; Name fills Callname and UnitName fills
    // Name.
    const std::pair<const char*, RecordText UnitRecord::*> members[] = {
        {"unitname", &UnitRecord::Name},
        {"side", &UnitRecord::Side},
        {"name", &UnitRecord::Callname},
        {"tedclass", &UnitRecord::Class},
        {"description", &UnitRecord::Description},
        {"unitnumber", &UnitRecord::ID},
        {"maxdamage", &UnitRecord::MaxDamage},
        {"buildtime", &UnitRecord::BuildTime},
        {"buildcostenergy", &UnitRecord::CostEnergy},
        {"buildcostmetal", &UnitRecord::CostMetal}};
    std::vector<RecordText> weapons;
    for (const std::string& raw : common::SplitLines(text)) {
        const std::string line = common::CleanLine(raw);
        const size_t equals = line.find('=');
        const size_t semicolon = line.find(';');
        // A line with no =, or with a ; before the =, is skipped whole.
        if (equals == std::string::npos) continue;
        if (semicolon != std::string::npos && semicolon < equals) continue;
        const std::string key = common::TrimBlanks(line.substr(0, equals));
        // The value runs to the first ; or to the line's end; for example, Name=a=b; gives key
        // Name and value a=b.
        const size_t end = semicolon == std::string::npos ? line.size() : semicolon;
        const std::string value = common::TrimBlanks(line.substr(equals + 1, end - equals - 1));
        for (const auto& [name, member] : members)
            if (common::EqualsNoCase(key, name)) unit.*member = Texts().Keep(value);
        // Only weapon1 to weapon5 count, so weapon6 is ignored; names are appended in the order
        // their lines appear.
        for (const char* weapon : {"weapon1", "weapon2", "weapon3", "weapon4", "weapon5"})
            if (common::EqualsNoCase(key, weapon)) weapons.push_back(Texts().Keep(value));
    }
    unit.WeaponNames = Texts().KeepList(weapons.data(), weapons.size());
    return unit;
}

TEST(FbiParseTest, AgreesWithTheLineByLineRuleOnShuffledPieces) {
    // Random lines built from the pieces that matter: keys in any case, blanks, tabs, NULs,
    // "=", ";", line ends of every kind, and long runs that exceed every kept key.
    const std::vector<std::string> pieces = {"UnitName",
                                             "unitname",
                                             "SIDE",
                                             "Name",
                                             "name ",
                                             " Name",
                                             "TEDClass",
                                             "Description",
                                             "UnitNumber",
                                             "MaxDamage",
                                             "BuildTime",
                                             "BuildCostEnergy",
                                             "buildcostmetal",
                                             "Weapon1",
                                             "WEAPON5",
                                             "weapon6",
                                             "Unit Name",
                                             "BuildCostEnergyX",
                                             "=",
                                             "=",
                                             ";",
                                             " ",
                                             "  ",
                                             "\t",
                                             std::string(1, '\0'),
                                             "\r",
                                             "\n",
                                             "\r\n",
                                             "{",
                                             "}",
                                             "[UNITINFO]",
                                             "//",
                                             "ARM",
                                             "Fast Kbot",
                                             "\xC9"
                                             "clair",
                                             "0042",
                                             std::string(20, 'x'),
                                             std::string(14, ' ')};
    // A fixed seed makes every run draw the same texts, so a failure can be repeated.
    std::mt19937 random(20240611);
    for (int trial = 0; trial < 3000; ++trial) {
        std::string text;
        // Each text has between zero and 39 pieces.
        const int count = static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) text += pieces[random() % pieces.size()];
        const UnitRecord expected = ParseLineByLine(text);
        const UnitRecord unit = Parse(text);
        // The failing text is printed with PrintToString so that NULs and line ends are visible.
        ASSERT_EQ(unit.Name, expected.Name) << testing::PrintToString(text);
        ASSERT_EQ(unit.Side, expected.Side) << testing::PrintToString(text);
        ASSERT_EQ(unit.Callname, expected.Callname) << testing::PrintToString(text);
        ASSERT_EQ(unit.Class, expected.Class) << testing::PrintToString(text);
        ASSERT_EQ(unit.Description, expected.Description) << testing::PrintToString(text);
        ASSERT_EQ(unit.ID, expected.ID) << testing::PrintToString(text);
        ASSERT_EQ(unit.MaxDamage, expected.MaxDamage) << testing::PrintToString(text);
        ASSERT_EQ(unit.BuildTime, expected.BuildTime) << testing::PrintToString(text);
        ASSERT_EQ(unit.CostEnergy, expected.CostEnergy) << testing::PrintToString(text);
        ASSERT_EQ(unit.CostMetal, expected.CostMetal) << testing::PrintToString(text);
        ASSERT_EQ(Strings(unit.WeaponNames), Strings(expected.WeaponNames))
            << testing::PrintToString(text);
    }
}

TEST(FbiParseTest, UnitListFindsUnitsByThePositionInTheirKey) {
    // There are eleven units: the first is named X1 and the others X. A key is the name followed
    // by the unit's 1-based position, so unit 1 gives X1 + 1 = X11 and unit 11 gives X + 11 = X11.
    UnitList units;
    for (int i = 1; i <= 11; ++i) {
        auto unit = std::make_shared<UnitRecord>();
        unit->Name = i == 1 ? RecordText("X1") : RecordText("X");
        units.Add(unit);
    }
    EXPECT_EQ(units.KeyOf(1), "X11");
    EXPECT_EQ(units.KeyOf(11), "X11");  // the same key: both units are kept
    EXPECT_EQ(units.Count(), 11u);
    // FindByKey matches without case and returns the first position whose key matches, or 0 when
    // none does. X12 fails because there is no unit 12, and X05 fails because positions are not
    // zero-padded.
    EXPECT_EQ(units.FindByKey("x11"), 1u);
    EXPECT_EQ(units.FindByKey("X5"), 5u);
    EXPECT_EQ(units.FindByKey("X12"), 0u);
    EXPECT_EQ(units.FindByKey("Y5"), 0u);
    EXPECT_EQ(units.FindByKey("X05"), 0u);
}

}  // namespace
}  // namespace vuz
