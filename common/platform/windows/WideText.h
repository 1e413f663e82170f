#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The UTF-16 side of the Windows host, shared by its platform files only: texts and paths
// are UTF-8 in the programs and become UTF-16 at the system's W functions.
namespace common::platform {

// `text`, read in `codePage` (UTF-8 unless told), in UTF-16.
std::wstring Wide(std::string_view text, UINT codePage = CP_UTF8);

// `wide` in UTF-8.
std::string Utf8(std::wstring_view wide);

// The path text `path` in UTF-16 as the system takes it: the long form where it is long
// (ToPath).
std::wstring WidePath(const std::string& path);

// `wide` without the prefix of the long form ToPath adds: the path as the user and the
// stores see it.
std::wstring WithoutLongPrefix(std::wstring_view wide);

}  // namespace common::platform
