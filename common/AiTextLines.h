#pragma once

#include <string>
#include <string_view>

#include "common/MessageText.h"

// The lines of the AI text both games read: a header, headed sections, and one entry
// line per limit or weight. Which sections there are, their headings and which rows go
// in are each program's own. Inline: the texts are built a line at a time for every
// unit.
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

}  // namespace common
