#include "common/AiTextLines.h"

#include <algorithm>
#include <array>
#include <climits>
#include <utility>

#include "common/LineReader.h"
#include "common/Text.h"
#include "common/WeightBoxes.h"

namespace common {

namespace {

// A byte Windows-1252 leaves undefined. A decoded character outside Windows-1252 becomes
// this byte, so one test per line finds both it and the same byte in an 8-bit file.
constexpr unsigned char kOutside = 0x81;

// The Unicode characters of Windows-1252's bytes 0x80-0x9F (0 where the byte is undefined).
constexpr std::array<char16_t, 32> kHighBlock = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool IsUndefinedByte(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F && kHighBlock[byte - 0x80] == 0;
}

// The Windows-1252 byte of a Unicode character; kOutside when it has none. The C1
// controls U+0080-U+009F have none: those bytes stand for other characters.
char Windows1252Of(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (size_t i = 0; i < kHighBlock.size(); ++i)
        if (kHighBlock[i] != 0 && kHighBlock[i] == c) return static_cast<char>(0x80 + i);
    return static_cast<char>(kOutside);
}

// UTF-8 after its mark: each character as its Windows-1252 byte; a broken sequence gives
// one kOutside per byte passed over.
void DecodeUtf8(std::string_view in, std::string& out) {
    out.reserve(in.size());
    size_t i = 0;
    while (i < in.size()) {
        const auto lead = static_cast<unsigned char>(in[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        char32_t c = length == 4 ? lead & 0x07u : length == 3 ? lead & 0x0Fu : lead & 0x1Fu;
        bool whole = length != 0 && lead <= 0xF4 && i + length <= in.size();
        for (size_t k = 1; whole && k < length; ++k) {
            const auto next = static_cast<unsigned char>(in[i + k]);
            whole = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3Fu);
        }
        // Overlong forms, surrogates and characters beyond U+10FFFF are broken too.
        constexpr std::array<char32_t, 5> kLeast = {0, 0, 0x80, 0x800, 0x10000};
        if (whole) whole = c >= kLeast[length] && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
        if (!whole) {
            out += static_cast<char>(kOutside);
            ++i;
            continue;
        }
        out += Windows1252Of(c);
        i += length;
    }
}

// UTF-16 after its mark, in the byte order `bigEndian`. A surrogate pair is a character
// outside Windows-1252; a lone surrogate or an odd last byte is broken.
void DecodeUtf16(std::string_view in, bool bigEndian, std::string& out) {
    out.reserve(in.size() / 2 + 1);
    const size_t units = in.size() / 2;
    for (size_t u = 0; u < units; ++u) {
        const auto first = static_cast<unsigned char>(in[2 * u]);
        const auto second = static_cast<unsigned char>(in[2 * u + 1]);
        const auto unit =
            static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
        out += unit >= 0xD800 && unit <= 0xDFFF ? static_cast<char>(kOutside) : Windows1252Of(unit);
        // The low half of a pair adds no second character.
        if (unit >= 0xD800 && unit <= 0xDBFF && u + 1 < units) {
            const auto a = static_cast<unsigned char>(in[2 * u + 2]);
            const auto b = static_cast<unsigned char>(in[2 * u + 3]);
            const auto low = static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
            if (low >= 0xDC00 && low <= 0xDFFF) ++u;
        }
    }
    if (in.size() % 2 != 0) out += static_cast<char>(kOutside);
}

// The text in Windows-1252: the bytes themselves without a mark, else decoded into `out`.
std::string_view DecodeAiText(std::string_view bytes, std::string& out) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        DecodeUtf8(bytes.substr(3), out);
        return out;
    }
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        DecodeUtf16(bytes.substr(2), bytes[0] == '\xFE', out);
        return out;
    }
    return bytes;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// What a character before the comment makes of the line, if anything.
std::optional<AiLineFault> CharacterFault(std::string_view content) {
    for (const char ch : content) {
        const auto byte = static_cast<unsigned char>(ch);
        if (IsUndefinedByte(byte)) return AiLineFault::NotWindows1252;
        if ((byte < 0x20 && ch != '\t') || byte == 0x7F) return AiLineFault::ControlCharacter;
    }
    return std::nullopt;
}

// The first four words of a line (the stretches between runs of blanks and tabs) and
// whether there are more than four.
struct Words {
    std::array<std::string_view, 4> word;
    size_t count = 0;
};

Words SplitWords(std::string_view line) {
    Words words;
    size_t at = 0;
    while (at < line.size() && words.count < words.word.size()) {
        while (at < line.size() && IsBlank(line[at])) ++at;
        const size_t start = at;
        while (at < line.size() && !IsBlank(line[at])) ++at;
        if (at > start) words.word[words.count++] = line.substr(start, at - start);
    }
    return words;
}

// The line as it is shown: a character outside Windows-1252 as "?" (in a copy made in
// `copy` only when there is one).
std::string_view Shown(std::string_view line, std::string& copy) {
    auto undefined = [](char c) { return IsUndefinedByte(static_cast<unsigned char>(c)); };
    if (std::none_of(line.begin(), line.end(), undefined)) return line;
    copy.assign(line);
    std::replace_if(copy.begin(), copy.end(), undefined, '?');
    return copy;
}

}  // namespace

