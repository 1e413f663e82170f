#pragma once

#include <QString>
#include <string>
#include <string_view>

// The texts of the game and of the stores are 8-bit Windows-1252 bytes, one character per
// byte; the windows show Unicode. These convert at the window's edge. Latin-1 differs from
// Windows-1252 in 0x80-0x9F (the euro sign, curly quotes, dashes, S and Z with caron...).
//
// File paths are not game text: the core keeps them as UTF-8 (platform::ToPath), so they
// cross between the windows and the core as UTF-8 and nothing else, never through the
// system's 8-bit code page, which on Windows cannot hold "Ω" or a Cyrillic user name.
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

// A message of the core (MessageText.h) as a message box shows it: its Windows-1252 text
// and its UTF-8 parts (paths, errors about files) each decoded from their own kind.
QString MessageToQString(std::string_view message);

// A path of the core (UTF-8) as a window shows or hands it to the toolkit.
QString PathToQString(std::string_view path);

// A path the toolkit gives (a file dialog's answer, an argument) as the core takes it:
// UTF-8 with the host's separators (Qt writes "C:/Users" on Windows; the core, its
// messages and its stores write "C:\Users").
std::string PathFromQString(const QString& path);

}  // namespace common::gui
