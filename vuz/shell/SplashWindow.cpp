/*
 * Builds Vuz's splash on the shared splash base. It adds the frame with the icon, the tiled
 * background and the picture, then title, version and author labels with black text on transparent
 * ground, each placed in layout units. DurationMs hands this program's environment variable name
 * to the shared helper, which decides the time.
 */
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
    BuildSplashFrame(ProgramIcon(), TilePicture(), SplashPicture(), QStringLiteral("logoPicture"));

    auto* titleLabel = new QLabel(QStringLiteral("Total Annihilation  Dravik"), this);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    SetDesignFont(titleLabel, QStringLiteral("MS Sans Serif"), 9.75);
    MakeTransparentLabel(titleLabel, Qt::black);
    PlaceControl(titleLabel, {4380, 540, 2775, 315});

    auto* versionLabel = new QLabel(QStringLiteral("Version 1.0 "), this);
    versionLabel->setObjectName(QStringLiteral("versionLabel"));
    SetDesignFont(versionLabel, QStringLiteral("MS Serif"), 6.75);
    MakeTransparentLabel(versionLabel, Qt::black);
    PlaceControl(versionLabel, {4500, 840, 2475, 255});

    auto* authorLabel = new QLabel(QStringLiteral("By: Quellhart"), this);
    authorLabel->setObjectName(QStringLiteral("authorLabel"));
    // No design font is set on this label, so it keeps the window's font, unlike the other two
    // labels.
    MakeTransparentLabel(authorLabel, Qt::black);
    PlaceControl(authorLabel, {4560, 3540, 2115, 255});
}

}  // namespace vuz::shell
