// Fuzz target for Steam's "libraryfolders.vdf" reader: any text gives a list of folders,
// each one a value of the text, never more than the reader's limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/SteamLibraryFolders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto folders = common::ParseLibraryFolders(text);
    // A folder is never longer than the text it came from, nor empty.
    for (const auto& folder : folders)
        if (folder.empty() || folder.size() > text.size()) std::abort();
    if (folders.size() > 256) std::abort();
    return 0;
}
