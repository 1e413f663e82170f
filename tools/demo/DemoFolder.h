#pragma once

#include <string>
#include <string_view>

// What both demo writers (vuz-cli demo, kelvrin-cli demo) do to lay out their folders:
// the folder they were given made absolute, folders made with reasons that name them, the
// game folder taken only when it is new, empty or their own, and files written atomically.
namespace demo {

// `dir` made absolute and normal, without a trailing separator (unless it is a root).
std::string AbsoluteFolder(const std::string& dir);

// Creates `path` (and its parents) unless it is already a folder. `name` is how the reason
// names it, empty for the folder the reason is reported against.
bool MakeFolder(const std::string& path, const std::string& name, std::string& error);

// Whether the game folder `game` is new, empty or already the demo's: it holds the note
// `noteName` (any case) that the demo writes first. Else `error` says that the folder
// (named `shownName`) holds files that `writer` ("vuz-cli demo") did not write.
bool GameFolderIsOurs(const std::string& game, std::string_view noteName,
                      std::string_view shownName, std::string_view writer, std::string& error);

// Writes `bytes` atomically to the file `name` of `folder`; a failure names the file as
// `shownFolder`/`name`.
bool WriteFile(const std::string& folder, const std::string& shownFolder, const char* name,
               std::string_view bytes, std::string& error);

}  // namespace demo
