#pragma once

// Window geometry in layout units of 1/1440 inch, as the windows of both programs are
// designed. The windows convert with the screen's logical DPI: 15 units are one pixel at
// 96 dots per inch.
namespace common {

inline constexpr int kUnitsPerInch = 1440;

// Pixels of a length in layout units at `dpi` dots per inch, to the nearest pixel (halves
// to the even neighbour): 1000 units are 67 pixels at 96 dpi, 600 are 40.
int UnitsToPixels(int units, double dpi);
// Layout units of a length in pixels.
int PixelsToUnits(int pixels, double dpi);

// A control's place: left, top, width and height in layout units.
struct UnitRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const UnitRect&, const UnitRect&) = default;
};

// A main window's outer size as designed, and its status bar's height.
struct MainWindowDesign {
    int width = 0;
    int height = 0;
    int statusBarHeight = 0;
};

// What a main window's resize rules do with a step that would give a negative width or
// height, as a window made very small asks for.
enum class NegativeSizes {
    KeepThatSize,  // that width or height keeps its value; the later steps still apply
    StopTheRules,  // that step and every later one keep their values
};

// One run of a main window's resize rules, step by step in their order: each step sets a
// size or a place, and a negative size is handled as the window's rule says.
class ResizeSteps {
public:
    explicit ResizeSteps(NegativeSizes rule) : rule_(rule) {}

    // A width or height: false, and nothing set, when `value` is negative or the rules
    // have stopped.
    bool Size(int& size, int value);
    // A left or top: set unless the rules have stopped.
    void Place(int& place, int value);
    // False once a step has stopped the rules.
    bool AllApplied() const { return !stopped_; }

private:
    NegativeSizes rule_;
    bool stopped_ = false;
};

}  // namespace common