void ReadAiLines(std::string_view bytes, const AiLineRules& rules, AiLineSink& sink) {
    std::string decoded;
    LineReader reader(DecodeAiText(bytes, decoded));
    std::string_view line;
    std::string copy;
    size_t number = 0;
    while (reader.Next(line)) {
        ++number;
        const std::string_view content = line.substr(0, line.find("//"));
        if (const std::optional<AiLineFault> fault = CharacterFault(content)) {
            sink.Unreadable(number, Shown(line, copy), *fault);
            continue;
        }
        const Words words = SplitWords(content);
        if (words.count == 0) continue;
        const bool weight = EqualsNoCase(words.word[0], "weight");
        const bool entry = (weight || EqualsNoCase(words.word[0], "limit")) && words.count >= 3 &&
                           (words.count == 3 || rules.ignoreWordsAfterValue);
        if (!entry) {
            sink.Unreadable(number, Shown(line, copy), AiLineFault::NotAnEntry);
            continue;
        }
        std::optional<std::string> value =
            weight ? AiWeightValue(words.word[2]) : AiLimitValue(words.word[2]);
        if (!value) {
            sink.Unreadable(number, Shown(line, copy),
                            weight ? AiLineFault::BadWeight : AiLineFault::BadLimit);
            continue;
        }
        sink.Entry({number, weight ? AiKey::Weight : AiKey::Limit, std::string(words.word[1]),
                    std::move(*value)},
                   Shown(line, copy));
    }
}

std::vector<std::string> AiTextLinesOf(std::string_view bytes) {
    std::string decoded;
    LineReader reader(DecodeAiText(bytes, decoded));
    std::vector<std::string> lines;
    std::string_view line;
    std::string copy;
    while (reader.Next(line)) lines.emplace_back(Shown(line, copy));
    return lines;
}

std::optional<std::string> AiWeightValue(std::string_view text) {
    double value = 0;
    if (!WeightTextRefusal(text).empty() || !ParseNumber(text, value)) return std::nullopt;
    return DecimalText(value);
}

std::optional<std::string> AiLimitValue(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(std::min(text.find_first_not_of('0'), text.size() - 1));
    // Ten digits at most: the range check below then cannot overflow.
    if (text.size() > 10) return std::nullopt;
    long long magnitude = 0;
    for (const char digit : text) magnitude = magnitude * 10 + (digit - '0');
    if (magnitude > (negative ? -static_cast<long long>(INT_MIN) : INT_MAX)) return std::nullopt;
    std::string value;
    if (negative && magnitude != 0) value = "-";
    value += text;
    return value;
}

void SkippedLines::Add(size_t line, std::string_view text, std::string_view why) {
    ++count_;
    if (kept_.size() >= kReportedLinesMax) return;
    kept_.push_back({line, std::string(text.substr(0, kReportedTextMax)), std::string(why)});
}

std::vector<std::string> SkippedLines::Told() const {
    std::vector<std::string> told;
    told.reserve(kept_.size() + 1);
    for (const SkippedLine& skipped : kept_) {
        std::string line = "line " + std::to_string(skipped.Line) + ": " + skipped.Text;
        if (!skipped.Why.empty()) line += " (" + skipped.Why + ")";
        told.push_back(std::move(line));
    }
    if (count_ > kept_.size()) {
        const size_t more = count_ - kept_.size();
        told.push_back("... and " + std::to_string(more) +
                       (more == 1 ? " more line was" : " more lines were") + " skipped");
    }
    return told;
}

std::string SkippedLines::Summary() const {
    std::string text = std::to_string(count_);
    text += count_ == 1 ? " line was skipped:" : " lines were skipped:";
    for (const std::string& line : Told()) {
        text += "\r\n";
        text += line;
    }
    return text;
}

}  // namespace common
