#pragma once

#include <QAbstractTableModel>

namespace common::gui {

// What the list widgets' models share: a flat table whose rows live in a row model of a
// program's profile library, which tells of a reset (about to, done) or of changed cells;
// these turn such notices into the toolkit's, a reset's end only after its beginning was
// told.
class RowsItemModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    Qt::ItemFlags flags(const QModelIndex& index) const override;

protected:
    // Whether `index` names a cell of the table. The views themselves ask for data at an
    // invalid index (the copy key with no current row, say): that gets no answer and no
    // warning; an index of another model or past the rows is a fault and is warned of.
    bool IsCell(const QModelIndex& index) const;

    void BeginRowsReset();
    void EndRowsReset();
    // Called by EndRowsReset just before the views hear of the reset: the rows are new.
    virtual void RowsRebuilt() {}
    // Every cell may have changed: texts, icons and check boxes.
    void AllCellsChanged();

private:
    bool resetting_ = false;
};

}  // namespace common::gui
