#pragma once

#include <string>
#include <string_view>

#include "common/ProfileStore.h"

namespace vuz {

// The profile store "ov.ini" in the program folder: for every unit (section: the unit's
// Name) and every category a "weight", a "limit" and a "disabled" value, and the game
// directory in [tapath] tadir.
class ProfileStore : public common::ProfileStore {
public:
    // The store of the program folder `programFolder` (program folder + "ov.ini").
    explicit ProfileStore(std::string_view programFolder);

    // Writes "0" to the key when it reads as empty. The value the key then holds.
    using common::ProfileStore::ReadOrDefault;
    std::string ReadOrDefault(std::string_view section, std::string_view key);

    // [tapath] tadir: the game directory as stored, read as common::PathFromStore reads a
    // path (a Windows-1252 one the original program wrote is found too).
    std::string GameDirectory();
    // Stores it as one change of the store, under its lock; false, with `error` set to the
    // reason, when it was not stored.
    bool SetGameDirectory(std::string_view directory, std::string* error = nullptr);
};

using common::StoreNotWritable;
using common::StoreWriteFailure;

}  // namespace vuz
