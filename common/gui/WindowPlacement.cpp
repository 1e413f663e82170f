/*
 * Main window placement. Conversions between QRect and ScreenRect let the placement rules,
 * FirstStartPlace and VisiblePlace, work on screen areas. SetOuterPlace applies their outer
 * rectangles back by taking off the window's current frame margins. WidenForColumns grows a normal
 * window until the list's columns fit, and KeepOnScreens moves it back onto the screens.
 * StorePlacement and LoadPlacement keep the normal outer rectangle, in layout units, and whether
 * the window was maximised in the user settings. OpenUserSettings uses an INI file in test mode
 * and the platform's native store otherwise.
 */
#include "common/gui/WindowPlacement.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QStandardPaths>
#include <QTreeView>
#include <array>

#include "common/gui/ListColumns.h"
#include "common/gui/WindowUnits.h"

namespace common::gui {

namespace {

ScreenRect FromQRect(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

QRect ToQRect(const ScreenRect& r) {
    return {r.Left, r.Top, r.Width, r.Height};
}

// Places the window's outer rectangle at `outer`: the frame, when the window has one, is
// taken off for the inner geometry.
void SetOuterPlace(QMainWindow* window, const QRect& outer) {
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    // Right and bottom in QRect are inclusive on both rectangles, so the differences are true
    // margins. For example, a frame from 100 to 899 and an inner rectangle from 108 to 891 give
    // left and right margins of 8.
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(),
                           frame.right() - inner.right(), frame.bottom() - inner.bottom());
    // With zero margins, as when frame and inner geometry coincide, the inner geometry is set to
    // `outer` itself.
    window->setGeometry(outer.marginsRemoved(margins));
}

constexpr std::array<const char*, 4> kPlaceKeys{"Startup/Left", "Startup/Top", "Startup/Width",
                                                "Startup/Height"};
constexpr const char* kStateKey = "Startup/WindowState";

}  // namespace

std::unique_ptr<QSettings> OpenUserSettings(const QString& application) {
    const QSettings::Format format =
        QStandardPaths::isTestModeEnabled() ? QSettings::IniFormat : QSettings::NativeFormat;
    return std::make_unique<QSettings>(format, QSettings::UserScope,
                                       QString::fromLatin1(kUserSettingsOrganisation), application);
}

std::vector<ScreenRect> AvailableAreas() {
    std::vector<ScreenRect> areas;
    // The primary screen's area comes first, then every other screen's, each once.
    if (QScreen* primary = QGuiApplication::primaryScreen())
        areas.push_back(FromQRect(primary->availableGeometry()));
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen())
            areas.push_back(FromQRect(screen->availableGeometry()));
    return areas;
}

QRect AvailableAreaOf(const QMainWindow* window) {
    const QScreen* screen = window->screen();
    // With no screen, the empty rectangle makes WidenForColumns do nothing.
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

void WidenForColumns(QMainWindow* window, QTreeView* list, const ListColumns& columns,
                     const QRect& available) {
    // Maximised, minimised and full-screen windows keep their size, as does a window with no
    // screen area to grow into.
    if (window->windowState() != Qt::WindowNoState || available.isEmpty()) return;
    // The list grows with the window, but the window's own rules place it in whole layout
    // units: a second look makes up a pixel lost to rounding.
    for (int look = 0; look < 2; ++look) {
        // For example, columns needing 620 pixels in a viewport 600 wide lack 20.
        const int lacking = columns.NeededWidth() - list->viewport()->width();
        if (lacking <= 0) return;
        const QRect outer = window->frameGeometry();
        const ScreenRect place = FirstStartPlace(FromQRect(outer), lacking, FromQRect(available));
        // When the rules leave the place unchanged, there is no room to grow, so there is no point
        // in a second look.
        if (place == FromQRect(outer)) return;
        SetOuterPlace(window, ToQRect(place));
    }
}

void KeepOnScreens(QMainWindow* window) {
    if (window->windowState() != Qt::WindowNoState) return;
    const QRect outer = window->frameGeometry();
    const QRect place = ToQRect(VisiblePlace(FromQRect(outer), AvailableAreas()));
    // The geometry is set only when the place actually changes.
    if (place != outer) SetOuterPlace(window, place);
}

void StorePlacement(QSettings& settings, const QMainWindow* window) {
    // The normal place, frame included: the frame's margins are those the window has now.
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(),
                           frame.right() - inner.right(), frame.bottom() - inner.bottom());
    const bool normal = window->windowState() == Qt::WindowNoState;
    // A maximised window's frame is not its normal place; its normal inner geometry plus the
    // current frame margins gives the outer normal rectangle.
    const QRect outer = normal ? frame : window->normalGeometry().marginsAdded(margins);
    const std::array<int, 4> units{
        PixelsToUnitsX(window, outer.x()), PixelsToUnitsY(window, outer.y()),
        PixelsToUnitsX(window, outer.width()), PixelsToUnitsY(window, outer.height())};
    for (size_t i = 0; i < kPlaceKeys.size(); ++i)
        settings.setValue(QString::fromLatin1(kPlaceKeys[i]), QString::number(units[i]));
    settings.setValue(QString::fromLatin1(kStateKey),
                      QString::number(window->isMaximized() ? 2 : 0));
    // The values are written to the store at once rather than at some later time.
    settings.sync();
}

std::optional<StoredPlacement> LoadPlacement(QSettings& settings, const QMainWindow* window) {
    std::array<int, 4> units{};
    for (size_t i = 0; i < kPlaceKeys.size(); ++i) {
        bool ok = false;
        units[i] = settings.value(QString::fromLatin1(kPlaceKeys[i])).toString().toInt(&ok);
        // A key that is missing or not a whole number drops the whole stored placement.
        if (!ok) return std::nullopt;
    }
    StoredPlacement placement;
    placement.Outer = QRect(UnitsToPixelsX(window, units[0]), UnitsToPixelsY(window, units[1]),
                            UnitsToPixelsX(window, units[2]), UnitsToPixelsY(window, units[3]));
    // A stored size that converts to less than one pixel is rejected.
    if (placement.Outer.width() < 1 || placement.Outer.height() < 1) return std::nullopt;
    // Only the exact text "2" means maximised; a missing key reads as empty text and means normal.
    placement.Maximised = settings.value(QString::fromLatin1(kStateKey)).toString() == "2";
    return placement;
}

}  // namespace common::gui
