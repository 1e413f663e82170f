#include "vuz/shell/SplashWindow.h"

#include <QFrame>
#include <QLabel>

#include "common/gui/SharedLook.h"
#include "common/gui/WindowUnits.h"
#include "vuz/shell/Artwork.h"

namespace vuz::shell {

using common::gui::MakeTransparentLabel;
using common::gui::PlaceControl;
using common::gui::SetDesignFont;

int SplashWindow::DurationMs() {
    return common::gui::SplashDurationMs("VUZ_SPLASH_MS");
}

SplashWindow::SplashWindow(int durationMs, QWidget* parent)
    : common::gui::SplashWindow(durationMs, parent) {
    BuildSplashFrame(ProgramIcon(), TilePicture(), SplashPicture(), QStringLiteral("Image1"));

    auto* label1 = new QLabel(QStringLiteral("Total Annihilation  Dravik"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    SetDesignFont(label1, QStringLiteral("MS Sans Serif"), 9.75);
    MakeTransparentLabel(label1, Qt::black);
    PlaceControl(label1, {4380, 540, 2775, 315});

    auto* label2 = new QLabel(QStringLiteral("Version 1.0 "), this);
    label2->setObjectName(QStringLiteral("Label2"));
    SetDesignFont(label2, QStringLiteral("MS Serif"), 6.75);
    MakeTransparentLabel(label2, Qt::black);
    PlaceControl(label2, {4500, 840, 2475, 255});

    auto* label3 = new QLabel(QStringLiteral("By: Quellhart"), this);
    label3->setObjectName(QStringLiteral("Label3"));
    MakeTransparentLabel(label3, Qt::black);
    PlaceControl(label3, {4560, 3540, 2115, 255});
}

}  // namespace vuz::shell
