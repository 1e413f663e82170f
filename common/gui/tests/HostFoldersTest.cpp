// Windows folders named by the programs, on this host; dialog filters.

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "common/Platform.h"
#include "common/gui/HostFolders.h"
#include "tests/TestSupport.h"

namespace {

using common::gui::HostFolder;
using common::gui::ToolkitFilter;

TEST(HostFolder, TheRootOfDriveCIsTheHomeFolder) {
    // On Windows the path comes back unchanged. Elsewhere only drive C maps to HOME, with the rest
    // of the path following in '/' form, while another drive, a host path or empty text stays as
    // given.
    if (common::platform::IsWindowsHost()) {
        EXPECT_EQ(HostFolder("c:\\"), "c:\\");
        return;
    }
    // HOME is set to a fixed folder here so that the expectations do not depend on the user
    // running the test.
    testsupport::ScopedEnv home("HOME", "/home/player");
    EXPECT_EQ(HostFolder("c:\\"), "/home/player");
    EXPECT_EQ(HostFolder("C:\\Games\\TA\\ai.txt"), "/home/player/Games/TA/ai.txt");
    EXPECT_EQ(HostFolder("d:\\Games"), "d:\\Games");
    EXPECT_EQ(HostFolder("/srv/ta"), "/srv/ta");
    EXPECT_EQ(HostFolder(""), "");
}

// A filter as the programs write it ("description|pattern" pairs joined by '|', patterns joined by
// ';') and the file-dialog form it must become.
struct FilterCase {
    const char* written;
    const char* toolkit;
};

// Shows a case in failure output as its written filter, with each character other than a letter or
// digit as '_', or as "empty".
void PrintTo(const FilterCase& filter, std::ostream* out) {
    std::string name;
    for (const char* c = filter.written; *c != '\0'; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    *out << (name.empty() ? "empty" : name);
}

class DialogFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(DialogFilter, BecomesTheToolkitsForm) {
    EXPECT_EQ(ToolkitFilter(GetParam().written), GetParam().toolkit);
}

// A bare pattern becomes its own description, pairs join with ";;", and the patterns of one filter
// become space-separated inside the parentheses.
INSTANTIATE_TEST_SUITE_P(
    Filters, DialogFilter,
    ::testing::Values(FilterCase{"*.vuz", "*.vuz (*.vuz)"}, FilterCase{"", ""},
                      FilterCase{"Applications (*.exe)|*.exe", "Applications (*.exe)"},
                      FilterCase{"Schemas|*.uls|All files|*.*", "Schemas (*.uls);;All files (*.*)"},
                      FilterCase{"Pictures|*.jpg;*.gif", "Pictures (*.jpg *.gif)"}));

}  // namespace
