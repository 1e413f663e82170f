#include "kelvrin/profile/ProfileStore.h"

#include "kelvrin/catalogue/ProgramFiles.h"

namespace kelvrin {

ProfileStore::ProfileStore(std::string_view programFolder)
    : path_(StorePath(programFolder)), ini_(path_) {}

std::string ProfileStore::Read(std::string_view section, std::string_view key) {
    return ini_.read(section, key);
}

bool ProfileStore::Write(std::string_view section, std::string_view key, std::string_view value) {
    return ini_.write(section, key, value);
}

std::string ProfileStore::ReadOrDefault(std::string_view section, std::string_view key,
                                        std::string_view fallback) {
    std::string value = ini_.read(section, key);
    if (!value.empty()) return value;
    // Read back rather than assume: a name the file cannot hold stays empty.
    if (ini_.write(section, key, fallback)) value = ini_.read(section, key);
    return value;
}

}  // namespace kelvrin
