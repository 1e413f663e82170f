#pragma once

#include <string>
#include <string_view>

#include "common/ini/IniFile.h"

namespace kelvrin {

// The profile store "tmpai.dat" in the program folder: one section per unit identifier
// with "weight", "limit" and "enabled". Values go through the INI component one at a time,
// so a write is seen by the next read at once; an operation that reads or writes many
// values does so inside an ini::Batch (common::OperationScope), so the file is checked and
// written once.
class ProfileStore {
public:
    // The store of the program folder `programFolder`.
    explicit ProfileStore(std::string_view programFolder);

    const std::string& Path() const { return path_; }

    // The value of a key; empty when the file, the section or the key is missing.
    std::string Read(std::string_view section, std::string_view key);
    // Stores a value, creating file, section and key as needed; false when it cannot be
    // stored (a name the file cannot hold, a store that cannot be read or written).
    bool Write(std::string_view section, std::string_view key, std::string_view value);
    // Writes `fallback` to the key when it reads as empty. The value the key then holds
    // (still empty when the default could not be stored).
    std::string ReadOrDefault(std::string_view section, std::string_view key,
                              std::string_view fallback);

    // Why the last read or write failed; empty after one that succeeded.
    const std::string& LastError() const { return ini_.lastError(); }

private:
    std::string path_;
    ini::IniFile ini_;
};

}  // namespace kelvrin
