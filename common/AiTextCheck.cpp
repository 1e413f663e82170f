#include "common/AiTextCheck.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <utility>

#include "common/Text.h"

namespace common {

namespace {

// "did you mean" goes this many edits far, no farther.
constexpr size_t kMostEdits = 2;

// The edit distance of `a` and `b` (insertions, deletions, substitutions and swaps of two
// neighbouring characters, the slip of a typing hand) when it is at most kMostEdits, else
// kMostEdits + 1. Only the band of cells within kMostEdits of the diagonal can stay
// within the bound, and a row whose every cell is beyond it ends the search, so a name
// costs a few cells per character. `rows` holds three scratch rows.
size_t BoundedDistance(std::string_view a, std::string_view b, std::vector<size_t>& rows) {
    constexpr size_t kOver = kMostEdits + 1;
    if (a.size() > b.size()) std::swap(a, b);
    const size_t n = a.size();
    const size_t m = b.size();
    if (m - n > kMostEdits) return kOver;
    const size_t width = m + 1;
    rows.assign(3 * width, kOver);
    // Rows i - 2, i - 1 and i in turn, at (i % 3) * width.
    auto row = [&](size_t i) { return rows.data() + (i % 3) * width; };
    for (size_t j = 0; j <= std::min(m, kMostEdits); ++j) row(0)[j] = j;
    for (size_t i = 1; i <= n; ++i) {
        size_t* cur = row(i);
        const size_t* prev = row(i - 1);
        const size_t* before = row(i + 1);  // row i - 2
        const size_t first = i > kMostEdits ? i - kMostEdits : 1;
        const size_t last = std::min(m, i + kMostEdits);
        std::fill(cur, cur + width, kOver);
        if (first == 1) cur[0] = std::min(i, kOver);
        size_t best = cur[first - 1];
        for (size_t j = first; j <= last; ++j) {
            size_t value = std::min(
                {prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                value = std::min(value, before[j - 2] + 1);
            cur[j] = std::min(value, kOver);
            best = std::min(best, cur[j]);
        }
        if (best >= kOver) return kOver;
    }
    return row(n)[m];
}

// Lines that differ only in case name one thing; so does a weight line and a limit line
// apart from their key.
using FirstLines = std::map<std::pair<AiKey, std::string>, size_t>;

const char* KeyWord(AiKey key) {
    return key == AiKey::Weight ? "weight" : "limit";
}

// Hears the lines of the text and keeps what is to be told about them.
class Checker : public AiLineSink {
public:
    Checker(const AiCheckRules& rules, const AiNames& names) : rules_(rules), names_(names) {}

    void Entry(AiLine&& line, std::string_view) override {
        lastLine_ = line.Number;
        std::string lower = ToLower(line.Name);
        if (!names_.Knows(line.Name)) Add(line.Number, AiFindingKind::Unknown, Unknown(line.Name));
        auto [first, added] = firstLines_.try_emplace({line.Key, std::move(lower)}, line.Number);
        if (!added)
            Add(line.Number, AiFindingKind::Again,
                std::string("again: a second ") + KeyWord(line.Key) + " for " + line.Name +
                    " (the first is on line " + std::to_string(first->second) + ")");
        CheckRange(line);
    }

    void Unreadable(size_t number, std::string_view, AiLineFault fault) override {
        lastLine_ = number;
        Add(number, AiFindingKind::Unreadable, UnreadableWords(fault));
        if (rules_.stopsAtUnreadable && !stop_) stop_ = findings_.size() - 1;
    }

    // The findings, the game's stop told with the lines it never reads.
    std::vector<AiFinding> Findings() && {
        if (stop_) {
            AiFinding& stop = findings_[*stop_];
            stop.Text += "; the game stops reading here";
            if (lastLine_ == stop.Line + 1)
                stop.Text += ", so line " + std::to_string(lastLine_) + " is never read";
            else if (lastLine_ > stop.Line)
                stop.Text += ", so lines " + std::to_string(stop.Line + 1) + " to " +
                             std::to_string(lastLine_) + " are never read";
        }
        return std::move(findings_);
    }

private:
    void Add(size_t line, AiFindingKind kind, std::string text) {
        findings_.push_back({line, kind, std::move(text)});
    }

    // The words for an unknown name, the search for a close name made once per name.
    const std::string& Unknown(const std::string& name) {
        auto known = unknown_.find(name);
        if (known == unknown_.end())
            known = unknown_.emplace(name, UnknownWords(name, names_)).first;
        return known->second;
    }

    void CheckRange(const AiLine& line) {
        const std::string what = std::string("range: the ") + KeyWord(line.Key) + " " + line.Value;
        if (line.Key == AiKey::Weight) {
            double weight = 0;
            if (!ParseNumber(line.Value, weight)) return;
            if (weight < 0)
                Add(line.Number, AiFindingKind::Range, what + " of " + line.Name + " is below 0");
            else if (rules_.weightMost && weight > *rules_.weightMost)
                Add(line.Number, AiFindingKind::Range,
                    what + " of " + line.Name + " is above " + DecimalText(*rules_.weightMost) +
                        ", which the game takes instead");
            return;
        }
        long long limit = 0;
        const char* end = line.Value.data() + line.Value.size();
        if (std::from_chars(line.Value.data(), end, limit).ptr != end) return;
        if (limit < rules_.limitLeast) {
            std::string text =
                what + " of " + line.Name + " is below " + std::to_string(rules_.limitLeast);
            if (!rules_.limitLeastMeaning.empty())
                text += " (" + std::to_string(rules_.limitLeast) + " means " +
                        std::string(rules_.limitLeastMeaning) + ")";
            Add(line.Number, AiFindingKind::Range, std::move(text));
        } else if (rules_.limitMost && limit > *rules_.limitMost) {
            Add(line.Number, AiFindingKind::Range,
                what + " of " + line.Name + " is above " + std::to_string(*rules_.limitMost) +
                    ", which the game takes instead");
        }
    }

    const AiCheckRules& rules_;
    const AiNames& names_;
    std::vector<AiFinding> findings_;
    FirstLines firstLines_;
    std::map<std::string, std::string> unknown_;
    std::optional<size_t> stop_;  // the finding where the game stops
    size_t lastLine_ = 0;         // the last line that is no comment and not empty
};

}  // namespace

namespace {

// Calls `visit` with `text` and every text made of it by deleting one or two characters
// (a text may come more than once).
template <typename Visit>
void ForEachDeletion(std::string_view text, Visit&& visit) {
    visit(std::string_view(text));
    std::string once, twice;
    for (size_t i = 0; i < text.size(); ++i) {
        once.assign(text.substr(0, i));
        once.append(text.substr(i + 1));
        visit(std::string_view(once));
        for (size_t j = i; j < once.size(); ++j) {
            twice.assign(once, 0, j);
            twice.append(once, j + 1);
            visit(std::string_view(twice));
        }
    }
}

}  // namespace

void AiNames::Add(std::string_view name) {
    std::string lower = ToLower(name);
    if (byLower_.count(lower) != 0) return;
    lower_.push_back(lower);
    byLower_.emplace(std::move(lower), std::string(name));
}

void AiNames::AddUnit(std::string_view name) {
    Add(name);
}

void AiNames::AddCategory(std::string_view name) {
    hasCategories_ = true;
    Add(name);
}

bool AiNames::Knows(std::string_view name) const {
    return byLower_.count(ToLower(name)) != 0;
}

namespace {

// The slot of the open hash table where the search for `hash` starts; the table's size is
// a power of two.
size_t FirstSlot(size_t hash, size_t slots) {
    // Mixed, so hashes that differ only in their high bits spread too.
    return (hash * 0x9E3779B97F4A7C15ull >> 17) & (slots - 1);
}

}  // namespace

void AiNames::Index() const {
    if (indexed_ == lower_.size()) return;
    std::vector<std::pair<size_t, size_t>> deletions;
    const std::hash<std::string_view> hash;
    for (size_t place = 0; place < lower_.size(); ++place)
        ForEachDeletion(lower_[place], [&](std::string_view deleted) {
            deletions.emplace_back(hash(deleted), place);
        });
    std::sort(deletions.begin(), deletions.end());
    deletions.erase(std::unique(deletions.begin(), deletions.end()), deletions.end());
    keys_.clear();
    starts_.clear();
    names_.clear();
    for (const auto& [key, place] : deletions) {
        if (keys_.empty() || keys_.back() != key) {
            keys_.push_back(key);
            starts_.push_back(names_.size());
        }
        names_.push_back(place);
    }
    starts_.push_back(names_.size());
    size_t slots = 16;
    while (slots < 2 * keys_.size()) slots *= 2;
    slots_.assign(slots, 0);
    for (size_t k = 0; k < keys_.size(); ++k) {
        size_t slot = FirstSlot(keys_[k], slots);
        while (slots_[slot] != 0) slot = (slot + 1) & (slots - 1);
        slots_[slot] = k + 1;
    }
    indexed_ = lower_.size();
}

std::string AiNames::Closest(std::string_view name) const {
    // No names, no index to look in (its table would have no slots).
    if (lower_.empty()) return {};
    Index();
    const std::string lower = ToLower(name);
    // Every name sharing a deletion with the query (a hash may also match by chance: the
    // distance decides).
    const std::hash<std::string_view> hash;
    std::vector<size_t> candidates;
    ForEachDeletion(lower, [&](std::string_view deleted) {
        const size_t key = hash(deleted);
        for (size_t slot = FirstSlot(key, slots_.size()); slots_[slot] != 0;
             slot = (slot + 1) & (slots_.size() - 1)) {
            const size_t k = slots_[slot] - 1;
            if (keys_[k] != key) continue;
            const auto first = names_.begin() + static_cast<std::ptrdiff_t>(starts_[k]);
            const auto last = names_.begin() + static_cast<std::ptrdiff_t>(starts_[k + 1]);
            candidates.insert(candidates.end(), first, last);
            break;
        }
    });
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    std::vector<size_t> rows;
    const std::string* closest = nullptr;
    size_t closestDistance = kMostEdits + 1;
    for (const size_t place : candidates) {
        const std::string& candidate = lower_[place];
        const size_t distance = BoundedDistance(lower, candidate, rows);
        if (distance < closestDistance ||
            (distance == closestDistance && closest && candidate < *closest)) {
            closest = &candidate;
            closestDistance = distance;
        }
    }
    return closest ? byLower_.at(*closest) : std::string();
}

std::vector<AiFinding> CheckAiText(std::string_view bytes, const AiCheckRules& rules,
                                   const AiNames& names) {
    Checker checker(rules, names);
    ReadAiLines(bytes, rules.lines, checker);
    return std::move(checker).Findings();
}

std::string AiFindingLine(std::string_view file, const AiFinding& finding) {
    std::string line(file);
    line += ':';
    line += std::to_string(finding.Line);
    line += ": ";
    line += finding.Text;
    return line;
}

std::string UnreadableWords(AiLineFault fault) {
    switch (fault) {
        case AiLineFault::BadWeight:
            return "unreadable: the weight is no number";
        case AiLineFault::BadLimit:
            return "unreadable: the limit is no whole number from -2147483648 to 2147483647 "
                   "written in digits";
        case AiLineFault::NotWindows1252:
            return "unreadable: a character outside Windows-1252";
        case AiLineFault::ControlCharacter:
            return "unreadable: a control character";
        case AiLineFault::NotAnEntry:
        default:
            return "unreadable: not \"weight NAME VALUE\" or \"limit NAME VALUE\"";
    }
}

std::string UnknownWords(std::string_view name, const AiNames& names) {
    std::string text = "unknown: ";
    text += name;
    text += names.HasCategories() ? " is no unit and no category" : " is no unit";
    const std::string closest = names.Closest(name);
    if (!closest.empty()) text += "; did you mean " + closest + "?";
    return text;
}

}  // namespace common
