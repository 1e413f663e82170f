/*
 * Wraps one game archive opened through the hpi library. LoadFile opens it and clears Listing,
 * CreateListing fills Listing with entries of the given folders, and the Extract methods read
 * entries to disk or memory, so LoadFile must come first. A Handle of 0 is treated as no open
 * archive, making those calls do nothing or return false. SetEnabled renames the archive file on
 * disk and updates Filename.
 */
#include "vuz/catalogue/GameArchive.h"

#include "common/Files.h"
#include "common/Text.h"
#include "common/hpi/HpiUtil.h"
#include "vuz/catalogue/ArchiveNames.h"
#include "vuz/catalogue/ScanHost.h"

namespace vuz {

void GameArchive::LoadFile(const std::string& archivePath) {
    // An empty argument reopens the archive at the stored Filename.
    const std::string name = archivePath.empty() ? Filename : archivePath;
    Listing.clear();
    Filename = name;
    Handle = hpi::HPIOpen(Filename.c_str());
}

void GameArchive::CloseFile() {
    if (Handle != 0) Handle = hpi::HPIClose(Handle);
}

void GameArchive::CreateListing(const std::vector<std::string>& folders, ScanHost* host) {
    if (Handle == 0) return;
    std::string buffer;
    for (const std::string& folder : folders) {
        // Each HPIDir call resumes from the cursor the previous call returned; a returned 0 ends
        // the folder.
        int32_t cursor = 0;
        for (;;) {
            // The library fills a buffer of 255 blanks with a zero-terminated name; the one
            // buffer is blanked again for every call.
            buffer.assign(255, ' ');
            int32_t kind = 0;
            int32_t size = 0;
            cursor = hpi::HPIDir(Handle, cursor, folder.c_str(), buffer.data(), &kind, &size);
            if (cursor == 0) break;
            const std::string name = common::StripNull(buffer);
            // Entries are told from sub-folders by the dot in their name alone.
            if (name.find('.') != std::string::npos) {
                std::string& entry = Listing.emplace_back();
                entry.reserve(folder.size() + 1 + name.size());
                // For example, folder "units" and name "arm.fbi" give "units\arm.fbi".
                entry.append(folder).append(1, '\\').append(name);
            }
            if (host) host->DoEvents();
        }
    }
}

bool GameArchive::ExtractFile(const std::string& entryPath, const std::string& diskPath) const {
    if (Handle == 0) return false;
    // Only a library result of exactly 1 counts as success.
    return hpi::HPIExtractFile(Handle, entryPath.c_str(), diskPath.c_str()) == 1;
}

bool GameArchive::ExtractToMemory(const std::string& entryPath, std::string& out) const {
    if (Handle == 0) return false;
    return hpi::HPIExtractToMemory(Handle, entryPath.c_str(), out);
}

bool GameArchive::Enabled() const {
    return ArchivePathEnabled(Filename);
}

void GameArchive::SetEnabled(bool value) {
    const std::string name = common::FileNameOf(Filename);
    if (name.find('.') == std::string::npos) return;
    const std::string folder = Filename.substr(0, Filename.size() - name.size());
    const std::string targetName = SwitchedArchiveName(name, value);
    const std::string target = folder + targetName;
    // Nothing is renamed when the switched name equals the current one or is already taken;
    // Filename changes only after a successful rename.
    if (target == Filename) return;
    if (ArchiveNameTaken(folder, targetName)) return;
    if (common::RenameFileNoReplace(Filename, target)) Filename = target;
}

}  // namespace vuz
