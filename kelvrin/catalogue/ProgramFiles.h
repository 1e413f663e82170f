#pragma once

#include <string>
#include <string_view>

// Kelvrin's files in its program folder: the settings "ai.dat", the profile store
// "tmpai.dat", the backups of the store, the cache of the unit files' keys
// "unitfiles.cache" (UnitFileCache.h), and the tree the scan extracts unit files and
// build pictures into ("profiles", "profiles/units", "profiles/anims",
// "profiles/anims/buildpic").
//
// Names on disk are found without regard to case: a folder "Profiles/Units" made on a
// host that ignores case is the units folder, and no twin "profiles/units" is made
// beside it. Where nothing matches, the lower-case name above is used. No trailing
// separators anywhere.
namespace kelvrin {

// The environment variable that names another program folder (tests, the demo).
inline constexpr const char* kHomeVariable = "KELVRIN_HOME";

inline constexpr std::string_view kSettingsFileName = "ai.dat";
inline constexpr std::string_view kStoreFileName = "tmpai.dat";
inline constexpr std::string_view kUnitCacheFileName = "unitfiles.cache";
inline constexpr std::string_view kProfilesFolderName = "profiles";
inline constexpr std::string_view kUnitsFolderName = "units";
inline constexpr std::string_view kAnimsFolderName = "anims";
inline constexpr std::string_view kBuildPicFolderName = "buildpic";

// The program folder: the executable's folder unless KELVRIN_HOME names another.
std::string ProgramFolder();

// "ai.dat", "tmpai.dat", "unitfiles.cache" and the folders, in the program folder
// `programFolder`.
std::string SettingsPath(std::string_view programFolder);
std::string StorePath(std::string_view programFolder);
std::string UnitCachePath(std::string_view programFolder);
std::string ProfilesFolder(std::string_view programFolder);
std::string UnitsFolder(std::string_view programFolder);
std::string AnimsFolder(std::string_view programFolder);
std::string BuildPicFolder(std::string_view programFolder);
std::string BackupsFolder(std::string_view programFolder);

// Creates "profiles", "profiles/units", "profiles/anims" and "profiles/anims/buildpic", in
// this order, each only when no folder of that name (without regard to case) exists. A
// step that fails is skipped and the next one tried; false, with `error` naming the first
// folder that could not be made, when one failed.
bool CreateExtractionTree(std::string_view programFolder, std::string* error = nullptr);

}  // namespace kelvrin
