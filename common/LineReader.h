#pragma once

#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace common {

// Walks the lines of a text without copying. A line ends at CR, at CR LF or at a lone LF;
// a final line without a line end is read too. Each line's end is found with one pass
// over its bytes that looks for CR and LF together, sixteen bytes at a time where the
// processor has SSE2 (every x86-64 one), so the whole walk reads each byte once.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }

    // The next line; false at the end of the text.
    bool Next(std::string_view& line) {
        if (AtEnd()) return false;
        const size_t end = FindLineEnd(pos_);
        line = text_.substr(pos_, end - pos_);
        pos_ = end + 1;
        // A LF right after a CR belongs to the same line end.
        if (end + 1 < text_.size() && text_[end] == '\r' && text_[end + 1] == '\n') ++pos_;
        return true;
    }

private:
    // The position of the first CR or LF at or after `from`, or the text's size.
    size_t FindLineEnd(size_t from) const {
        const char* const begin = text_.data();
        const char* p = begin + from;
        const char* const end = begin + text_.size();
#if defined(__SSE2__)
        const __m128i cr = _mm_set1_epi8('\r');
        const __m128i lf = _mm_set1_epi8('\n');
        for (; end - p >= 16; p += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const int found = _mm_movemask_epi8(
                _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
            if (found != 0)
                return static_cast<size_t>(p - begin) +
                       static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(found)));
        }
#endif
        for (; p != end; ++p)
            if (*p == '\r' || *p == '\n') return static_cast<size_t>(p - begin);
        return text_.size();
    }

    std::string_view text_;
    size_t pos_ = 0;
};

}  // namespace common
