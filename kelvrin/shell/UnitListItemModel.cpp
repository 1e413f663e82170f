/*
 * Adapts kelvrin's UnitListModel to the shared Qt item model. The base class asks for row and
 * column totals, cell texts, captions and check states through the private overrides, which read
 * the rows directly. The model's notices come back through UnitListEvents and become base reset or
 * change calls or Qt signals for the window. The constructor registers this object as the model's
 * event receiver and the destructor removes it, so the model is not left pointing at a destroyed
 * adapter.
 */
#include "kelvrin/shell/UnitListItemModel.h"

#include <QImageReader>

#include "common/gui/Cp1252.h"
#include "kelvrin/profile/Names.h"

namespace kelvrin::shell {

UnitListItemModel::UnitListItemModel(UnitListModel& rows, QObject* parent)
    : common::gui::UnitListItemModel(parent), rows_(rows) {
    // The filter box searches every text column: name, callname, side and category.
    SetFilterColumns({kColumnName, kColumnCallname, kColumnSide, kColumnCategory});
    // The base is filled from the rows as they are now, before the model can send notices.
    RowsRebuilt();
    rows_.SetEvents(this);
}

size_t UnitListItemModel::RowIdentity(size_t row) const {
    return rows_.Row(row).Order;
}

UnitListItemModel::~UnitListItemModel() {
    rows_.SetEvents(nullptr);
}

size_t UnitListItemModel::RowTotal() const {
    return rows_.RowCount();
}

size_t UnitListItemModel::ColumnTotal() const {
    // The column count comes from the fixed kListColumns table, not from the model.
    return kListColumns.size();
}

const std::string& UnitListItemModel::CellText(size_t row, size_t column) const {
    return rows_.Row(row).Cell(column);
}

std::string_view UnitListItemModel::ColumnCaption(size_t column) const {
    // at() throws std::out_of_range for a column past the table.
    return kListColumns.at(column);
}

std::optional<bool> UnitListItemModel::RowChecked(size_t row) const {
    return rows_.Row(row).Checked;
}

void UnitListItemModel::RowCheckedByUser(size_t row, bool checked) {
    // The model writes the store, recomputes the chances and tells of the changed cells.
    if (checkCommand_)
        checkCommand_(row, checked);
    else
        rows_.SwitchUnit(row, checked);
}

void UnitListItemModel::RowsAboutToBeReset() {
    // Pairs with RowsReset below; the base expects the begin and the end of a reset in that order.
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
    ShowBusy(busy);
}

bool UnitListItemModel::CanLoadPicture(const std::string& path) {
    // Checks only that Qt finds a reader able to read the file; the picture is not decoded here.
    QImageReader reader(common::gui::PathToQString(path));
    return reader.canRead();
}

void UnitListItemModel::WriteFailed(const std::string& error) {
    emit writeFailed(error);
}

}  // namespace kelvrin::shell
