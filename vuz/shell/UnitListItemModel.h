#pragma once

#include <QIcon>
#include <array>
#include <string>

#include "common/gui/RowsItemModel.h"
#include "vuz/profile/UnitListModel.h"

namespace vuz::shell {

// The unit list ListUnits as the list widget sees it: a view over the rows of
// vuz::UnitListModel, which does all the work. Cells are shown as they are (converted
// from Windows-1252), the first column carries the row's on/off mark from ImgUnits, and
// the headers are the column captions. The model tells it when its rows, cells,
// selection and title change; the window follows the selection and title through the
// signals below.
class UnitListItemModel : public common::gui::RowsItemModel, public UnitListEvents {
    Q_OBJECT

public:
    explicit UnitListItemModel(UnitListModel& rows, QObject* parent = nullptr);
    ~UnitListItemModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

signals:
    // The store could not be written at the end of an operation; the window tells the
    // user, naming the file and the reason in `error`.
    void writeFailed(const std::string& error);
    // The model's selected row moved: the list widget selects it.
    void selectionMoved();
    // The build-percentage caption changed.
    void titleChanged();

private:
    void RowsAboutToBeReset() override;
    void RowsReset() override;
    void CellsChanged() override;
    void SelectionChanged() override;
    void WriteFailed(const std::string& error) override;
    void TitleChanged() override;
    void SetBusy(bool busy) override;

    UnitListModel& rows_;
    std::array<QIcon, 3> marks_;
    bool busy_ = false;
};

}  // namespace vuz::shell
