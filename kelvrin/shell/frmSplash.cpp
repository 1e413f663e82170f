/*
 * Builds the splash window on the shared SplashWindow, which is given the display time and owns
 * the timer reached through Timer(). The window has a fixed size in layout units and no caption,
 * so a plain box frame is drawn around it. On the left, the logo picture is stretched into a
 * framed box. On the right, a grey-outlined frame holds three centred labels. A hidden label
 * carries the tile picture that tiles the background, and the window is centred on the screen each
 * time it is shown.
 */
#include "kelvrin/shell/frmSplash.h"

#include <QFrame>
#include <QLabel>

#include "common/gui/PictureTile.h"
#include "common/gui/SharedLook.h"
#include "common/gui/WindowUnits.h"
#include "kelvrin/shell/Artwork.h"

namespace kelvrin::shell {

using common::gui::MakeTransparentLabel;
using common::gui::PlaceControl;
using common::gui::SetDesignFont;

// The shared helper works out the time and is given this program's own variable name.
int frmSplash::DurationMs() {
    return common::gui::SplashDurationMs("KELVRIN_SPLASH_MS");
}

frmSplash::frmSplash(int durationMs, QWidget* parent)
    : common::gui::SplashWindow(durationMs, parent) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowIcon(ProgramIcon());
    setFixedSize(common::gui::PixelSize(this, 7380, 4245));
    // Named like the other controls so it can be found by its object name.
    Timer()->setObjectName(QStringLiteral("Timer1"));

    // The window's own copy of the tile picture.
    auto* picture1 = new QLabel(this);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setPixmap(TilePicture());
    // Never shown; it only holds the pixmap that the background tiling uses at the end of the
    // constructor.
    picture1->hide();

    // A single border around the whole window, which has no caption.
    auto* outline = new QFrame(this);
    outline->setFrameStyle(QFrame::Box | QFrame::Plain);
    // This depends on setFixedSize having run first: rect() is read once here, so the outline
    // covers exactly the fixed size and would not follow a later resize.
    outline->setGeometry(rect());

    auto* imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPixmap(SplashPicture());
    // The 522 x 474 logo is stretched to fill the 3915 x 3555-unit box, whatever number of pixels
    // that box comes to.
    imgLogo->setScaledContents(true);
    imgLogo->setFrameStyle(QFrame::Box | QFrame::Plain);
    PlaceControl(imgLogo, {180, 360, 3915, 3555});

    auto* image2 = new QFrame(this);
    image2->setObjectName(QStringLiteral("Image2"));
    image2->setFrameStyle(QFrame::Box | QFrame::Plain);
    QPalette framePalette = image2->palette();
    // A plain box frame is drawn in the WindowText colour, so this sets the frame's light grey
    // line.
    framePalette.setColor(QPalette::WindowText, QColor(192, 192, 192));
    image2->setPalette(framePalette);
    PlaceControl(image2, {4200, 360, 3075, 3555});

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

    // Runs after all controls are created, using the hidden label's copy of the tile picture.
    common::gui::PictureTile(this, picture1->pixmap());
}

void frmSplash::showEvent(QShowEvent* event) {
    // Centred on the screen before the base class shows the window, each time it is shown.
    common::gui::CentreOnScreen(this);
    common::gui::SplashWindow::showEvent(event);
}

}  // namespace kelvrin::shell
