/*
 * Implements the main-window helpers. The menu builders give each menu, entry and separator an
 * object name. The tree helpers store and find node indices through kTreeNodeRole. Report lists
 * are set up here and rows selected without scrolling. An event can be delivered past its own
 * filter. OuterSize applies an asked outer size in two steps: Set while building, then Shown from
 * the first showEvent once the frame is known.
 */
#include "common/gui/MainWindowParts.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTreeView>
#include <QTreeWidgetItemIterator>

namespace common::gui {

QMenu* MenuTitle(QMenuBar* bar, const char* name, const char* caption) {
    QMenu* menu = bar->addMenu(QString::fromLatin1(caption));
    menu->setObjectName(QString::fromLatin1(name));
    // The menu's own action gets the same name, so it can be found through the menu bar's actions
    // as well.
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

QAction* MenuEntry(QMenu* menu, const char* name, const char* caption) {
    QAction* action = menu->addAction(QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QAction* MenuSeparator(QMenu* menu, const char* name) {
    QAction* separator = menu->addSeparator();
    separator->setObjectName(QString::fromLatin1(name));
    return separator;
}

std::size_t TreeNodeOf(const QTreeWidgetItem* item) {
    // This reads back the index FillTreeWidget stored as qulonglong.
    return static_cast<std::size_t>(item->data(0, kTreeNodeRole).toULongLong());
}

void SelectTreeNode(QTreeWidget* tree, std::size_t node) {
    QTreeWidgetItem* selected = nullptr;
    // Items are visited depth-first and the first match wins. With no match, `selected` stays
    // null, so the tree is left without a current item.
    for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
        if (TreeNodeOf(*it) == node) {
            selected = *it;
            break;
        }
    }
    tree->setCurrentItem(selected);
}

void SetUpReportList(QTreeView* list, QAbstractItemModel* model) {
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setModel(model);
    list->header()->setStretchLastSection(false);
    list->header()->setSectionsMovable(false);
}

void SelectListRow(QTreeView* list, std::size_t row, bool scroll) {
    QItemSelectionModel* selection = list->selectionModel();
    const QAbstractItemModel* model = list->model();
    const bool autoScroll = list->hasAutoScroll();
    // Auto-scroll is turned off only for this call; it is restored in both branches.
    if (!scroll) list->setAutoScroll(false);
    if (model == nullptr || row >= static_cast<std::size_t>(model->rowCount())) {
        selection->clear();
    } else {
        const QModelIndex index = model->index(static_cast<int>(row), 0);
        // The current row, selected, is left as it is: the rows selected with it (several
        // chosen with Shift or Ctrl) stay selected.
        const QModelIndex current = selection->currentIndex();
        if (!(current.isValid() && current.row() == index.row() && selection->isSelected(current)))
            selection->setCurrentIndex(
                index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    list->setAutoScroll(autoScroll);
}

void DeliverFirst(QWidget* target, QEvent* event, QObject* filter) {
    // Removing the filter first keeps sendEvent from coming back through it; it is installed again
    // afterwards.
    target->removeEventFilter(filter);
    QCoreApplication::sendEvent(target, event);
    target->installEventFilter(filter);
}

void OuterSize::Set(QMainWindow* window, const QSize& outer) {
    outer_ = outer;
    // The frame is the outer size minus the client size, and is often zero before the first show.
    // Example: outer 800x600 with a 16x39 frame gives 784x561 for the client. expandedTo keeps the
    // size at least 1x1.
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    window->resize((outer - frame).expandedTo(QSize(1, 1)));
}

bool OuterSize::Shown(QMainWindow* window) {
    if (applied_) return false;
    applied_ = true;
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    // The frame is taken off only when it is now known and the window is in its normal state.
    // Either way, this counts as the first show.
    if ((frame.width() > 0 || frame.height() > 0) && window->windowState() == Qt::WindowNoState)
        window->resize((outer_ - frame).expandedTo(QSize(1, 1)));
    return true;
}

}  // namespace common::gui
