// The list models' base: the views' own questions at an invalid index (the copy key with
// no current row) are answered with nothing and no warning; a real fault still warns.

#include <gtest/gtest.h>

#include <QKeySequence>
#include <QString>
#include <QTest>
#include <QTreeView>

#include "common/gui/RowsItemModel.h"

namespace {

// Two rows of one column, each showing its number.
class TwoRows : public common::gui::RowsItemModel {
public:
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 2; }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!IsCell(index) || role != Qt::DisplayRole) return {};
        return index.row();
    }
    QModelIndex Beyond() const { return createIndex(5, 0); }
};

QStringList warnings;

void Record(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg) warnings << message;
}

class RecordWarnings {
public:
    RecordWarnings() : previous_(qInstallMessageHandler(Record)) { warnings.clear(); }
    ~RecordWarnings() { qInstallMessageHandler(previous_); }

private:
    QtMessageHandler previous_;
};

TEST(RowsItemModel, CopyKeyWithNoCurrentRowAsksNothingAndWarnsOfNothing) {
    TwoRows model;
    QTreeView view;
    view.setModel(&model);
    view.setCurrentIndex(QModelIndex());
    RecordWarnings record;
    QTest::keySequence(&view, QKeySequence::Copy);
    EXPECT_FALSE(model.data(QModelIndex(), Qt::DisplayRole).isValid());
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QStringLiteral("\n")).toStdString();
}

TEST(RowsItemModel, IndexPastTheRowsIsStillAFaultThatWarns) {
    TwoRows model;
    RecordWarnings record;
    EXPECT_EQ(model.data(model.index(1, 0), Qt::DisplayRole).toInt(), 1);
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_FALSE(model.data(model.Beyond(), Qt::DisplayRole).isValid());
    EXPECT_FALSE(warnings.isEmpty());
}

}  // namespace
