#include "vuz/catalogue/ArchiveNames.h"

#include "common/Files.h"
#include "common/NamesNoCase.h"
#include "common/Text.h"

namespace vuz {

namespace {

bool IsX(char c) {
    return c == 'x' || c == 'X';
}

// The last three characters of a name (the whole name when it is shorter).
std::string_view LastThree(std::string_view name) {
    return name.size() <= 3 ? name : name.substr(name.size() - 3);
}

}  // namespace

bool IsArchiveNameEnabled(std::string_view path) {
    const std::string name = common::FileNameOf(path);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos || dot + 1 >= name.size() || !IsX(name[dot + 1]);
}

std::string SwitchedArchiveName(std::string_view path, bool on) {
    const std::string name = common::FileNameOf(path);
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return name;
    std::string out = name.substr(0, dot);
    out += on ? "." : ".x";
    out += LastThree(name);
    return out;
}

std::string EnabledArchiveName(std::string_view path) {
    if (IsArchiveNameEnabled(path)) return common::FileNameOf(path);
    return SwitchedArchiveName(path, true);
}

std::string ToggledArchiveName(std::string_view path) {
    return SwitchedArchiveName(path, !IsArchiveNameEnabled(path));
}

bool ArchiveNameTaken(std::string_view folder, std::string_view name) {
    return !common::FindFileNoCase(folder, name).empty();
}

bool ArchivePathEnabled(std::string_view path) {
    // Deliberately the fourth character from the end of the whole path, not the character
    // after a dot: `ab.xy` reads as on here while its name reads as off above.
    return path.size() < 4 || !IsX(path[path.size() - 4]);
}

}  // namespace vuz
