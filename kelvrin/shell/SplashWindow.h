#pragma once

#include "common/gui/SplashWindow.h"

namespace kelvrin::shell {

// The splash window of Kelvrin's start: the logo stretched on the left, and in a framed
// area on the right the program's name, version and author in light grey on the tiled
// background. Closes after its time or at the first key press.
class SplashWindow : public common::gui::SplashWindow {
    Q_OBJECT

public:
    // The time it stays: 2000 ms, or what KELVRIN_SPLASH_MS says.
    static int DurationMs();

    explicit SplashWindow(int durationMs = DurationMs(), QWidget* parent = nullptr);
};

}  // namespace kelvrin::shell
