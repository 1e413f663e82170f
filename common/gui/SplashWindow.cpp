/*
 * The splash dialog both programs build on. SplashDurationMs picks how long it stays, and the
 * constructor makes a single-shot close timer. BuildSplashFrame lays out the tiled frame and
 * returns the text frame for the caller to fill. Showing centres the window, installs the window
 * as an event filter on every child, then starts the timer. The timeout, a key press or a click
 * anywhere all end in CloseSplash, which stops the timer and accepts the dialog at most once.
 * Hiding stops the timer.
 */
#include "common/gui/SplashWindow.h"

#include <QEvent>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>
#include <charconv>
#include <string>

#include "common/Platform.h"
#include "common/gui/PictureTile.h"
#include "common/gui/SharedLook.h"
#include "common/gui/WindowUnits.h"

namespace common::gui {

int SplashDurationMs(const char* environmentVariable) {
    constexpr int kDefault = 2000;
    const std::string text = common::platform::GetEnv(environmentVariable);
    // An unset or empty variable gives the default.
    if (text.empty()) return kDefault;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must parse as a number: "1500" gives 1500, while "15s" stops early, "-3" is
    // negative and an overflowing number sets an error, and all three give 2000.
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return kDefault;
    return value;
}

SplashWindow::SplashWindow(int durationMs, QWidget* parent)
    // A tool window: no caption, no close box, no place in the task bar. (A window of the
    // splash screen type would run pending events while being shown, so its timer could
    // close it before its modal loop starts.)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint), closeTimer_(new QTimer(this)) {
    setModal(true);
    closeTimer_->setSingleShot(true);
    // A negative duration becomes 0, so the timer fires at the next turn of the event loop after
    // showing.
    closeTimer_->setInterval(durationMs < 0 ? 0 : durationMs);
    connect(closeTimer_, &QTimer::timeout, this, &SplashWindow::CloseSplash);
}

QFrame* SplashWindow::BuildSplashFrame(const QIcon& icon, const QPixmap& tile, const QPixmap& logo,
                                       const QString& logoName) {
    setObjectName(QStringLiteral("SplashWindow"));
    setWindowIcon(icon);
    // The design size in layout units, turned into pixels for this window.
    setFixedSize(PixelSize(this, 7380, 4245));
    closeTimer_->setObjectName(QStringLiteral("closeTimer"));

    // The window's own copy of the tile picture.
    auto* tilePicture = new QLabel(this);
    tilePicture->setObjectName(QStringLiteral("tilePicture"));
    tilePicture->setPixmap(tile);
    tilePicture->hide();

    // A single border around the whole window, which has no caption.
    auto* outline = new QFrame(this);
    outline->setFrameStyle(QFrame::Box | QFrame::Plain);
    // The outline takes the window's rectangle after its size is fixed, so the border runs round
    // the edge and never needs resizing.
    outline->setGeometry(rect());

    auto* logoPicture = new QLabel(this);
    logoPicture->setObjectName(logoName);
    logoPicture->setPixmap(logo);
    logoPicture->setScaledContents(true);
    logoPicture->setFrameStyle(QFrame::Box | QFrame::Plain);
    PlaceControl(logoPicture, {180, 360, 3915, 3555});

    auto* textFrame = new QFrame(this);
    textFrame->setObjectName(QStringLiteral("textFrame"));
    textFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
    PlaceControl(textFrame, {4200, 360, 3075, 3555});

    PictureTile(this, tile);
    return textFrame;
}

void SplashWindow::showEvent(QShowEvent* event) {
    CentreOnScreen(this);
    QDialog::showEvent(event);
    // Filters are installed at show time, so they also cover the texts the caller put into the
    // text frame after BuildSplashFrame; children added after showing are not filtered.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    // The timer starts only once the window is shown, so the duration counts from when the splash
    // appears.
    closeTimer_->start();
}

void SplashWindow::hideEvent(QHideEvent* event) {
    // Stopping here keeps a pending timeout from reaching a window that is already gone.
    closeTimer_->stop();
    QDialog::hideEvent(event);
}

void SplashWindow::keyPressEvent(QKeyEvent* event) {
    event->accept();
    CloseSplash();
}

void SplashWindow::mousePressEvent(QMouseEvent* event) {
    event->accept();
    CloseSplash();
}

bool SplashWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress) {
        CloseSplash();
        // Returning true swallows the press, so no control acts on the click or key that closed
        // the splash.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void SplashWindow::CloseSplash() {
    closeTimer_->stop();
    // The visibility check makes a second close do nothing, such as a timeout arriving after a
    // click, so accept runs only once.
    if (isVisible()) accept();
}

}  // namespace common::gui
