/*
 * A table model over a filtered subset of a program's list rows. The widget's row numbers are
 * positions among the rows shown, and every access maps them through the RowFilter to a list row
 * before asking the derived class for text, check state or mark. The shown rows are worked out
 * again by RefreshShownRows after the filter text changes and after the rows are rebuilt.
 * SetFilterText also moves the persistent indexes, so the selection and current row follow rows
 * that stay shown. The busy pointer's flag lives here, and the destructor clears it.
 */
#include "common/gui/UnitListItemModel.h"

#include "common/gui/Cp1252.h"
#include "common/gui/SharedLook.h"

namespace common::gui {

UnitListItemModel::~UnitListItemModel() {
    // A model destroyed while busy would otherwise leave the wait pointer over the whole program.
    SetBusyPointer(busy_, false);
}

int UnitListItemModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return static_cast<int>(filter_.ShownCount());
}

int UnitListItemModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return static_cast<int>(ColumnTotal());
}

size_t UnitListItemModel::ListRowOf(int shownRow) const {
    // A negative row gives kNotShown instead of wrapping to a huge value in the cast to size_t.
    if (shownRow < 0) return RowFilter::kNotShown;
    return filter_.RowAt(static_cast<size_t>(shownRow));
}

QVariant UnitListItemModel::data(const QModelIndex& index, int role) const {
    if (!IsCell(index)) return {};
    const size_t row = ListRowOf(index.row());
    switch (role) {
        case Qt::DisplayRole:
            return FromCp1252(CellText(row, static_cast<size_t>(index.column())));
        case Qt::CheckStateRole: {
            if (index.column() != 0) return {};
            const std::optional<bool> checked = RowChecked(row);
            // Rows without a check box return no check state at all, not Unchecked, so the view
            // draws no box for them.
            if (!checked) return {};
            return *checked ? Qt::Checked : Qt::Unchecked;
        }
        case Qt::DecorationRole: {
            if (index.column() != 0) return {};
            const QIcon mark = RowMark(row);
            if (mark.isNull()) return {};
            return mark;
        }
        default:
            return {};
    }
}

bool UnitListItemModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || index.column() != 0 || !IsCell(index)) return false;
    const size_t row = ListRowOf(index.row());
    // A row with no check box refuses the edit.
    if (!RowChecked(row)) return false;
    // The row model writes the store and tells of the changed cells.
    RowCheckedByUser(row, value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags UnitListItemModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = RowsItemModel::flags(index);
    // Only first-column cells of rows that have a check box become user-checkable.
    if (IsCell(index) && index.column() == 0 && RowChecked(ListRowOf(index.row())))
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant UnitListItemModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section < 0 || section >= columnCount()) return {};
    return FromCp1252(ColumnCaption(static_cast<size_t>(section)));
}

void UnitListItemModel::SetFilterText(const QString& text) {
    const std::string bytes = ToCp1252(text);
    // A character outside Windows-1252 came back as "?": no cell can hold it.
    const bool matchable = FromCp1252(bytes) == text;
    // The same bytes that are still matchable change nothing, so no layout signals are sent.
    if (bytes == filter_.Text() && matchable) return;
    // The rows shown change place, as in a sort: the widget's selection and current row
    // follow the rows that stay shown, and those hidden drop out of it.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The old shown list is kept, because the persistent indexes still hold old shown positions.
    const std::vector<size_t> before = filter_.ShownRows();
    filter_.SetText(bytes, matchable);
    RefreshShownRows();
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& index : from) {
        // An old shown position becomes a list row, then that row's new position. For example,
        // with shown rows {2, 5, 7} before, index row 1 is list row 5; if {5, 7} are shown after,
        // it moves to row 0, and if row 5 is hidden it becomes invalid and leaves the selection.
        const size_t row = index.row() >= 0 && static_cast<size_t>(index.row()) < before.size()
                               ? before[static_cast<size_t>(index.row())]
                               : RowFilter::kNotShown;
        const size_t shown = filter_.ShownIndexOf(row);
        to.push_back(shown == RowFilter::kNotShown
                         ? QModelIndex()
                         : createIndex(static_cast<int>(shown), index.column()));
    }
    // This must come between layoutAboutToBeChanged and layoutChanged, while the views expect the
    // indexes to move.
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    emit rowCountsChanged();
}

void UnitListItemModel::RowsRebuilt() {
    // The filter is applied to the new rows before the views hear of the reset, so rowCount is
    // already right when they ask.
    RefreshShownRows();
    emit rowCountsChanged();
}

void UnitListItemModel::RefreshShownRows() {
    // A row counts as matching as soon as any one searched column's text matches the filter.
    filter_.Refresh(RowTotal(), [this](size_t row) {
        for (const size_t column : filterColumns_)
            if (filter_.Matches(CellText(row, column))) return true;
        return false;
    });
}

void UnitListItemModel::ShowBusy(bool busy) {
    SetBusyPointer(busy_, busy);
}

}  // namespace common::gui
