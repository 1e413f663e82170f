/*
 * Edits a unit's weight and limit in a modal, frameless dialog, each shown as a slider paired with
 * a text box. Dragging a slider writes its text, while the starting values fill the boxes without
 * the sliders overwriting them. "OK" checks both texts, then passes the weight and the normalised
 * limit to the caller's handler, and accepts only when the handler agrees. Pressing anywhere on
 * the surface drags the whole window, by a system move where the platform offers one and otherwise
 * by hand.
 */
#include "kelvrin/shell/Form4.h"

#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QToolTip>
#include <QWindow>

#include "common/gui/Cp1252.h"
#include "common/gui/KeyboardFocus.h"
#include "common/gui/PictureTile.h"
#include "common/gui/SharedLook.h"
#include "common/gui/WindowUnits.h"
#include "kelvrin/profile/Names.h"
#include "kelvrin/shell/Artwork.h"

namespace kelvrin::shell {

using common::gui::FromCp1252;
using common::gui::MakeTransparentLabel;
using common::gui::PlaceControl;
using common::gui::ToCp1252;

namespace {

QSlider* NewSlider(QWidget* owner, const char* name, SliderRange range) {
    auto* slider = new QSlider(Qt::Horizontal, owner);
    slider->setObjectName(QString::fromLatin1(name));
    slider->setRange(range.Min, range.Max);
    slider->setValue(range.Min);
    slider->setSingleStep(1);
    slider->setPageStep(std::max(1, (range.Max - range.Min) / 10));
    slider->setFocusPolicy(Qt::StrongFocus);
    common::gui::ShowKeyboardFocus(slider);
    return slider;
}

QLineEdit* NewBox(QWidget* owner, const char* name) {
    auto* box = new QLineEdit(owner);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// The text is CP1252; the label has a transparent background in light grey.
QLabel* NewLabel(QWidget* owner, const char* name, std::string_view text) {
    auto* label = new QLabel(FromCp1252(text), owner);
    label->setObjectName(QString::fromLatin1(name));
    MakeTransparentLabel(label, QColor(224, 224, 224));
    return label;
}

}  // namespace

Form4::Form4(QWidget* owner, const WeightDialogValues& values, const QPixmap& picture,
             common::Prompts& prompts, OkHandler ok)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), prompts_(prompts), ok_(std::move(ok)) {
    setObjectName(QStringLiteral("Form4"));
    setModal(true);
    setFixedSize(common::gui::PixelSize(this, 5520, 3000));

    image1_ = new QFrame(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setFrameStyle(QFrame::Box | QFrame::Sunken);
    image1_->setLineWidth(1);
    image1_->setMidLineWidth(1);
    PlaceControl(image1_, {60, 60, 5400, 2340});

    picture1_ = new QLabel(this);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    picture1_->setAutoFillBackground(true);
    QPalette black = picture1_->palette();
    black.setColor(QPalette::Window, Qt::black);
    picture1_->setPalette(black);
    PlaceControl(picture1_, {240, 240, 1020, 780});

    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setAlignment(Qt::AlignCenter);
    common::gui::SetDesignFont(label1_, QStringLiteral("Times New Roman"), 9);
    MakeTransparentLabel(label1_, Qt::white);
    PlaceControl(label1_, {120, 1500, 1620, 255});

    PlaceControl(NewLabel(this, "Label2", kWeightLabel), {1860, 240, 1200, 255});
    slider1_ = NewSlider(this, "Slider1", kWeightSlider);
    PlaceControl(slider1_, {1860, 540, 2400, 375});
    text1_ = NewBox(this, "Text1");
    PlaceControl(text1_, {4380, 540, 900, 315});

    PlaceControl(NewLabel(this, "Label3", kLimitLabel), {1860, 1140, 1200, 255});
    slider2_ = NewSlider(this, "Slider2", kLimitSlider);
    PlaceControl(slider2_, {1860, 1440, 2400, 375});
    text2_ = NewBox(this, "Text2");
    PlaceControl(text2_, {4380, 1440, 900, 315});

    auto* command1 = new QPushButton(QStringLiteral("OK"), this);
    command1->setObjectName(QStringLiteral("Command1"));
    command1->setDefault(true);
    PlaceControl(command1, {3000, 2520, 1140, 375});
    auto* command2 = new QPushButton(QStringLiteral("Cancel"), this);
    command2->setObjectName(QStringLiteral("Command2"));
    command2->setAutoDefault(false);
    PlaceControl(command2, {4260, 2520, 1140, 375});

    connect(slider1_, &QSlider::valueChanged, this, &Form4::Slider1_Change);
    // The limit slider only rewrites its box; the weight slider goes through Slider1_Change, which
    // also sets the tooltip.
    connect(slider2_, &QSlider::valueChanged, this,
            [this](int position) { text2_->setText(FromCp1252(LimitTextOfSlider(position))); });
    connect(command1, &QPushButton::clicked, this, &Form4::Command1_Click);
    connect(command2, &QPushButton::clicked, this, &QDialog::reject);

    // Prepared as far as the values go: the boxes always, then the sliders, the picture
    // and the callname while each step can be done. Placing the sliders leaves the
    // boxes' stored texts alone.
    text1_->setText(FromCp1252(values.Text1));
    text2_->setText(FromCp1252(values.Text2));
    {
        // Without the blockers, setValue would fire valueChanged and replace the box texts just
        // set with slider-derived ones.
        const QSignalBlocker block1(slider1_);
        const QSignalBlocker block2(slider2_);
        if (values.Slider1) slider1_->setValue(*values.Slider1);
        if (values.Slider2) slider2_->setValue(*values.Slider2);
    }
    // An empty pixmap leaves the black box at its designed size.
    if (values.ShowPicture && !picture.isNull()) {
        picture1_->setPixmap(picture);
        picture1_->resize(picture.size());
    }
    label1_->setText(FromCp1252(values.Label1));

    // Typing replaces the weight at once.
    setTabOrder(text1_, slider1_);
    // The tab order runs box, slider, box, slider, then OK and Cancel.
    setTabOrder(slider1_, text2_);
    setTabOrder(text2_, slider2_);
    setTabOrder(slider2_, command1);
    setTabOrder(command1, command2);
    text1_->setFocus();
    text1_->selectAll();

    common::gui::PictureTile(this, TilePicture());
}

std::string Form4::Text1() const {
    return ToCp1252(text1_->text());
}

std::string Form4::Text2() const {
    return ToCp1252(text2_->text());
}

// The tooltip is set on every change but shown on the spot only while the handle is held down.
void Form4::Slider1_Change(int position) {
    const QString text = FromCp1252(WeightTextOfSlider(position));
    text1_->setText(text);
    // The slider's own text: the tip it shows while it is dragged.
    slider1_->setToolTip(text);
    if (slider1_->isSliderDown()) QToolTip::showText(QCursor::pos(), text, slider1_);
}

void Form4::Command1_Click() {
    // The limit's rule applies to the whole text the user typed.
    const std::string limit = NormaliseLimitText(Text2());
    // The weight is checked before the limit. The first refusal is shown, and its box takes the
    // focus with its text selected, so only one message appears per click.
    for (auto [box, refusal] : {std::pair{text1_, common::WeightTextRefusal(Text1())},
                                std::pair{text2_, common::LimitTextRefusal(limit)}}) {
        if (refusal.empty()) continue;
        prompts_.Message(std::string(kProgramTitle), refusal, common::MessageIcon::None);
        box->setFocus();
        box->selectAll();
        return;
    }
    // With no handler the dialog simply accepts. A handler returning false keeps it open with the
    // user's texts intact.
    if (ok_ && !ok_(Text1(), limit)) return;
    accept();
}

void Form4::showEvent(QShowEvent* event) {
    common::gui::CentreOnOwner(this);
    QDialog::showEvent(event);
}

void Form4::mousePressEvent(QMouseEvent* event) {
    // Any button, on the surface, the framed area or a label over them.
    event->accept();
    DragWindow(event->globalPosition().toPoint());
}

// A system move is tried first; when the window has no native handle or the platform refuses, the
// offset from the frame's corner is kept for mouseMoveEvent. Example: a press at (500,300) on a
// frame at (400,250) keeps (100,50), so a pointer at (600,320) moves the frame to (500,270).
void Form4::DragWindow(const QPoint& globalPosition) {
    dragging_ = false;
    systemMove_ = windowHandle() != nullptr && windowHandle()->startSystemMove();
    if (systemMove_) return;
    dragging_ = true;
    dragOffset_ = globalPosition - frameGeometry().topLeft();
}

void Form4::mouseMoveEvent(QMouseEvent* event) {
    // Without a manual drag, moves go to the base class as usual.
    if (!dragging_) {
        QDialog::mouseMoveEvent(event);
        return;
    }
    move(event->globalPosition().toPoint() - dragOffset_);
    event->accept();
}

void Form4::mouseReleaseEvent(QMouseEvent* event) {
    // Any release ends a manual drag, whichever button it is.
    dragging_ = false;
    QDialog::mouseReleaseEvent(event);
}

}  // namespace kelvrin::shell
