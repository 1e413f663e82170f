#pragma once

#include <string>
#include <string_view>

// Folders the programs name the Windows way, mapped to this host. No Qt here.
namespace common::gui {

// A starting folder or save path that begins with the root of drive C ("c:\", any case)
// names the user's home folder outside Windows: "c:\" gives the home folder, "c:\Games\x"
// gives the home folder joined with "Games/x". Anything else comes back unchanged; on
// Windows every path does.
std::string HostFolder(std::string_view folder);

// A dialog filter as the programs write it ("*.vuz", or pairs "Text (*.txt)|*.txt|...")
// in the toolkit's form ("Text (*.txt);;..."): a pair becomes its description; a lone
// pattern becomes "PATTERN (PATTERN)". Empty for an empty filter.
std::string ToolkitFilter(std::string_view filter);

}  // namespace common::gui
