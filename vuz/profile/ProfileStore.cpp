#include "vuz/profile/ProfileStore.h"

#include "common/Files.h"
#include "vuz/profile/Names.h"

namespace vuz {

ProfileStore::ProfileStore(std::string_view programFolder)
    : common::ProfileStore(common::JoinPath(programFolder, kStoreFileName)) {}

std::string ProfileStore::ReadOrDefault(std::string_view section, std::string_view key) {
    return ReadOrDefault(section, key, "0");
}

std::string ProfileStore::GameDirectory() {
    return Read(kGamePathSection, kGamePathKey);
}

bool ProfileStore::SetGameDirectory(std::string_view directory) {
    return Write(kGamePathSection, kGamePathKey, directory);
}

std::string StoreWriteFailure(std::string_view error) {
    std::string text = "Your change to the AI profile was not saved: ";
    text += error;
    return text;
}

std::string StoreNotWritable(std::string_view error) {
    std::string text = "The AI profile cannot be saved: ";
    text += error;
    text += "\r\nChanges you make in this session will not be kept.";
    return text;
}

}  // namespace vuz
