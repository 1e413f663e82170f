#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/AiTextLines.h"

// Checking an AI text before the game reads it: every line read through ReadAiLines as the
// program reads it, against the names of the installation, with each game's own rules.
// `vuz-cli check-ai`, `kelvrin-cli check-ai`, "Check AI Text..." and the imports' reports
// all take their words from here.
namespace common {

// How one game reads an AI text.
struct AiCheckRules {
    AiLineRules lines;
    // The game stops reading at the first line it cannot read (TA:Kingdoms); the lines
    // below it are never read.
    bool stopsAtUnreadable = false;
    // The least limit the game takes as it is (-1 is TA:Kingdoms' "no limit").
    long long limitLeast = 0;
    // What the least limit means to the player, told after it when set ("no limit").
    std::string_view limitLeastMeaning;
    // The largest weight and limit the game takes as they are; a larger one is clamped.
    // Unset: the game takes every value its reader holds.
    std::optional<double> weightMost;
    std::optional<long long> limitMost;
};

// The names an AI text may give: the installation's units and the program's categories,
// compared without regard to case.
class AiNames {
public:
    void AddUnit(std::string_view name);
    void AddCategory(std::string_view name);
    bool HasCategories() const { return hasCategories_; }
    bool Empty() const { return byLower_.empty(); }
    bool Knows(std::string_view name) const;
    // The known name (as first added) closest to `name` within two edits (an insertion,
    // deletion or substitution of a character or a swap of two neighbouring ones, case not
    // counted); of names as close, the first without regard to case. Empty when none is
    // that close.
    std::string Closest(std::string_view name) const;

private:
    void Add(std::string_view name);
    void Index() const;
    // Names by their lower-case form, and the lower-case forms in the order added.
    std::unordered_map<std::string, std::string> byLower_;
    std::vector<std::string> lower_;
    // The search index, made at the first Closest: the hash of every text that is a
    // lower-case name with at most two characters deleted, and the names it comes from.
    // Two names within two edits share such a text, so a search looks up the query's own
    // deletions instead of measuring every name. The distinct hashes sit in an open
    // hash table (`slots_`, their place in keys_ plus 1); the places in lower_ of the
    // names of keys_[k] are names_[starts_[k]] up to names_[starts_[k + 1]].
    mutable std::vector<size_t> keys_;
    mutable std::vector<size_t> starts_;
    mutable std::vector<size_t> names_;
    mutable std::vector<size_t> slots_;
    mutable size_t indexed_ = 0;  // how many names of lower_ the index holds
    bool hasCategories_ = false;
};

enum class AiFindingKind { Unreadable, Unknown, Again, Range };

// One thing to tell about one line: its number (from 1) and plain words in Windows-1252,
// beginning with the kind ("unreadable: ...", "unknown: ...", "again: ...", "range: ...").
struct AiFinding {
    size_t Line = 0;
    AiFindingKind Kind = AiFindingKind::Unreadable;
    std::string Text;
};

// The findings of an AI text's bytes, in the order of its lines (a line may have several).
// The text a program saves has none.
std::vector<AiFinding> CheckAiText(std::string_view bytes, const AiCheckRules& rules,
                                   const AiNames& names);

// "FILE:LINE: TEXT", the form editors and terminals link to; FILE as given.
std::string AiFindingLine(std::string_view file, const AiFinding& finding);

// The words of each finding, shared with the imports' reports.
// "unreadable: " and why the line cannot be read.
std::string UnreadableWords(AiLineFault fault);
// "unknown: NAME is no unit[ and no category][; did you mean CLOSEST?]".
std::string UnknownWords(std::string_view name, const AiNames& names);

// What the imports of both programs share as they read an AI text: every line that cannot
// be read is kept among the skipped lines in the check's words, and Skip keeps a line the
// import leaves out for its own reason. What a line that can be read gives is each
// import's own (Entry).
class AiImportLines : public AiLineSink {
public:
    explicit AiImportLines(SkippedLines& skipped) : skipped_(skipped) {}

    void Unreadable(size_t number, std::string_view text, AiLineFault fault) final {
        skipped_.Add(number, text, UnreadableWords(fault));
    }

protected:
    void Skip(const AiLine& line, std::string_view text, std::string_view why) {
        skipped_.Add(line.Number, text, why);
    }

private:
    SkippedLines& skipped_;
};

}  // namespace common
