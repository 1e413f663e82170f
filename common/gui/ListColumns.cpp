/*
 * Sizes a tree view's columns from designed widths, header hints, measured cell widths and widths
 * the user dragged. It also shows a tooltip with the full text of a clipped cell. Designed and
 * dragged widths are kept in WindowUnits units and turned into pixels each time they are used.
 * FitColumns takes FittedWidths, shrinks giving-way columns with GiveWay to fit the viewport, then
 * resizes the header sections. Cell widths are cached in cellWidths_ and dropped by the model
 * signals that WatchModel connects. eventFilter watches header mouse presses, viewport resizes and
 * tooltips.
 */
#include "common/gui/ListColumns.h"

#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QToolTip>
#include <QTreeView>
#include <algorithm>

#include "common/gui/WindowUnits.h"

namespace common::gui {

ListColumns::ListColumns(QTreeView* view, std::vector<int> designed)
    : QObject(view), view_(view), designed_(std::move(designed)), dragged_(designed_.size(), 0) {
    connect(view_->header(), &QHeaderView::sectionResized, this, &ListColumns::SectionResized);
    // The list's viewport is filtered for resizes and tooltips, and the header's viewport for
    // mouse presses.
    view_->viewport()->installEventFilter(this);
    view_->header()->viewport()->installEventFilter(this);
    WatchModel();
}

void ListColumns::SetDraggedWidths(const std::vector<int>& widths) {
    for (size_t column = 0; column < dragged_.size(); ++column)
        dragged_[column] = column < widths.size() && widths[column] > 0 ? widths[column] : 0;
    FitColumns();
}

bool ListColumns::Dragged(int column) const {
    return column >= 0 && static_cast<size_t>(column) < dragged_.size() &&
           dragged_[static_cast<size_t>(column)] > 0;
}

void ListColumns::SetGivingWay(std::vector<bool> columns) {
    givingWay_ = std::move(columns);
    FitColumns();
}

std::vector<int> ListColumns::FittedWidths() const {
    QHeaderView* header = view_->header();
    // Only columns present in both the header and designed_ get a width; any further header
    // sections are left as they are.
    const int columns = std::min(header->count(), static_cast<int>(designed_.size()));
    std::vector<int> widths(static_cast<size_t>(std::max(columns, 0)), 0);
    for (int column = 0; column < columns; ++column) {
        const size_t index = static_cast<size_t>(column);
        int width = 0;
        // A dragged column takes exactly its dragged width, even if that is narrower than its
        // content. Otherwise the largest of three widths wins: a designed width of 60 px, a header
        // hint of 80 and a widest cell of 120 give 120.
        if (dragged_[index] > 0) {
            width = UnitsToPixelsX(view_, dragged_[index]);
        } else {
            width = UnitsToPixelsX(view_, designed_[index]);
            width = std::max(width, header->sectionSizeHint(column));
            // The widest cell (of the rows shown and many more: the header's precision).
            width = std::max(width, WidestCell(column));
        }
        widths[index] = width;
    }
    return widths;
}

int ListColumns::NeededWidth() const {
    int total = 0;
    for (const int width : FittedWidths()) total += width;
    return total;
}

int ListColumns::WidestCell(int column) const {
    WatchModel();
    const QScrollBar* scroll = view_->verticalScrollBar();
    const int scrolled = scroll ? scroll->value() : 0;
    // At the top the thousand rows measured are the first thousand, whatever the height.
    const int height = scrolled == 0 ? 0 : view_->viewport()->height();
    const QAbstractItemModel* model = view_->model();
    const int rows = model ? model->rowCount() : 0;
    CellWidths& known = cellWidths_;
    // The cache key is the model, row count, scroll value, measured height, style and font. Any
    // change starts an empty cache under the new key.
    if (known.model != model || known.rows != rows || known.scrolled != scrolled ||
        known.height != height || known.style != view_->style() || known.font != view_->font()) {
        known = {model, rows, scrolled, height, view_->font(), view_->style(), {}};
    }
    const auto index = static_cast<size_t>(column);
    // -1 marks a column not yet measured. A measured width is clamped to at least 0, so it is
    // never taken for unmeasured.
    if (index >= known.widths.size()) known.widths.resize(index + 1, -1);
    if (known.widths[index] < 0) {
        // The call goes through the QAbstractItemView base, where sizeHintForColumn is public.
        const QAbstractItemView* cells = view_;
        known.widths[index] = std::max(0, cells->sizeHintForColumn(column));
    }
    return known.widths[index];
}

void ListColumns::ForgetCellWidths() {
    // Only the widths are cleared and the key is kept, so the next WidestCell call measures again.
    cellWidths_.widths.clear();
}

void ListColumns::WatchModel() const {
    QAbstractItemModel* model = view_->model();
    if (model == watchedModel_.data()) return;
    // This drops every connection from the old model to this object before the new model is
    // connected.
    if (watchedModel_) watchedModel_->disconnect(this);
    watchedModel_ = model;
    cellWidths_.widths.clear();
    if (!model) return;
    // WatchModel is called from the const WidestCell, but the connections need a non-const
    // receiver.
    auto* self = const_cast<ListColumns*>(this);
    const auto forget = [self] { self->ForgetCellWidths(); };
    // Every data, layout or structure change only drops the cached widths. Refitting happens when
    // Fit or FitColumns runs.
    connect(model, &QAbstractItemModel::modelReset, self, forget);
    connect(model, &QAbstractItemModel::layoutChanged, self, forget);
    connect(model, &QAbstractItemModel::dataChanged, self, forget);
    connect(model, &QAbstractItemModel::headerDataChanged, self, forget);
    connect(model, &QAbstractItemModel::rowsInserted, self, forget);
    connect(model, &QAbstractItemModel::rowsRemoved, self, forget);
    connect(model, &QAbstractItemModel::rowsMoved, self, forget);
    connect(model, &QAbstractItemModel::columnsInserted, self, forget);
    connect(model, &QAbstractItemModel::columnsRemoved, self, forget);
    connect(model, &QAbstractItemModel::columnsMoved, self, forget);
}

void ListColumns::Fit() {
    // Called when the cells have changed: they are measured anew, whichever signal of
    // the model came first to this object or to its caller.
    ForgetCellWidths();
    FitColumns();
}

void ListColumns::FitColumns() {
    // resizeSection emits sectionResized right away. The flag makes SectionResized ignore those
    // resizes and stops a nested FitColumns.
    if (fitting_) return;
    fitting_ = true;
    QHeaderView* header = view_->header();
    std::vector<int> widths = FittedWidths();
    GiveWay(widths);
    for (size_t column = 0; column < widths.size(); ++column) {
        const int section = static_cast<int>(column);
        // Only sections whose width differs are resized, so unchanged columns emit no resize.
        if (header->sectionSize(section) != widths[column])
            header->resizeSection(section, widths[column]);
    }
    fitting_ = false;
}

void ListColumns::GiveWay(std::vector<int>& widths) const {
    // Example: room 400 px, widths 200, 200 and 100, columns 1 and 2 giving way, least 38. Their
    // spares are 162 and 62, so slack is 224 and the excess is 100. Column 1 is cut by
    // ceil(100*162/224) = 73. Column 2's cut of 28 is capped at the 27 still owed, so the total
    // cut is exactly 100.
    const int room = view_->viewport()->width();
    int total = 0;
    for (const int width : widths) total += width;
    if (total <= room) return;
    // A column giving way keeps room for a few characters.
    const int least = view_->fontMetrics().averageCharWidth() * 3 + 8;
    int slack = 0;
    for (size_t column = 0; column < widths.size(); ++column)
        if (GivesWay(column)) slack += std::max(0, widths[column] - least);
    if (slack <= 0) return;
    // When slack is less than the excess, giving-way columns stop at least and the total stays
    // wider than the view.
    const int excess = std::min(total - room, slack);
    int taken = 0;
    for (size_t column = 0; column < widths.size(); ++column) {
        if (!GivesWay(column)) continue;
        const int spare = std::max(0, widths[column] - least);
        // Rounded up, so the columns end inside the view.
        const int cut = std::min(
            spare, static_cast<int>((static_cast<long long>(excess) * spare + slack - 1) / slack));
        const int share = std::min(cut, excess - taken);
        widths[column] -= share;
        taken += share;
    }
}

bool ListColumns::GivesWay(size_t column) const {
    // A dragged column never gives way, even if it is marked to.
    return column < givingWay_.size() && givingWay_[column] && dragged_[column] == 0;
}

void ListColumns::SectionResized(int column, int /*oldSize*/, int newSize) {
    // Only a drag of the mouse on the header is the user's; the header also resizes
    // sections itself when columns come and go.
    if (fitting_ || !mouseOnHeader_) return;
    // Widths are stored in units and at least 1, because 0 means not dragged, even for a column
    // dragged to nothing.
    if (column < 0 || static_cast<size_t>(column) >= dragged_.size()) return;
    dragged_[static_cast<size_t>(column)] = std::max(1, PixelsToUnitsX(view_, newSize));
    emit columnDragged();
}

bool ListColumns::eventFilter(QObject* watched, QEvent* event) {
    // Only these events matter here. Others come also while the view destroys its
    // viewports, when the view may no longer be used as one.
    const QEvent::Type type = event->type();
    // Only GiveWay reads the viewport's width, so a resize refits only when some column may give
    // way.
    if (type == QEvent::Resize && watched == view_->viewport() && !givingWay_.empty()) {
        FitColumns();
        return QObject::eventFilter(watched, event);
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::ToolTip)
        return QObject::eventFilter(watched, event);
    if (watched == view_->header()->viewport()) {
        // The flag is true between a press and a release on the header, which is how
        // SectionResized tells a user's drag.
        if (event->type() == QEvent::MouseButtonPress) mouseOnHeader_ = true;
        if (event->type() == QEvent::MouseButtonRelease) mouseOnHeader_ = false;
        return QObject::eventFilter(watched, event);
    }
    if (watched != view_->viewport() || event->type() != QEvent::ToolTip)
        return QObject::eventFilter(watched, event);
    auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = view_->indexAt(help->pos());
    const QRect cell = view_->visualRect(index);
    const QString text = index.data(Qt::DisplayRole).toString();
    // The cell is clipped when the whole text (with the row's icon) needs more room.
    if (!index.isValid() || text.isEmpty() ||
        view_->sizeHintForIndex(index).width() <= cell.width()) {
        // Returning true consumes the event, so an unclipped cell shows no tooltip of its own.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    // The tooltip is tied to the cell's rectangle, so it hides when the mouse leaves the cell.
    QToolTip::showText(help->globalPos(), text, view_->viewport(), cell);
    return true;
}

}  // namespace common::gui
