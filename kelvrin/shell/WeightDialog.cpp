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

    // The boxes keep what the user types; OK applies the limit's rule.
    const SliderBoxRow::RowTyping typing{false, false};
    PlaceControl(NewLabel(this, "Label2", kWeightLabel), {1860, 240, 1200, 255});
    weight_ = new SliderBoxRow(this, SliderBoxRow::Kind::Weight, kWeightSlider, "Slider1", "Text1",
                               typing);
    weight_->Place({1860, 540, 2400, 375}, {4380, 540, 900, 315});
    weight_->ShowTipWhileDragged();

    PlaceControl(NewLabel(this, "Label3", kLimitLabel), {1860, 1140, 1200, 255});
    limit_ =
        new SliderBoxRow(this, SliderBoxRow::Kind::Limit, kLimitSlider, "Slider2", "Text2", typing);
    limit_->Place({1860, 1440, 2400, 375}, {4380, 1440, 900, 315});

    auto* command1 = new QPushButton(QStringLiteral("OK"), this);
    command1->setObjectName(QStringLiteral("Command1"));
    command1->setDefault(true);
    PlaceControl(command1, {3000, 2520, 1140, 375});
    auto* command2 = new QPushButton(QStringLiteral("Cancel"), this);
    command2->setObjectName(QStringLiteral("Command2"));
    command2->setAutoDefault(false);
    PlaceControl(command2, {4260, 2520, 1140, 375});

    connect(command1, &QPushButton::clicked, this, &WeightDialog::Command1_Click);
    connect(command2, &QPushButton::clicked, this, &QDialog::reject);

    // Prepared as far as the values go: the boxes always, then the sliders, the picture
    // and the callname while each step can be done. Placing the sliders leaves the
    // boxes' stored texts alone.
    weight_->Fill(values.Text1, values.Slider1);
    limit_->Fill(values.Text2, values.Slider2);
    if (values.ShowPicture && !picture.isNull()) {
        picture1_->setPixmap(picture);
        picture1_->resize(picture.size());
    }
    label1_->setText(FromCp1252(values.Label1));
    // For several units a box left empty keeps each one's own value.
    emptyKeepsOwn_ = values.EmptyKeepsOwn;
    if (emptyKeepsOwn_) {
        picture1_->hide();  // no one unit's picture
        for (QLineEdit* box : {Text1Box(), Text2Box()})
            box->setPlaceholderText(QStringLiteral("unchanged"));
    }

    // Typing replaces the weight at once.
    setTabOrder(Text1Box(), Slider1());
    setTabOrder(Slider1(), Text2Box());
    setTabOrder(Text2Box(), Slider2());
    setTabOrder(Slider2(), command1);
    setTabOrder(command1, command2);
    Text1Box()->setFocus();
    Text1Box()->selectAll();

    common::gui::PictureTile(this, TilePicture());
}

std::string WeightDialog::Text1() const {
    return weight_->Text();
}

std::string WeightDialog::Text2() const {
    return limit_->Text();
}

QSlider* WeightDialog::Slider1() const {
    return weight_->Slider();
}

QSlider* WeightDialog::Slider2() const {
    return limit_->Slider();
}

QLineEdit* WeightDialog::Text1Box() const {
    return weight_->Box();
}

QLineEdit* WeightDialog::Text2Box() const {
    return limit_->Box();
}

void WeightDialog::Command1_Click() {
    // The limit's rule applies to the whole text the user typed.
    const std::string limit = NormaliseLimitText(Text2());
    for (auto [box, refusal] : {std::pair{Text1Box(), common::WeightTextRefusal(Text1())},
                                std::pair{Text2Box(), common::LimitTextRefusal(limit)}}) {
        if (refusal.empty() || (emptyKeepsOwn_ && box->text().isEmpty())) continue;
        prompts_.Message(std::string(kProgramTitle), refusal, common::MessageIcon::None);
        box->setFocus();
        box->selectAll();
        return;
    }
    if (ok_ && !ok_(Text1(), limit)) return;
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
    systemMove_ = windowHandle() != nullptr && windowHandle()->startSystemMove();
    if (systemMove_) return;
    dragging_ = true;
    dragOffset_ = globalPosition - frameGeometry().topLeft();
}

void WeightDialog::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) {
        QDialog::mouseMoveEvent(event);
        return;
    }
    move(event->globalPosition().toPoint() - dragOffset_);
    event->accept();
}

void WeightDialog::mouseReleaseEvent(QMouseEvent* event) {
    dragging_ = false;
    QDialog::mouseReleaseEvent(event);
}

}  // namespace kelvrin::shell
