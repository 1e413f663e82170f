#pragma once

#include <functional>

#include "common/gui/UnitListItemModel.h"
#include "kelvrin/profile/UnitListModel.h"

namespace kelvrin::shell {

// The unit list as the list widget sees it (common::gui::UnitListItemModel over
// the rows of kelvrin::UnitListModel): the first column carries the row's check box, and a
// check box the user changes goes to the model (SwitchUnit). The model's other
// notices reach the window through the signals.
class UnitListItemModel : public common::gui::UnitListItemModel, public UnitListEvents {
    Q_OBJECT

public:
    explicit UnitListItemModel(UnitListModel& rows, QObject* parent = nullptr);
    ~UnitListItemModel() override;

    // A row's unit by the order in which its row was added.
    size_t RowIdentity(size_t row) const override;

    // What a check box changed by the user runs instead of the model's own reaction (the
    // window makes it one undo step around that reaction).
    void SetCheckCommand(std::function<void(size_t row, bool checked)> command) {
        checkCommand_ = std::move(command);
    }

signals:
    void captionChanged();
    void statusChanged();
    void pictureChanged();
    void treeChanged();
    void treeSelectionChanged();

private:
    size_t RowTotal() const override;
    size_t ColumnTotal() const override;
    const std::string& CellText(size_t row, size_t column) const override;
    std::string_view ColumnCaption(size_t column) const override;
    std::optional<bool> RowChecked(size_t row) const override;
    void RowCheckedByUser(size_t row, bool checked) override;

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
    void WriteFailed(const std::string& error) override;

    UnitListModel& rows_;
    std::function<void(size_t row, bool checked)> checkCommand_;
};

}  // namespace kelvrin::shell
