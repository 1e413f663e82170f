#pragma once

#include <QObject>
#include <QString>
#include <vector>

class QTreeView;

namespace vuz::shell {

// The columns of one report list. Each starts at its designed width, and after every fill
// of the list (rows reset or cells changed) it is widened as far as its header and its
// widest cell need, never made narrower than designed. A column the user has dragged keeps
// the user's width from then on, and the dragged widths are remembered in the user's
// settings store beside the window's placement, so the next start shows them again. A cell
// too narrow for its text shows the whole text as its tooltip.
class ListColumns : public QObject {
    Q_OBJECT

public:
    // `designed`: the columns' widths in layout units, in order; `settingsKey`: the key
    // of section "Startup" that holds the dragged widths ("ListUnitsColumns").
    ListColumns(QTreeView* view, std::vector<int> designed, QString settingsKey);

    // The widths remembered from an earlier run, read from the settings store; call once
    // the columns exist.
    void LoadRemembered();
    // Sets every column's width: the user's when dragged, else the designed one widened
    // to fit its header and cells.
    void Fit();
    // Whether the user has dragged this column.
    bool Dragged(int column) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SectionResized(int column, int oldSize, int newSize);
    void Remember() const;

    QTreeView* view_;
    std::vector<int> designed_;  // layout units
    std::vector<int> dragged_;   // layout units; 0: not dragged
    QString settingsKey_;
    bool fitting_ = false;
    bool mouseOnHeader_ = false;
};

// The widths of a list's columns as the settings store keeps them, in layout units
// ("1000,1400,2000"); a column without a usable number reads as 0 (not dragged).
std::vector<int> ReadColumnWidths(const QString& text);
QString ColumnWidthsText(const std::vector<int>& widths);

}  // namespace vuz::shell
