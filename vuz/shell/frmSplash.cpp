/*
 * Builds the fixed-size splash window, which has no caption. A hidden label holds the tile picture
 * that fills the background, and a plain box outlines the whole window. On the left, a framed
 * picture is scaled to its box. On the right, a framed box holds the three text labels. Each time
 * the window is shown, it is centred before the base class handles the event.
 */
#include "vuz/shell/frmSplash.h"

#include <QFrame>
#include <QLabel>

#include "common/gui/PictureTile.h"
#include "common/gui/SharedLook.h"
#include "common/gui/WindowUnits.h"
#include "vuz/shell/Artwork.h"

namespace vuz::shell {

using common::gui::CentreOnScreen;
using common::gui::MakeTransparentLabel;
using common::gui::PixelSize;
using common::gui::PlaceControl;
using common::gui::SetDesignFont;

// The duration comes from common::gui::SplashDurationMs, keyed by the name VUZ_SPLASH_MS.
int frmSplash::DurationMs() {
    return common::gui::SplashDurationMs("VUZ_SPLASH_MS");
}

frmSplash::frmSplash(int durationMs, QWidget* parent)
    : common::gui::SplashWindow(durationMs, parent) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowIcon(ProgramIcon());
    setFixedSize(PixelSize(this, 7380, 4245));
    Timer()->setObjectName(QStringLiteral("Timer1"));

    // The window's own copy of the tile picture.
    auto* picture1 = new QLabel(this);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setPixmap(TilePicture());
    // The label is never seen; only its pixmap is used, for the background tiling at the end of
    // the constructor.
    picture1->hide();

    // A single border around the whole window, which has no caption.
    auto* outline = new QFrame(this);
    outline->setFrameStyle(QFrame::Box | QFrame::Plain);
    // rect() is taken after setFixedSize, so the outline covers the final size.
    outline->setGeometry(rect());

    auto* image1 = new QLabel(this);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setPixmap(SplashPicture());
    image1->setScaledContents(true);
    image1->setFrameStyle(QFrame::Box | QFrame::Plain);
    PlaceControl(image1, {180, 360, 3915, 3555});

    auto* image2 = new QFrame(this);
    image2->setObjectName(QStringLiteral("Image2"));
    image2->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Image1 ends at 180 + 3915 = 4095, leaving a 105-unit gap before image2 starts at 4200.
    PlaceControl(image2, {4200, 360, 3075, 3555});

    auto* label1 = new QLabel(QStringLiteral("Total Annihilation  Dravik"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    SetDesignFont(label1, QStringLiteral("MS Sans Serif"), 9.75);
    MakeTransparentLabel(label1, Qt::black);
    // The labels sit inside image2's box: label1 spans 4380 to 7155, within image2's 4200 to 7275.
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

    // This needs picture1's pixmap to be set, which happens above.
    common::gui::PictureTile(this, picture1->pixmap());
}

void frmSplash::showEvent(QShowEvent* event) {
    // Centring runs before the base class's showEvent handling.
    CentreOnScreen(this);
    common::gui::SplashWindow::showEvent(event);
}

}  // namespace vuz::shell
