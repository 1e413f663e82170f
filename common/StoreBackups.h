#pragma once

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

// Copies of a profile store kept before something replaces it whole (a scan that starts
// the store afresh, a profile import): the folder "backups" beside the store holds
// "NAME-YYYYMMDD-HHMMSS.vuz", NAME being the store's file name without its extension
// ("tmpai", "ov"). Each copy is a profile file "Import Profile" reads back.
namespace common {

inline constexpr std::string_view kBackupsFolderName = "backups";
inline constexpr size_t kMaxStoreBackups = 20;

// The backups folder beside the store `storePath` (found without regard to case).
std::string BackupsFolderOf(std::string_view storePath);

// Copies the store `storePath`, when it holds anything, to its backups folder under the
// local time `now` ("-2", "-3", ... added when that name is taken; a backup is never
// replaced), then deletes the oldest backups beyond kMaxStoreBackups. The backup's path;
// empty when the store is missing or empty (`error` empty) or the copy failed (`error`
// set to the file and the reason).
std::string BackupStore(std::string_view storePath, std::time_t now, std::string& error);

}  // namespace common
