#pragma once

#include <string>
#include <string_view>
#include <vector>

// Steam's list of its game libraries, the text file "libraryfolders.vdf" (Valve's KeyValues
// text: quoted or bare words, braces, `//` comments, `\\` and `\"` escapes in quotes).
namespace common {

// The most bytes of a "libraryfolders.vdf" read; a real one is a few kilobytes.
inline constexpr size_t kMaxLibraryFoldersBytes = size_t{1} << 20;

// The library folders named in the text of a "libraryfolders.vdf", in the order given,
// unescaped: the "path" of each numbered block (`"libraryfolders" { "0" { "path" "..." } }`)
// and, in the older form, each numbered key's own value (`"LibraryFolders" { "1" "D:\\x" }`).
// Text that breaks the format ends the reading there; what was read before stays. At most
// 256 folders; nesting deeper than 32 braces ends the reading.
std::vector<std::string> ParseLibraryFolders(std::string_view text);

}  // namespace common
