#include "kelvrin/shell/UnitListItemModel.h"

#include <QApplication>
#include <QImageReader>

#include "common/gui/Cp1252.h"
#include "common/gui/SharedLook.h"
#include "kelvrin/profile/Names.h"

namespace kelvrin::shell {

using common::gui::SetBusyPointer;

UnitListItemModel::UnitListItemModel(UnitListModel& rows, QObject* parent)
    : RowsItemModel(parent), rows_(rows) {
    rows_.SetEvents(this);
}

UnitListItemModel::~UnitListItemModel() {
    rows_.SetEvents(nullptr);
    SetBusyPointer(busy_, false);
}

int UnitListItemModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return static_cast<int>(rows_.RowCount());
}

int UnitListItemModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return static_cast<int>(kListColumns.size());
}

QVariant UnitListItemModel::data(const QModelIndex& index, int role) const {
    if (!IsCell(index)) return {};
    const UnitRow& row = rows_.Row(static_cast<size_t>(index.row()));
    switch (role) {
        case Qt::DisplayRole:
            return common::gui::FromCp1252(row.Cell(static_cast<size_t>(index.column())));
        case Qt::CheckStateRole:
            if (index.column() != static_cast<int>(kColumnName)) return {};
            return row.Checked ? Qt::Checked : Qt::Unchecked;
        default:
            return {};
    }
}

bool UnitListItemModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || index.column() != static_cast<int>(kColumnName)) return false;
    if (!IsCell(index)) return false;
    const bool checked = value.toInt() == Qt::Checked;
    // The model writes the store, recomputes the chances and tells of the changed cells.
    if (checkCommand_)
        checkCommand_(static_cast<size_t>(index.row()), checked);
    else
        rows_.ListView1_ItemCheck(static_cast<size_t>(index.row()), checked);
    return true;
}

Qt::ItemFlags UnitListItemModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = RowsItemModel::flags(index);
    if (index.isValid() && index.column() == static_cast<int>(kColumnName))
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant UnitListItemModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section < 0 || static_cast<size_t>(section) >= kListColumns.size()) return {};
    return common::gui::FromCp1252(kListColumns[static_cast<size_t>(section)]);
}

void UnitListItemModel::RowsAboutToBeReset() {
    BeginRowsReset();
}

void UnitListItemModel::RowsReset() {
    EndRowsReset();
}

void UnitListItemModel::CellsChanged() {
    const int rows = rowCount();
    if (rows == 0) return;
    emit dataChanged(index(0, 0), index(rows - 1, columnCount() - 1),
                     {Qt::DisplayRole, Qt::CheckStateRole});
}

void UnitListItemModel::SelectionChanged() {
    emit selectionMoved();
}

void UnitListItemModel::CaptionChanged() {
    emit captionChanged();
}

void UnitListItemModel::StatusChanged() {
    emit statusChanged();
}

void UnitListItemModel::PictureChanged() {
    emit pictureChanged();
}

void UnitListItemModel::TreeChanged() {
    emit treeChanged();
}

void UnitListItemModel::TreeSelectionChanged() {
    emit treeSelectionChanged();
}

void UnitListItemModel::SetBusy(bool busy) {
    SetBusyPointer(busy_, busy);
}

bool UnitListItemModel::CanLoadPicture(const std::string& path) {
    QImageReader reader(common::gui::PathToQString(path));
    return reader.canRead();
}

}  // namespace kelvrin::shell
