#pragma once

#include <QLineEdit>
#include <cstddef>
#include <vector>

class QRect;
class QTreeView;

namespace common::gui {

class UnitListItemModel;

// The filter box above a unit list: what is typed narrows the rows the list shows, at
// every key (UnitListItemModel::SetFilterText). Ctrl+F anywhere in the box's window part
// and "/" typed in the list put the keyboard focus in the box, its text selected; Escape in
// the box clears it and gives the focus back to the list; Enter or the Down arrow go to the
// list, making its first row current when none is.
class ListFilterBox : public QLineEdit {
    Q_OBJECT

public:
    // Made on `parent` (whose children hear Ctrl+F) for `list` showing `model`;
    // `placeholder` is shown while the box is empty.
    ListFilterBox(QWidget* parent, QTreeView* list, UnitListItemModel* model,
                  const QString& placeholder);

    // Places the box along the top of `area` (pixels) and the list in the rest of it.
    void Place(const QRect& area);
    // The focus in the box, its text selected; nothing while the box is hidden.
    void TakeFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void GoToList();

    QTreeView* list_;
    UnitListItemModel* model_;
};

// The rows of the list (counted as the row model counts them, not as shown) selected in
// `list`, in the list's order.
std::vector<std::size_t> SelectedListRows(const QTreeView* list, const UnitListItemModel& model);

// Keeps the units selected in a list across a command that rebuilds or reorders its rows
// (a refresh moves the selection to one row): Restore selects the rows of the same units
// again (those still shown), the current one current again, which the window hears as a
// move of the current row.
class KeptSelection {
public:
    KeptSelection(QTreeView* list, const UnitListItemModel& model);
    void Restore();

private:
    QTreeView* list_;
    const UnitListItemModel& model_;
    std::vector<std::size_t> selected_;  // identities of the units selected
    std::size_t current_ = 0;
    bool hasCurrent_ = false;
};

}  // namespace common::gui
