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

bool ProfileStore::SetGameDirectory(std::string_view directory) {
    return Write(kGamePathSection, kGamePathKey, directory);
}

}  // namespace vuz
