/*
 * Maps Windows-style folder names and filter strings to what this host and the Qt file dialogs
 * take. HostFolder moves "c:\" paths below the home folder on hosts other than Windows.
 * ToolkitFilter splits a "|"-separated filter into parts and rebuilds it as ";;"-separated
 * descriptions.
 */
#include "common/gui/HostFolders.h"

#include <vector>

#include "common/Files.h"
#include "common/Platform.h"
#include "common/Text.h"

namespace common::gui {

std::string HostFolder(std::string_view folder) {
    if (common::platform::IsWindowsHost() || !common::StartsWithNoCase(folder, "c:\\"))
        return std::string(folder);
    // This drops the three characters of "c:\". Backslashes then become the host separator, so
    // "c:\Games\x" leaves "Games/x".
    std::string rest(folder.substr(3));
    for (char& c : rest)
        if (c == '\\') c = common::platform::kPathSeparator;
    const std::string home = common::platform::HomeFolder();
    return rest.empty() ? home : common::JoinPath(home, rest);
}

std::string ToolkitFilter(std::string_view filter) {
    std::vector<std::string> parts;
    size_t start = 0;
    // The <= lets a trailing bar give a final empty part: "a|" splits into "a" and "".
    while (start <= filter.size()) {
        const size_t bar = filter.find('|', start);
        const size_t end = bar == std::string_view::npos ? filter.size() : bar;
        parts.emplace_back(filter.substr(start, end - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    // An empty filter still splits into one empty part, so it must be caught before the
    // lone-pattern case.
    if (filter.empty()) return {};
    if (parts.size() == 1) return parts[0] + " (" + parts[0] + ")";
    std::string result;
    // Parts are taken in pairs, and an odd last part is dropped: "A|*.a|B" gives only "A (*.a)".
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (!result.empty()) result += ";;";
        std::string description = parts[i];
        const std::string& patterns = parts[i + 1];
        // The toolkit takes the patterns from the parenthesis; add it when missing.
        if (description.find('(') == std::string::npos) description += " (" + patterns + ")";
        // This also changes the semicolons of patterns added above, so "Pics|*.png;*.jpg" gives
        // "Pics (*.png *.jpg)".
        for (char& c : description)
            if (c == ';') c = ' ';
        result += description;
    }
    return result;
}

}  // namespace common::gui
