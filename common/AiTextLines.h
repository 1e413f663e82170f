#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/MessageText.h"

// The lines of the AI text both games read: a header, headed sections, and one entry
// line per limit or weight. Which sections there are, their headings and which rows go
// in are each program's own. The writing helpers are inline: the texts are built a line
// at a time for every unit.
namespace common {

inline constexpr std::string_view kAiLineEnd = "\r\n";

// Two line ends, the heading, two line ends; the section's entries follow.
inline void AppendAiHeading(std::string& out, std::string_view heading) {
    out += kAiLineEnd;
    out += kAiLineEnd;
    out += heading;
    out += kAiLineEnd;
    out += kAiLineEnd;
}

// One entry: a line end, then the word (with its blanks, "limit  " or "weight "), the
// name, a blank and the value. Texts are appended as they are.
inline void AppendAiEntry(std::string& out, std::string_view word, std::string_view name,
                          std::string_view value) {
    out += kAiLineEnd;
    out += word;
    out += name;
    out += ' ';
    out += value;
}

// The message box text of an AI file that could not be written:
// "The AI file PATH could not be written: REASON", the path and the system's reason UTF-8.
inline std::string AiWriteFailure(std::string_view path, std::string_view reason) {
    std::string text = "The AI file ";
    text += MessagePath(path);
    text += " could not be written: ";
    text += MessageUtf8(reason);
    return text;
}

// ---- Reading an AI text back ----------------------------------------------------------
//
// Both programs, their tools and any later checker read AI lines through ReadAiLines, so
// one text reads the same everywhere. What each program then does with the lines it read
// is its own.

// The largest number of unreadable lines a report keeps, and the characters kept of each.
inline constexpr size_t kReportedLinesMax = 100;
inline constexpr size_t kReportedTextMax = 200;

enum class AiKey { Limit, Weight };

// A line that sets a value: `weight NAME VALUE` or `limit NAME VALUE`.
struct AiLine {
    size_t Number = 0;  // from 1
    AiKey Key = AiKey::Limit;
    std::string Name;   // Windows-1252, as written
    std::string Value;  // as it is stored (AiWeightValue, AiLimitValue)
};

// Why a line could not be read.
enum class AiLineFault {
    NotAnEntry,       // not a key word, a name and a value
    BadWeight,        // a weight the weights dialog refuses
    BadLimit,         // a limit that is no whole number written in decimal digits
    NotWindows1252,   // a character outside Windows-1252 (or a broken UTF-8/UTF-16 one)
    ControlCharacter  // a control character other than a tab
};

// Where the two programs read a line differently.
struct AiLineRules {
    // Words after the value are ignored (Kelvrin); else they make the line unreadable (Vuz).
    bool ignoreWordsAfterValue = false;
};

// Hears the lines of an AI text in the order of the text.
class AiLineSink {
public:
    virtual ~AiLineSink() = default;
    // `text` is the whole line, without its line end, in Windows-1252 (a character outside
    // it shown as "?"), for telling the line.
    virtual void Entry(AiLine&& line, std::string_view text) = 0;
    virtual void Unreadable(size_t number, std::string_view text, AiLineFault fault) = 0;
};

// Reads an AI text file's bytes as Windows editors save them: a UTF-8 byte-order mark is
// skipped and the rest read as UTF-8; UTF-16 LE and BE with their mark are decoded; without
// a mark the bytes are Windows-1252. Lines end at CR LF, LF or CR. "//" starts a comment
// to the end of the line; a line left empty (or blanks and tabs only) is passed over.
// Every other line must be a key word ("weight" or "limit", any case), a name and a value,
// separated by runs of blanks or tabs (more words as `rules` says); a character outside
// Windows-1252 or a control character before the comment makes the line unreadable.
void ReadAiLines(std::string_view bytes, const AiLineRules& rules, AiLineSink& sink);

// The lines of an AI text as ReadAiLines numbers them (the first is element 0), in
// Windows-1252 with a character outside it shown as "?", for showing the text.
std::vector<std::string> AiTextLinesOf(std::string_view bytes);

// The weight of an AI line as the weights dialog takes it: a number (the dialog's
// refusal rule), stored as its decimal text ("+3" -> "3", "007" -> "7", "1.50" -> "1.5",
// "1e2" -> "100"); none for text the dialog refuses ("abc", "", "1,5").
std::optional<std::string> AiWeightValue(std::string_view text);
// The limit of an AI line: a whole number written in decimal digits with an optional
// sign, within -2147483648..2147483647 (what the game can hold), stored without the plus
// sign and leading zeros ("+3" -> "3", "007" -> "7", "-1" -> "-1"); none for anything else
// ("2.5", "1e2", "abc"), which the game would read as another number.
std::optional<std::string> AiLimitValue(std::string_view text);

// A line left out of an import, with its number, its text (cut to kReportedTextMax) and
// why it was left out, in the words the AI text check uses ("unreadable: ...").
struct SkippedLine {
    size_t Line = 0;
    std::string Text;
    std::string Why;
};

// The lines an import left out, as they are told: the first kReportedLinesMax, each cut to
// kReportedTextMax characters, and how many there were in all. Memory stays proportional
// to the lines kept, however many are added.
class SkippedLines {
public:
    void Add(size_t line, std::string_view text, std::string_view why = {});
    const std::vector<SkippedLine>& Kept() const { return kept_; }
    size_t Count() const { return count_; }
    bool Empty() const { return count_ == 0; }
    // "line N: TEXT (WHY)" ("line N: TEXT" without a why) for each line kept, then "... and N more
    // lines were skipped" when some were not kept.
    std::vector<std::string> Told() const;
    // What a window tells: "N lines were skipped:" and the lines of Told(), each on a line
    // of its own (CR LF).
    std::string Summary() const;

private:
    std::vector<SkippedLine> kept_;
    size_t count_ = 0;
};

}  // namespace common
