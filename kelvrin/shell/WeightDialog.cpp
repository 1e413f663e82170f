/*
 * Builds the modal, frameless weight and limit dialog and checks the typed texts when "OK" is
 * pressed. The constructor lays out the framed picture, the caption and two SliderBoxRow controls,
 * fills them from WeightDialogValues, and then sets the tab order and the starting focus. Apply
 * normalises the limit, checks the weight and then the limit, and stops at the first refusal.
 * Otherwise it gives both texts to the OK handler, which decides whether the dialog closes. A
 * mouse press starts a drag: a system move where the platform offers one, else a manual move
 * tracked in the move and release handlers.
 */
#include "kelvrin/shell/WeightDialog.h"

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
#include "common/gui/SliderBoxRow.h"
#include "common/gui/WindowUnits.h"
#include "kelvrin/profile/Names.h"
#include "kelvrin/shell/Artwork.h"

namespace kelvrin::shell {

using common::gui::FromCp1252;
using common::gui::MakeTransparentLabel;
using common::gui::PlaceControl;
using common::gui::SliderBoxRow;
using common::gui::ToCp1252;

namespace {

// The text is converted from Windows-1252, and the label is parented to owner, which deletes it.
QLabel* NewLabel(QWidget* owner, const char* name, std::string_view text) {
    auto* label = new QLabel(FromCp1252(text), owner);
    label->setObjectName(QString::fromLatin1(name));
    MakeTransparentLabel(label, QColor(224, 224, 224));
    return label;
}

}  // namespace

WeightDialog::WeightDialog(QWidget* owner, const WeightDialogValues& values, const QPixmap& picture,
                           common::Prompts& prompts, OkHandler ok)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), prompts_(prompts), ok_(std::move(ok)) {
    setObjectName(QStringLiteral("WeightDialog"));
    setModal(true);
    setFixedSize(common::gui::PixelSize(this, 5520, 3000));

    unitPictureFrame_ = new QFrame(this);
    unitPictureFrame_->setObjectName(QStringLiteral("unitPictureFrame"));
    unitPictureFrame_->setFrameStyle(QFrame::Box | QFrame::Sunken);
    unitPictureFrame_->setLineWidth(1);
    unitPictureFrame_->setMidLineWidth(1);
    PlaceControl(unitPictureFrame_, {60, 60, 5400, 2340});

    unitPicture_ = new QLabel(this);
    unitPicture_->setObjectName(QStringLiteral("unitPicture"));
    // The black fill shows wherever no picture is set, for example when ShowPicture is false.
    unitPicture_->setAutoFillBackground(true);
    QPalette black = unitPicture_->palette();
    black.setColor(QPalette::Window, Qt::black);
    unitPicture_->setPalette(black);
    PlaceControl(unitPicture_, {240, 240, 1020, 780});

    captionLabel_ = new QLabel(this);
    captionLabel_->setObjectName(QStringLiteral("captionLabel"));
    captionLabel_->setAlignment(Qt::AlignCenter);
    common::gui::SetDesignFont(captionLabel_, QStringLiteral("Times New Roman"), 9);
    MakeTransparentLabel(captionLabel_, Qt::white);
    PlaceControl(captionLabel_, {120, 1500, 1620, 255});

    // The boxes keep what the user types; OK applies the limit's rule.
    const SliderBoxRow::RowTyping typing{false, false};
    PlaceControl(NewLabel(this, "weightLabel", kWeightLabel), {1860, 240, 1200, 255});
    weightRow_ = new SliderBoxRow(this, SliderBoxRow::Kind::Weight, kWeightSlider, "weightSlider",
                                  "weightBox", typing);
    weightRow_->Place({1860, 540, 2400, 375}, {4380, 540, 900, 315});
    // Only the weight row shows its text as a tip while the slider is dragged.
    weightRow_->ShowTipWhileDragged();

    PlaceControl(NewLabel(this, "limitLabel", kLimitLabel), {1860, 1140, 1200, 255});
    limitRow_ = new SliderBoxRow(this, SliderBoxRow::Kind::Limit, kLimitSlider, "limitSlider",
                                 "limitBox", typing);
    limitRow_->Place({1860, 1440, 2400, 375}, {4380, 1440, 900, 315});

    auto* okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    // As the default button, OK is pressed by Enter in either box; Cancel has autoDefault off, so
    // focusing it does not take Enter over.
    okButton->setDefault(true);
    PlaceControl(okButton, {3000, 2520, 1140, 375});
    auto* cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setAutoDefault(false);
    PlaceControl(cancelButton, {4260, 2520, 1140, 375});

    connect(okButton, &QPushButton::clicked, this, &WeightDialog::Apply);
    // Cancel closes without checking anything and without calling the OK handler.
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // Prepared as far as the values go: the boxes always, then the sliders, the picture
    // and the callname while each step can be done. Placing the sliders leaves the
    // boxes' stored texts alone.
    weightRow_->Fill(values.WeightText, values.WeightSlider);
    limitRow_->Fill(values.LimitText, values.LimitSlider);
    // A null picture is skipped even when ShowPicture asks for one; the label takes the pixmap's
    // own size.
    if (values.ShowPicture && !picture.isNull()) {
        unitPicture_->setPixmap(picture);
        unitPicture_->resize(picture.size());
    }
    captionLabel_->setText(FromCp1252(values.Caption));
    // For several units a box left empty keeps each one's own value.
    emptyKeepsOwn_ = values.EmptyKeepsOwn;
    if (emptyKeepsOwn_) {
        unitPicture_->hide();  // no one unit's picture
        for (QLineEdit* box : {WeightBox(), LimitBox()})
            box->setPlaceholderText(QStringLiteral("unchanged"));
    }

    // Typing replaces the weight at once.
    setTabOrder(WeightBox(), WeightSlider());
    // Focus moves weight box, weight slider, limit box, limit slider, OK, Cancel.
    setTabOrder(WeightSlider(), LimitBox());
    setTabOrder(LimitBox(), LimitSlider());
    setTabOrder(LimitSlider(), okButton);
    setTabOrder(okButton, cancelButton);
    WeightBox()->setFocus();
    // With all text selected, the first key typed replaces the whole weight.
    WeightBox()->selectAll();

    common::gui::PictureTile(this, TilePicture());
}

