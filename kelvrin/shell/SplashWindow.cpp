#include "kelvrin/shell/SplashWindow.h"

#include <QFrame>
#include <QLabel>

#include "common/gui/SharedLook.h"
#include "common/gui/WindowUnits.h"
#include "kelvrin/shell/Artwork.h"

namespace kelvrin::shell {

using common::gui::MakeTransparentLabel;
using common::gui::PlaceControl;
using common::gui::SetDesignFont;

int SplashWindow::DurationMs() {
    return common::gui::SplashDurationMs("KELVRIN_SPLASH_MS");
}

SplashWindow::SplashWindow(int durationMs, QWidget* parent)
    : common::gui::SplashWindow(durationMs, parent) {
    QFrame* image2 =
        BuildSplashFrame(ProgramIcon(), TilePicture(), SplashPicture(), QStringLiteral("imgLogo"));
    QPalette framePalette = image2->palette();
    framePalette.setColor(QPalette::WindowText, QColor(192, 192, 192));
    image2->setPalette(framePalette);

    const QColor lightGrey(224, 224, 224);
    auto* label1 = new QLabel(QStringLiteral("TA:Kingdoms Dravik"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    SetDesignFont(label1, QStringLiteral("MS Sans Serif"), 9.75, true);
    MakeTransparentLabel(label1, lightGrey);
    PlaceControl(label1, {4380, 540, 2775, 315});

    auto* label3 = new QLabel(QStringLiteral("Version 1.2"), this);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    MakeTransparentLabel(label3, lightGrey);
    PlaceControl(label3, {4380, 900, 2775, 255});

    auto* label2 = new QLabel(QStringLiteral("By: Quellhart"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    MakeTransparentLabel(label2, lightGrey);
    PlaceControl(label2, {4380, 3540, 2775, 255});
}

}  // namespace kelvrin::shell
