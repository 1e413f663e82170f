#pragma once

#include <QIcon>
#include <QSize>
#include <QString>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QVariant>
#include <cstddef>
#include <vector>

#include "common/gui/Cp1252.h"

class QAbstractItemModel;
class QAction;
class QEvent;
class QMainWindow;
class QMenu;
class QMenuBar;
class QObject;
class QTreeView;
class QWidget;

// The pieces both programs' main windows are built of: the unit tree, the report lists,
// the menus and the window's outer size.
namespace common::gui {

// Sets a flag while it lives, so a window's own selection changes are not taken for the
// user's.
class ScopedFlag {
public:
    explicit ScopedFlag(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~ScopedFlag() { flag_ = old_; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool& flag_;
    bool old_;
};

// --- Menus: each title, entry and separator carries its design name as object name ---
QMenu* MenuTitle(QMenuBar* bar, const char* name, const char* caption);
QAction* MenuEntry(QMenu* menu, const char* name, const char* caption);
QAction* MenuSeparator(QMenu* menu, const char* name);

// --- The unit tree ---

// The item role that holds a tree item's node index in the tree model.
inline constexpr int kTreeNodeRole = Qt::UserRole;

// The node index of a tree item.
std::size_t TreeNodeOf(const QTreeWidgetItem* item);

// Makes the current item the one of node `node`; none when no item has it.
void SelectTreeNode(QTreeWidget* tree, std::size_t node);

// Fills `widget` with the nodes of `tree` (Count(), Node(i) with Text, Image, Parent and
// Expanded; a parent comes before its children), each with its Windows-1252 text and the
// picture `image(Image)`. With `openBranches` each branch shows
// open or closed as its node says; without, every branch starts closed.
template <class Tree, class ImageOf>
void FillTreeWidget(QTreeWidget* widget, const Tree& tree, ImageOf image, bool openBranches) {
    widget->clear();
    std::vector<QTreeWidgetItem*> items(tree.Count(), nullptr);
    for (std::size_t index = 0; index < tree.Count(); ++index) {
        const auto& node = tree.Node(index);
        QTreeWidgetItem* parent = node.Parent < items.size() ? items[node.Parent] : nullptr;
        auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(widget);
        item->setText(0, FromCp1252(node.Text));
        item->setIcon(0, QIcon(image(node.Image)));
        item->setData(0, kTreeNodeRole, QVariant::fromValue(static_cast<qulonglong>(index)));
        items[index] = item;
    }
    if (!openBranches) return;
    for (std::size_t index = 0; index < tree.Count(); ++index)
        items[index]->setExpanded(tree.Node(index).Expanded);
}

// --- The report lists ---

// A flat list of whole rows over `model`: one row selected at a time, no editing, no
// tree lines, columns that keep their order and do not stretch.
void SetUpReportList(QTreeView* list, QAbstractItemModel* model);

// Makes `row` the list's current and only selected row; a row the list does not have
// clears the selection. When `row` is the current row and selected already, the selection
// is left as it is (other rows the user selected with it stay selected). Without `scroll`
// the list stays where it is (code moving the selection, as a refresh visits every row,
// must not scroll it).
void SelectListRow(QTreeView* list, std::size_t row, bool scroll);

// Delivers `event` to `target` at once, past the event filter `filter` that caught it,
// so the control handles it (a press selects the row under the pointer) before the
// window acts on the result.
void DeliverFirst(QWidget* target, QEvent* event, QObject* filter);

// --- The outer size ---

// Keeps a main window's outer size (frame included) as asked for: the frame around a
// window is known only once it is shown, and is then taken off.
class OuterSize {
public:
    // Resizes `window` so its outer size is `outer`, as far as the frame is known now.
    void Set(QMainWindow* window, const QSize& outer);
    // From the window's showEvent: the first time, takes the now known frame off. True
    // when this was the first show.
    bool Shown(QMainWindow* window);
    // The window was placed where the user left an earlier one: its first show keeps
    // that size.
    void Placed() { applied_ = true; }
    QSize Asked() const { return outer_; }

private:
    QSize outer_;
    bool applied_ = false;
};

}  // namespace common::gui
