#pragma once

#include <QSettings>
#include <QString>
#include <memory>
#include <vector>

#include "common/gui/WindowPlacement.h"
#include "vuz/shell/core/StartupSettings.h"

// The user's settings store of Vuz (common::gui::OpenUserSettings): on Windows the registry
// key that Visual Basic programs' GetSetting reads, "HKEY_CURRENT_USER\Software\VB and VBA
// Program Settings" then "Vellumark", so placements stored there before are found; elsewhere
// Qt's per-user file of the same names. In Qt's test mode, an INI file wherever the test
// points QSettings' user scope. The main window's placement is written there when the
// window closes (common::gui::StorePlacement), in the keys it is read from.
namespace vuz::shell {

inline constexpr const char* kSettingsOrganisation = common::gui::kUserSettingsOrganisation;

std::unique_ptr<QSettings> OpenUserSettings();

// The startup settings read from the store.
StartupSettings ReadUserSettings(QSettings& settings);

// The widths the user dragged a list's columns to, kept in section "Startup" under `key`
// ("ListUnitsColumns") in layout units, 0 for a column not dragged: "1000,0,2000". A
// column without a usable number reads as 0.
std::vector<int> LoadColumnWidths(const QString& key);
void StoreColumnWidths(const QString& key, const std::vector<int>& widths);
std::vector<int> ReadColumnWidths(const QString& text);
QString ColumnWidthsText(const std::vector<int>& widths);

}  // namespace vuz::shell
