#include <gtest/gtest.h>

#include "vuz/catalogue/Records.h"

namespace vuz {
namespace {

clsUnit Parse(std::string_view text) {
    clsUnit unit;
    ParseFbi(text, unit);
    return unit;
}

TEST(FbiParseTest, OnlyUnitNameSetsOnlyName) {
    const clsUnit unit = Parse("UnitName=ARMCOM;");
    EXPECT_EQ(unit.Name, "ARMCOM");
    EXPECT_EQ(unit.Callname, "");
    EXPECT_EQ(unit.Side, "");
    EXPECT_TRUE(unit.WeaponNames.empty());
    EXPECT_EQ(Parse("").Name, "");
}

TEST(FbiParseTest, LinesAreCleanedAndSplitAtTheFirstEqualsAndSemicolon) {
    struct Case {
        const char* text;
        const char* callname;
    } cases[] = {
        {"\t\tName=Commander;", "Commander"},
        {"Name=Commander", "Commander"},
        {"Name=Fast\tKbot;", "FastKbot"},
        {"Name = Commander ;", "Commander"},  // third-party spacing
        {"NAME=Commander;junk=1", "Commander"},
        {"Name;=Commander", ""},               // ";" before "=" sets nothing
        {"Name", ""},
        {"Name=a=b;", "a=b"},
        {"Name=\xC9" "clair;", "\xC9" "clair"},  // Latin-1 bytes kept as they are
    };
    for (const auto& c : cases) EXPECT_EQ(Parse(c.text).Callname, c.callname) << c.text;
}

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
        const clsUnit unit = Parse(text);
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
        EXPECT_EQ(unit.WeaponNames, (std::vector<std::string>{"FLEA_LASER", "FLEA_LASER", "BOMB"}));
    }
}

TEST(FbiParseTest, BinaryJunkParsesWithoutHarm) {
    std::string junk;
    for (int i = 0; i < 5000; ++i) junk.push_back(static_cast<char>((i * 7919) & 0xFF));
    junk += std::string("\0UnitName=Z;", 12);
    const clsUnit unit = Parse(junk);
    EXPECT_EQ(unit.Name.find('\0'), std::string::npos);
}

TEST(FbiParseTest, UnitListFindsUnitsByThePositionInTheirKey) {
    UnitList units;
    for (int i = 1; i <= 11; ++i) {
        auto unit = std::make_shared<clsUnit>();
        unit->Name = i == 1 ? "X1" : "X";
        units.Add(unit);
    }
    EXPECT_EQ(units.KeyOf(1), "X11");
    EXPECT_EQ(units.KeyOf(11), "X11");  // the same key: both units are kept
    EXPECT_EQ(units.Count(), 11u);
    EXPECT_EQ(units.FindByKey("x11"), 1u);
    EXPECT_EQ(units.FindByKey("X5"), 5u);
    EXPECT_EQ(units.FindByKey("X12"), 0u);
    EXPECT_EQ(units.FindByKey("Y5"), 0u);
    EXPECT_EQ(units.FindByKey("X05"), 0u);
}

}  // namespace
}  // namespace vuz
