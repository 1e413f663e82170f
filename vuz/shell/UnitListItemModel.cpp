#include "vuz/shell/UnitListItemModel.h"

#include "common/gui/Cp1252.h"
#include "common/gui/SharedLook.h"
#include "vuz/profile/Names.h"
#include "vuz/shell/Artwork.h"
#include "vuz/shell/ShellScanHost.h"

namespace vuz::shell {

using common::gui::SetBusyPointer;

UnitListItemModel::UnitListItemModel(UnitListModel& rows, QObject* parent)
    : RowsItemModel(parent), rows_(rows) {
    for (int image = 1; image <= 3; ++image)
        marks_[static_cast<size_t>(image - 1)] = ListImage(image);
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
    return static_cast<int>(rows_.ColumnCount());
}

QVariant UnitListItemModel::data(const QModelIndex& index, int role) const {
    if (!IsCell(index)) return {};
    const UnitRow& row = rows_.Row(static_cast<size_t>(index.row()));
    switch (role) {
        case Qt::DisplayRole:
            return common::gui::FromCp1252(row.Cell(static_cast<size_t>(index.column())));
        case Qt::DecorationRole:
            if (index.column() != static_cast<int>(kColumnName)) return {};
            {
                const int mark = static_cast<int>(row.Mark);
                if (mark < 1 || mark > 3) return {};
                return marks_[static_cast<size_t>(mark - 1)];
            }
        default:
            return {};
    }
}

QVariant UnitListItemModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section < 0 || section >= columnCount() ||
        static_cast<size_t>(section) >= kListColumns.size())
        return {};
    return common::gui::FromCp1252(kListColumns[static_cast<size_t>(section)].caption);
}

void UnitListItemModel::RowsAboutToBeReset() {
    BeginRowsReset();
}

void UnitListItemModel::RowsReset() {
    EndRowsReset();
}

void UnitListItemModel::CellsChanged() {
    AllCellsChanged();
}

void UnitListItemModel::SelectionChanged() {
    emit selectionMoved();
}

void UnitListItemModel::TitleChanged() {
    emit titleChanged();
}

void UnitListItemModel::SetBusy(bool busy) {
    SetBusyPointer(busy_, busy);
}

void UnitListItemModel::WriteFailed(const std::string& error) {
    emit writeFailed(error);
}

}  // namespace vuz::shell
