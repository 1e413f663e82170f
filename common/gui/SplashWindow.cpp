#include "common/gui/SplashWindow.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <charconv>
#include <string>

#include "common/Platform.h"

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

void SplashWindow::showEvent(QShowEvent* event) {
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
