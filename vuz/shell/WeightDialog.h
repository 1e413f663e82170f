#pragma once

#include <QDialog>
#include <optional>
#include <string>

#include "common/Prompts.h"

#include "vuz/profile/WeightDialog.h"
#include "vuz/shell/core/Layout.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace common::gui {
class SliderBoxRow;
}

namespace vuz::shell {

// What the two weights and limits dialogs share: a weight slider in hundredths of a weight
// and a limit slider in whole steps, each with a grey text box beside it, and the buttons
// OK and Cancel. Moving a slider writes its value into its box; typing in the limit box
// normalises the text to a whole number; a value typed into a box moves its slider when
// the slider can show it. The boxes are filled from WeightDialogValues when the dialog
// opens, and their texts are what OK hands back. OK refuses a weight that is not a number
// or a limit that is not a whole number with a message naming the box, and the dialog
// stays open. Opened for several units at once, a box left empty is taken (each unit
// keeps its own value) and says so while empty.
//
// The dialog is modal, of fixed size, centred on its owner, without minimise, maximise or
// close boxes: only OK and Cancel (or Escape, which is Cancel) close it.
class WeightDialog : public QDialog {
    Q_OBJECT

public:
    // The texts of the two boxes, as they stand (Windows-1252).
    std::string WeightText() const;
    std::string LimitText() const;

    QSlider* WeightSlider() const;
    QSlider* LimitSlider() const;
    QLineEdit* WeightBox() const;
    QLineEdit* LimitBox() const;

protected:
    // `width` x `height`: the inner size in layout units. Both dialogs name their sliders
    // weightSlider and limitSlider and their boxes weightBox and limitBox.
    // `textColour`: the boxes' text on their grey.
    WeightDialog(QWidget* owner, const char* objectName, int width, int height,
                 SliderRange weightRange, SliderRange limitRange, const QColor& textColour,
                 common::Prompts& prompts);

    // Fills boxes and sliders; a slider without a position stays at its low end.
    void Fill(const WeightDialogValues& values);
    void PlaceWeight(const UnitRect& slider, const UnitRect& box);
    void PlaceLimit(const UnitRect& slider, const UnitRect& box);
    void PlaceButtons(const UnitRect& ok, const UnitRect& cancel);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // OK: the boxes' texts checked, then the dialog accepted; a refused text keeps it open.
    void Ok();

    common::Prompts& prompts_;
    common::gui::SliderBoxRow* weightRow_ = nullptr;
    common::gui::SliderBoxRow* limitRow_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    bool closing_ = false;
    bool emptyKeepsOwn_ = false;  // for several units: an empty box keeps each one's value
};

// The unit dialog: caption "NAME -- Callname", the unit's picture as the main window
// shows it, "Weight" and "Limit" above the sliders.
class UnitWeightDialog : public WeightDialog {
    Q_OBJECT

public:
    UnitWeightDialog(QWidget* owner, const WeightDialogValues& values, const QPixmap& picture,
                     common::Prompts& prompts);
};

// The category dialog "Weights and Limits": the category's name in a caption above a framed
// area holding the sliders.
class CategoryWeightDialog : public WeightDialog {
    Q_OBJECT

public:
    CategoryWeightDialog(QWidget* owner, const WeightDialogValues& values,
                         common::Prompts& prompts);
};

}  // namespace vuz::shell
