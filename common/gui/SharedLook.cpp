/*
 * Look helpers shared by both programs' windows: label palettes and frames, the design font with
 * fallback families, centring a window on its screen or owner, and a busy pointer guarded by the
 * caller's own flag. DesignFont feeds both SetDesignFont and UseDesignFont, and CentreOnOwner
 * falls back to CentreOnScreen; apart from the cursor stack, nothing here keeps state of its own.
 */
#include "common/gui/SharedLook.h"

#include <QApplication>

#include <QFont>
#include <QLabel>
#include <QScreen>
#include <QStringList>
#include <QWidget>

namespace common::gui {

void MakeTransparentLabel(QLabel* label, const QColor& text) {
    // With auto fill off, the label paints no background of its own, so whatever its parent draws
    // shows behind the text; only the WindowText colour of the label's palette changes.
    label->setAutoFillBackground(false);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, text);
    label->setPalette(palette);
}

void MakeBorderedLabel(QLabel* label, const QColor& text) {
    MakeTransparentLabel(label, text);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setLineWidth(1);
}

namespace {

// The design's font families followed by their TrueType successors on Windows, tried in
// turn: "MS Sans Serif" and "MS Serif" are bitmap fonts that a Windows may lack (and Wine
// does), where a missing family would otherwise fall back to any font at all.
QStringList FamiliesFor(const QString& family) {
    QStringList families{family};
    if (family == QStringLiteral("MS Sans Serif"))
        families << QStringLiteral("Microsoft Sans Serif") << QStringLiteral("Tahoma");
    else if (family == QStringLiteral("MS Serif"))
        families << QStringLiteral("Times New Roman");
    return families;
}

}  // namespace

QFont DesignFont(const QString& family) {
    QFont font(family);
    // The constructor's single family carries no successors; setFamilies makes the toolkit try
    // each listed family in turn before its own nearest match.
    font.setFamilies(FamiliesFor(family));
    return font;
}

void SetDesignFont(QWidget* widget, const QString& family, double points, bool bold) {
    QFont font = DesignFont(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    // "MS Serif" contains "Serif" but not "Sans", so it gets the Serif hint; "MS Sans Serif"
    // contains both and gets SansSerif. The hint guides the fallback when no listed family exists.
    font.setStyleHint(family.contains(QStringLiteral("Serif")) &&
                              !family.contains(QStringLiteral("Sans"))
                          ? QFont::Serif
                          : QFont::SansSerif);
    widget->setFont(font);
}

void CentreOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    // A window on no screen yet is left where it is.
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    // Centring the frame rather than the inner geometry centres caption and borders too, within
    // the area the screen leaves free of task bars.
    frame.moveCenter(area.center());
    window->move(frame.topLeft());
}

void CentreOnOwner(QWidget* window) {
    const QWidget* owner = window->parentWidget();
    // A missing or hidden owner gives no useful centre, so the screen's centre is used instead.
    if (owner == nullptr || !owner->isVisible()) {
        CentreOnScreen(window);
        return;
    }
    QRect frame = window->frameGeometry();
    // The owner's top-level window is used, so a dialog owned by a control inside a window still
    // centres on that whole window.
    frame.moveCenter(owner->window()->frameGeometry().center());
    window->move(frame.topLeft());
}

void UseDesignFont() {
    QFont font = DesignFont(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    QApplication::setFont(font);
}

void SetBusyPointer(bool& state, bool busy) {
    // The toolkit stacks override cursors, so each set must be matched by one restore; repeated
    // requests in the same direction return here and never push or pop twice.
    if (busy == state) return;
    state = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

}  // namespace common::gui
