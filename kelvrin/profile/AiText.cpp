/*
 * Builds the AI text from the checked unit rows and reads such a text back into the profile store.
 * AiText writes the header, then the limits heading with one limit entry per checked row, then the
 * weights heading with one weight entry per checked row, both passes in row order. SavedAiText
 * adds one line end. ImportAiText first has ImportedValues collect every readable line, then
 * writes the values in text order, so the store is touched only after the whole text has been
 * read.
 */
#include "kelvrin/profile/AiText.h"

#include "kelvrin/profile/Names.h"
#include "kelvrin/profile/UnitListModel.h"

namespace kelvrin {

namespace {

// Both words are seven characters long, so the identifiers after them start in the same column.
constexpr std::string_view kLimitWord = "limit  ";
constexpr std::string_view kWeightWord = "weight ";

// Estimates the text's length so AiText reserves once: 128 for the header and headings, then per
// row its text twice (once per section), its weight and limit, and 20 for words, spaces and line
// ends. Unchecked rows are counted too.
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

// Walks the line one separator at a time, counting words from 1. Example: GetField(2, "a  b c")
// finds the first space at 1 for word 1, skips the run to start 3, and returns "b" up to the space
// at 4.
std::string GetField(size_t n, std::string_view line, std::string_view separator) {
    if (n == 0) return {};
    // An empty separator would match at every position without moving start, so the whole line is
    // word 1.
    if (separator.empty()) return n == 1 ? std::string(line) : std::string();
    size_t start = 0;
    for (size_t word = 1;; ++word) {
        const size_t end = line.find(separator, start);
        if (word == n)
            return std::string(line.substr(start, end == line.npos ? line.npos : end - start));
        // The line ends before word n.
        if (end == line.npos) return {};
        // A run of separators is one.
        start = end + separator.size();
        while (line.substr(start, separator.size()) == separator) start += separator.size();
    }
}

namespace {

// One value to store, from one line.
struct ImportedValue {
    std::string Section;
    std::string_view Key;
    std::string Value;
};

// Keeps the values of the lines read, in the order of the text; skips the lines that
// cannot be stored.
class ImportedValues : public common::AiImportLines {
public:
    ImportedValues(std::vector<ImportedValue>& values, common::SkippedLines& skipped)
        : AiImportLines(skipped), values_(values) {}

    // A line whose key is not Weight is stored under the limit key.
    void Entry(common::AiLine&& line, std::string_view text) override {
        // A section name with "]" would not read back as the same section.
        if (line.Name.find(']') != std::string::npos) {
            Skip(line, text, "not imported: a name with \"]\" cannot be stored");
            return;
        }
        // Key views the constant key names, which last for the whole program, so it outlives the
        // line it came from.
        values_.push_back({std::move(line.Name),
                           line.Key == common::AiKey::Weight ? kWeightKey : kLimitKey,
                           std::move(line.Value)});
    }

private:
    std::vector<ImportedValue>& values_;
};

}  // namespace

// Stored counts only the writes the store accepted; two lines for the same unit and key are both
// written, the later one after the earlier.
AiImportResult ImportAiText(ProfileStore& store, std::string_view text) {
    AiImportResult result;
    std::vector<ImportedValue> values;
    ImportedValues reader(values, result.Skipped);
    common::ReadAiLines(text, kAiLineRules, reader);
    for (const ImportedValue& value : values)
        if (store.Write(value.Section, value.Key, value.Value)) ++result.Stored;
    return result;
}

}  // namespace kelvrin
