// The unit lists' filter as the list widget sees it: the rows shown, the widget's
// selection and current row kept among the rows that stay shown, the filter kept over new
// rows, and the units selected found again after the rows were rebuilt.

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QTreeView>
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "common/gui/ListFilterBox.h"
#include "common/gui/UnitListItemModel.h"

namespace {

using common::RowFilter;

// Rows of a name and a callname; a row's identity is its name's first letter.
class NamedRows : public common::gui::UnitListItemModel {
public:
    using Row = std::array<std::string, 2>;
    explicit NamedRows(std::vector<Row> rows) : rows_(std::move(rows)) {
        SetFilterColumns({0, 1});
        RowsRebuilt();
    }
    void Replace(std::vector<Row> rows) {
        BeginRowsReset();
        rows_ = std::move(rows);
        EndRowsReset();
    }
    size_t RowIdentity(size_t row) const override {
        return static_cast<unsigned char>(rows_[row][0][0]);
    }

private:
    size_t RowTotal() const override { return rows_.size(); }
    size_t ColumnTotal() const override { return 2; }
    const std::string& CellText(size_t row, size_t column) const override {
        return rows_[row][column];
    }
    std::string_view ColumnCaption(size_t) const override { return "column"; }

    std::vector<Row> rows_;
};

std::vector<std::string> Selected(const QTreeView& view) {
    std::vector<std::string> names;
    for (const QModelIndex& index : view.selectionModel()->selectedRows(0))
        names.push_back(index.data().toString().toStdString());
    std::sort(names.begin(), names.end());
    return names;
}

struct Fixture {
    Fixture()
        : model({{"ARMCOM", "Commander"},
                 {"ARMPW", "Peewee"},
                 {"CORCOM", "Commander"},
                 {"ARMSOLAR", "Solar"}}),
          tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal) {
        view.setModel(&model);
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    void Select(std::initializer_list<int> rows, int current) {
        for (const int row : rows)
            view.selectionModel()->select(model.index(row, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        view.selectionModel()->setCurrentIndex(model.index(current, 0),
                                               QItemSelectionModel::NoUpdate);
    }
    NamedRows model;
    QAbstractItemModelTester tester;
    QTreeView view;
};

TEST(UnitListFilter, TheWidgetKeepsItsSelectionAmongTheRowsThatStayShown) {
    Fixture f;
    f.Select({0, 2}, 2);
    f.model.SetFilterText(QStringLiteral("COM"));
    EXPECT_TRUE(f.model.Filtering());
    ASSERT_EQ(f.model.rowCount(), 2);
    EXPECT_EQ(f.model.ListRowOf(1), 2u);
    EXPECT_EQ(f.model.ShownRowOf(1), RowFilter::kNotShown);
    EXPECT_EQ(Selected(f.view), (std::vector<std::string>{"ARMCOM", "CORCOM"}));
    EXPECT_EQ(f.view.currentIndex().data().toString(), QStringLiteral("CORCOM"));
    EXPECT_EQ(common::gui::SelectedListRows(&f.view, f.model), (std::vector<size_t>{0, 2}));

    // A row hidden leaves the selection; showing it again does not bring it back.
    f.model.SetFilterText(QStringLiteral("arm"));
    EXPECT_EQ(Selected(f.view), (std::vector<std::string>{"ARMCOM"}));
    f.model.SetFilterText(QString());
    EXPECT_EQ(f.model.rowCount(), 4);
    EXPECT_EQ(Selected(f.view), (std::vector<std::string>{"ARMCOM"}));
    // Text no cell can hold shows nothing, "?" included.
    f.model.SetFilterText(QStringLiteral("\u03A9"));
    EXPECT_EQ(f.model.rowCount(), 0);
}

TEST(UnitListFilter, NewRowsAreFilteredAndTheSelectedUnitsFoundAgain) {
    Fixture f;
    f.model.SetFilterText(QStringLiteral("commander"));
    f.Select({0, 1}, 1);
    common::gui::KeptSelection kept(&f.view, f.model);
    // The rows rebuilt in another order, one more commander among them.
    f.model.Replace({{"BOB", "Commander"},
                     {"CORCOM", "Commander"},
                     {"ARMPW", "Peewee"},
                     {"ARMCOM", "Commander"}});
    EXPECT_EQ(f.model.ShownListRows(), (std::vector<size_t>{0, 1, 3}));
    EXPECT_TRUE(Selected(f.view).empty());
    kept.Restore();
    EXPECT_EQ(Selected(f.view), (std::vector<std::string>{"ARMCOM", "CORCOM"}));
    EXPECT_EQ(f.view.currentIndex().data().toString(), QStringLiteral("CORCOM"));
}

}  // namespace
