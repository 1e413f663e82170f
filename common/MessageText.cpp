#include "common/MessageText.h"

#include <algorithm>

#include "common/Platform.h"

namespace common {

namespace {

// Marks already in a part (from a message placed inside another) are dropped: the whole
// part is UTF-8 anyway, and nested marks would end it early.
void AppendWithoutMarks(std::string& out, std::string_view text) {
    for (const char c : text)
        if (c != kUtf8Start && c != kUtf8End) out += c;
}

}  // namespace

std::string MessagePath(std::string_view path) {
    std::string text(1, kUtf8Start);
    AppendWithoutMarks(text, path);
    if (platform::kPathSeparator != '/')
        std::replace(text.begin(), text.end(), '/', platform::kPathSeparator);
    text += kUtf8End;
    return text;
}

std::string MessageUtf8(std::string_view utf8) {
    std::string text(1, kUtf8Start);
    AppendWithoutMarks(text, utf8);
    text += kUtf8End;
    return text;
}

std::string PlainMessage(std::string_view message) {
    std::string text;
    text.reserve(message.size());
    AppendWithoutMarks(text, message);
    return text;
}

}  // namespace common
