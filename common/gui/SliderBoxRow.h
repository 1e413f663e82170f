#pragma once

#include <QColor>
#include <QObject>
#include <optional>
#include <string>

#include "common/LayoutUnits.h"
#include "common/WeightBoxes.h"

class QLineEdit;
class QSlider;

namespace common::gui {

// One row of both programs' weight dialogs: a slider with a text box beside it, for a
// weight (the slider in hundredths of a weight) or a limit (the slider in whole steps).
// Moving the slider writes its value into the box; the slider shows where the keyboard
// focus is. What typing does differs between the programs and is set by RowTyping.
class SliderBoxRow : public QObject {
    Q_OBJECT

public:
    enum class Kind { Weight, Limit };

    // What typing in the box does.
    struct RowTyping {
        // A limit box's text becomes its whole number at every edit (NormaliseLimitText),
        // except while it ends in its decimal point; else the box keeps what is typed.
        bool normaliseLimit = false;
        // A typed value moves the slider, quietly, when the slider can show it.
        bool moveSlider = false;
    };

    // The slider and the box are made on `owner`, named `sliderName` and `boxName`.
    SliderBoxRow(QWidget* owner, Kind kind, SliderRange range, const char* sliderName,
                 const char* boxName, RowTyping typing);

    QSlider* Slider() const { return slider_; }
    QLineEdit* Box() const { return box_; }

    // The box's text (Windows-1252) and, when it has one, the slider's position; placing
    // the slider leaves the text as given.
    void Fill(const std::string& text, std::optional<int> position);
    // The box's text as it stands (Windows-1252).
    std::string Text() const;
    void Place(const UnitRect& slider, const UnitRect& box);
    // The box's text in `ink` on a grey (128, 128, 128) ground.
    void SetGreyBox(const QColor& ink);
    // While the slider is dragged its value shows as a tip (and stays its tooltip).
    void ShowTipWhileDragged();

private:
    void SliderMoved(int position);
    void BoxEdited(const QString& text);

    Kind kind_;
    RowTyping typing_;
    QSlider* slider_;
    QLineEdit* box_;
    bool tip_ = false;
};

}  // namespace common::gui
