// Steam's "libraryfolders.vdf": the library folders it names, and bad text read safely.

#include <gtest/gtest.h>

#include "common/SteamLibraryFolders.h"

namespace {

using common::ParseLibraryFolders;
using Folders = std::vector<std::string>;

// One table row: the name gtest shows for the case, the VDF text given to ParseLibraryFolders, and
// the folders expected back, in order.
struct VdfCase {
    const char* name;
    std::string text;
    Folders folders;
};

class LibraryFolders : public testing::TestWithParam<VdfCase> {};

TEST_P(LibraryFolders, NamesTheFoldersOfTheText) {
    // Whole vectors are compared, so order and count both matter: in "current" the folder under
    // key "0" must come before the one under "1".
    EXPECT_EQ(ParseLibraryFolders(GetParam().text), GetParam().folders);
}

// In "older_form" the unnumbered stat keys are skipped while "1" names a folder directly. In
// "paths_outside_the_list_ignored" only "/w" counts, because "/x" sits under another root, "/y"
// directly in the list and "/z" inside "apps". The lambda turns each case's name into its test
// name, so every name must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(
    Texts, LibraryFolders,
    testing::Values(
        VdfCase{
            "current",
            "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"/home/me/.local/share/Steam\"\n"
            "\t\t\"label\"\t\t\"\"\n\t\t\"apps\"\n\t\t{\n\t\t\t\"228980\"\t\t\"0\"\n\t\t}\n\t}\n"
            "\t\"1\"\n\t{\n\t\t\"path\"\t\t\"/data/SteamLibrary\"\n\t}\n}\n",
            {"/home/me/.local/share/Steam", "/data/SteamLibrary"}},
        VdfCase{"windows_escapes",
                "\"libraryfolders\" { \"1\" { \"path\" \"D:\\\\Games\\\\Steam\" } }",
                {"D:\\Games\\Steam"}},
        VdfCase{"older_form",
                "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1700000000\"\n"
                "\t\"ContentStatsID\"\t\t\"-123\"\n\t\"1\"\t\t\"/mnt/games\"\n}\n",
                {"/mnt/games"}},
        VdfCase{"comments_bare_words_and_conditions",
                "// made by Steam\nlibraryfolders { 0 { path /a [$LINUX] label x } }",
                {"/a"}},
        VdfCase{"quoted_quote",
                "\"libraryfolders\" { \"0\" { \"path\" \"/a \\\"b\\\"\" } }",
                {"/a \"b\""}},
        VdfCase{"paths_outside_the_list_ignored",
                "\"other\" { \"0\" { \"path\" \"/x\" } } \"libraryfolders\" { \"path\" \"/y\" "
                "\"0\" { \"apps\" { \"path\" \"/z\" } \"path\" \"/w\" } }",
                {"/w"}},
        VdfCase{"empty_path_ignored", "\"libraryfolders\" { \"0\" { \"path\" \"\" } }", {}},
        VdfCase{"unterminated_quote_keeps_what_came_before",
                "\"libraryfolders\" { \"0\" { \"path\" \"/a\" } \"1\" { \"path\" \"/b",
                {"/a"}},
        VdfCase{
            "missing_value_ends_the_reading",
            "\"libraryfolders\" { \"0\" { \"path\" \"/a\" \"path\" } \"1\" { \"path\" \"/b\" } }",
            {"/a"}},
        VdfCase{"too_many_closing_braces", "}}}} \"libraryfolders\" { \"1\" \"/a\" }", {}},
        VdfCase{"binary_garbage", std::string("\0\xff\"{\x01}\"", 8), {}},
        VdfCase{"empty", "", {}}),
    [](const testing::TestParamInfo<VdfCase>& param) { return std::string(param.param.name); });

// 100000 blocks are opened and never closed. The reading stops with only "/a", which was read
// before the nesting, so "/deep" is never taken.
TEST(LibraryFolders, DeepNestingEndsTheReading) {
    std::string text = "\"libraryfolders\" { \"0\" { \"path\" \"/a\" } ";
    for (int i = 0; i < 100000; ++i) text += "\"k\" { ";
    text += "\"path\" \"/deep\"";
    EXPECT_EQ(ParseLibraryFolders(text), Folders{"/a"});
}

// Keys "0" to "999" each name "/l" in the older form. The repeated path is kept each time, and the
// result stops at 256 entries.
TEST(LibraryFolders, AtMostTwoHundredFiftySixFolders) {
    std::string text = "\"libraryfolders\" {";
    for (int i = 0; i < 1000; ++i) text += " \"" + std::to_string(i) + "\" \"/l\"";
    text += " }";
    EXPECT_EQ(ParseLibraryFolders(text).size(), 256u);
}

}  // namespace
