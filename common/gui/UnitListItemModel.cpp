#include "common/gui/UnitListItemModel.h"

#include "common/gui/Cp1252.h"
#include "common/gui/SharedLook.h"

namespace common::gui {

UnitListItemModel::~UnitListItemModel() {
    SetBusyPointer(busy_, false);
}

int UnitListItemModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return static_cast<int>(RowTotal());
}

int UnitListItemModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return static_cast<int>(ColumnTotal());
}

QVariant UnitListItemModel::data(const QModelIndex& index, int role) const {
    if (!IsCell(index)) return {};
    const size_t row = static_cast<size_t>(index.row());
    switch (role) {
        case Qt::DisplayRole:
            return FromCp1252(CellText(row, static_cast<size_t>(index.column())));
        case Qt::CheckStateRole: {
            if (index.column() != 0) return {};
            const std::optional<bool> checked = RowChecked(row);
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
    const size_t row = static_cast<size_t>(index.row());
    if (!RowChecked(row)) return false;
    // The row model writes the store and tells of the changed cells.
    RowCheckedByUser(row, value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags UnitListItemModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = RowsItemModel::flags(index);
    if (IsCell(index) && index.column() == 0 && RowChecked(static_cast<size_t>(index.row())))
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant UnitListItemModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section < 0 || section >= columnCount()) return {};
    return FromCp1252(ColumnCaption(static_cast<size_t>(section)));
}

void UnitListItemModel::ShowBusy(bool busy) {
    SetBusyPointer(busy_, busy);
}

}  // namespace common::gui
