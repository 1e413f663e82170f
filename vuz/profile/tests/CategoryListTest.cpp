#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "common/Text.h"
#include "vuz/profile/CategoryListModel.h"
#include "vuz/profile/tests/ProfileFixture.h"

namespace vuz {
namespace {

using testing::Profile;

class RecordingCategoryEvents : public CategoryListEvents {
public:
    std::vector<std::string> told;
    void RowsAboutToBeReset() override { told.push_back("about"); }
    void RowsReset() override { told.push_back("reset"); }
    void CellsChanged() override { told.push_back("cells"); }
    void SelectionChanged() override { told.push_back("selection"); }
    void WriteFailed(const std::string& error) override { told.push_back("failed: " + error); }
};

// A program folder with its store and the category list.
struct Categories {
    Profile profile{{}};
    CategoryListModel model{profile.store};

    // "[A]\r\nk=v\r\n..." written as the store, then the list built as startup does.
    void Start(const std::string& store = {}) {
        if (!store.empty()) profile.WriteStore(store);
        model.BuildCategoryList();
    }
    std::string Read(const std::string& section, const std::string& key) {
        return profile.store.Read(section, key);
    }
    // The section names of the store file, in file order.
    std::vector<std::string> Sections() const {
        std::vector<std::string> out;
        for (const std::string& line : common::SplitLines(profile.StoreText()))
            if (!line.empty() && line.front() == '[')
                out.push_back(line.substr(1, line.size() - 2));
        return out;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const CategoryRow& row : model.Rows()) out.push_back(row.Text);
        return out;
    }
};

TEST(CategoryListTest, AFreshStoreGetsFifteenOffCategoriesInLoadOrder) {
    Categories c;
    c.Start();
    EXPECT_EQ(c.Texts(), (std::vector<std::string>{"Arm", "Core", "Cnstr", "Ship", "Kbot", "Plant",
                                                   "Fort", "Special", "Vtol", "Metal", "Tank",
                                                   "Water", "Energy", "Level1", "Level2"}));
    for (const CategoryRow& row : c.model.Rows()) {
        EXPECT_EQ(row.Mark, RowMark::Off) << row.Text;
        EXPECT_EQ(row.Weight, "0") << row.Text;
        EXPECT_EQ(row.Limit, "0") << row.Text;
    }
    EXPECT_EQ(c.Sections(),
              (std::vector<std::string>{"Cnstr", "ship", "Kbot", "Plant", "Energy", "Water", "Tank",
                                        "Metal", "Vtol", "Fort", "Arm", "Core", "Level1", "Level2",
                                        "Special"}));
    EXPECT_EQ(
        c.profile.StoreText().rfind("[Cnstr]\r\nweight=0\r\nlimit=0\r\ndisabled=yes\r\n[ship]", 0),
        0u);
    EXPECT_EQ(c.model.SelectedRow(), CategoryListModel::kNoRow);
}

struct StoredCase {
    const char* name;
    std::string store;   // the Arm section as the user left it
    RowMark mark;        // the Arm row after startup
    std::string weight;  // its cells
    std::string limit;
    std::string disabled;  // "disabled" of Arm in the store after startup
};

void PrintTo(const StoredCase& c, std::ostream* os) {
    *os << c.name;
}

class StoredCategoryValues : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredCategoryValues, StartupShowsWhatTheStoreHolds) {
    const StoredCase& c = GetParam();
    Categories cats;
    cats.Start(c.store);
    const CategoryRow& arm = cats.model.Row(0);
    EXPECT_EQ(arm.Mark, c.mark);
    EXPECT_EQ(arm.Weight, c.weight);
    EXPECT_EQ(arm.Limit, c.limit);
    EXPECT_EQ(cats.Read("Arm", "disabled"), c.disabled);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredCategoryValues,
    ::testing::Values(
        StoredCase{"on", "[Arm]\r\nweight=10\r\nlimit=5\r\ndisabled=no\r\n", RowMark::On, "10", "5",
                   "no"},
        StoredCase{"off", "[Arm]\r\nweight=10\r\nlimit=5\r\ndisabled=yes\r\n", RowMark::Off, "10",
                   "5", "yes"},
        StoredCase{"missing state is off", "[Arm]\r\nweight=3\r\n", RowMark::Off, "3", "0", "yes"},
        // The key's name matches without regard to case.
        StoredCase{"key in capitals", "[ARM]\r\nWEIGHT=2\r\nLIMIT=1\r\nDISABLED=no\r\n",
                   RowMark::On, "2", "1", "no"},
        // The value is compared exactly: "Yes" is not "yes", so the row keeps its on mark
        // and the category is written to the AI text.
        StoredCase{"value in another case", "[Arm]\r\nweight=1\r\nlimit=1\r\ndisabled=Yes\r\n",
                   RowMark::On, "1", "1", "Yes"},
        StoredCase{"value YES", "[Arm]\r\nweight=1\r\nlimit=1\r\ndisabled=YES\r\n", RowMark::On,
                   "1", "1", "YES"},
        // Bad numbers are texts like any other: shown and kept as stored.
        StoredCase{"not a number", "[Arm]\r\nweight=lots\r\nlimit=-5\r\ndisabled=no\r\n",
                   RowMark::On, "lots", "-5", "no"},
        StoredCase{"huge", "[Arm]\r\nweight=1e999\r\nlimit=99999999999999999999\r\n", RowMark::Off,
                   "1e999", "99999999999999999999", "yes"}),
    [](const auto& param) {
        std::string name = param.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(CategoryListTest, ShipIsReadFromTheSectionShipInWhateverCase) {
    Categories c;
    c.Start("[SHIP]\r\nweight=4\r\nlimit=2\r\ndisabled=no\r\n");
    EXPECT_EQ(c.model.Row(3).Text, "Ship");
    EXPECT_EQ(c.model.Row(3).Weight, "4");
    EXPECT_EQ(c.model.Row(3).Mark, RowMark::On);
    // One section: no second one for "ship" was added.
    const std::vector<std::string> sections = c.Sections();
    EXPECT_EQ(std::count_if(sections.begin(), sections.end(),
                            [](const std::string& s) { return common::EqualsNoCase(s, "ship"); }),
              1);
}

TEST(CategoryListTest, TheToggleFlipsTheSelectedRowAndWritesItsSection) {
    Categories c;
    c.Start();
    c.model.ToggleSelectedCategory();  // nothing selected: nothing happens
    EXPECT_EQ(c.model.Row(0).Mark, RowMark::Off);
    EXPECT_EQ(c.Read("Arm", "disabled"), "yes");

    ASSERT_TRUE(c.model.SelectRow(3));
    c.model.ToggleSelectedCategory();
    EXPECT_EQ(c.model.Row(3).Mark, RowMark::On);
    EXPECT_EQ(c.Read("ship", "disabled"), "no");
    EXPECT_EQ(c.model.SelectedRow(), 3u);
    c.model.ToggleSelectedCategory();
    EXPECT_EQ(c.model.Row(3).Mark, RowMark::Off);
    EXPECT_EQ(c.Read("ship", "disabled"), "yes");
    EXPECT_EQ(c.Sections().size(), 15u);
    // Only the selected row changed.
    for (const CategoryRow& row : c.model.Rows()) EXPECT_EQ(row.Mark, RowMark::Off) << row.Text;
}

TEST(CategoryListTest, TheDialogsOkWritesRereadsAndKeepsTheRowSelected) {
    Categories c;
    c.Start("[Arm]\r\ndisabled=no\r\n");
    // A value written meanwhile by someone else shows after the reread too.
    ASSERT_TRUE(c.model.SelectRow(3));
    c.profile.store.Write("Core", "weight", "9");
    ASSERT_TRUE(c.model.ApplyCategoryDialog("2.5", "7"));
    EXPECT_EQ(c.Read("ship", "weight"), "2.5");
    EXPECT_EQ(c.Read("ship", "limit"), "7");
    EXPECT_EQ(c.model.Row(3).Weight, "2.5");
    EXPECT_EQ(c.model.Row(3).Limit, "7");
    EXPECT_EQ(c.model.Row(1).Weight, "9");
    EXPECT_EQ(c.model.SelectedRow(), 3u);
    // The reread never changes a mark from off to on, nor the on mark of Arm.
    EXPECT_EQ(c.model.Row(3).Mark, RowMark::Off);
    EXPECT_EQ(c.model.Row(0).Mark, RowMark::On);
    EXPECT_EQ(c.Sections().size(), 15u);
}

TEST(CategoryListTest, TheDialogsOkWithoutASelectedRowWritesNothing) {
    Categories c;
    c.Start();
    const std::string before = c.profile.StoreText();
    EXPECT_FALSE(c.model.ApplyCategoryDialog("5", "5"));
    EXPECT_EQ(c.profile.StoreText(), before);
}

TEST(CategoryListTest, AnImportShowsTheImportedStatesBothWays) {
    Categories c;
    c.Start("[Core]\r\ndisabled=no\r\n");
    ASSERT_EQ(c.model.Row(1).Mark, RowMark::On);
    // The imported profile switches Arm on, leaves Core without a section at all.
    c.profile.WriteStore("[Arm]\r\nweight=3\r\nlimit=1\r\ndisabled=no\r\n");
    c.model.ReloadAfterImport();
    EXPECT_EQ(c.model.Row(0).Mark, RowMark::On);
    EXPECT_EQ(c.model.Row(0).Weight, "3");
    EXPECT_EQ(c.model.Row(1).Mark, RowMark::Off);
    EXPECT_EQ(c.model.Row(1).Weight, "0");
    EXPECT_EQ(c.Read("Core", "disabled"), "yes");
}

TEST(CategoryListTest, EachOperationTellsTheWindowOnce) {
    Categories c;
    RecordingCategoryEvents events;
    c.model.SetEvents(&events);
    c.model.BuildCategoryList();
    EXPECT_EQ(events.told, (std::vector<std::string>{"about", "reset", "selection"}));
    events.told.clear();
    c.model.SelectRow(0);
    c.model.ToggleSelectedCategory();
    c.model.ApplyCategoryDialog("1", "1");
    EXPECT_EQ(events.told, (std::vector<std::string>{"selection", "cells", "cells"}));
}

TEST(CategoryListTest, AStoreThatCannotBeWrittenLeavesTheCategoriesOutAndSaysWhy) {
    Categories c;
    // The store's name is taken by a folder: nothing can be read or written.
    std::filesystem::create_directories(c.profile.store.Path());
    c.model.BuildCategoryList();
    EXPECT_NE(c.model.LastWriteError().find("ov.ini"), std::string::npos);
    ASSERT_EQ(c.model.RowCount(), 15u);
    // Nothing reads as "yes", so every row keeps its on mark, with empty cells: no
    // category goes into the AI text.
    for (const CategoryRow& row : c.model.Rows()) {
        EXPECT_EQ(row.Weight + row.Limit, "") << row.Text;
        EXPECT_EQ(row.Mark, RowMark::On) << row.Text;
    }
    c.model.SelectRow(0);
    c.model.ToggleSelectedCategory();
    EXPECT_FALSE(c.model.LastWriteError().empty());
    EXPECT_EQ(c.model.Row(0).Mark, RowMark::Off);
}

TEST(CategoryListTest, AStoreMadeReadOnlyIsToldOncePerOperation) {
    Categories c;
    RecordingCategoryEvents events;
    c.model.SetEvents(&events);
    c.Start();
    c.model.SelectRow(3);
    const std::string before = testsupport::readFile(c.profile.store.Path());
    std::filesystem::permissions(c.profile.store.Path(), std::filesystem::perms::owner_read);
    const std::string failed = "failed: cannot write " + c.profile.store.Path() + ": " +
                               std::make_error_code(std::errc::permission_denied).message();
    events.told.clear();
    c.model.ToggleSelectedCategory();
    EXPECT_EQ(events.told, (std::vector<std::string>{"cells", failed}));
    events.told.clear();
    c.model.ApplyCategoryDialog("2", "5");
    EXPECT_EQ(std::count(events.told.begin(), events.told.end(), failed), 1);
    EXPECT_EQ(events.told.back(), failed);
    EXPECT_FALSE(c.model.LastWriteError().empty());
    EXPECT_EQ(testsupport::readFile(c.profile.store.Path()), before);
    std::filesystem::permissions(c.profile.store.Path(), std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace vuz
