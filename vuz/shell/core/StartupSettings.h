#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The settings Vuz reads at startup from the user's settings store (application
// "Vellumark"): the main window's placement in section "Startup" and the unit viewer's
// path in section "Locations". Vuz only reads them; nothing writes them.
namespace vuz::shell {

inline constexpr std::string_view kSettingsApplication = "Vellumark";
inline constexpr std::string_view kStartupSection = "Startup";
inline constexpr std::string_view kLocationsSection = "Locations";
inline constexpr std::string_view kUnitViewPathKey = "UnitViewPath";  // a path, not game text

// What the placement values tell the main window. A member that is not set leaves the
// window as it is.
struct StartupSettings {
    std::optional<int32_t> Left;  // layout units (1/1440 inch)
    std::optional<int32_t> Top;
    std::optional<int32_t> Width;    // outer width
    std::optional<int32_t> Height;   // outer height
    std::optional<int> WindowState;  // 0 normal, 1 minimised, 2 maximised
    std::string UnitViewPath;
    // A value failed: reading ended there and the keys after it were not read.
    bool Stopped = false;

    friend bool operator==(const StartupSettings&, const StartupSettings&) = default;
};

// The text of a key of a section; nothing when the store, the section or the key is
// missing.
using SettingsReader =
    std::function<std::optional<std::string>(std::string_view section, std::string_view key)>;

// `SettingsLoad` without the window (LoadGroups comes first and is the caller's):
//  1. "Left", "Top", "Width", "Height" of "Startup", in this order: the number at the
//     start of the text (a text without one counts as 0), rounded to a whole number
//     (halves to even); a result other than 0 is used. A missing key leaves the window
//     as it is. A number beyond 32 bits, or a negative width or height, which no window
//     takes, ends the reading there.
//  2. "WindowState" the same way, as a 16-bit number, used even when 0; a number beyond
//     16 bits or a state other than 0, 1 and 2 ends the reading there.
//  3. "UnitViewPath" of "Locations", empty when missing.
StartupSettings ReadStartupSettings(const SettingsReader& read);

}  // namespace vuz::shell
