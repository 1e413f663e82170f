#pragma once

#include <QSettings>
#include <memory>

#include "vuz/shell/core/StartupSettings.h"

// The user's settings store of Vuz: on Windows the registry key that Visual Basic
// programs' GetSetting reads, "HKEY_CURRENT_USER\Software\VB and VBA Program Settings"
// then "Vellumark", so placements stored there before are found; elsewhere Qt's per-user
// file of the same names.
namespace vuz::shell {

inline constexpr const char* kSettingsOrganisation = "VB and VBA Program Settings";

std::unique_ptr<QSettings> OpenUserSettings();

// The startup settings read from the store.
StartupSettings ReadUserSettings(QSettings& settings);

}  // namespace vuz::shell
