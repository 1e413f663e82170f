#pragma once

#include <QRect>
#include <QSettings>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "common/WindowPlace.h"

class QMainWindow;
class QTreeView;

// Where both programs' main windows open and what they keep of it: the first start wide
// enough for the unit list's texts, the place and size the user leaves the window at kept
// in the user's settings store, and a kept place brought onto the screens there are now.
namespace common::gui {

class ListColumns;

// The settings stores of both programs live under this name (on Windows a registry key under
// HKEY_CURRENT_USER\Software, see OpenUserSettings).
inline constexpr const char* kUserSettingsOrganisation = "VB and VBA Program Settings";

// The user's settings store of the program `application`: on Windows the registry key
// "HKEY_CURRENT_USER\Software\VB and VBA Program Settings\APPLICATION"; elsewhere Qt's
// per-user file of the same names. In Qt's test mode an INI file wherever the test points
// QSettings' user scope: the registry cannot be redirected, so a test would otherwise see
// another test's values and touch the user's own.
std::unique_ptr<QSettings> OpenUserSettings(const QString& application);

// The available areas of the screens there are now (without task bars and docks), the
// primary screen's first.
std::vector<ScreenRect> AvailableAreas();

// The available area of the screen `window` is on; an empty one when it is on none.
QRect AvailableAreaOf(const QMainWindow* window);

// At a main window's first start, after its unit list is filled: widens the window as far
// as the list's columns need to show every header and cell in full, within `available`
// (AvailableAreaOf the window), never narrower than it is.
void WidenForColumns(QMainWindow* window, QTreeView* list, const ListColumns& columns,
                     const QRect& available);

// Brings a shown main window wholly onto the screens there are now (a place kept from a
// monitor that is gone), unless it is maximised or minimised.
void KeepOnScreens(QMainWindow* window);

// The placement kept in section "Startup": "Left", "Top", "Width" and "Height" of the
// window's outer place in layout units, and "WindowState", 0 for a normal window and 2
// for a maximised one.
struct StoredPlacement {
    QRect Outer;  // pixels, frame included
    bool Maximised = false;
};

// Writes where the user leaves the window: its normal place (also while it is maximised or
// minimised, which is kept as normal) and whether it is maximised.
void StorePlacement(QSettings& settings, const QMainWindow* window);
// The placement StorePlacement wrote, in pixels of `window`'s screen; nothing when the
// store holds no whole number for one of the four places, or a width or height below 1.
std::optional<StoredPlacement> LoadPlacement(QSettings& settings, const QMainWindow* window);

}  // namespace common::gui
