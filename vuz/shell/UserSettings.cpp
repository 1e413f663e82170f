#include "vuz/shell/UserSettings.h"

#include <QStringList>

#include "common/gui/Cp1252.h"
#include "common/gui/WindowPlacement.h"

namespace vuz::shell {

namespace {

// Widths beyond this many layout units (about 14 inches) are no width a user dragged.
constexpr int kMaxColumnUnits = 20000;

QString ColumnsSettingName(const QString& key) {
    return QStringLiteral("Startup/") + key;
}

}  // namespace

std::unique_ptr<QSettings> OpenUserSettings() {
    return common::gui::OpenUserSettings(common::gui::FromCp1252(kSettingsApplication));
}

StartupSettings ReadUserSettings(QSettings& settings) {
    return ReadStartupSettings(
        [&settings](std::string_view section, std::string_view key) -> std::optional<std::string> {
            const QString name =
                common::gui::FromCp1252(section) + QLatin1Char('/') + common::gui::FromCp1252(key);
            if (!settings.contains(name)) return std::nullopt;
            // A value that is no text (a list) reads as an empty text. A path is UTF-8 in
            // the core, so a viewer under "C:\Users\Пётр" keeps its name; the other values
            // are the store's Windows-1252 text.
            const QString value = settings.value(name).toString();
            if (key == kUnitViewPathKey) return common::gui::PathFromQString(value);
            return common::gui::ToCp1252(value);
        });
}

std::vector<int> ReadColumnWidths(const QString& text) {
    std::vector<int> widths;
    if (text.isEmpty()) return widths;
    for (const QString& part : text.split(QLatin1Char(','))) {
        bool ok = false;
        const int value = part.trimmed().toInt(&ok);
        widths.push_back(ok && value > 0 && value <= kMaxColumnUnits ? value : 0);
    }
    return widths;
}

QString ColumnWidthsText(const std::vector<int>& widths) {
    QStringList parts;
    for (const int width : widths) parts.push_back(QString::number(width));
    return parts.join(QLatin1Char(','));
}

std::vector<int> LoadColumnWidths(const QString& key) {
    const std::unique_ptr<QSettings> settings = OpenUserSettings();
    return ReadColumnWidths(settings->value(ColumnsSettingName(key)).toString());
}

void StoreColumnWidths(const QString& key, const std::vector<int>& widths) {
    const std::unique_ptr<QSettings> settings = OpenUserSettings();
    settings->setValue(ColumnsSettingName(key), ColumnWidthsText(widths));
}

}  // namespace vuz::shell
