#include "kelvrin/catalogue/ProgramFiles.h"

#include <filesystem>
#include <system_error>

#include "common/Files.h"
#include "common/Platform.h"
#include "common/Text.h"

namespace kelvrin {

namespace fs = std::filesystem;

std::string ProgramFolder() {
    return common::ProgramFolder(kHomeVariable);
}

std::string ChildNoCase(std::string_view folder, std::string_view name) {
    const std::string exact = common::JoinPath(folder, name);
    std::error_code ec;
    // Where the host ignores case the name as typed is found too; the listing below
    // gives the spelling on disk, as on a host that tells case apart.
    if (!common::platform::FileSystemIgnoresCase() &&
        fs::exists(common::platform::ToPath(exact), ec))
        return exact;
    fs::directory_iterator it(common::platform::ToPath(folder.empty() ? "." : folder), ec);
    if (ec) return exact;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const std::string entry = common::platform::PathText(it->path().filename());
        if (common::EqualsNoCase(entry, name)) return common::JoinPath(folder, entry);
    }
    return exact;
}

std::string SettingsPath(std::string_view programFolder) {
    return ChildNoCase(programFolder, kSettingsFileName);
}

std::string StorePath(std::string_view programFolder) {
    return ChildNoCase(programFolder, kStoreFileName);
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
    return ChildNoCase(programFolder, kBackupsFolderName);
}

bool CreateExtractionTree(std::string_view programFolder, std::string* error) {
    bool ok = true;
    // Each folder is looked up afresh, so one made by the step before (or found under
    // another spelling) is the parent of the next.
    const auto make = [&](const std::string& folder) {
        std::error_code ec;
        if (fs::is_directory(common::platform::ToPath(folder), ec)) return;
        fs::create_directory(common::platform::ToPath(folder), ec);
        if (ec && ok) {
            ok = false;
            if (error) *error = folder + ": " + ec.message();
        }
    };
    make(ProfilesFolder(programFolder));
    make(UnitsFolder(programFolder));
    make(AnimsFolder(programFolder));
    make(BuildPicFolder(programFolder));
    return ok;
}

}  // namespace kelvrin
