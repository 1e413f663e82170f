#pragma once

#include <cstddef>
#include <string_view>

namespace common {

// Walks the lines of a text without copying. A line ends at CR, at CR LF or at a lone LF;
// a final line without a line end is read too. The next CR and LF are searched with a
// fast scan and remembered, so the whole walk stays linear even for files that use only
// one kind of line end.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }

    // The next line; false at the end of the text.
    bool Next(std::string_view& line) {
        if (AtEnd()) return false;
        if (nextCr_ == kUnknown || nextCr_ < pos_) nextCr_ = Find('\r');
        if (nextLf_ == kUnknown || nextLf_ < pos_) nextLf_ = Find('\n');
        const size_t end = nextCr_ < nextLf_ ? nextCr_ : nextLf_;
        line = text_.substr(pos_, end - pos_);
        pos_ = end + 1;
        // A LF right after a CR belongs to the same line end.
        if (end == nextCr_ && nextLf_ == end + 1 && nextLf_ < text_.size()) ++pos_;
        return true;
    }

private:
    size_t Find(char c) const {
        const size_t at = text_.find(c, pos_);
        return at == std::string_view::npos ? text_.size() : at;
    }

    std::string_view text_;
    size_t pos_ = 0;
    static constexpr size_t kUnknown = static_cast<size_t>(-1);
    size_t nextCr_ = kUnknown;  // position of the next CR at or after pos_, or the end
    size_t nextLf_ = kUnknown;
};

}  // namespace common
