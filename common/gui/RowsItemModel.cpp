/*
 * Base behaviour for flat row models: cells are enabled and selectable and never have children,
 * and a reset bracket is safe to enter twice.
 */
#include "common/gui/RowsItemModel.h"

namespace common::gui {

Qt::ItemFlags RowsItemModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

bool RowsItemModel::IsCell(const QModelIndex& index) const {
    return index.isValid() &&
           checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid);
}

void RowsItemModel::BeginRowsReset() {
    // A second Begin before End is ignored, so beginResetModel and endResetModel stay paired.
    if (resetting_) return;
    resetting_ = true;
    beginResetModel();
}

void RowsItemModel::EndRowsReset() {
    if (!resetting_) return;
    resetting_ = false;
    // RowsRebuilt runs before endResetModel, so views reloading afterwards see the rebuilt rows.
    RowsRebuilt();
    endResetModel();
}

void RowsItemModel::AllCellsChanged() {
    const int rows = rowCount();
    const int columns = columnCount();
    // With no rows or no columns there is no cell to report.
    if (rows == 0 || columns == 0) return;
    emit dataChanged(index(0, 0), index(rows - 1, columns - 1),
                     {Qt::DisplayRole, Qt::DecorationRole, Qt::CheckStateRole});
}

}  // namespace common::gui
