/*
 * Byte-wise helpers over Windows-1252 strings: case mapping and case-blind comparison through the
 * header's tables, path splitting on either slash, trimming, line splitting through LineReader,
 * and number printing and reading that ignore the process locale. DecimalText rounds through a
 * scientific rendering before it prints in fixed notation. LeadingNumber and ParseNumber share
 * NumberLength, which measures how much of a text forms a number, and ParseDouble, which converts
 * that part and maps out-of-range results to 0 or infinity.
 */
#include "common/Text.h"

#include "common/LineReader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace common {

namespace {

size_t FindLastSeparator(std::string_view path) {
    return path.find_last_of("\\/");
}

}  // namespace

std::string ToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = LowerChar(c);
    return out;
}

std::string ToUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = UpperChar(c);
    return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerChar(a[i]) != LowerChar(b[i])) return false;
    return true;
}

// Bytes are compared as unsigned, so accented letters sort after ASCII; when one text is a prefix
// of the other, the shorter comes first.
bool LessNoCase(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(LowerChar(a[i]));
        const auto cb = static_cast<unsigned char>(LowerChar(b[i]));
        if (ca != cb) return ca < cb;
    }
    return a.size() < b.size();
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

std::string FileNameOf(std::string_view path) {
    const size_t pos = FindLastSeparator(path);
    return std::string(pos == std::string_view::npos ? path : path.substr(pos + 1));
}

std::string FolderOf(std::string_view path) {
    const size_t pos = FindLastSeparator(path);
    return pos == std::string_view::npos ? std::string() : std::string(path.substr(0, pos));
}

std::string TrimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(' ');
    // last is never npos here because first was found, so last - first + 1 is at least 1.
    return std::string(text.substr(first, last - first + 1));
}

std::string TrimBlanksAndTabs(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

std::string CleanLine(std::string_view line) {
    std::string kept;
    kept.reserve(line.size());
    for (char c : line)
        if (c != '\0' && c != '\t') kept.push_back(c);
    return TrimBlanks(kept);
}

std::string ProperCase(std::string_view text) {
    std::string out = ToLower(text);
    if (!out.empty()) out[0] = UpperChar(out[0]);
    return out;
}

std::string StripNull(std::string_view text) {
    const size_t nul = text.find('\0');
    // Trailing blanks are trimmed only when there is no NUL: "ab \0cd" gives "ab " with its space.
    if (nul != std::string_view::npos) return std::string(text.substr(0, nul));
    const size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    LineReader reader(text);
    std::string_view line;
    while (reader.Next(line)) lines.emplace_back(line);
    return lines;
}

std::string DecimalText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0) return "0";
    // Round to 15 significant digits first, then print in plain notation.
    char sci[64];
    // Precision 14 in scientific form means 15 significant digits, one before the point and 14
    // after it.
    const auto sciEnd =
        std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific, 14);
    double rounded = value;
    std::from_chars(sci, sciEnd.ptr, rounded);
    // The exponent comes from the rounded value, not the input: 9.9999999999999999 rounds to
    // 10.0000000000000, exponent 1, so the integer part gets its extra digit.
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(rounded))));
    if (exponent >= 15) {
        // The binary value's digits beyond the fifteenth are noise: the fifteen digits of
        // the rounded mantissa, then zeros up to the decimal point.
        std::string text;
        // Example: 1.5e20 prints as "1.50000000000000e+20", which gives the digits
        // "150000000000000"; resizing to 21 characters pads zeros to "150000000000000000000". A
        // leading minus is kept and counted through sign.
        for (const char* c = sci; c != sciEnd.ptr && *c != 'e'; ++c)
            if (*c != '.') text += *c;
        const size_t sign = text.starts_with('-') ? 1 : 0;
        text.resize(sign + static_cast<size_t>(exponent) + 1, '0');
        return text;
    }
    // Example: 12.5 has exponent 1, so 13 decimals print "12.5000000000000", which trims to
    // "12.5". Since exponent is below 15, the integer part has at most 15 digits; the clamp keeps
    // decimals between 0 and 340.
    const int decimals = std::clamp(14 - exponent, 0, 340);
    // Printed into a buffer first: the text keeps only the room its characters take (a
    // list holds thousands of these).
    char fixed[340 + 330];
    const auto fixedEnd =
        std::to_chars(fixed, fixed + decimals + 330, rounded, std::chars_format::fixed, decimals);
    std::string text(fixed, fixedEnd.ptr);
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    // A negative value whose printed digits all trim away would read "-0"; it is shown as "0".
    if (text == "-0") text = "0";
    return text;
}

double RoundHalfEven(double value) {
    // std::nearbyint follows the current rounding mode, which is round to nearest even unless
    // something changes it.
    return std::nearbyint(value);
}

namespace {

// Length of the number at the start of `text`, 0 when there is none.
size_t NumberLength(std::string_view text) {
    // Examples: "12.5e3x" gives 6 and ".5" gives 2. "1e" gives 1, because an exponent without
    // digits is left out. "-." and "+" give 0, because at least one digit is required.
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        const size_t expStart = j;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
        if (j > expStart) i = j;
    }
    return i;
}

// Locale-independent: the point is the decimal separator whatever the process locale.
double ParseDouble(std::string_view number) {
    // std::from_chars does not accept a leading '+', so it is dropped first.
    if (!number.empty() && number[0] == '+') number.remove_prefix(1);
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // On result_out_of_range, std::from_chars leaves value untouched. The sign of the exponent
    // decides: "1e-999" gives 0 and "-1e999" gives -HUGE_VAL.
    if (result.ec == std::errc::result_out_of_range) {
        // Too small to represent gives 0, too large gives infinity.
        const size_t exp = number.find_first_of("eE");
        if (exp != std::string_view::npos && number.substr(exp + 1).starts_with('-')) return 0;
        return (!number.empty() && number[0] == '-') ? -HUGE_VAL : HUGE_VAL;
    }
    return value;
}

}  // namespace

double LeadingNumber(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return 0;
    text = text.substr(first);
    const size_t len = NumberLength(text);
    // Example: "  12abc" gives 12, and "abc" gives 0.
    if (len == 0) return 0;
    return ParseDouble(text.substr(0, len));
}

bool ParseNumber(std::string_view text, double& value) {
    const std::string trimmed = TrimBlanksAndTabs(text);
    const size_t len = NumberLength(trimmed);
    // The number must cover the whole trimmed text, so "12abc" is rejected. Overflow to infinity
    // is rejected by the isfinite test: "1e999" gives false.
    if (len == 0 || len != trimmed.size()) return false;
    value = ParseDouble(trimmed);
    return std::isfinite(value);
}

}  // namespace common
