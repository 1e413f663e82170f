#pragma once

#include <QIcon>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "common/gui/RowsItemModel.h"

namespace common::gui {

// What both programs' unit lists share as the list widget sees them: a view over the rows
// of a program's own row model, which does all the work. Cells are shown as the rows hold
// them (converted from Windows-1252), the headers are the column captions, and the first
// column may carry a check box (Kelvrin) or a mark (Vuz). Each program's model answers the
// questions below from its rows and turns its row model's notices into the calls and
// signals here.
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

signals:
    // The store could not be written at the end of an operation; the window tells the
    // user, naming the file and the reason in `error`.
    void writeFailed(const std::string& error);
    // The row model's selected row moved: the list widget selects it.
    void selectionMoved();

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

    // The busy (hourglass) pointer on or off for the row model.
    void ShowBusy(bool busy);

private:
    bool busy_ = false;
};

}  // namespace common::gui
