#pragma once

#include <string>
#include <string_view>

// The on/off state of an archive lives in its file name alone: a switched-off archive has
// an x right after the dot of its extension (totala1.hpi is on, totala1.xhpi is off).
//
// All functions work on the file name part of a path (after the last separator) and look
// at its last dot, so a name such as tot.v2.hpi keeps its middle part when switched
// (tot.v2.xhpi). For names with one dot the last dot is the first dot.
namespace vuz {

// False when the character right after the last dot is x (either case); true otherwise,
// also when there is no dot.
bool IsArchiveNameEnabled(std::string_view path);

// The file name with that x removed (the part before the dot, a dot, and the last three
// characters) when it is there; else the file name unchanged. Always a bare file name.
std::string EnabledArchiveName(std::string_view path);

// The file name switched: with the x, the part before the dot, a dot and the last three
// characters; without it, the part before the dot, ".x" and the last three characters.
// A name without a dot comes back unchanged. Always a bare file name.
std::string ToggledArchiveName(std::string_view path);

// The file name this archive gets when switched on (`on`) or off. A name without a dot
// comes back unchanged.
std::string SwitchedArchiveName(std::string_view path, bool on);

// Whether `folder` ("" = the current folder) holds a file named `name` in any spelling of
// case. Such a file refuses a rename to `name`: names compare without case, so it is the
// same name, whatever the host's file system makes of it.
bool ArchiveNameTaken(std::string_view folder, std::string_view name);

// The state read from a full archive path: false when the fourth character from the end
// is x (either case); an empty or short path reads as switched on.
bool ArchivePathEnabled(std::string_view path);

}  // namespace vuz
