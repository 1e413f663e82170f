/*
 * Binds the shared profile store to "ov.ini" in the program folder and adds a "0" default reader
 * and the game directory.
 */
#include "vuz/profile/ProfileStore.h"

#include "common/Files.h"
#include "common/StoredPaths.h"
#include "vuz/profile/Names.h"

namespace vuz {

ProfileStore::ProfileStore(std::string_view programFolder)
    : common::ProfileStore(common::JoinPath(programFolder, kStoreFileName)) {}

std::string ProfileStore::ReadOrDefault(std::string_view section, std::string_view key) {
    return ReadOrDefault(section, key, "0");
}

std::string ProfileStore::GameDirectory() {
    return common::PathFromStore(Read(kGamePathSection, kGamePathKey));
}

bool ProfileStore::SetGameDirectory(std::string_view directory, std::string* error) {
    // A change of its own: under the store's lock, from the bytes on disk.
    common::StoreUpdate update(Path());
    std::string why;
    if (Write(kGamePathSection, kGamePathKey, directory) && update.Commit(why)) return true;
    // The reason comes from Commit if it gave one, otherwise from the refused write when the lock
    // was held, otherwise from the lock itself. The update is abandoned on every failure.
    if (why.empty()) why = update.Locked() ? LastError() : update.Error();
    update.Abandon();
    if (error) *error = why;
    return false;
}

}  // namespace vuz
