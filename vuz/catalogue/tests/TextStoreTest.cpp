#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vuz/catalogue/Catalogue.h"
#include "vuz/catalogue/TextStore.h"

namespace vuz {
namespace {

TEST(TextStoreTest, KeptTextsStayWhereTheyAreWhileTheStoreGrows) {
    TextStore store;
    std::vector<std::pair<RecordText, std::string>> kept;
    // Enough texts to fill several chunks, one longer than the largest chunk.
    for (int i = 0; i < 20000; ++i) {
        const std::string text =
            "unit" + std::to_string(i) + std::string(static_cast<size_t>(i % 40), 'x');
        kept.emplace_back(store.Keep(text), text);
    }
    const std::string huge(100000, 'h');
    kept.emplace_back(store.Keep(huge), huge);
    for (const auto& [text, expected] : kept) ASSERT_EQ(text.view(), expected);
}

TEST(TextStoreTest, KeptListsStayWholeAndAlignedAmongTextsOfAnyLength) {
    // Lists between texts of every length land at every offset of a chunk and across
    // chunk ends; each must keep its own texts, in order, aligned for its pointers.
    TextStore store;
    std::vector<std::pair<RecordTextList, std::vector<std::string>>> kept;
    for (int i = 0; i < 3000; ++i) {
        store.Keep(std::string(static_cast<size_t>(i % 13), 'x'));
        std::vector<RecordText> texts;
        std::vector<std::string> expected;
        for (int j = 0; j < i % 5; ++j) {
            expected.push_back("W" + std::to_string(i) + "_" + std::to_string(j));
            texts.push_back(store.Keep(expected.back()));
        }
        kept.emplace_back(store.KeepList(texts.data(), texts.size()), expected);
    }
    for (const auto& [list, expected] : kept) {
        ASSERT_EQ(list.size(), expected.size());
        EXPECT_EQ(reinterpret_cast<uintptr_t>(list.begin()) % alignof(RecordText), 0u);
        EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()), expected);
    }
    EXPECT_TRUE(RecordTextList().empty());
    EXPECT_TRUE(store.KeepList(nullptr, 0).empty());
}

TEST(TextStoreTest, ATextEndsAtItsFirstZeroByte) {
    TextStore store;
    EXPECT_EQ(store.Keep(std::string("AB\0CD", 5)).view(), "AB");
    EXPECT_TRUE(store.Keep(std::string("\0CD", 3)).empty());
    EXPECT_TRUE(store.Keep("").empty());
    EXPECT_TRUE(RecordText().empty());
    EXPECT_EQ(RecordText().view(), "");
}

TEST(TextStoreTest, AdoptedBytesHandOutTextsInPlaceUpToAZeroByteOrTheEnd) {
    TextStore store;
    const TextStore::Adopted bytes = store.Adopt(std::string("one\0two\0three", 13));
    EXPECT_EQ(bytes.TextAt(0).view(), "one");
    EXPECT_EQ(bytes.TextAt(4).view(), "two");
    EXPECT_EQ(bytes.TextAt(8).view(), "three");  // no zero byte after the last text
    EXPECT_EQ(bytes.TextAt(3).view(), "");       // at a zero byte
    EXPECT_TRUE(bytes.TextAt(13).empty());       // at the end
    EXPECT_TRUE(bytes.TextAt(1000).empty());     // past it
    EXPECT_EQ(bytes.TextAt(4).view().data(), bytes.bytes().data() + 4);  // not copied
}

TEST(TextStoreTest, RecordTextsCompareAndJoinLikeStrings) {
    TextStore store;
    const RecordText kept = store.Keep("ARMCOM");
    const RecordText literal = "ARMCOM";
    EXPECT_EQ(kept, literal);
    EXPECT_EQ(kept, std::string("ARMCOM"));
    EXPECT_TRUE(std::string("ARMCOM") == kept);
    EXPECT_NE(kept, "ARMCO");
    EXPECT_EQ("unitpics\\" + kept + ".pcx", "unitpics\\ARMCOM.pcx");
    EXPECT_EQ(kept.str() + "1", "ARMCOM1");
    EXPECT_EQ(kept.size(), 6u);
}

TEST(TextStoreTest, UnitsKeepTheirTextsAfterTheCatalogueIsGone) {
    // A unit handed out by the catalogue may outlive it (a window still showing it); its
    // texts must stay readable. The sanitizer build reports any read of freed memory.
    UnitPtr unit;
    {
        Catalogue catalogue;
        RecordBlocks<UnitRecord> blocks(4, catalogue.Texts);
        unit = blocks.Next();
        unit->Name = catalogue.Texts->Keep(std::string("ARM") + "COM");
        catalogue.AddUnit(unit);
    }
    EXPECT_EQ(unit->Name, "ARMCOM");
}

}  // namespace
}  // namespace vuz
