/*
 * Converts lengths between layout units and pixels at a DPI, rounding halves to even, and applies
 * resize steps until a negative size stops them under StopTheRules.
 */
#include "common/LayoutUnits.h"

#include "common/Text.h"

namespace common {

namespace {

int Convert(int value, double factor) {
    return static_cast<int>(RoundHalfEven(static_cast<double>(value) * factor));
}

}  // namespace

int UnitsToPixels(int units, double dpi) {
    return Convert(units, dpi / kUnitsPerInch);
}

int PixelsToUnits(int pixels, double dpi) {
    // A zero or negative dpi gives 0 instead of dividing by it.
    if (dpi <= 0) return 0;
    return Convert(pixels, kUnitsPerInch / dpi);
}

bool ResizeSteps::Size(int& size, int value) {
    if (stopped_) return false;
    if (value < 0) {
        // Under KeepThatSize the flag stays false, so later steps still apply.
        stopped_ = rule_ == NegativeSizes::StopTheRules;
        return false;
    }
    size = value;
    return true;
}

void ResizeSteps::Place(int& place, int value) {
    if (!stopped_) place = value;
}

}  // namespace common