std::string WeightDialog::WeightText() const {
    return weightRow_->Text();
}

std::string WeightDialog::LimitText() const {
    return limitRow_->Text();
}

QSlider* WeightDialog::WeightSlider() const {
    return weightRow_->Slider();
}

QSlider* WeightDialog::LimitSlider() const {
    return limitRow_->Slider();
}

QLineEdit* WeightDialog::WeightBox() const {
    return weightRow_->Box();
}

QLineEdit* WeightDialog::LimitBox() const {
    return limitRow_->Box();
}

void WeightDialog::Apply() {
    // The limit's rule applies to the whole text the user typed.
    const std::string limit = NormaliseLimitText(LimitText());
    // The weight is checked before the limit, so only the first refusal is shown: with weight
    // "abc" and an invalid limit, only the weight message appears and the focus goes to the weight
    // box.
    for (auto [box, refusal] : {std::pair{WeightBox(), common::WeightTextRefusal(WeightText())},
                                std::pair{LimitBox(), common::LimitTextRefusal(limit)}}) {
        // The empty-box exception looks at the raw box text, and applies only when several units
        // are edited.
        if (refusal.empty() || (emptyKeepsOwn_ && box->text().isEmpty())) continue;
        prompts_.Message(std::string(kProgramTitle), refusal, common::MessageIcon::None);
        box->setFocus();
        box->selectAll();
        return;
    }
    // With no handler set, a text that passes the checks closes the dialog directly.
    if (ok_ && !ok_(WeightText(), limit)) return;
    accept();
}

void WeightDialog::showEvent(QShowEvent* event) {
    common::gui::CentreOnOwner(this);
    QDialog::showEvent(event);
}

void WeightDialog::mousePressEvent(QMouseEvent* event) {
    // Any button, on the surface, the framed area or a label over them.
    event->accept();
    DragWindow(event->globalPosition().toPoint());
}

void WeightDialog::DragWindow(const QPoint& globalPosition) {
    dragging_ = false;
    // startSystemMove returns false where the platform cannot move the window itself; then the
    // manual drag takes over.
    systemMove_ = windowHandle() != nullptr && windowHandle()->startSystemMove();
    if (systemMove_) return;
    dragging_ = true;
    // Example: a press at (500, 400) on a frame whose top left is (300, 250) stores (200, 150); a
    // move to (600, 420) then puts the frame at (400, 270).
    dragOffset_ = globalPosition - frameGeometry().topLeft();
}

void WeightDialog::mouseMoveEvent(QMouseEvent* event) {
    // Outside a manual drag, for example when the system is moving the window, moves go to the
    // base class.
    if (!dragging_) {
        QDialog::mouseMoveEvent(event);
        return;
    }
    move(event->globalPosition().toPoint() - dragOffset_);
    event->accept();
}

void WeightDialog::mouseReleaseEvent(QMouseEvent* event) {
    // Any release ends a manual drag, so later moves without a pressed button do not move the
    // dialog.
    dragging_ = false;
    QDialog::mouseReleaseEvent(event);
}

}  // namespace kelvrin::shell
