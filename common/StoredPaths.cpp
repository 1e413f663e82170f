/*
 * Converts paths read from stores to UTF-8. A text that already decodes as well-formed UTF-8 is
 * kept as it is. Anything else is read as Windows-1252 and re-encoded byte by byte: bytes 0x80 to
 * 0x9F go through a 32-entry table, and every other byte keeps its own value as its code point.
 */
#include "common/StoredPaths.h"

#include <array>

namespace common {

namespace {

// Unicode of the bytes 0x80-0x9F in Windows-1252; the unassigned ones map to themselves.
constexpr std::array<char16_t, 32> kHighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Values reaching here are a byte or a char16_t table entry, never above 0xFFFF, so at most three
// bytes are needed. Example: 0xE8 gives 0xC3 0xA8.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

bool IsUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        char32_t c = 0;
        char32_t least = 0;
        // The lead byte gives the sequence length, its payload bits and the smallest code point
        // that length may carry. Continuation bytes (0x80 to 0xBF) and bytes from 0xF8 up fall to
        // the final else and fail.
        if ((lead & 0xE0) == 0xC0) {
            length = 2, c = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, c = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, c = lead & 0x07, least = 0x10000;
        } else {
            return false;
        }
        // i < size holds here, so the subtraction cannot wrap. A sequence cut off at the end
        // fails.
        if (text.size() - i < length) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            c = (c << 6) | (next & 0x3F);
        }
        // Example: C0 80 decodes to 0, below the 0x80 minimum, and is rejected as overlong. Leads
        // F5 to F7 pass the mask but exceed 0x10FFFF.
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

std::string Utf8FromCp1252(std::string_view bytes) {
    std::string out;
    // Every byte from 0x80 up grows to two or three bytes, so this reservation is only an
    // estimate; the string still grows as needed.
    out.reserve(bytes.size() + bytes.size() / 2);
    for (const char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        AppendUtf8(out, byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80u] : byte);
    }
    return out;
}

std::string PathFromStore(std::string_view stored) {
    // ASCII is valid UTF-8, so plain paths pass through unchanged.
    if (IsUtf8(stored)) return std::string(stored);
    return Utf8FromCp1252(stored);
}

}  // namespace common
