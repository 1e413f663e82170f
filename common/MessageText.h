#pragma once

#include <string>
#include <string_view>

// The texts of message boxes and of the tools' errors hold two kinds of text: the game's and
// the stores' (Windows-1252 bytes, as every fixed text of the programs) and paths, with the
// errors the core tells about them (UTF-8). Decoded as one kind, a store under
// "/home/zoë" would show as "zoÃ«". So a message is built as Windows-1252 text with each
// UTF-8 part placed between two marks, bytes no game text or path holds; the window decodes
// each part from its own kind (common::gui::MessageToQString), the tools print the message
// without the marks (PlainMessage).
namespace common {

inline constexpr char kUtf8Start = '\x01';
inline constexpr char kUtf8End = '\x02';

// A path as part of a message: UTF-8 between the marks, its separators the host's
// ("C:/Games" as a toolkit may give it is shown "C:\Games" on Windows).
std::string MessagePath(std::string_view path);

// A UTF-8 text as part of a message: an error the core told about a file ("cannot write
// /home/zoë/ov.ini: Permission denied"), between the marks, unchanged.
std::string MessageUtf8(std::string_view text);

// The message without its marks: paths in UTF-8 among the Windows-1252 text, byte for byte
// what was put in. What the tools print and the tests compare.
std::string PlainMessage(std::string_view message);

}  // namespace common
