/*
 * A slider paired with a text box for a weight or a limit. The constructor makes both on the owner
 * and wires them. Moving the slider rewrites the box through the weight or limit text conversion.
 * Typing may normalise the box and move the slider, as RowTyping says. Fill sets both from outside
 * with the slider's signals blocked, so loading a value never lets the slider overwrite the given
 * text. Text enters and leaves the box as Windows-1252.
 */
#include "common/gui/SliderBoxRow.h"

#include <QCursor>
#include <QLineEdit>
#include <QSlider>
#include <QToolTip>
#include <algorithm>

#include "common/gui/Cp1252.h"
#include "common/gui/KeyboardFocus.h"
#include "common/gui/WindowUnits.h"

namespace common::gui {

SliderBoxRow::SliderBoxRow(QWidget* owner, Kind kind, SliderRange range, const char* sliderName,
                           const char* boxName, RowTyping typing)
    : QObject(owner), kind_(kind), typing_(typing) {
    slider_ = new QSlider(Qt::Horizontal, owner);
    slider_->setObjectName(QString::fromLatin1(sliderName));
    slider_->setRange(range.Min, range.Max);
    slider_->setValue(range.Min);
    slider_->setSingleStep(1);
    // A tenth of the range, but at least 1: a range of 0 to 100 gives 10, while 0 to 5 gives 0 by
    // integer division and is raised to 1.
    slider_->setPageStep(std::max(1, (range.Max - range.Min) / 10));
    slider_->setFocusPolicy(Qt::StrongFocus);
    ShowKeyboardFocus(slider_);

    box_ = new QLineEdit(owner);
    box_->setObjectName(QString::fromLatin1(boxName));

    connect(slider_, &QSlider::valueChanged, this, &SliderBoxRow::SliderMoved);
    // textEdited comes from the user only, so what is written back here is quiet.
    connect(box_, &QLineEdit::textEdited, this, &SliderBoxRow::BoxEdited);
}

void SliderBoxRow::Fill(const std::string& text, std::optional<int> position) {
    // Without the blocker, setValue would reach SliderMoved, which would replace the given text
    // with the slider's own rendering of the position.
    const QSignalBlocker quiet(slider_);
    box_->setText(FromCp1252(text));
    // With no position, the slider stays where it was.
    if (position) slider_->setValue(*position);
}

std::string SliderBoxRow::Text() const {
    return ToCp1252(box_->text());
}

void SliderBoxRow::Place(const UnitRect& slider, const UnitRect& box) {
    PlaceControl(slider_, slider);
    PlaceControl(box_, box);
}

void SliderBoxRow::SetGreyBox(const QColor& ink) {
    QPalette palette = box_->palette();
    palette.setColor(QPalette::Base, QColor(128, 128, 128));
    palette.setColor(QPalette::Text, ink);
    box_->setPalette(palette);
}

void SliderBoxRow::ShowTipWhileDragged() {
    tip_ = true;
}

void SliderBoxRow::SliderMoved(int position) {
    const QString text = FromCp1252(kind_ == Kind::Weight ? WeightTextOfSlider(position)
                                                          : LimitTextOfSlider(position));
    box_->setText(text);
    // The box always follows the slider; the tooltip follows only once ShowTipWhileDragged has
    // been called.
    if (!tip_) return;
    slider_->setToolTip(text);
    // isSliderDown holds only while the handle is being held, so moves by keyboard or by code
    // update the tooltip without popping it up at the pointer.
    if (slider_->isSliderDown()) QToolTip::showText(QCursor::pos(), text, slider_);
}

void SliderBoxRow::BoxEdited(const QString& text) {
    std::string typed = ToCp1252(text);
    // A text ending in its decimal point is a number still being typed: "2." left as it
    // is lets "2.5" be typed, which then becomes 2.
    if (kind_ == Kind::Limit && typing_.normaliseLimit && !typed.ends_with('.')) {
        const std::string normalised = NormaliseLimitText(typed);
        // setText does not emit textEdited, so writing the normalised text back cannot re-enter
        // BoxEdited; a text that is already normal leaves the box untouched.
        if (normalised != typed) box_->setText(FromCp1252(normalised));
        typed = normalised;
    }
    if (!typing_.moveSlider) return;
    const SliderRange range{slider_->minimum(), slider_->maximum()};
    const std::optional<int> position = kind_ == Kind::Weight ? WeightSliderPosition(typed, range)
                                                              : LimitSliderPosition(typed, range);
    // A text the slider cannot show gives no position, and the slider keeps its place.
    if (!position) return;
    // Blocked so that valueChanged does not run SliderMoved, which would replace what the user is
    // typing with the slider's version of it.
    const QSignalBlocker quiet(slider_);
    slider_->setValue(*position);
}

}  // namespace common::gui
