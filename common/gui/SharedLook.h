#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

// Small pieces of the look every window of both programs shares.
namespace common::gui {

// A label with a transparent background, so the window's tiles show through, in the
// given text colour.
void MakeTransparentLabel(QLabel* label, const QColor& text);
// The same with a sunken single border.
void MakeBorderedLabel(QLabel* label, const QColor& text);
// A font of the design's family; where the host lacks it, its Windows successor
// ("MS Sans Serif": "Microsoft Sans Serif", then "Tahoma"), else the toolkit's nearest match.
QFont DesignFont(const QString& family);
// A font of the given family (as DesignFont) and size in points.
void SetDesignFont(QWidget* widget, const QString& family, double points, bool bold = false);

// The font every window of the programs is laid out for, the small dialog font of their
// design, as the program's own.
void UseDesignFont();

// Moves a window to the centre of its screen, or of its owner.
void CentreOnScreen(QWidget* window);
void CentreOnOwner(QWidget* window);

// The busy (hourglass) pointer over the whole program, on or off. `state` is the caller's
// own flag: a second "on" or "off" in a row changes nothing, so every caller takes back
// only the pointer it set.
void SetBusyPointer(bool& state, bool busy);

}  // namespace common::gui
