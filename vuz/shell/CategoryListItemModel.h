#pragma once

#include <QIcon>
#include <array>
#include <string>

#include "common/gui/RowsItemModel.h"
#include "vuz/profile/CategoryListModel.h"

namespace vuz::shell {

// The category list as the list widget sees it: a view over the fifteen rows of
// vuz::CategoryListModel. The first column carries the row's on/off icon from the list's image
// list; the headers are "Name", "Weight" and "Limit". The window follows the model's selected row
// through selectionMoved.
class CategoryListItemModel : public common::gui::RowsItemModel, public CategoryListEvents {
    Q_OBJECT

public:
    explicit CategoryListItemModel(CategoryListModel& rows, QObject* parent = nullptr);
    ~CategoryListItemModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

signals:
    // The store could not be written at the end of an operation; the window tells the
    // user, naming the file and the reason in `error`.
    void writeFailed(const std::string& error);
    void selectionMoved();

private:
    void RowsAboutToBeReset() override;
    void RowsReset() override;
    void CellsChanged() override;
    void SelectionChanged() override;
    void WriteFailed(const std::string& error) override;

    CategoryListModel& rows_;
    std::array<QIcon, 2> marks_;
};

}  // namespace vuz::shell
