#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// The filter box above both programs' unit lists, without the windows: which rows stay
// shown while the user types, and where a row of the list stands among the rows shown.
// The filter only hides rows; the list itself (and everything computed from it) is
// unchanged.
namespace common {

// Whether `text` occurs in `cell`, without regard to case (Windows-1252 case pairs).
// `lowerText` is the text already in lower case (ToLower); an empty text occurs in every
// cell.
bool ContainsNoCase(std::string_view cell, std::string_view lowerText);

// The rows a list shows under the text typed into its filter box: those of which at least
// one searched cell contains the text without regard to case, in the list's order.
// Without a text every row is shown.
class RowFilter {
public:
    static constexpr size_t kNotShown = std::numeric_limits<size_t>::max();

    // The typed text (Windows-1252). `matchable` false: the text holds a character no
    // cell can hold (one outside Windows-1252), so no row is shown.
    void SetText(std::string_view text, bool matchable = true);
    const std::string& Text() const { return text_; }
    // A text is typed: some rows may be hidden.
    bool Active() const { return !text_.empty(); }
    // Whether a searched cell matches the text.
    bool Matches(std::string_view cell) const;

    // Works out the rows shown of a list of `total` rows; `rowMatches(row)` tells whether
    // one of that row's searched cells Matches(). Without a text it is not asked.
    template <class RowMatches>
    void Refresh(size_t total, RowMatches&& rowMatches) {
        total_ = total;
        shown_.clear();
        position_.assign(total, kNotShown);
        for (size_t row = 0; row < total; ++row) {
            if (Active() && (!matchable_ || !rowMatches(row))) continue;
            position_[row] = shown_.size();
            shown_.push_back(row);
        }
    }

    // Rows of the list, and rows shown.
    size_t Total() const { return total_; }
    size_t ShownCount() const { return shown_.size(); }
    // The row of the list shown at `shown` (0 for the first row shown); kNotShown past them.
    size_t RowAt(size_t shown) const { return shown < shown_.size() ? shown_[shown] : kNotShown; }
    // Where row `row` of the list stands among the rows shown; kNotShown when hidden.
    size_t ShownIndexOf(size_t row) const {
        return row < position_.size() ? position_[row] : kNotShown;
    }
    // The rows shown, in the list's order.
    const std::vector<size_t>& ShownRows() const { return shown_; }

private:
    std::string text_;
    std::string lowerText_;
    bool matchable_ = true;
    size_t total_ = 0;
    std::vector<size_t> shown_;
    std::vector<size_t> position_;  // per row of the list: its place among the shown
};

// The row count of a list as the status bar shows it: "340 units", or "12 of 340 units"
// while a filter hides rows ("unit" for a list of one).
std::string RowCountText(size_t shown, size_t total, bool filtered);

}  // namespace common
