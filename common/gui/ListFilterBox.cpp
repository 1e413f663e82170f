/*
 * Implements the filter box above a unit list and two helpers for that list's selection. The
 * constructor connects every text change to the model's filter and installs the box as an event
 * filter on the list, so keys typed in the list pass through eventFilter first. SelectedListRows
 * and KeptSelection translate between shown rows and the row model's rows through ListRowOf.
 * KeptSelection must be built before the rows are rebuilt or refiltered, and Restore called once
 * they are in place again.
 */
#include "common/gui/ListFilterBox.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QRect>
#include <QShortcut>
#include <QTreeView>
#include <algorithm>
#include <unordered_set>

#include "common/gui/UnitListItemModel.h"

namespace common::gui {

namespace {

// Room between the box and the list, in pixels.
constexpr int kGap = 2;

}  // namespace

ListFilterBox::ListFilterBox(QWidget* parent, QTreeView* list, UnitListItemModel* model,
                             const QString& placeholder)
    : QLineEdit(parent), list_(list), model_(model) {
    setPlaceholderText(placeholder);
    setClearButtonEnabled(true);
    connect(this, &QLineEdit::textChanged, model_, &UnitListItemModel::SetFilterText);
    // The shortcut belongs to `parent`, not to the box, so with WidgetWithChildrenShortcut it
    // fires while the focus is anywhere among the parent's children.
    auto* find = new QShortcut(QKeySequence::Find, parent);
    find->setContext(Qt::WidgetWithChildrenShortcut);
    connect(find, &QShortcut::activated, this, &ListFilterBox::TakeFocus);
    list_->installEventFilter(this);
}

void ListFilterBox::Place(const QRect& area) {
    // The box's preferred height, but never more than half the area and never negative. Example:
    // area 30 high, hint 24, gives min(24, 15) = 15 for the box and 30 - 15 - 2 = 13 for the list,
    // which is always at least 1.
    const int height = std::min(sizeHint().height(), std::max(area.height() / 2, 0));
    setGeometry(area.left(), area.top(), area.width(), height);
    list_->setGeometry(area.left(), area.top() + height + kGap, area.width(),
                       std::max(area.height() - height - kGap, 1));
}

void ListFilterBox::TakeFocus() {
    if (isHidden()) return;
    setFocus(Qt::ShortcutFocusReason);
    selectAll();
}

void ListFilterBox::GoToList() {
    list_->setFocus(Qt::OtherFocusReason);
    // After the filter changes there may be no current row; making the first shown row current
    // lets the arrow keys start from the top.
    if (!list_->currentIndex().isValid() && model_->rowCount() > 0)
        list_->setCurrentIndex(model_->index(0, 0));
}

void ListFilterBox::keyPressEvent(QKeyEvent* event) {
    // Keys pressed with Shift, Ctrl or other modifiers fall through to the line edit, so they keep
    // their editing meaning.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        switch (event->key()) {
            case Qt::Key_Escape:
                clear();
                list_->setFocus(Qt::OtherFocusReason);
                return;
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Down:
                GoToList();
                return;
            default:
                break;
        }
    }
    QLineEdit::keyPressEvent(event);
}

bool ListFilterBox::eventFilter(QObject* watched, QEvent* event) {
    // "/" typed in the list goes to the box rather than to the list's search by first
    // letters.
    if (watched == list_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->text() == QStringLiteral("/") && !isHidden()) {
        TakeFocus();
        return true;
    }
    return QLineEdit::eventFilter(watched, event);
}

std::vector<std::size_t> SelectedListRows(const QTreeView* list, const UnitListItemModel& model) {
    std::vector<std::size_t> rows;
    const QItemSelectionModel* selection = list->selectionModel();
    if (selection == nullptr) return rows;
    for (const QModelIndex& index : selection->selectedRows(0)) {
        // Shown rows whose model row comes back as kNotShown are dropped. The sort is needed
        // because selectedRows follows the selection's ranges, not the order of the rows.
        const std::size_t row = model.ListRowOf(index.row());
        if (row != RowFilter::kNotShown) rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

KeptSelection::KeptSelection(QTreeView* list, const UnitListItemModel& model)
    : list_(list), model_(model) {
    // Row numbers change when the rows are rebuilt, so the units are kept by identity.
    for (const std::size_t row : SelectedListRows(list, model))
        selected_.push_back(model.RowIdentity(row));
    const std::size_t current = model.ListRowOf(list->currentIndex().row());
    // The current index is checked for validity here; the ListRowOf result is used only when it is
    // valid.
    if (list->currentIndex().isValid() && current != RowFilter::kNotShown) {
        current_ = model.RowIdentity(current);
        hasCurrent_ = true;
    }
}

void KeptSelection::Restore() {
    QItemSelectionModel* selection = list_->selectionModel();
    if (selection == nullptr) return;
    const std::unordered_set<std::size_t> kept(selected_.begin(), selected_.end());
    const int columns = model_.columnCount();
    QItemSelection rows;
    QModelIndex current;
    // Runs of rows next to each other make one range each.
    int runStart = -1;
    const int shown = model_.rowCount();
    // The loop runs one step past the last row so that a run reaching the end is closed. Example:
    // 3 rows with rows 1 and 2 kept: the run starts at 1 and is added as rows 1..2 at row 3.
    for (int row = 0; row <= shown; ++row) {
        bool selected = false;
        if (row < shown) {
            const std::size_t identity = model_.RowIdentity(model_.ListRowOf(row));
            selected = kept.count(identity) > 0;
            if (hasCurrent_ && identity == current_) current = model_.index(row, 0);
        }
        if (selected && runStart < 0) runStart = row;
        if (!selected && runStart >= 0) {
            // The range spans every column so that whole rows are selected.
            rows.select(model_.index(runStart, 0), model_.index(row - 1, columns - 1));
            runStart = -1;
        }
    }
    const bool autoScroll = list_->hasAutoScroll();
    // With auto-scroll off, restoring the selection leaves the scroll position where the rebuild
    // put it; the saved setting is put back afterwards.
    list_->setAutoScroll(false);
    // ClearAndSelect drops whatever selection the rebuild left. When no kept unit is shown, the
    // empty range clears the selection.
    selection->select(rows, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // NoUpdate moves the current row without changing the selection that was just made.
    if (current.isValid()) selection->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    list_->setAutoScroll(autoScroll);
}

}  // namespace common::gui
