#pragma once

#include <QIcon>
#include <QString>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/RowFilter.h"
#include "common/gui/RowsItemModel.h"

namespace common::gui {

// What both programs' unit lists share as the list widget sees them: a view over the rows
// of a program's own row model, which does all the work. Cells are shown as the rows hold
// them (converted from Windows-1252), the headers are the column captions, and the first
// column may carry a check box (Kelvrin) or a mark (Vuz). Each program's model answers the
// questions below from its rows and turns its row model's notices into the calls and
// signals here.
//
// The list's filter box narrows the rows the widget sees (SetFilterText): the widget's
// row numbers count the rows shown, the questions below and the program's row model count
// the rows of the list. ListRowOf and ShownRowOf turn one into the other.
class UnitListItemModel : public RowsItemModel {
    Q_OBJECT

public:
    ~UnitListItemModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The text typed in the filter box: the rows shown are those with it in a searched
    // column, without regard to case; an empty text shows every row. The widget keeps its
    // selection and current row among the rows that stay shown.
    void SetFilterText(const QString& text);
    bool Filtering() const { return filter_.Active(); }
    // Rows of the list, and rows shown.
    size_t ListRowTotal() const { return filter_.Total(); }
    size_t ShownRowTotal() const { return filter_.ShownCount(); }
    // The row of the list the widget shows at `shownRow`; RowFilter::kNotShown for none.
    size_t ListRowOf(int shownRow) const;
    // Where the widget shows row `row` of the list; RowFilter::kNotShown when hidden.
    size_t ShownRowOf(size_t row) const { return filter_.ShownIndexOf(row); }
    // The rows of the list shown, in order.
    const std::vector<size_t>& ShownListRows() const { return filter_.ShownRows(); }
    // What stays the same for a row's unit when the list is rebuilt or sorted.
    virtual size_t RowIdentity(size_t row) const { return row; }

signals:
    // The store could not be written at the end of an operation; the window tells the
    // user, naming the file and the reason in `error`.
    void writeFailed(const std::string& error);
    // The row model's selected row moved: the list widget selects it.
    void selectionMoved();
    // The rows shown or the rows of the list changed in number (the status bar's count).
    void rowCountsChanged();

protected:
    using RowsItemModel::RowsItemModel;

    virtual size_t RowTotal() const = 0;
    virtual size_t ColumnTotal() const = 0;
    virtual const std::string& CellText(size_t row, size_t column) const = 0;
    virtual std::string_view ColumnCaption(size_t column) const = 0;
    // The first column's check box; none unless a program has one.
    virtual std::optional<bool> RowChecked(size_t /*row*/) const { return std::nullopt; }
    // The user turned a row's check box on or off.
    virtual void RowCheckedByUser(size_t /*row*/, bool /*checked*/) {}
    // The first column's picture; none unless a program has one.
    virtual QIcon RowMark(size_t /*row*/) const { return {}; }

    // The columns the filter box searches.
    void SetFilterColumns(std::vector<size_t> columns) { filterColumns_ = std::move(columns); }

    // The busy (hourglass) pointer on or off for the row model.
    void ShowBusy(bool busy);

    void RowsRebuilt() override;

private:
    // Works out the rows shown from the rows and the filter; tells a change of the counts.
    void RefreshShownRows();

    bool busy_ = false;
    RowFilter filter_;
    std::vector<size_t> filterColumns_;
};

}  // namespace common::gui
