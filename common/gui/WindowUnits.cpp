/*
 * Converts layout units to pixels and back for one widget, using its screen's horizontal logical
 * DPI for X values and the vertical one for Y. The rect and size helpers use the X conversion for
 * left and width and the Y conversion for top and height. PlaceControl sets a control's geometry
 * from such a rect.
 */
#include "common/gui/WindowUnits.h"

#include <QWidget>

namespace common::gui {

int UnitsToPixelsX(const QWidget* widget, int units) {
    return UnitsToPixels(units, widget->logicalDpiX());
}

int UnitsToPixelsY(const QWidget* widget, int units) {
    return UnitsToPixels(units, widget->logicalDpiY());
}

int PixelsToUnitsX(const QWidget* widget, int pixels) {
    return PixelsToUnits(pixels, widget->logicalDpiX());
}

int PixelsToUnitsY(const QWidget* widget, int pixels) {
    return PixelsToUnits(pixels, widget->logicalDpiY());
}

// Each field converts on its own, so the pixel width does not come from the converted right edge
// minus the converted left.
QRect PixelRect(const QWidget* widget, const UnitRect& rect) {
    return QRect(UnitsToPixelsX(widget, rect.left), UnitsToPixelsY(widget, rect.top),
                 UnitsToPixelsX(widget, rect.width), UnitsToPixelsY(widget, rect.height));
}

QSize PixelSize(const QWidget* widget, int width, int height) {
    return QSize(UnitsToPixelsX(widget, width), UnitsToPixelsY(widget, height));
}

void PlaceControl(QWidget* control, const UnitRect& rect) {
    control->setGeometry(PixelRect(control, rect));
}

}  // namespace common::gui
