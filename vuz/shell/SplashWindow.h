#pragma once

#include "common/gui/SplashWindow.h"

namespace vuz::shell {

// The splash window of Vuz's startup: the artwork, the program's name and version, and
// the author, on the tiled background. Closes after its time or at the first key press.
class SplashWindow : public common::gui::SplashWindow {
    Q_OBJECT

public:
    // The time it stays: 2000 ms, or what VUZ_SPLASH_MS says.
    static int DurationMs();

    explicit SplashWindow(int durationMs = DurationMs(), QWidget* parent = nullptr);
};

}  // namespace vuz::shell
