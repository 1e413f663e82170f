#include "vuz/shell/UserSettings.h"

#include "common/gui/Cp1252.h"

namespace vuz::shell {

std::unique_ptr<QSettings> OpenUserSettings() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QString::fromLatin1(kSettingsOrganisation),
                                       common::gui::FromCp1252(kSettingsApplication));
}

StartupSettings ReadUserSettings(QSettings& settings) {
    return ReadStartupSettings(
        [&settings](std::string_view section, std::string_view key) -> std::optional<std::string> {
            const QString name =
                common::gui::FromCp1252(section) + QLatin1Char('/') + common::gui::FromCp1252(key);
            if (!settings.contains(name)) return std::nullopt;
            // A value that is no text (a list) reads as an empty text.
            return common::gui::ToCp1252(settings.value(name).toString());
        });
}

}  // namespace vuz::shell
