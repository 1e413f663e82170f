#pragma once

#include <functional>

#include "common/gui/RowsItemModel.h"
#include "kelvrin/profile/UnitListModel.h"

namespace kelvrin::shell {

// The unit list ListView1 as the list widget sees it: a view over the rows of
// kelvrin::UnitListModel, which does all the work. Cells are shown as they are (converted
// from Windows-1252), the first column carries the row's check box, and the headers are
// the seven column captions. A check box the user changes goes to the model
// (ListView1_ItemCheck). The model's other notices reach the window through the signals.
class UnitListItemModel : public common::gui::RowsItemModel, public UnitListEvents {
    Q_OBJECT

public:
    explicit UnitListItemModel(UnitListModel& rows, QObject* parent = nullptr);
    ~UnitListItemModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    // What a check box changed by the user runs instead of the model's own reaction (the
    // window makes it one undo step around that reaction).
    void SetCheckCommand(std::function<void(size_t row, bool checked)> command) {
        checkCommand_ = std::move(command);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

signals:
    void selectionMoved();
    void captionChanged();
    void statusChanged();
    void pictureChanged();
    void treeChanged();
    void treeSelectionChanged();

private:
    void RowsAboutToBeReset() override;
    void RowsReset() override;
    void CellsChanged() override;
    void SelectionChanged() override;
    void CaptionChanged() override;
    void StatusChanged() override;
    void PictureChanged() override;
    void TreeChanged() override;
    void TreeSelectionChanged() override;
    void SetBusy(bool busy) override;
    bool CanLoadPicture(const std::string& path) override;

    UnitListModel& rows_;
    bool busy_ = false;

    std::function<void(size_t row, bool checked)> checkCommand_;
};

}  // namespace kelvrin::shell
