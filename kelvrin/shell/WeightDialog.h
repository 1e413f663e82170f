#pragma once

#include <QDialog>
#include <QPoint>
#include <functional>
#include <string>

#include "common/Prompts.h"
#include "kelvrin/profile/WeightDialog.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace common::gui {
class SliderBoxRow;
}

namespace kelvrin::shell {

// The weight and limit dialog of a unit: modal, without a title bar, centred on the main
// window, on the tiled background. A framed area holds the copy of the unit's picture, its
// "Unit Callname" as caption, the weight slider (0 to 1500 hundredths) with its weight box
// and the limit slider (0 to 100) with its limit box; below it "OK" and "Cancel". A slider
// moved writes its box (the weight slider shows its text as a tip while dragged). The
// boxes keep what the user types; "OK" takes the limit box's text to its whole number
// (NormaliseLimitText) and refuses, with a message naming the box, a weight that is no
// number or a limit that is no whole number, and the dialog stays open. It opens with the
// keyboard focus in the weight box, its text selected; the control with the focus shows
// it. Pressing the mouse anywhere on the dialog drags it. Opened for several units at
// once, a box left empty is taken (each unit keeps its own value) and says so while empty.
class WeightDialog : public QDialog {
    Q_OBJECT

public:
    // What "OK" does with the two boxes' texts (Windows-1252): true when stored, which
    // closes the dialog; false leaves it open.
    using OkHandler =
        std::function<bool(const std::string& weightText, const std::string& limitText)>;

    // Refusals are told through `prompts`, which must outlive the dialog.
    WeightDialog(QWidget* owner, const WeightDialogValues& values, const QPixmap& picture,
                 common::Prompts& prompts, OkHandler ok);

    std::string WeightText() const;
    std::string LimitText() const;
    QSlider* WeightSlider() const;
    QSlider* LimitSlider() const;
    QLineEdit* WeightBox() const;
    QLineEdit* LimitBox() const;
    // Whether the last drag was left to the window system.
    bool SystemMoveUsed() const { return systemMove_; }

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Apply();
    // Moves the dialog with the mouse: by the window system when it can, else by hand.
    void DragWindow(const QPoint& globalPosition);

    common::Prompts& prompts_;
    OkHandler ok_;
    QFrame* unitPictureFrame_;
    QLabel* unitPicture_;
    QLabel* captionLabel_;
    common::gui::SliderBoxRow* weightRow_;  // the weight slider and its box
    common::gui::SliderBoxRow* limitRow_;   // the limit slider and its box
    bool emptyKeepsOwn_ = false;  // for several units: an empty box keeps each one's value
    bool systemMove_ = false;
    bool dragging_ = false;
    QPoint dragOffset_;
};

}  // namespace kelvrin::shell
