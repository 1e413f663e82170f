#pragma once

#include <QString>
#include <string>
#include <string_view>

// The texts of the game and of the stores are 8-bit Windows-1252 bytes, one character per
// byte; the windows show Unicode. These convert at the window's edge. Latin-1 differs from
// Windows-1252 in 0x80-0x9F (the euro sign, curly quotes, dashes, S and Z with caron...).
//
// File paths are not game text: they go through QFile::encodeName and decodeName, the
// host's own file name encoding.
namespace common::gui {

// Every byte as its Windows-1252 character; the five bytes that code page leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) come through as the control characters of
// the same value, so no byte is lost.
QString FromCp1252(std::string_view bytes);

// Every character as its Windows-1252 byte; a character that code page cannot hold
// becomes "?".
std::string ToCp1252(const QString& text);

// Windows-1252 text of lines ended with CR LF as a text box shows it: each CR LF one line
// break.
QString FromCp1252Lines(std::string_view bytes);

// A file path of the core as the host spells it, and back.
QString PathToQString(const std::string& path);
std::string PathFromQString(const QString& path);

}  // namespace common::gui
