/*
 * Case-insensitive substring matching for the unit list's filter box, plus the status bar's row
 * count. SetText lowers the typed text once, so Matches only has to lower each cell character
 * while it scans.
 */
#include "common/RowFilter.h"

#include "common/Text.h"

namespace common {

bool ContainsNoCase(std::string_view cell, std::string_view lowerText) {
    if (lowerText.empty()) return true;
    if (lowerText.size() > cell.size()) return false;
    // This is the last start at which the text still fits: a cell of 5 with a text of 2 tries
    // starts 0 to 3.
    const size_t last = cell.size() - lowerText.size();
    for (size_t start = 0; start <= last; ++start) {
        size_t matched = 0;
        while (matched < lowerText.size() && LowerChar(cell[start + matched]) == lowerText[matched])
            ++matched;
        if (matched == lowerText.size()) return true;
    }
    return false;
}

void RowFilter::SetText(std::string_view text, bool matchable) {
    text_ = std::string(text);
    lowerText_ = ToLower(text);
    matchable_ = matchable;
}

bool RowFilter::Matches(std::string_view cell) const {
    return matchable_ && ContainsNoCase(cell, lowerText_);
}

std::string RowCountText(size_t shown, size_t total, bool filtered) {
    std::string text;
    // The "N of" part appears only while a filter is active; the plural depends on the total
    // alone.
    if (filtered) text = std::to_string(shown) + " of ";
    text += std::to_string(total);
    text += total == 1 ? " unit" : " units";
    return text;
}

}  // namespace common
