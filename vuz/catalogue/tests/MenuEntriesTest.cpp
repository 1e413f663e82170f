/*
 * Tests for how ArchiveRecord::LoadMenuEntries turns build-menu text into entries. Two Read
 * helpers feed text to an archive and copy out its MenuEntries. The tests cover several things:
 * values are taken by line position inside a block, with its quirks kept; a repeated block is held
 * once per archive and once in Catalogue::AllMenuEntries across archives; and keyed lookups ignore
 * case and stay right as the lists grow.
 */
#include <gtest/gtest.h>

#include "common/Text.h"
#include "vuz/catalogue/Catalogue.h"

namespace vuz {
namespace {

// The catalogue is passed in so that entries loaded by several archives can be shared through its
// AllMenuEntries, and the archive's list is copied out after loading.
std::vector<MenuEntryPtr> Read(const std::string& text, Catalogue& catalogue,
                               ArchiveRecord& archive) {
    archive.LoadMenuEntries(text, catalogue);
    return {archive.MenuEntries.begin(), archive.MenuEntries.end()};
}

// A fresh catalogue and archive on each call, so no case sees entries left by another.
std::vector<MenuEntryPtr> Read(const std::string& text) {
    Catalogue catalogue;
    ArchiveRecord archive;
    return Read(text, catalogue, archive);
}

TEST(MenuEntriesTest, ValuesAreTakenByPosition) {
    const auto entries = Read(
        "[MENUENTRY1]\r\n{\r\n\tUNITMENU=ARMLAB;\r\n\tMENU=2;\r\n\tBUTTON=3;\r\n"
        "\tUNITNAME=ARMSPID;\r\n}\r\n");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->BuilderUnit, "ARMLAB");
    EXPECT_EQ(entries[0]->Menu, "2");
    EXPECT_EQ(entries[0]->Button, "3");
    EXPECT_EQ(entries[0]->Unit, "ARMSPID");
    // The key joins builder unit, menu, button and unit with single spaces, in that order.
    EXPECT_EQ(entries[0]->Key(), "ARMLAB 2 3 ARMSPID");
}

// Each case is read alone. Because the key always has three separating spaces, empty fields leave
// bare spaces: four empty values give "   ". In the first case, "MENU=12;" yields only "1".
TEST(MenuEntriesTest, PositionalQuirksAreKept) {
    struct Case {
        const char* text;
        const char* key;
    } cases[] = {
        {"{\nUNITMENU=ARMLAB;\nMENU=12;\nBUTTON=3;\nUNITNAME=ARMSPID;\n}", "ARMLAB 1 3 ARMSPID"},
        // A second tab stays and shifts every position by one.
        {"{\n\t\tUNITMENU=ARMLAB;\n\t\tMENU=2;\n\t\tBUTTON=3;\n\t\tUNITNAME=ARMSPID;\n}",
         "=ARMLAB = = =ARMSPID"},
        // Blank and comment lines inside the block are taken as value lines.
        {"{\n\n//c\nUNITMENU=ARMLAB;\nMENU=2;\n}", "  U "},
        // Short lines give empty values.
        {"{\nA\nB\nC\nD\n}", "   "},
        // A block cut off by the end takes its missing values from the last line read.
        {"{\nUNITMENU=ARMLAB;\nMENU=2;", "ARMLAB 2  "},
    };
    // Streaming the text names the failing case, and ASSERT stops before indexing an empty result.
    for (const auto& c : cases) {
        const auto entries = Read(c.text);
        ASSERT_EQ(entries.size(), 1u) << c.text;
        EXPECT_EQ(entries[0]->Key(), c.key) << c.text;
    }
}

TEST(MenuEntriesTest, AnEntryInTwoArchivesIsHeldOnceCatalogueWide) {
    const std::string block = "{\nUNITMENU=ARMLAB;\nMENU=2;\nBUTTON=3;\nUNITNAME=ARMSPID;\n}\n";
    Catalogue catalogue;
    ArchiveRecord first, second;
    // The block appears twice in the first archive's text, so the duplicate must collapse within
    // one archive too.
    Read(block + block, catalogue, first);
    // The second archive loads the same block into the same catalogue: it keeps its own list
    // entry, but the catalogue count must stay 1.
    Read(block, catalogue, second);
    EXPECT_EQ(catalogue.AllMenuEntries.Count(), 1u);
    EXPECT_EQ(first.MenuEntries.Count(), 1u);
    EXPECT_EQ(second.MenuEntries.Count(), 1u);
    // A lowercase key finds the entry stored from uppercase text, and both lists hand out the same
    // entry.
    EXPECT_EQ(*catalogue.AllMenuEntries.Find("armlab 2 3 armspid"),
              *first.MenuEntries.Find("ARMLAB 2 3 ARMSPID"));
}

// Each entry i is unique through its unit name "unit<i>". The text is fed twice, so every entry is
// also a duplicate.
TEST(MenuEntriesTest, ManyEntriesAreAllFoundAndNoneIsTakenTwice) {
    // Enough entries to make the keyed lists grow several times.
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text += "{\n\tUNITMENU=B" + std::to_string(i % 7) + ";\n\tMENU=" + std::to_string(i % 5) +
                ";\n\tBUTTON=" + std::to_string(i % 9) + ";\n\tUNITNAME=unit" + std::to_string(i) +
                ";\n}\n";
    Catalogue catalogue;
    ArchiveRecord archive;
    Read(text + text, catalogue, archive);
    ASSERT_EQ(archive.MenuEntries.Count(), 3000u);
    ASSERT_EQ(catalogue.AllMenuEntries.Count(), 3000u);
    for (int i = 0; i < 3000; ++i) {
        // The key flips the case used in the text ("B" to "b", "unit" to "UNIT"), so every lookup
        // below also tests case-blind matching.
        const std::string key = "b" + std::to_string(i % 7) + " " + std::to_string(i % 5) + " " +
                                std::to_string(i % 9) + " UNIT" + std::to_string(i);
        const MenuEntryPtr* entry = catalogue.AllMenuEntries.Find(key);
        ASSERT_NE(entry, nullptr) << key;
        EXPECT_EQ((*entry)->Unit, "unit" + std::to_string(i));
        // Positions are 1-based and follow first appearance: entry i sits at i + 1, and the
        // repeated second half adds none.
        EXPECT_EQ(archive.MenuEntries.PositionOf(key), static_cast<size_t>(i + 1)) << key;
        EXPECT_TRUE(
            common::EqualsNoCase(archive.MenuEntries.KeyAt(static_cast<size_t>(i + 1)), key));
    }
    // Unit 1 was built with 1 % 7, 1 % 5 and 1 % 9, all 1, giving "B1 1 1 unit1"; so the "B0 0 0"
    // key with that unit was never made.
    EXPECT_FALSE(catalogue.AllMenuEntries.Contains("B0 0 0 unit1"));
}

}  // namespace
}  // namespace vuz
