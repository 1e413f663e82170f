#pragma once

#include <string>
#include <string_view>

// Paths kept in the programs' stores and in lists read from disk. The programs write them
// in UTF-8, as the core keeps paths; the original Windows program, and stores copied from
// it, wrote them in Windows-1252 ("tadir=C:\Jeux\Modèles\" with the byte E8).
namespace common {

// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing beyond
// U+10FFFF). Plain ASCII is.
bool IsUtf8(std::string_view text);

// Windows-1252 bytes as the same characters in UTF-8. The five bytes the code page leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of that value.
std::string Utf8FromCp1252(std::string_view bytes);

// A path as read from a store or a list, as the core takes it: unchanged when it is
// UTF-8, read as Windows-1252 when it is not. No path the programs write is changed, and
// a folder named in an old store is found under the name its characters spell.
std::string PathFromStore(std::string_view stored);

}  // namespace common
