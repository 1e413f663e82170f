#pragma once

#include <QObject>
#include <vector>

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
};

}  // namespace common::gui
