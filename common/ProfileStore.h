#pragma once

#include <string>
#include <string_view>

#include "common/ini/IniFile.h"

namespace common {

// A profile store: an INI file of one section per unit, whose keys and values each
// program sets. Values go through the INI component one at a time, so a write is seen by
// the next read at once; an operation that reads or writes many values does so inside an
// ini::Batch (common::OperationScope), so the file is checked and written once.
class ProfileStore {
public:
    // The store in the file `path`.
    explicit ProfileStore(std::string_view path);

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

    // Whether the store can be written now (the file, if there, and its folder); false
    // with `error` naming the file and the reason, as a failed write does.
    bool CheckWritable(std::string& error) const;

private:
    std::string path_;
    ini::IniFile ini_;
};

// What the user is told when an operation's changes could not be written to the store
// (`error` names the file and the reason).
std::string StoreWriteFailure(std::string_view error);
// What the user is told at startup when the store cannot be written.
std::string StoreNotWritable(std::string_view error);

}  // namespace common
