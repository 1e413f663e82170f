// The window placement and unit viewer path read at startup, without a window.

#include <gtest/gtest.h>

#include <ostream>

#include <map>
#include <vector>

#include "vuz/shell/core/StartupSettings.h"

namespace {

using vuz::shell::ReadStartupSettings;
using vuz::shell::StartupSettings;

// A settings store of "Section/Key" -> text that records which keys were read.
struct Store {
    // Keys are "Section/Key", such as "Startup/Width".
    std::map<std::string, std::string> values;
    // Every key asked for, in order, whether or not it was found.
    std::vector<std::string> read;

    StartupSettings Load() {
        return ReadStartupSettings(
            [this](std::string_view section, std::string_view key) -> std::optional<std::string> {
                const std::string name = std::string(section) + "/" + std::string(key);
                read.push_back(name);
                const auto it = values.find(name);
                // A key not in the map reads as absent, not as empty text.
                if (it == values.end()) return std::nullopt;
                return it->second;
            });
    }
};

TEST(StartupSettings, AnEmptyStoreChangesNothing) {
    Store store;
    const StartupSettings settings = store.Load();
    EXPECT_EQ(settings, StartupSettings{});
    // An empty store still has all six keys read, in this order.
    EXPECT_EQ(store.read, (std::vector<std::string>{"Startup/Left", "Startup/Top", "Startup/Width",
                                                    "Startup/Height", "Startup/WindowState",
                                                    "Locations/UnitViewPath"}));
}

struct EdgeCase {
    const char* text;
    std::optional<int32_t> width;  // what "Width" holding the text gives
};

// Blanks become underscores and empty text prints "empty", so each case gets a readable name.
void PrintTo(const EdgeCase& edge, std::ostream* out) {
    std::string name;
    for (const char* c = edge.text; *c != '\0'; ++c) name += *c == ' ' ? '_' : *c;
    *out << (name.empty() ? "empty" : name);
}

class WidthText : public ::testing::TestWithParam<EdgeCase> {};

// A width text that gives no number neither stops the reading nor keeps the viewer path from being
// read.
TEST_P(WidthText, TakesTheRoundedLeadingNumberWhenNotZero) {
    Store store;
    store.values["Startup/Width"] = GetParam().text;
    store.values["Locations/UnitViewPath"] = "C:\\viewer.exe";
    const StartupSettings settings = store.Load();
    EXPECT_EQ(settings.Width, GetParam().width);
    EXPECT_FALSE(settings.Stopped);
    EXPECT_EQ(settings.UnitViewPath, "C:\\viewer.exe");
}

// Worked values: "9000.5" gives 9000 and "9001.5" gives 9002 (halves to even), "7000px" keeps its
// leading 7000, "1e3" gives 1000, and "0.4" rounds to 0, which counts as not set.
INSTANTIATE_TEST_SUITE_P(Texts, WidthText,
                         ::testing::Values(EdgeCase{"9000", 9000}, EdgeCase{"9000.5", 9000},
                                           EdgeCase{"9001.5", 9002}, EdgeCase{"  8000  ", 8000},
                                           EdgeCase{"7000px", 7000}, EdgeCase{"0", std::nullopt},
                                           EdgeCase{"", std::nullopt},
                                           EdgeCase{"wide", std::nullopt},
                                           EdgeCase{"0.4", std::nullopt}, EdgeCase{"1e3", 1000}));

// A negative Top is accepted.
TEST(StartupSettings, TakesEveryEdgeAndTheState) {
    Store store;
    store.values = {{"Startup/Left", "1500"},     {"Startup/Top", "-3000"},
                    {"Startup/Width", "9000"},    {"Startup/Height", "6000"},
                    {"Startup/WindowState", "2"}, {"Locations/UnitViewPath", "viewer"}};
    const StartupSettings settings = store.Load();
    EXPECT_EQ(settings.Left, 1500);
    EXPECT_EQ(settings.Top, -3000);
    EXPECT_EQ(settings.Width, 9000);
    EXPECT_EQ(settings.Height, 6000);
    EXPECT_EQ(settings.WindowState, 2);
    EXPECT_EQ(settings.UnitViewPath, "viewer");
    EXPECT_FALSE(settings.Stopped);
}

// Unlike a zero width, a WindowState of 0 is kept.
TEST(StartupSettings, AStateOfZeroIsSetToo) {
    Store store;
    store.values["Startup/WindowState"] = "0";
    EXPECT_EQ(store.Load().WindowState, 0);
}

struct Failure {
    const char* key;
    const char* text;
    // Also the position of the failing key in the read order, from Left at 1 to WindowState at 5.
    size_t keysRead;  // the failing key is the last one read
};

void PrintTo(const Failure& failure, std::ostream* out) {
    *out << failure.key << "=" << failure.text;
}

class FailingValue : public ::testing::TestWithParam<Failure> {};

TEST_P(FailingValue, EndsTheReadingThere) {
    Store store;
    store.values = {{"Startup/Left", "1500"},     {"Startup/Top", "3000"},
                    {"Startup/Width", "9000"},    {"Startup/Height", "6000"},
                    {"Startup/WindowState", "0"}, {"Locations/UnitViewPath", "viewer"}};
    // All six values are valid, then the one under test is replaced.
    store.values[std::string("Startup/") + GetParam().key] = GetParam().text;
    const StartupSettings settings = store.Load();
    EXPECT_TRUE(settings.Stopped);
    EXPECT_EQ(store.read.size(), GetParam().keysRead);
    EXPECT_EQ(store.read.back(), std::string("Startup/") + GetParam().key);
    // The viewer path is the last key and is never reached after a failure.
    EXPECT_TRUE(settings.UnitViewPath.empty());
    // What came before the failure stays.
    if (GetParam().keysRead > 1) {
        EXPECT_EQ(settings.Left, 1500);
    }
}

// Left is beyond the 32-bit range, Top one below its minimum, Width is negative, Height is huge,
// and each WindowState lies outside what it accepts.
INSTANTIATE_TEST_SUITE_P(
    Values, FailingValue,
    ::testing::Values(Failure{"Left", "99999999999", 1}, Failure{"Top", "-2147483649", 2},
                      Failure{"Width", "-10", 3}, Failure{"Height", "1e300", 4},
                      Failure{"WindowState", "7", 5}, Failure{"WindowState", "-1", 5},
                      Failure{"WindowState", "40000", 5}));

}  // namespace
