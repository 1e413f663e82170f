#pragma once

#include <QFont>
#include <QObject>
#include <QPointer>
#include <vector>

class QAbstractItemModel;
class QStyle;
class QTreeView;

namespace common::gui {

// The columns of one report list. Each starts at its designed width, and after every fill
// of the list (call Fit when rows are reset or cells change) it is widened as far as its
// header and its widest cell need, never made narrower than designed. A column the user
// has dragged keeps the user's width from then on. A cell too narrow for its text shows
// the whole text as its tooltip.
class ListColumns : public QObject {
    Q_OBJECT

public:
    // `designed`: the columns' widths in layout units, in order.
    ListColumns(QTreeView* view, std::vector<int> designed);

    // Sets every column's width: the user's when dragged, else the designed one widened
    // to fit its header and cells.
    void Fit();
    // The width in pixels all columns need together to show every header and every cell
    // in full: the dragged width of a column the user dragged, else its designed width
    // widened to its header and widest cell, none giving way.
    int NeededWidth() const;
    // Whether the user has dragged this column.
    bool Dragged(int column) const;
    // The dragged widths in layout units, one per designed column; 0: not dragged.
    const std::vector<int>& DraggedWidths() const { return dragged_; }
    // Takes dragged widths kept from earlier (as DraggedWidths gives them; a missing or
    // non-positive width: not dragged) and fits the columns.
    void SetDraggedWidths(const std::vector<int>& widths);
    // The columns that give way when all of them together are wider than the view: these
    // are narrowed, in proportion to their widths, until every column is in view (or they
    // reach a few characters' width); the others keep their fitted widths, and a column
    // the user dragged keeps the user's. Also when the view is resized. None at first.
    void SetGivingWay(std::vector<bool> columns);

signals:
    // The user has dragged a column's edge to a new width.
    void columnDragged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Each column's width as Fit sets it before any gives way.
    std::vector<int> FittedWidths() const;
    // Sets the widths as Fit does, with the widest cells measured before where nothing
    // they depend on has changed since (a resize of the view, which comes often while a
    // window is laid out and shown, changes none of them).
    void FitColumns();
    // The width the widest cell of `column` needs (QTreeView::sizeHintForColumn, which
    // measures the text of a thousand rows), measured once for the cells as they are.
    int WidestCell(int column) const;
    // Forgets the widths of the widest cells: the cells have changed.
    void ForgetCellWidths();
    // Follows the changes of the view's model (a new model too): each forgets the widths.
    void WatchModel() const;
    void SectionResized(int column, int oldSize, int newSize);
    // Narrows the columns giving way so that `widths` (pixels) fit the view.
    void GiveWay(std::vector<int>& widths) const;
    bool GivesWay(size_t column) const;

    QTreeView* view_;
    std::vector<int> designed_;  // layout units
    std::vector<int> dragged_;   // layout units; 0: not dragged
    std::vector<bool> givingWay_;
    bool fitting_ = false;
    bool mouseOnHeader_ = false;

    // What the measured widths of the widest cells hold for: the model, its rows, the
    // scroll position (and, scrolled down, the view's height: which rows are measured
    // depends on both), the font and the style. -1: not measured.
    struct CellWidths {
        const QAbstractItemModel* model = nullptr;
        int rows = 0;
        int scrolled = 0;
        int height = 0;
        QFont font;
        const QStyle* style = nullptr;
        std::vector<int> widths;
    };
    mutable CellWidths cellWidths_;
    mutable QPointer<QAbstractItemModel> watchedModel_;
};

}  // namespace common::gui
