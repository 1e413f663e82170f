/*
 * Turns the startup settings' text values into a StartupSettings. The caller's reader fetches each
 * value one key at a time. The placement keys are read first, then WindowState, then the viewer
 * path. Reading returns early with Stopped set at the first bad value.
 */
#include "vuz/shell/core/StartupSettings.h"

#include <array>
#include <cmath>
#include <limits>

#include "common/Text.h"

namespace vuz::shell {

namespace {

// The number at the start of a text, rounded; nothing when it does not fit `T`.
template <typename T>
std::optional<T> WholeNumber(const std::string& text) {
    // NaN must be refused before the comparisons, which are all false for it. The bounds are exact
    // doubles, so 2147483647.6 rounds to 2147483648 and is refused for int32_t.
    const double value = common::RoundHalfEven(common::LeadingNumber(text));
    if (!std::isfinite(value) || value < static_cast<double>(std::numeric_limits<T>::min()) ||
        value > static_cast<double>(std::numeric_limits<T>::max()))
        return std::nullopt;
    return static_cast<T>(value);
}

}  // namespace

StartupSettings ReadStartupSettings(const SettingsReader& read) {
    StartupSettings settings;
    struct Edge {
        std::string_view key;
        std::optional<int32_t> StartupSettings::*member;
        bool isSize;
    };
    // The member pointers let one loop fill the four edges in this fixed order.
    static constexpr std::array<Edge, 4> kEdges{{
        {"Left", &StartupSettings::Left, false},
        {"Top", &StartupSettings::Top, false},
        {"Width", &StartupSettings::Width, true},
        {"Height", &StartupSettings::Height, true},
    }};
    for (const Edge& edge : kEdges) {
        const std::optional<std::string> text = read(kStartupSection, edge.key);
        if (!text) continue;
        const std::optional<int32_t> value = WholeNumber<int32_t>(*text);
        // An early return skips WindowState and UnitViewPath, which stays empty.
        if (!value || (edge.isSize && *value < 0)) {
            settings.Stopped = true;
            return settings;
        }
        // A 0 leaves the member unset, so "0" for Left keeps the window where it is.
        if (*value != 0) settings.*(edge.member) = *value;
    }

    if (const std::optional<std::string> text = read(kStartupSection, "WindowState")) {
        const std::optional<int16_t> state = WholeNumber<int16_t>(*text);
        // Unlike the edges, a state of 0 is stored.
        if (!state || *state < 0 || *state > 2) {
            settings.Stopped = true;
            return settings;
        }
        settings.WindowState = *state;
    }

    settings.UnitViewPath = read(kLocationsSection, kUnitViewPathKey).value_or(std::string());
    return settings;
}

}  // namespace vuz::shell
