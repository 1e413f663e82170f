#pragma once

#include <QRect>
#include <QSize>

#include "common/LayoutUnits.h"

class QWidget;

// Layout units (1/1440 inch) to pixels for a widget, with its screen's logical DPI.
namespace common::gui {

int UnitsToPixelsX(const QWidget* widget, int units);
int UnitsToPixelsY(const QWidget* widget, int units);
int PixelsToUnitsX(const QWidget* widget, int pixels);
int PixelsToUnitsY(const QWidget* widget, int pixels);
QRect PixelRect(const QWidget* widget, const UnitRect& rect);
QSize PixelSize(const QWidget* widget, int width, int height);

// Places a control at a position and size given in layout units.
void PlaceControl(QWidget* control, const UnitRect& rect);

}  // namespace common::gui
