/*
 * Adapts the unit list's rows to the shared item model. The base asks for counts, cell texts,
 * captions and marks through the overrides, each read straight from the rows. The rows report
 * resets, cell changes, selection, title, busy state and failed writes through the events
 * interface. These are passed on to the base or emitted as signals. The model registers as the
 * rows' receiver when built and unregisters when destroyed.
 */
#include "vuz/shell/UnitListItemModel.h"

#include <algorithm>

#include "vuz/profile/Names.h"
#include "vuz/shell/Artwork.h"

namespace vuz::shell {

UnitListItemModel::UnitListItemModel(UnitListModel& rows, QObject* parent)
    : common::gui::UnitListItemModel(parent), rows_(rows) {
    // Images 1 to 3 go to indexes 0 to 2; RowMark reads them back with the same offset.
    for (int image = 1; image <= 3; ++image)
        marks_[static_cast<size_t>(image - 1)] = ListImage(image);
    // The filter box searches the name, the callname and the description.
    SetFilterColumns({kColumnName, kColumnCallname, kColumnDescription});
    // Takes in the current rows once, before the rows can report changes.
    RowsRebuilt();
    rows_.SetEvents(this);
}

size_t UnitListItemModel::RowIdentity(size_t row) const {
    return rows_.Row(row).Position;
}

UnitListItemModel::~UnitListItemModel() {
    rows_.SetEvents(nullptr);
}

size_t UnitListItemModel::RowTotal() const {
    return rows_.RowCount();
}

size_t UnitListItemModel::ColumnTotal() const {
    // Capped because ColumnCaption indexes kListColumns with at(); rows with more columns than the
    // table show only the table's count.
    return std::min(rows_.ColumnCount(), kListColumns.size());
}

const std::string& UnitListItemModel::CellText(size_t row, size_t column) const {
    return rows_.Row(row).Cell(column);
}

std::string_view UnitListItemModel::ColumnCaption(size_t column) const {
    return kListColumns.at(column).caption;
}

QIcon UnitListItemModel::RowMark(size_t row) const {
    const int mark = static_cast<int>(rows_.Row(row).Mark);
    // A mark outside 1 to 3 gives an empty icon, so the row shows no mark.
    if (mark < 1 || mark > 3) return {};
    return marks_[static_cast<size_t>(mark - 1)];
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
    ShowBusy(busy);
}

void UnitListItemModel::WriteFailed(const std::string& error) {
    emit writeFailed(error);
}

}  // namespace vuz::shell
