/*
 * Builds the two modal weight-and-limit dialogs. The base constructor makes the two SliderBoxRow
 * rows and the OK and Cancel buttons, and each derived constructor then adds its own labels,
 * places rows and buttons in layout units, and calls Fill last, once every control exists. The
 * texts go back out through WeightText and LimitText. Ok checks both texts and either reports the
 * first refusal or accepts. The closing_ flag is set only by OK and Cancel, and closeEvent uses it
 * to decide whether a close may go through.
 */
#include "vuz/shell/WeightDialog.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include "common/gui/Cp1252.h"
#include "common/gui/KeyboardFocus.h"
#include "common/gui/PictureTile.h"
#include "common/gui/SharedLook.h"
#include "common/gui/SliderBoxRow.h"
#include "common/gui/WindowUnits.h"
#include "vuz/profile/Names.h"
#include "vuz/shell/Artwork.h"
#include "vuz/shell/core/Layout.h"

namespace vuz::shell {

using common::gui::CentreOnOwner;
using common::gui::FromCp1252;
using common::gui::MakeTransparentLabel;
using common::gui::PixelSize;
using common::gui::PlaceControl;
using common::gui::SetDesignFont;
using common::gui::SliderBoxRow;

// CustomizeWindowHint with only WindowTitleHint leaves the title bar without minimise, maximise or
// close boxes. prompts_ is held by reference, so the Prompts object must outlive the dialog.
WeightDialog::WeightDialog(QWidget* owner, const char* objectName, int width, int height,
                           SliderRange weightRange, SliderRange limitRange,
                           const QColor& textColour, common::Prompts& prompts)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      prompts_(prompts) {
    setObjectName(QString::fromLatin1(objectName));
    setModal(true);
    // width and height arrive in layout units and are turned into pixels for this dialog by
    // PixelSize before the size is fixed.
    setFixedSize(PixelSize(this, width, height));

    // The limit box is normalised as it is typed in; a value typed into a box moves its
    // slider when the slider can show it.
    const SliderBoxRow::RowTyping typing{true, true};
    // Both rows use the same typing rules; only their Kind, range and object names differ.
    weightRow_ = new SliderBoxRow(this, SliderBoxRow::Kind::Weight, weightRange, "weightSlider",
                                  "weightBox", typing);
    limitRow_ = new SliderBoxRow(this, SliderBoxRow::Kind::Limit, limitRange, "limitSlider",
                                 "limitBox", typing);
    // The unit dialog passes white here and the category dialog a light grey (192, 192, 192).
    weightRow_->SetGreyBox(textColour);
    limitRow_->SetGreyBox(textColour);

    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    // As the default button, OK is the one Enter presses.
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));

    connect(okButton_, &QPushButton::clicked, this, &WeightDialog::Ok);
    // closing_ is set before reject so that closeEvent, which refuses any close while closing_ is
    // false, lets this one pass.
    connect(cancelButton_, &QPushButton::clicked, this, [this] {
        closing_ = true;
        reject();
    });

    common::gui::PictureTile(this, TilePicture());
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

void WeightDialog::Fill(const WeightDialogValues& values) {
    // Placing the sliders must not overwrite the stored texts in the boxes.
    weightRow_->Fill(values.WeightText, values.WeightSlider);
    limitRow_->Fill(values.LimitText, values.LimitSlider);
    // Qt shows a placeholder only while its box is empty, which is exactly when Ok treats that box
    // as unchanged.
    emptyKeepsOwn_ = values.EmptyKeepsOwn;
    if (emptyKeepsOwn_) {
        for (QLineEdit* box : {WeightBox(), LimitBox()})
            box->setPlaceholderText(QStringLiteral("unchanged"));
    }
}

void WeightDialog::PlaceWeight(const UnitRect& slider, const UnitRect& box) {
    weightRow_->Place(slider, box);
}

void WeightDialog::PlaceLimit(const UnitRect& slider, const UnitRect& box) {
    limitRow_->Place(slider, box);
}

void WeightDialog::PlaceButtons(const UnitRect& ok, const UnitRect& cancel) {
    PlaceControl(okButton_, ok);
    PlaceControl(cancelButton_, cancel);
}

std::string WeightDialog::WeightText() const {
    return weightRow_->Text();
}

std::string WeightDialog::LimitText() const {
    return limitRow_->Text();
}

