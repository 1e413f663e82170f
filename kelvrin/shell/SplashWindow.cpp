/*
 * Builds Kelvrin's splash on the shared common splash window. The shared helper supplies the
 * duration and the frame holding the icon, the tiled background and the logo. The constructor then
 * adds three centred light-grey labels in design units. The name, version and author texts are
 * fixed in code.
 */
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
    // The default and the parsing of KELVRIN_SPLASH_MS are left to the shared helper.
    return common::gui::SplashDurationMs("KELVRIN_SPLASH_MS");
}

SplashWindow::SplashWindow(int durationMs, QWidget* parent)
    : common::gui::SplashWindow(durationMs, parent) {
    QFrame* textFrame = BuildSplashFrame(ProgramIcon(), TilePicture(), SplashPicture(),
                                         QStringLiteral("logoPicture"));
    QPalette textPalette = textFrame->palette();
    // Text in the frame that has no colour of its own is 192 grey; the labels below set a lighter
    // 224 grey themselves.
    textPalette.setColor(QPalette::WindowText, QColor(192, 192, 192));
    textFrame->setPalette(textPalette);

    const QColor lightGrey(224, 224, 224);
    auto* titleLabel = new QLabel(QStringLiteral("TA:Kingdoms Dravik"), this);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Only the title gets the bold design font; the version and author keep the default font.
    SetDesignFont(titleLabel, QStringLiteral("MS Sans Serif"), 9.75, true);
    MakeTransparentLabel(titleLabel, lightGrey);
    // All three labels share left 4380 and width 2775, so they stack in one column at heights 540,
    // 900 and 3540.
    PlaceControl(titleLabel, {4380, 540, 2775, 315});

    auto* versionLabel = new QLabel(QStringLiteral("Version 1.2"), this);
    versionLabel->setObjectName(QStringLiteral("versionLabel"));
    versionLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    MakeTransparentLabel(versionLabel, lightGrey);
    PlaceControl(versionLabel, {4380, 900, 2775, 255});

    auto* authorLabel = new QLabel(QStringLiteral("By: Quellhart"), this);
    authorLabel->setObjectName(QStringLiteral("authorLabel"));
    authorLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    MakeTransparentLabel(authorLabel, lightGrey);
    PlaceControl(authorLabel, {4380, 3540, 2775, 255});
}

}  // namespace kelvrin::shell
