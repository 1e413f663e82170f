/*
 * Adapts CategoryListModel to Qt's item-model interface. rowCount, data and headerData read rows,
 * cells and captions straight from the row model. The adapter also registers itself as that
 * model's event sink, so resets, cell changes, selection moves and write failures become Qt
 * notifications or signals. Registration in the constructor and removal in the destructor bracket
 * its lifetime. The row model is held by reference, so it must outlive this object.
 */
#include "vuz/shell/CategoryListItemModel.h"

#include "common/gui/Cp1252.h"
#include "vuz/shell/Artwork.h"

namespace vuz::shell {

CategoryListItemModel::CategoryListItemModel(CategoryListModel& rows, QObject* parent)
    : RowsItemModel(parent), rows_(rows) {
    // Only list images 1 and 2 (on and off) are kept; image 3 is not used here.
    marks_ = {ListImage(1), ListImage(2)};
    rows_.SetEvents(this);
}

CategoryListItemModel::~CategoryListItemModel() {
    // Unregistering keeps the row model from calling into a destroyed adapter.
    rows_.SetEvents(nullptr);
}

int CategoryListItemModel::rowCount(const QModelIndex& parent) const {
    // A flat list: only the invisible root has children.
    if (parent.isValid()) return 0;
    return static_cast<int>(rows_.RowCount());
}

int CategoryListItemModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return static_cast<int>(kCategoryColumns.size());
}

QVariant CategoryListItemModel::data(const QModelIndex& index, int role) const {
    if (!IsCell(index)) return {};
    const CategoryRow& row = rows_.Row(static_cast<size_t>(index.row()));
    switch (role) {
        case Qt::DisplayRole:
            return common::gui::FromCp1252(row.Cell(static_cast<size_t>(index.column())));
        case Qt::DecorationRole:
            if (index.column() != static_cast<int>(kCategoryColumnName)) return {};
            // Only RowMark::Off shows the off icon; any other mark shows the on icon.
            return row.Mark == RowMark::Off ? marks_[1] : marks_[0];
        default:
            return {};
    }
}

QVariant CategoryListItemModel::headerData(int section, Qt::Orientation orientation,
                                           int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // columnCount() with its default parent gives the number of captions, so any section outside
    // them yields nothing.
    if (section < 0 || section >= columnCount()) return {};
    return common::gui::FromCp1252(kCategoryColumns[static_cast<size_t>(section)].caption);
}

// The Begin/End pair brackets the row model's reset, so views drop their indexes and read every
// row again.
void CategoryListItemModel::RowsAboutToBeReset() {
    BeginRowsReset();
}

void CategoryListItemModel::RowsReset() {
    EndRowsReset();
}

void CategoryListItemModel::CellsChanged() {
    AllCellsChanged();
}

void CategoryListItemModel::SelectionChanged() {
    emit selectionMoved();
}

void CategoryListItemModel::WriteFailed(const std::string& error) {
    emit writeFailed(error);
}

}  // namespace vuz::shell