void WeightDialog::Ok() {
    // Both refusals are computed before the loop, and the weight pair comes first, so with weight
    // "abc" and limit "x" only the weight's message is shown. An empty refusal means the text is
    // accepted.
    for (auto [box, refusal] : {std::pair{WeightBox(), WeightTextRefusal(WeightText())},
                                std::pair{LimitBox(), LimitTextRefusal(LimitText())}}) {
        if (refusal.empty() || (emptyKeepsOwn_ && box->text().isEmpty())) continue;
        // After the message, the refused box gets focus with its whole text selected, so typing
        // replaces it; the dialog stays open.
        prompts_.Message(std::string(kProgramTitle), refusal, common::MessageIcon::None);
        box->setFocus();
        box->selectAll();
        return;
    }
    // Reached only when neither box was refused, or a refused box was empty while emptyKeepsOwn_
    // is set.
    closing_ = true;
    accept();
}

void WeightDialog::showEvent(QShowEvent* event) {
    // Centring happens before the base class shows the dialog, so it appears already in place.
    CentreOnOwner(this);
    QDialog::showEvent(event);
}

void WeightDialog::closeEvent(QCloseEvent* event) {
    // The title bar has no close box; a close asked for by the system is refused, so only
    // the buttons end the dialog.
    if (closing_) {
        QDialog::closeEvent(event);
        return;
    }
    // Ignoring the event keeps the dialog open.
    event->ignore();
}

UnitWeightDialog::UnitWeightDialog(QWidget* owner, const WeightDialogValues& values,
                                   const QPixmap& picture, common::Prompts& prompts)
    : WeightDialog(owner, "unitWeightDialog", 6150, 2295, kUnitWeightSlider, kUnitLimitSlider,
                   Qt::white, prompts) {
    setWindowTitle(FromCp1252(values.Caption));

    auto* unitPicture = new QLabel(this);
    unitPicture->setObjectName(QStringLiteral("unitPicture"));
    unitPicture->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    unitPicture->setPixmap(picture);
    // A 1440-unit square is one inch on each side, placed 120 units from the top left corner.
    PlaceControl(unitPicture, {120, 120, 1440, 1440});

    auto* weight = new QLabel(QStringLiteral("Weight"), this);
    weight->setObjectName(QStringLiteral("weightLabel"));
    MakeTransparentLabel(weight, Qt::black);
    PlaceControl(weight, {1680, 120, 2880, 240});
    // The box ends at 4680 + 1320 = 6000, which leaves 150 units before the dialog's 6150-unit
    // width.
    PlaceWeight({1680, 360, 2880, 420}, {4680, 360, 1320, 315});

    auto* limit = new QLabel(QStringLiteral("Limit"), this);
    limit->setObjectName(QStringLiteral("limitLabel"));
    MakeTransparentLabel(limit, Qt::black);
    PlaceControl(limit, {1680, 900, 2880, 240});
    PlaceLimit({1680, 1140, 2880, 420}, {4680, 1140, 1320, 315});

    PlaceButtons({3360, 1740, 1215, 375}, {4680, 1740, 1320, 375});
    // Fill comes after placement so the sliders already have their geometry when they are set.
    Fill(values);
}

CategoryWeightDialog::CategoryWeightDialog(QWidget* owner, const WeightDialogValues& values,
                                           common::Prompts& prompts)
    : WeightDialog(owner, "categoryWeightDialog", 4110, 2295, kCategoryWeightSlider,
                   kCategoryLimitSlider, QColor(192, 192, 192), prompts) {
    setWindowTitle(FromCp1252(values.Caption));

    auto* caption = new QLabel(FromCp1252(values.Label), this);
    caption->setObjectName(QStringLiteral("captionLabel"));
    SetDesignFont(caption, QStringLiteral("MS Sans Serif"), 8.25, true);
    MakeTransparentLabel(caption, Qt::black);
    PlaceControl(caption, {120, 120, 3870, 255});

    // The framed area behind the sliders.
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("sliderFrame"));
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    PlaceControl(frame, {60, 420, 3990, 1200});
    // The frame was created after the rows, so it would sit on top of them; lower() moves it
    // beneath its siblings so the sliders and boxes stay visible.
    frame->lower();

    // The box ends at 2880 + 1110 = 3990, inside the frame, which runs from 60 to 4050 of the
    // 4110-unit width.
    PlaceWeight({120, 540, 2640, 420}, {2880, 540, 1110, 315});
    WeightSlider()->setToolTip(QStringLiteral("Weight"));
    PlaceLimit({120, 1080, 2640, 420}, {2880, 1080, 1110, 315});
    LimitSlider()->setToolTip(QStringLiteral("Limit"));

    PlaceButtons({1440, 1740, 1215, 375}, {2760, 1740, 1230, 375});
    Fill(values);
}

}  // namespace vuz::shell
