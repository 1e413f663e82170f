#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Text helpers shared by both programs. Game and store text is 8-bit (Windows-1252),
// one byte per character, kept as std::string throughout.
namespace common {

namespace detail {

struct CaseTables {
    std::array<char, 256> lower{};
    std::array<char, 256> upper{};
};

// Windows-1252 case pairs: ASCII, the Latin-1 letters (except the multiplication and
// division signs), and the four pairs in the 0x80-0x9F range.
constexpr CaseTables MakeCaseTables() {
    CaseTables t;
    for (int i = 0; i < 256; ++i) {
        t.lower[static_cast<size_t>(i)] = static_cast<char>(i);
        t.upper[static_cast<size_t>(i)] = static_cast<char>(i);
    }
    auto pair = [&t](int up, int low) {
        t.lower[static_cast<size_t>(up)] = static_cast<char>(low);
        t.upper[static_cast<size_t>(low)] = static_cast<char>(up);
    };
    for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 32);
    for (int c = 0xC0; c <= 0xDE; ++c)
        if (c != 0xD7) pair(c, c + 32);
    pair(0x8A, 0x9A);
    pair(0x8C, 0x9C);
    pair(0x8E, 0x9E);
    pair(0x9F, 0xFF);
    return t;
}

inline constexpr CaseTables kCaseTables = MakeCaseTables();

}  // namespace detail

// Lower and upper case of one Windows-1252 character (ASCII and accented letters).
inline char LowerChar(char c) {
    return detail::kCaseTables.lower[static_cast<unsigned char>(c)];
}
inline char UpperChar(char c) {
    return detail::kCaseTables.upper[static_cast<unsigned char>(c)];
}
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

// Names of files, archives, sections, keys and units compare without regard to case.
bool EqualsNoCase(std::string_view a, std::string_view b);
bool LessNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool EndsWithNoCase(std::string_view text, std::string_view suffix);

// The part of a path after its last separator (`\`, or `/`), the whole text when there is none.
std::string FileNameOf(std::string_view path);
// The part of a path before its last separator, without it; empty when there is none.
std::string FolderOf(std::string_view path);

// Drops every NUL and tab character anywhere in the line, then trims blanks at both ends.
std::string CleanLine(std::string_view line);
// Trims blanks (spaces only) at both ends.
std::string TrimBlanks(std::string_view text);
// Trims spaces and tabs at both ends.
std::string TrimBlanksAndTabs(std::string_view text);
// First character upper case, the rest lower case.
std::string ProperCase(std::string_view text);
// The text before its first NUL; with no NUL, the text without trailing blanks.
std::string StripNull(std::string_view text);

// Splits text into lines. A line ends at CR, at CR LF, or at a lone LF. A final line
// without a line end is kept; a line end at the very end adds no empty line.
std::vector<std::string> SplitLines(std::string_view text);

// Decimal text of a number: plain notation, rounded to 15 significant digits, no trailing
// zeros after the point and no point when nothing follows it (30, 12.5, 33.3333333333333).
std::string DecimalText(double value);

// Nearest whole number, an exact half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double value);

// The leading number of a text, as a reader of typed numbers takes it: blanks skipped,
// an optional sign, digits with one optional point and an optional exponent; 0 when the
// text does not start with a number.
double LeadingNumber(std::string_view text);

// A text that is a number as a whole (blanks around it allowed); false otherwise.
bool ParseNumber(std::string_view text, double& value);

}  // namespace common
