/*
 * Turns a program folder into the paths of Kelvrin's files and folders, matching each name without
 * regard to case through common::ChildNoCase, and builds the extraction tree from them. Nested
 * folders are resolved through their resolved parents, so a parent spelled "Profiles" on disk
 * carries its children with it.
 */
#include "kelvrin/catalogue/ProgramFiles.h"

#include <filesystem>
#include <system_error>

#include "common/Files.h"
#include "common/NamesNoCase.h"
#include "common/Platform.h"
#include "common/StoreBackups.h"

namespace kelvrin {

namespace fs = std::filesystem;

std::string ProgramFolder() {
    return common::ProgramFolder(kHomeVariable);
}

using common::ChildNoCase;

std::string SettingsPath(std::string_view programFolder) {
    return ChildNoCase(programFolder, kSettingsFileName);
}

std::string StorePath(std::string_view programFolder) {
    return ChildNoCase(programFolder, kStoreFileName);
}

std::string UnitCachePath(std::string_view programFolder) {
    return ChildNoCase(programFolder, kUnitCacheFileName);
}

std::string ProfilesFolder(std::string_view programFolder) {
    return ChildNoCase(programFolder, kProfilesFolderName);
}

std::string UnitsFolder(std::string_view programFolder) {
    return ChildNoCase(ProfilesFolder(programFolder), kUnitsFolderName);
}

std::string AnimsFolder(std::string_view programFolder) {
    return ChildNoCase(ProfilesFolder(programFolder), kAnimsFolderName);
}

std::string BuildPicFolder(std::string_view programFolder) {
    return ChildNoCase(AnimsFolder(programFolder), kBuildPicFolderName);
}

std::string BackupsFolder(std::string_view programFolder) {
    return common::BackupsFolderOf(StorePath(programFolder));
}

bool CreateExtractionTree(std::string_view programFolder, std::string* error) {
    // Only the first failure fills `error`; later ones just keep `ok` false. If "profiles" cannot
    // be made, the units step then fails too, yet `error` still names profiles.
    bool ok = true;
    // Each folder is looked up afresh, so one made by the step before (or found under
    // another spelling) is the parent of the next.
    const auto make = [&](const std::string& folder) {
        std::error_code ec;
        // A folder of any spelling that already exists is left alone; when the check itself errs,
        // creation is tried and any error from it is reported.
        if (fs::is_directory(common::platform::ToPath(folder), ec)) return;
        fs::create_directory(common::platform::ToPath(folder), ec);
        if (ec && ok) {
            ok = false;
            if (error) *error = folder + ": " + ec.message();
        }
    };
    // Parents come before children, so each lookup sees the folder the previous step made; in
    // another order a child would fail for lack of its parent.
    make(ProfilesFolder(programFolder));
    make(UnitsFolder(programFolder));
    make(AnimsFolder(programFolder));
    make(BuildPicFolder(programFolder));
    return ok;
}

}  // namespace kelvrin
