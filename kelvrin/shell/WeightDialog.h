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
// window, on the tiled background. A framed area (Image1) holds the copy of the unit's
// picture (Picture1), its "Unit Callname" (Label1), the weight slider (Slider1, 0 to
// 1500 hundredths) with its box Text1 and the limit slider (Slider2, 0 to 100) with its
// box Text2; below it "OK" (Command1) and "Cancel" (Command2). A slider moved writes its
// box (the weight slider shows its text as a tip while dragged). The boxes keep what the
// user types; "OK" takes Text2 to its whole number (NormaliseLimitText) and refuses, with
// a message naming the box, a weight that is no number or a limit that is no whole number,
// and the dialog stays open. It opens with the keyboard focus in Text1, its text selected;
// the control with the focus shows it. Pressing the mouse anywhere on the dialog drags it.
// Opened for several units at once, a box left empty is taken (each unit keeps its own
// value) and says so while empty.
class WeightDialog : public QDialog {
    Q_OBJECT

public:
    // What "OK" does with the two boxes' texts (Windows-1252): true when stored, which
    // closes the dialog; false leaves it open.
    using OkHandler = std::function<bool(const std::string& text1, const std::string& text2)>;

    // Refusals are told through `prompts`, which must outlive the dialog.
    WeightDialog(QWidget* owner, const WeightDialogValues& values, const QPixmap& picture,
                 common::Prompts& prompts, OkHandler ok);

    std::string Text1() const;
    std::string Text2() const;
    QSlider* Slider1() const;
    QSlider* Slider2() const;
    QLineEdit* Text1Box() const;
    QLineEdit* Text2Box() const;
    // Whether the last drag was left to the window system.
    bool SystemMoveUsed() const { return systemMove_; }

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Command1_Click();
    // Moves the dialog with the mouse: by the window system when it can, else by hand.
    void DragWindow(const QPoint& globalPosition);

    common::Prompts& prompts_;
    OkHandler ok_;
    QFrame* image1_;
    QLabel* picture1_;
    QLabel* label1_;
    common::gui::SliderBoxRow* weight_;  // Slider1 and Text1
    common::gui::SliderBoxRow* limit_;   // Slider2 and Text2
    bool emptyKeepsOwn_ = false;         // for several units: an empty box keeps each one's value
    bool systemMove_ = false;
    bool dragging_ = false;
    QPoint dragOffset_;
};

}  // namespace kelvrin::shell
