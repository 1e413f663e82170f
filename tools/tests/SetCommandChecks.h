#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/TestSupport.h"
#include "tools/tests/CliTestSupport.h"

// What the tests of both tools' commands that change the store (`set` above all) check
// alike.
namespace cli {

// The units `set` chooses: the arguments before the values, the nodes whose rows (as
// `units --node` lists them) change, and the units named.
struct NodeChoice {
    std::vector<std::string> chosen;
    std::vector<std::string> nodes;
    std::vector<std::string> names;
};

inline void PrintTo(const NodeChoice& choice, std::ostream* out) {
    for (const std::string& arg : choice.chosen) *out << arg << ' ';
}

// The first cells of the rows `units` printed, up to the "--" before the caption.
inline std::set<std::string> NamesOf(const std::string& units) {
    std::set<std::string> names;
    size_t at = 0;
    while (at < units.size()) {
        const size_t end = units.find('\n', at);
        const std::string line = units.substr(at, end - at);
        if (line == "--") break;
        names.insert(line.substr(0, line.find('\t')));
        at = end + 1;
    }
    return names;
}

// A unit's value of `key` in the store.
using StoredValue = std::function<std::string(const std::string& unit, const char* key)>;

// Runs `set` of `tool` on the units `choice` chooses with a weight and limit of their own,
// then checks that the units the nodes list and the named ones have them, and no other unit
// the tree's root lists.
inline void ExpectSetChangesTheChosenUnitsOnly(CommandFunction tool, const NodeChoice& choice,
                                               const StoredValue& read) {
    std::set<std::string> expected(choice.names.begin(), choice.names.end());
    for (const std::string& node : choice.nodes) {
        const Result listed = RunTool(tool, {"units", "--node", node});
        ASSERT_EQ(listed.status, 0) << listed.err;
        const std::set<std::string> rows = NamesOf(listed.out);
        ASSERT_FALSE(rows.empty()) << node;
        expected.insert(rows.begin(), rows.end());
    }
    Args args{"set"};
    args.insert(args.end(), choice.chosen.begin(), choice.chosen.end());
    args.insert(args.end(), {"--weight", "7.25", "--limit", "9"});
    const Result r = RunTool(tool, args);
    ASSERT_EQ(r.status, 0) << r.err;

    const std::set<std::string> all = NamesOf(RunTool(tool, {"units"}).out);
    ASSERT_GT(all.size(), expected.size());
    for (const std::string& name : all) {
        const bool chosen = expected.count(name) > 0;
        EXPECT_EQ(read(name, "weight") == "7.25", chosen) << name;
        EXPECT_EQ(read(name, "limit") == "9", chosen) << name;
    }
}

// A command the tool refuses: its arguments and what the error says.
struct Refusal {
    std::vector<std::string> args;
    const char* message;
};

// Names each case by its message in the test's name, not by the bytes of its fields.
inline void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.message;
}

// Runs `tool` on the refused command: status 1, the message on stderr, and the store file
// `storePath` byte for byte as it was.
inline void ExpectRefusedWithTheStoreKept(CommandFunction tool, const Refusal& refusal,
                                          const std::string& storePath) {
    const std::string before = testsupport::readFile(storePath);
    const Result r = RunTool(tool, refusal.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(refusal.message), std::string::npos) << r.err;
    EXPECT_EQ(testsupport::readFile(storePath), before);
}

}  // namespace cli
