/*
 * Helpers shared by the kelvrin-cli test files, for every host and for POSIX hosts only. Kelvrin
 * runs the tool's entry point in-process, so a test gets its status and output without starting a
 * process. The SmallProfile fixture builds its folder before each test: three unit files under
 * profiles/units and a store, tmpai.dat, with one section per unit. Because KELVRIN_HOME is
 * pointed at that same temporary folder, any Kelvrin call made in the test reads those files.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/TestSupport.h"
#include "tools/kelvrin/Cli.h"
#include "tools/tests/CliTestSupport.h"

// What the kelvrin-cli tests of every host and those of POSIX hosts only share: the tool run
// in-process, and a small program folder written for a test.
namespace kelvrinclitest {

// Every kelvrin-cli test calls the tool this way: kelvrin::cli::Run goes through cli::RunTool, and
// the Result it returns holds the status and the captured output.
inline cli::Result Kelvrin(const cli::Args& args) {
    return cli::RunTool(kelvrin::cli::Run, args);
}

// Counts only '\n' characters, so a last line without a newline adds nothing: "a\nb" gives 1 and
// "" gives 0.
inline size_t LineCount(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// A program folder of three units and a store written here.
class SmallProfile : public ::testing::Test {
protected:
    // The unit files and the store name the same three ids, so each unit the folder holds has its
    // own store section.
    void SetUp() override {
        const std::filesystem::path units = dir_.path() / "profiles" / "units";
        std::filesystem::create_directories(units);
        WriteUnit(units / "arasword.fbi", "arasword", "Swordsman", "Aramon", "ARA MELEE ATTACK");
        WriteUnit(units / "aramage.fbi", "aramage", "Mage", "Aramon", "ARA MAGIC ATTACK");
        WriteUnit(units / "tarimp.fbi", "tarimp", "Imp", "Taros", "TAR BUILDER");
        // Each section has weight, limit and enabled: arasword is on with weight 1.5 and limit 5,
        // aramage is on with limit 0, and tarimp is off.
        testsupport::writeFile(
            store_, testsupport::crLfLines({"[arasword]", "weight=1.5", "limit=5", "enabled=Yes",
                                            "[aramage]", "weight=3", "limit=0", "enabled=Yes",
                                            "[tarimp]", "weight=2", "limit=9", "enabled=No"},
                                           true));
    }

    // Writes a [UNITINFO] block whose tab-indented keys, category, name, objectname and tedclass,
    // are in CRLF lines, the shape a real unit file has.
    static void WriteUnit(const std::filesystem::path& path, const std::string& id,
                          const std::string& name, const std::string& side,
                          const std::string& category) {
        testsupport::writeFile(
            path, testsupport::crLfLines({"[UNITINFO]", "{", "\tcategory = " + category + ";",
                                          "\tname = " + name + ";", "\tobjectname = " + id + ";",
                                          "\ttedclass = " + side + ";", "}"},
                                         true));
    }

    // The name is resolved inside the fixture's temporary folder.
    std::string File(const std::string& name) const { return dir_.file(name); }

    // dir_ must be declared first, because home_ and store_ are initialised from dir_.path() and
    // members are initialised in declaration order.
    testsupport::TempDir dir_;
    testsupport::ScopedEnv home_{"KELVRIN_HOME", dir_.path().string()};
    std::filesystem::path store_ = dir_.path() / "tmpai.dat";
};

}  // namespace kelvrinclitest
