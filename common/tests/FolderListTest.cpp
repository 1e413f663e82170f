// The directory chooser's folder list, chosen directory and "&Create...", on disk.

#include <gtest/gtest.h>

#include <filesystem>

#include "common/Files.h"
#include "common/FolderList.h"
#include "common/Platform.h"
#include "tests/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using common::ChosenDirectory;
using common::FolderListEntries;
using common::FolderListEntry;
using common::MakeNewFolder;
using common::NewFolderResult;
using testsupport::TempDir;

// The list starts with open entries from the root down to the path, then shows the path's
// sub-folders; hidden folders and files are left out.
TEST(FolderList, ShowsThePathOpenThenItsVisibleSubFoldersSorted) {
    TempDir dir;
    fs::create_directories(dir.path() / "game" / "beta");
    fs::create_directories(dir.path() / "game" / "Alpha");
    fs::create_directories(dir.path() / "game" / "gamma");
    fs::create_directories(dir.path() / "game" / ".hidden");
    testsupport::writeFile(dir.path() / "game" / "afile.txt", "x");
    const std::string game = (dir.path() / "game").string();

    const std::vector<FolderListEntry> entries = FolderListEntries(game);
    ASSERT_GE(entries.size(), 4u);
    // From the root down to the path, each open and one deeper than the last.
    size_t open = 0;
    while (open < entries.size() && entries[open].Open) ++open;
    ASSERT_GE(open, 2u);
    EXPECT_EQ(entries[0].Depth, 0);
    EXPECT_EQ(entries[0].Path, fs::path(game).root_path().string());
    // Each open entry is exactly one level deeper than the one before it.
    for (size_t i = 1; i < open; ++i) EXPECT_EQ(entries[i].Depth, entries[i - 1].Depth + 1);
    EXPECT_EQ(entries[open - 1].Path, game);
    EXPECT_EQ(entries[open - 1].Text, "game");

    std::vector<std::string> subFolders;
    for (size_t i = open; i < entries.size(); ++i) {
        // Sub-folders sit one level below the path, and each Path is the path joined with its
        // Text.
        EXPECT_EQ(entries[i].Depth, entries[open - 1].Depth + 1);
        EXPECT_EQ(entries[i].Path, common::JoinPath(game, entries[i].Text));
        subFolders.push_back(entries[i].Text);
    }
    // Sorted without case ("Alpha" before "beta"); ".hidden" and "afile.txt" are absent.
    EXPECT_EQ(subFolders, (std::vector<std::string>{"Alpha", "beta", "gamma"}));
}

TEST(FolderList, TheRootAloneListsItsFolders) {
    const std::string root = fs::current_path().root_path().string();
    const std::vector<FolderListEntry> entries = FolderListEntries(root);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0].Path, root);
    EXPECT_TRUE(entries[0].Open);
    // When the root itself is chosen, it is the only open entry and everything after it is a
    // closed sub-folder.
    for (size_t i = 1; i < entries.size(); ++i) EXPECT_FALSE(entries[i].Open);
}

TEST(FolderList, AFolderThatIsGoneShowsNoSubFolders) {
    TempDir dir;
    const std::string gone = (dir.path() / "gone").string();
    const std::vector<FolderListEntry> entries = FolderListEntries(gone);
    ASSERT_FALSE(entries.empty());
    // A path that does not exist still ends the open chain, with no sub-folders after it.
    EXPECT_EQ(entries.back().Path, gone);
    EXPECT_TRUE(entries.back().Open);
}

TEST(ChosenDirectory, EndsInOneSeparator) {
    const std::string sep(1, fs::path::preferred_separator);
    // An empty path stays empty; otherwise one separator is added only when the path does not
    // already end in one.
    EXPECT_EQ(ChosenDirectory(""), "");
    EXPECT_EQ(ChosenDirectory(sep), sep);
    EXPECT_EQ(ChosenDirectory(sep + "games"), sep + "games" + sep);
    EXPECT_EQ(ChosenDirectory(sep + "games" + sep), sep + "games" + sep);
}

TEST(MakeNewFolder, MakesAndOpensANewFolder) {
    TempDir dir;
    std::string path;
    // A new name gives Open, and path receives the joined path of the folder just made.
    EXPECT_EQ(MakeNewFolder(dir.path().string(), "Total A", path), NewFolderResult::Open);
    EXPECT_EQ(path, common::JoinPath(dir.path().string(), "Total A"));
    EXPECT_TRUE(fs::is_directory(path));
}

TEST(MakeNewFolder, AnOrdinaryFolderAlreadyThereIsReported) {
    TempDir dir;
    fs::create_directory(dir.path() / "TA");
    std::string path;
    // An existing ordinary folder gives AlreadyExists and leaves path empty.
    EXPECT_EQ(MakeNewFolder(dir.path().string(), "TA", path), NewFolderResult::AlreadyExists);
    EXPECT_TRUE(path.empty());
}

TEST(MakeNewFolder, AReadOnlyOrHiddenFolderIsNotRecognisedAndOpens) {
    TempDir dir;
    fs::create_directory(dir.path() / ".cache");
    std::string path;
    // An existing folder whose name starts with a dot is expected to give Open instead of
    // AlreadyExists.
    EXPECT_EQ(MakeNewFolder(dir.path().string(), ".cache", path), NewFolderResult::Open);
    if (common::platform::FileSystemIgnoresCase())
        GTEST_SKIP() << "no owner permissions on this host";
    fs::create_directory(dir.path() / "locked");
    // Removing the owner's write bit makes the folder read-only; it is still expected to give Open
    // with its path.
    fs::permissions(dir.path() / "locked", fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_EQ(MakeNewFolder(dir.path().string(), "locked", path), NewFolderResult::Open);
    EXPECT_EQ(path, common::JoinPath(dir.path().string(), "locked"));
    // The write bit is given back so TempDir can remove the folder.
    fs::permissions(dir.path() / "locked", fs::perms::owner_write, fs::perm_options::add);
}

TEST(MakeNewFolder, TheNameOfAFileDoesNothing) {
    TempDir dir;
    testsupport::writeFile(dir.path() / "readme", "x");
    std::string path;
    // A name taken by a file, and an empty name, both give Nothing; path stays empty and the file
    // is untouched.
    EXPECT_EQ(MakeNewFolder(dir.path().string(), "readme", path), NewFolderResult::Nothing);
    EXPECT_EQ(MakeNewFolder(dir.path().string(), "", path), NewFolderResult::Nothing);
    EXPECT_TRUE(path.empty());
    EXPECT_TRUE(fs::is_regular_file(dir.path() / "readme"));
}

}  // namespace
