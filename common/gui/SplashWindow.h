#pragma once

#include <QDialog>
#include <QTimer>

class QFrame;
class QIcon;
class QPixmap;

// The splash behaviour of both programs: a window without caption or close box, shown
// modally at startup, that closes itself when its timer first ticks or at the first key
// press or mouse click, whichever comes first. It shows in the middle of the screen.
namespace common::gui {

// How long the splash stays: 2000 ms, unless the environment variable names another
// whole number of milliseconds (0 or more). Tests set it to keep their runs short.
int SplashDurationMs(const char* environmentVariable);

class SplashWindow : public QDialog {
    Q_OBJECT

public:
    SplashWindow(int durationMs, QWidget* parent = nullptr);

    // The timer that closes the window; it runs while the window is shown.
    QTimer* CloseTimer() { return closeTimer_; }

protected:
    // The frame both programs' splash windows share, in their design size of 7380 x 4245
    // layout units on the tiled background: a hidden copy of the tile, a single border around
    // the window, the logo stretched on the left (named `logoName`), and the empty frame on
    // the right that the texts lie in, which comes back.
    QFrame* BuildSplashFrame(const QIcon& icon, const QPixmap& tile, const QPixmap& logo,
                             const QString& logoName);

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // The window sees key presses and clicks before its controls do.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CloseSplash();

    QTimer* closeTimer_;
};

}  // namespace common::gui
