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
    if (text.empty()) return kDefault;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return kDefault;
    return value;
}

SplashWindow::SplashWindow(int durationMs, QWidget* parent)
    // A tool window: no caption, no close box, no place in the task bar. (A window of the
    // splash screen type would run pending events while being shown, so its timer could
    // close it before its modal loop starts.)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint), timer_(new QTimer(this)) {
    setModal(true);
    timer_->setSingleShot(true);
    timer_->setInterval(durationMs < 0 ? 0 : durationMs);
    connect(timer_, &QTimer::timeout, this, &SplashWindow::CloseSplash);
}

QFrame* SplashWindow::BuildSplashFrame(const QIcon& icon, const QPixmap& tile, const QPixmap& logo,
                                       const QString& logoName) {
    setObjectName(QStringLiteral("SplashWindow"));
    setWindowIcon(icon);
    setFixedSize(PixelSize(this, 7380, 4245));
    timer_->setObjectName(QStringLiteral("Timer1"));

    // The window's own copy of the tile picture.
    auto* picture1 = new QLabel(this);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setPixmap(tile);
    picture1->hide();

    // A single border around the whole window, which has no caption.
    auto* outline = new QFrame(this);
    outline->setFrameStyle(QFrame::Box | QFrame::Plain);
    outline->setGeometry(rect());

    auto* image = new QLabel(this);
    image->setObjectName(logoName);
    image->setPixmap(logo);
    image->setScaledContents(true);
    image->setFrameStyle(QFrame::Box | QFrame::Plain);
    PlaceControl(image, {180, 360, 3915, 3555});

    auto* image2 = new QFrame(this);
    image2->setObjectName(QStringLiteral("Image2"));
    image2->setFrameStyle(QFrame::Box | QFrame::Plain);
    PlaceControl(image2, {4200, 360, 3075, 3555});

    PictureTile(this, tile);
    return image2;
}

void SplashWindow::showEvent(QShowEvent* event) {
    CentreOnScreen(this);
    QDialog::showEvent(event);
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    timer_->start();
}

void SplashWindow::hideEvent(QHideEvent* event) {
    timer_->stop();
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
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void SplashWindow::CloseSplash() {
    timer_->stop();
    if (isVisible()) accept();
}

}  // namespace common::gui
