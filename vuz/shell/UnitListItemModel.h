#pragma once

#include <QIcon>
#include <array>
#include <string>

#include "common/gui/UnitListItemModel.h"
#include "vuz/profile/UnitListModel.h"

namespace vuz::shell {

// The unit list as the list widget sees it (common::gui::UnitListItemModel over the rows of
// vuz::UnitListModel): the first column carries the row's on/off mark from the list's image list.
// The window follows the selection, the title and failed writes through the signals.
class UnitListItemModel : public common::gui::UnitListItemModel, public UnitListEvents {
    Q_OBJECT

public:
    explicit UnitListItemModel(UnitListModel& rows, QObject* parent = nullptr);
    ~UnitListItemModel() override;

    // A row's unit by its position in the catalogue.
    size_t RowIdentity(size_t row) const override;

signals:
    // The build-percentage caption changed.
    void titleChanged();

private:
    size_t RowTotal() const override;
    size_t ColumnTotal() const override;
    const std::string& CellText(size_t row, size_t column) const override;
    std::string_view ColumnCaption(size_t column) const override;
    QIcon RowMark(size_t row) const override;

    void RowsAboutToBeReset() override;
    void RowsReset() override;
    void CellsChanged() override;
    void SelectionChanged() override;
    void WriteFailed(const std::string& error) override;
    void TitleChanged() override;
    void SetBusy(bool busy) override;

    UnitListModel& rows_;
    std::array<QIcon, 3> marks_;
};

}  // namespace vuz::shell
