// The report lists' columns: widened to their header and widest cell after a fill, never
// below their designed width; a dragged width kept through later fills; a clipped cell's
// text as its tooltip.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QStandardItemModel>
#include <QTest>
#include <QToolTip>
#include <QTreeView>

#include "common/gui/ListColumns.h"
#include "common/gui/MainWindowParts.h"
#include "common/gui/WindowUnits.h"

namespace {

using common::gui::ListColumns;

struct List {
    List() {
        view.setObjectName(QStringLiteral("List"));
        view.resize(600, 300);
        common::gui::SetUpReportList(&view, &model);
        model.setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("A long header")});
        Fill(QStringLiteral("ARAMONA"));
    }
    void Fill(const QString& first) {
        model.setRowCount(0);
        model.appendRow({new QStandardItem(first), new QStandardItem(QStringLiteral("1"))});
        model.appendRow(
            {new QStandardItem(QStringLiteral("B")), new QStandardItem(QStringLiteral("2"))});
    }
    QString ToolTipOf(int row, int column) {
        QToolTip::hideText();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
        const QModelIndex index = model.index(row, column);
        const QPoint at = view.visualRect(index).center();
        QHelpEvent help(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
        QApplication::sendEvent(view.viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    QStandardItemModel model;
    QTreeView view;
};

TEST(ListColumns, AFillWidensColumnsToHeaderAndCellsButNeverBelowTheDesign) {
    List list;
    // Designed far too narrow for the name, and wide for the number column.
    ListColumns columns(&list.view, {150, 3000});
    list.view.show();
    columns.Fit();
    const QAbstractItemView* cells = &list.view;
    EXPECT_GE(list.view.columnWidth(0), cells->sizeHintForColumn(0));
    EXPECT_GE(list.view.columnWidth(0), list.view.header()->sectionSizeHint(0));
    EXPECT_EQ(list.view.columnWidth(1), common::gui::UnitsToPixelsX(&list.view, 3000));
    EXPECT_EQ(list.ToolTipOf(0, 0), QString());  // nothing clipped

    // A longer name in the next fill widens the column again.
    list.Fill(QStringLiteral("ARAMONA ARAMONA ARAMONA ARAMONA ARAMONA"));
    columns.Fit();
    EXPECT_GE(list.view.columnWidth(0), cells->sizeHintForColumn(0));
}

TEST(ListColumns, ADraggedColumnKeepsItsWidthAndShowsClippedTextAsTooltip) {
    List list;
    ListColumns columns(&list.view, {150, 1440});
    int drags = 0;
    QObject::connect(&columns, &ListColumns::columnDragged, [&drags] { ++drags; });
    list.view.show();
    columns.Fit();
    // The header resizing a section by itself is no drag.
    list.view.header()->resizeSection(0, 5);
    EXPECT_FALSE(columns.Dragged(0));
    columns.Fit();

    QHeaderView* header = list.view.header();
    const QPoint edge(header->sectionSize(0) - 1, header->height() / 2);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, edge);
    header->resizeSection(0, 12);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, edge);
    // As narrow as the header lets a section be: too narrow for the name.
    const int narrow = header->sectionSize(0);
    ASSERT_LT(narrow, static_cast<const QAbstractItemView&>(list.view).sizeHintForColumn(0));
    EXPECT_TRUE(columns.Dragged(0));
    EXPECT_FALSE(columns.Dragged(1));
    EXPECT_EQ(drags, 1);
    EXPECT_EQ(columns.DraggedWidths().at(1), 0);

    list.Fill(QStringLiteral("ARAMONA"));
    columns.Fit();
    EXPECT_NEAR(list.view.columnWidth(0), narrow, 1);
    EXPECT_EQ(list.ToolTipOf(0, 0), QStringLiteral("ARAMONA"));
    EXPECT_EQ(list.ToolTipOf(0, 1), QString());

    // Widths kept from earlier: a missing or non-positive one is no drag.
    columns.SetDraggedWidths({0});
    EXPECT_FALSE(columns.Dragged(0));
    EXPECT_GE(list.view.columnWidth(0),
              static_cast<const QAbstractItemView&>(list.view).sizeHintForColumn(0));
    columns.SetDraggedWidths({-5, 2000});
    EXPECT_FALSE(columns.Dragged(0));
    EXPECT_TRUE(columns.Dragged(1));
    EXPECT_EQ(list.view.columnWidth(1), common::gui::UnitsToPixelsX(&list.view, 2000));
}

}  // namespace
