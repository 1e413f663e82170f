#include "kelvrin/profile/AiText.h"

#include "kelvrin/profile/UnitListModel.h"

namespace kelvrin {

namespace {

constexpr std::string_view kLimitWord = "limit  ";
constexpr std::string_view kWeightWord = "weight ";

size_t SizeHint(const std::vector<UnitRow>& rows) {
    size_t size = 128;
    for (const UnitRow& row : rows)
        size += 2 * row.Text.size() + row.Weight.size() + row.Limit.size() + 20;
    return size;
}

}  // namespace

std::string AiText(const std::vector<UnitRow>& rows) {
    std::string out;
    out.reserve(SizeHint(rows));
    out += kAiHeader;
    common::AppendAiHeading(out, kAiLimitsHeading);
    for (const UnitRow& row : rows)
        if (row.Checked) common::AppendAiEntry(out, kLimitWord, row.Text, row.Limit);
    common::AppendAiHeading(out, kAiWeightsHeading);
    for (const UnitRow& row : rows)
        if (row.Checked) common::AppendAiEntry(out, kWeightWord, row.Text, row.Weight);
    return out;
}

std::string SavedAiText(const std::vector<UnitRow>& rows) {
    std::string out = AiText(rows);
    out += kAiLineEnd;
    return out;
}

std::string GetField(size_t n, std::string_view line, std::string_view separator) {
    if (n == 0) return {};
    if (separator.empty()) return n == 1 ? std::string(line) : std::string();
    size_t start = 0;
    for (size_t word = 1;; ++word) {
        const size_t end = line.find(separator, start);
        if (word == n)
            return std::string(line.substr(start, end == line.npos ? line.npos : end - start));
        if (end == line.npos) return {};
        // A run of separators is one.
        start = end + separator.size();
        while (line.substr(start, separator.size()) == separator) start += separator.size();
    }
}

AiImportResult ImportAiText(ProfileStore& store, std::string_view text) {
    AiImportResult result;
    size_t pos = 0;
    while (pos < text.size()) {
        // A line ends at CR; a LF right after it belongs to the line end, a lone LF is
        // part of the line.
        size_t end = text.find('\r', pos);
        if (end == text.npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (pos < text.size() && text[pos] == '\n' && end < text.size()) ++pos;
        if (line.empty()) continue;
        ++result.Lines;
        const std::string key = GetField(1, line);
        const std::string section = GetField(2, line);
        if (key.empty() || section.empty()) {
            ++result.Skipped;
            continue;
        }
        if (store.Write(section, key, GetField(3, line)))
            ++result.Stored;
        else
            ++result.Skipped;
    }
    return result;
}

}  // namespace kelvrin
