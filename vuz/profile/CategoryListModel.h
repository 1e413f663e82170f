#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "common/OperationScope.h"
#include "vuz/profile/Names.h"
#include "vuz/profile/ProfileStore.h"
#include "vuz/profile/UnitListModel.h"

namespace vuz {

// One of the fifteen fixed unit categories: the text of its row in the category list, and
// the store section that startup writes its defaults to and every reread reads from. The
// toggle and the category dialog address the section by the row's text instead; the two
// differ only in case ("Ship" and "ship"), which names the same section.
struct Category {
    std::string_view Text;
    std::string_view Section;
};

// The categories in the order of their rows.
inline constexpr std::array<Category, 15> kCategories{{
    {"Arm", "Arm"},
    {"Core", "Core"},
    {"Cnstr", "Cnstr"},
    {"Ship", "ship"},
    {"Kbot", "Kbot"},
    {"Plant", "Plant"},
    {"Fort", "Fort"},
    {"Special", "Special"},
    {"Vtol", "Vtol"},
    {"Metal", "Metal"},
    {"Tank", "Tank"},
    {"Water", "Water"},
    {"Energy", "Energy"},
    {"Level1", "Level1"},
    {"Level2", "Level2"},
}};

// The rows (indexes into kCategories) in the order in which startup writes the defaults
// and values are read back: a new store receives the category sections in this order.
inline constexpr std::array<size_t, 15> kCategoryLoadOrder{2, 3, 4, 5, 12, 11, 10, 9,
                                                           8, 6, 0, 1, 13, 14, 7};

// Columns of the category list, each one inch wide.
inline constexpr std::array<ListColumn, 3> kCategoryColumns{{
    {"name", "Name", 1440},
    {"weight", "Weight", 1440},
    {"limit", "Limit", 1440},
}};

enum CategoryColumnIndex : size_t {
    kCategoryColumnName = 0,
    kCategoryColumnWeight = 1,
    kCategoryColumnLimit = 2,
};

// One row of the category list.
struct CategoryRow {
    std::string Text;  // "Arm", "Core", ... "Ship" ...: first column, and the section written
    std::string Weight;
    std::string Limit;
    RowMark Mark = RowMark::On;  // On or Off

    // The text of a column (kCategoryColumnName to kCategoryColumnLimit); empty otherwise.
    const std::string& Cell(size_t column) const;
};

// What the category list's window is told after an operation: at most one of RowsReset or
// CellsChanged, once, at the end of each public operation.
class CategoryListEvents {
public:
    virtual ~CategoryListEvents() = default;
    virtual void RowsAboutToBeReset() {}
    virtual void RowsReset() {}
    virtual void CellsChanged() {}
    virtual void SelectionChanged() {}
    // The store could not be written in an operation (`error` as LastWriteError); told
    // once per operation, after its other events.
    virtual void WriteFailed(const std::string& /*error*/) {}
};

// The category list as data: fifteen rows with a weight, a limit and an on/off
// mark, built once at startup. Like the unit list it is the working copy the AI text is
// written from; unlike it, it is not reread after every change: only startup, the category
// dialog's OK and an import read the store into it.
//
// Each operation's store accesses run in one ini::Batch, so the file is written once.
class CategoryListModel {
public:
    static constexpr size_t kNoRow = std::numeric_limits<size_t>::max();

    // The model keeps a reference to the store, which must outlive it.
    explicit CategoryListModel(ProfileStore& store);
    CategoryListModel(const CategoryListModel&) = delete;
    CategoryListModel& operator=(const CategoryListModel&) = delete;

    // Who is told of changes; nullptr for nobody.
    void SetEvents(CategoryListEvents* events);

    const std::vector<CategoryRow>& Rows() const { return rows_; }
    size_t RowCount() const { return rows_.size(); }
    const CategoryRow& Row(size_t row) const { return rows_.at(row); }
    // The selected row; kNoRow before the user has chosen one.
    size_t SelectedRow() const { return selected_; }
    // Selects a row (a click in the list); kNoRow clears the selection. False for a row
    // out of range.
    bool SelectRow(size_t row);
    // Why the store could not be written in the last operation (a value it refused, or
    // the file at the operation's end); empty when it was (or nothing was to be written).
    const std::string& LastWriteError() const { return lastWriteError_; }

    // The category list as startup builds it: AddSpecialListItems, LoadSpecialStuff,
    // LoadSpecialItemValues.
    void BuildCategoryList();

    // The fifteen rows in table order, each on, with empty weight and limit (the rows that
    // were there before are replaced).
    void AddSpecialListItems();
    // For each category in load order: "weight" and "limit" written as "0" when empty,
    // "disabled" written as "yes" when empty. A category never set is off with 0 and 0.
    void LoadSpecialStuff();
    // For each category in load order: its row's weight and limit cells from the store,
    // and the off mark when "disabled" is exactly "yes". Any other value leaves the mark,
    // so this never switches a row on.
    void LoadSpecialItemValues();

    // The category toggle (a double-click on the list): the selected row switches from on
    // to off ("disabled" = "yes") or from off to on ("no"), in the section named by the
    // row's text. Nothing is reread. Nothing without a selected row.
    void ToggleSelectedCategory();

    // The category dialog's OK: writes "weight" and "limit" as typed into the section
    // named by the selected row's text, rereads every row (LoadSpecialItemValues) and
    // keeps the same row selected. False, and nothing written, without a selected row.
    bool ApplyCategoryDialog(std::string_view weight, std::string_view limit);

    // After an import has replaced the store: the rows show the imported profile as the
    // next startup would. The missing defaults are written (LoadSpecialStuff), the values
    // reread (LoadSpecialItemValues), and a row whose "disabled" is exactly "no" gets the
    // on mark, which LoadSpecialItemValues alone never gives back.
    void ReloadAfterImport();

private:
    using Operation = common::OperationScope<CategoryListModel>;
    friend class common::OperationScope<CategoryListModel>;

    void BeginOperation();
    void EndOperation(std::string writeError);

    void Flush();
    void ReadValues();
    // A store write; a refused one is remembered for LastWriteError.
    bool Write(std::string_view section, std::string_view key, std::string_view value);
    // Writes `value` when the key reads as empty.
    void WriteDefault(std::string_view section, std::string_view key, std::string_view value);

    ProfileStore& store_;
    CategoryListEvents* events_ = nullptr;
    std::vector<CategoryRow> rows_;
    size_t selected_ = kNoRow;
    std::string lastWriteError_;
    std::string refusedWrite_;

    int operationDepth_ = 0;
    bool reset_ = false;
    bool cellsChanged_ = false;
    size_t selectedAtStart_ = kNoRow;
};

}  // namespace vuz
