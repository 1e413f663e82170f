/*
 * Keeps the widths of one tree view's columns in layout units: a designed width per column and,
 * beside it, the width the user dragged, 0 where there is none. Fit turns these into pixels and
 * widens undragged columns to their header and widest cell. A header resize counts as a drag only
 * while a mouse button is down on the header and Fit is not running, and each drag is written to
 * the settings store at once. LoadRemembered reads those widths back and fits. The same object
 * watches the list's viewport to show a clipped cell's whole text as its tooltip.
 */
#include "vuz/shell/ListColumns.h"

#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QSettings>
#include <QStringList>
#include <QToolTip>
#include <QTreeView>
#include <algorithm>
#include <memory>

#include "vuz/shell/UserSettings.h"
#include "vuz/shell/WindowUnits.h"

namespace vuz::shell {

namespace {

// Widths beyond this many layout units (about 14 inches) are no width a user dragged.
constexpr int kMaxColumnUnits = 20000;

QString SettingsName(const QString& key) {
    return QStringLiteral("Startup/") + key;
}

}  // namespace

// Each comma-separated part becomes one width, so positions line up with columns: "1000, x,30000"
// gives {1000, 0, 0}. Empty text gives no widths at all, rather than the single 0 that splitting
// it would give.
std::vector<int> ReadColumnWidths(const QString& text) {
    std::vector<int> widths;
    if (text.isEmpty()) return widths;
    for (const QString& part : text.split(QLatin1Char(','))) {
        bool ok = false;
        const int value = part.trimmed().toInt(&ok);
        widths.push_back(ok && value > 0 && value <= kMaxColumnUnits ? value : 0);
    }
    return widths;
}

// Zeros are written as well, so {1000, 0, 1400} gives "1000,0,1400" and each column keeps its
// place.
QString ColumnWidthsText(const std::vector<int>& widths) {
    QStringList parts;
    for (const int width : widths) parts.push_back(QString::number(width));
    return parts.join(QLatin1Char(','));
}

// Parented to the view, so it is deleted with it; every column starts undragged.
ListColumns::ListColumns(QTreeView* view, std::vector<int> designed, QString settingsKey)
    : QObject(view),
      view_(view),
      designed_(std::move(designed)),
      dragged_(designed_.size(), 0),
      settingsKey_(std::move(settingsKey)) {
    connect(view_->header(), &QHeaderView::sectionResized, this, &ListColumns::SectionResized);
    view_->viewport()->installEventFilter(this);
    // The header's viewport is watched only for button presses and releases, which mark a resize
    // as the user's.
    view_->header()->viewport()->installEventFilter(this);
}

void ListColumns::LoadRemembered() {
    const std::unique_ptr<QSettings> settings = OpenUserSettings();
    const std::vector<int> stored =
        ReadColumnWidths(settings->value(SettingsName(settingsKey_)).toString());
    // Stored widths past the last column are ignored; columns past the stored ones stay undragged.
    for (size_t column = 0; column < stored.size() && column < dragged_.size(); ++column)
        dragged_[column] = stored[column];
    Fit();
}

bool ListColumns::Dragged(int column) const {
    return column >= 0 && static_cast<size_t>(column) < dragged_.size() &&
           dragged_[static_cast<size_t>(column)] > 0;
}

void ListColumns::Fit() {
    // Set for the whole loop so that SectionResized ignores the signals these resizes cause.
    fitting_ = true;
    QHeaderView* header = view_->header();
    const int columns = std::min(header->count(), static_cast<int>(designed_.size()));
    for (int column = 0; column < columns; ++column) {
        const size_t index = static_cast<size_t>(column);
        int width = 0;
        if (dragged_[index] > 0) {
            width = UnitsToPixelsX(view_, dragged_[index]);
        } else {
            width = UnitsToPixelsX(view_, designed_[index]);
            width = std::max(width, header->sectionSizeHint(column));
            // The widest cell (of the rows shown and many more: the header's precision).
            const QAbstractItemView* cells = view_;
            width = std::max(width, cells->sizeHintForColumn(column));
        }
        // Resizing only on a change keeps sectionResized quiet when nothing moves.
        if (header->sectionSize(column) != width) header->resizeSection(column, width);
    }
    fitting_ = false;
}

void ListColumns::SectionResized(int column, int /*oldSize*/, int newSize) {
    // Only a drag of the mouse on the header is the user's; the header also resizes
    // sections itself when columns come and go.
    if (fitting_ || !mouseOnHeader_) return;
    if (column < 0 || static_cast<size_t>(column) >= dragged_.size()) return;
    // At least 1, because 0 means undragged: a drag down to nothing still counts as a drag.
    dragged_[static_cast<size_t>(column)] = std::max(1, PixelsToUnitsX(view_, newSize));
    Remember();
}

void ListColumns::Remember() const {
    const std::unique_ptr<QSettings> settings = OpenUserSettings();
    settings->setValue(SettingsName(settingsKey_), ColumnWidthsText(dragged_));
}

bool ListColumns::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_->header()->viewport()) {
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
        QToolTip::hideText();
        event->ignore();
        // Consumed even when no tooltip is shown, so the view shows nothing of its own for the
        // cell.
        return true;
    }
    // The cell's rectangle bounds the tooltip, so it goes once the pointer leaves the cell.
    QToolTip::showText(help->globalPos(), text, view_->viewport(), cell);
    return true;
}

}  // namespace vuz::shell
