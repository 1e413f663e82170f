#include "kelvrin/catalogue/Scan.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include "common/MessageText.h"

#include "common/Files.h"
#include "common/NamesNoCase.h"
#include "common/Platform.h"
#include "common/StoreBackups.h"
#include "common/StoreLock.h"
#include "common/Text.h"
#include "common/hpi/HpiArchive.h"
#include "kelvrin/catalogue/ProgramFiles.h"
#include "kelvrin/catalogue/Settings.h"

namespace kelvrin {

namespace fs = std::filesystem;

namespace {

bool IsPathSeparator(char c) {
    return c == '\\' || c == '/';
}

// The parts of an entry path, split at `\` and `/`.
std::vector<std::string_view> SplitEntryPath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || IsPathSeparator(path[i])) {
            parts.push_back(path.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// The parts of an entry path as names on this host's disk (the archive's Windows-1252
// bytes as the host spells them).
std::vector<std::string> HostNames(std::string_view entryPath) {
    std::vector<std::string> names;
    for (const auto part : SplitEntryPath(entryPath))
        names.push_back(common::platform::FileNameFromArchive(part));
    return names;
}

// The sub-folders named `name` (without regard to case) of each of `folders`.
std::vector<std::string> FoldersNoCase(const std::vector<std::string>& folders,
                                       std::string_view name) {
    std::vector<std::string> found;
    for (const auto& folder : folders) {
        auto more = common::FoldersNoCase(folder, name);
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

// Deletes the ordinary files directly in `folder` (symbolic links to files are removed
// themselves; folders stay). Returns the first failure, or empty.
std::string DeleteFilesIn(const std::string& folder) {
    std::vector<fs::path> files;
    std::vector<common::platform::FolderEntry> entries;
    if (!common::platform::ListFolder(folder, entries)) return {};
    for (const common::platform::FolderEntry& entry : entries)
        if (entry.file)
            files.push_back(common::platform::ToPath(common::JoinPath(folder, entry.name)));
    std::string error;
    for (const auto& file : files) {
        std::error_code removeEc;
        fs::remove(file, removeEc);
        if (removeEc && error.empty())
            error = common::platform::PathText(file) + ": " + removeEc.message();
    }
    return error;
}

// The names of the extraction tree, each folder listed once (the scan writes thousands of
// files into a few folders), and the folders known to exist.
class NameIndex : public common::NamesCache {
public:
    bool IsKnownFolder(const std::string& folder) const { return knownFolders_.count(folder) > 0; }
    void MarkFolder(const std::string& folder) { knownFolders_.insert(folder); }

private:
    std::unordered_set<std::string> knownFolders_;
};

// Makes the folders of `target` that are missing, from `root` down, telling the index.
bool MakeFolders(const std::string& root, const std::string& target, NameIndex& index,
                 std::string& error) {
    const std::string parent = common::FolderOf(target);
    if (index.IsKnownFolder(parent)) return true;
    std::vector<std::string> missing;
    std::string folder = parent;
    std::error_code ec;
    while (folder.size() > root.size() && !fs::is_directory(common::platform::ToPath(folder), ec)) {
        missing.push_back(folder);
        folder = common::FolderOf(folder);
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        fs::create_directory(common::platform::ToPath(*it), ec);
        if (ec) {
            error = "cannot make folder " + *it + ": " + ec.message();
            return false;
        }
        index.Added(common::FolderOf(*it), *it, common::NameKind::Folder);
    }
    index.MarkFolder(parent);
    return true;
}

// Writes one extracted copy. The copies are scratch data that the next scan deletes and
// rewrites, so they are written in place rather than through a temporary file (that
// costs as much again as the extraction on a slow disk); an interrupted scan can leave a
// short copy, which the unit reader skips as a file without its keys. A file of that
// name is removed first, so a symbolic link there is replaced, never written through.
bool WriteExtractedFile(const std::string& target, std::string_view bytes, bool exists,
                        std::string& why) {
    std::error_code ec;
    if (exists) fs::remove(common::platform::ToPath(target), ec);
    std::ofstream out(common::platform::ToPath(target), std::ios::binary | std::ios::trunc);
    if (!out) {
        why = "cannot create file";
        return false;
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (out) return true;
    fs::remove(common::platform::ToPath(target), ec);
    why = "cannot write file";
    return false;
}

class ArchiveExtractor {
public:
    ArchiveExtractor(std::string profiles, ScanProgress& progress, ScanResult& result)
        : profiles_(std::move(profiles)), progress_(progress), result_(result) {}

    // Every wanted entry in the archive's order, each with its own data: an entry whose
    // path repeats an earlier one without regard to case is extracted too, and the later
    // copy wins where the names meet on disk.
    void Extract(const hpi::Archive& archive, const std::string& archivePath) {
        const auto& entries = archive.Entries();
        hpi::ExtractSpace space;  // for every file of the archive in turn
        for (size_t i = 0; i < entries.size(); ++i) {
            const hpi::Entry& entry = entries[i];
            if (entry.isFolder || !IsWantedEntry(entry.path)) continue;
            std::string reason;
            if (!ExtractEntry(archive, i, entry.path, space, reason))
                result_.skippedEntries.push_back({archivePath + ": " + entry.path, reason});
            progress_.SetCaption(std::string(kExtractingCaption) + entry.path);
            progress_.DoEvents();
        }
    }

private:
    bool ExtractEntry(const hpi::Archive& archive, size_t index, const std::string& entryPath,
                      hpi::ExtractSpace& space, std::string& reason) {
        if (!IsSafeEntryPath(entryPath, &reason)) return false;
        std::string bytes;
        if (!archive.ExtractEntry(index, bytes, reason, space)) return false;
        if (!MakeProfiles(reason)) return false;
        bool exists = false;
        const std::vector<std::string> names = HostNames(entryPath);
        const std::string target = index_.Resolve(
            profiles_, std::vector<std::string_view>(names.begin(), names.end()), exists);
        if (!MakeFolders(profiles_, target, index_, reason)) return false;
        std::error_code ec;
        if (exists && fs::is_directory(common::platform::ToPath(target), ec)) {
            reason = "a folder of that name is in the way";
            return false;
        }
        std::string why;
        if (!WriteExtractedFile(target, bytes, exists, why)) {
            reason = "cannot write " + target + ": " + why;
            return false;
        }
        index_.Added(common::FolderOf(target), target, common::NameKind::File);
        ++result_.filesExtracted;
        return true;
    }

    bool MakeProfiles(std::string& reason) {
        if (profilesMade_) return true;
        std::error_code ec;
        if (!fs::is_directory(common::platform::ToPath(profiles_), ec))
            fs::create_directory(common::platform::ToPath(profiles_), ec);
        if (ec) {
            reason = "cannot make folder " + profiles_ + ": " + ec.message();
            return false;
        }
        profilesMade_ = true;
        return true;
    }

    std::string profiles_;
    ScanProgress& progress_;
    ScanResult& result_;
    NameIndex index_;
    bool profilesMade_ = false;
};

}  // namespace

bool IsWantedArchive(std::string_view fileName) {
    // Exact comparisons on purpose: "Maps.hpi" is opened, "units.HPI" is not.
    if (fileName.size() < 3) return false;
    const std::string_view tail = fileName.substr(fileName.size() - 3);
    if (tail == "ufo") return fileName != "Retune.ufo";
    if (tail != "hpi") return false;
    static constexpr std::array<std::string_view, 6> kExcluded = {
        "sections.hpi", "maps.hpi", "missions.hpi", "terrain.hpi", "meta.hpi", "V2Rocket.hpi"};
    return std::find(kExcluded.begin(), kExcluded.end(), fileName) == kExcluded.end();
}

bool IsWantedEntry(std::string_view entryPath) {
    // The ending compared exactly: "foo.Fbi" is not extracted.
    if (entryPath.size() < 3) return false;
    const std::string_view tail = entryPath.substr(entryPath.size() - 3);
    if (tail != "fbi" && tail != "FBI" && tail != "jpg" && tail != "JPG") return false;
    return common::ToLower(entryPath).find("weaponpic") == std::string::npos;
}

bool IsDeviceName(std::string_view name) {
    // Windows opens the device for the bare name, with any extension and trailing blanks.
    std::string_view base = name.substr(0, name.find('.'));
    while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
    const std::string lower = common::ToLower(base);
    if (lower == "con" || lower == "prn" || lower == "aux" || lower == "nul") return true;
    return lower.size() == 4 && (lower.starts_with("com") || lower.starts_with("lpt")) &&
           lower[3] >= '1' && lower[3] <= '9';
}

bool IsSafeEntryPath(std::string_view entryPath, std::string* reason) {
    const auto fail = [reason](const char* why) {
        if (reason) *reason = why;
        return false;
    };
    if (entryPath.empty()) return fail("empty entry path");
    for (const auto part : SplitEntryPath(entryPath)) {
        if (part.empty()) return fail("entry path with an empty part");
        if (part == "." || part == "..") return fail("entry path leaving its folder");
        for (const char c : part) {
            const auto u = static_cast<unsigned char>(c);
            if (c == ':') return fail("entry path with a drive or stream");
            if (u < 0x20 || u == 0x7F) return fail("entry path with a control character");
        }
        // Windows drops a trailing dot or blank, so the file would get another name.
        if (part.back() == '.' || part.back() == ' ')
            return fail("entry path with a name ending in a dot or a blank");
        if (IsDeviceName(part)) return fail("entry path naming a device");
    }
    return true;
}

std::string ExtractionTarget(std::string_view profilesFolder, std::string_view entryPath) {
    if (!IsSafeEntryPath(entryPath)) return {};
    std::string path(profilesFolder);
    for (const auto& part : HostNames(entryPath)) path = common::ChildNoCase(path, part);
    return path;
}

PrepareResult PrepareScan(const std::string& programFolder) {
    return PrepareScan(programFolder, std::time(nullptr));
}

PrepareResult PrepareScan(const std::string& programFolder, std::time_t now) {
    PrepareResult result;
    const auto note = [&result](const std::string& error) {
        if (result.error.empty() && !error.empty()) result.error = error;
    };
    // A linked folder leads out of the program folder: the link goes, what it names stays.
    const auto realFolders = [&note](std::vector<std::string> folders) {
        std::vector<std::string> real;
        for (auto& folder : folders) {
            if (!common::platform::IsLink(folder)) {
                real.push_back(std::move(folder));
                continue;
            }
            std::error_code ec;
            fs::remove(common::platform::ToPath(folder), ec);
            if (ec) note(folder + ": a link, left as it is: " + ec.message());
        }
        return real;
    };
    const auto profiles = realFolders(common::FoldersNoCase(programFolder, kProfilesFolderName));
    const auto units = realFolders(FoldersNoCase(profiles, kUnitsFolderName));
    const auto anims = realFolders(FoldersNoCase(profiles, kAnimsFolderName));
    const auto buildpic = realFolders(FoldersNoCase(anims, kBuildPicFolderName));
    for (const auto* group : {&units, &anims, &buildpic})
        for (const auto& folder : *group) note(DeleteFilesIn(folder));
    // Real folders where links were.
    CreateExtractionTree(programFolder);

    // The store goes too, but a store with content is copied first; without the copy it
    // stays, as losing the user's profile is worse than keeping old values.
    const std::string store = StorePath(programFolder);
    if (!common::FileExists(store)) return result;
    // Backup and removal are one change of the store: no other program writes in between.
    const common::StoreLock lock(store);
    if (lock.Refused()) {
        result.storeKept = common::StoreBusyText();
        note("profile store kept: " + result.storeKept);
        return result;
    }
    std::string error;
    result.backupPath = common::BackupStore(store, now, error);
    if (!error.empty()) {
        result.storeKept = error;
        note("profile store kept: " + error);
        return result;
    }
    std::error_code ec;
    fs::remove(common::platform::ToPath(store), ec);
    if (ec) note(store + ": " + ec.message());
    return result;
}

ScanResult RunScan(const std::string& takDir, const std::string& programFolder,
                   ScanProgress& progress) {
    ScanResult result;
    progress.SetBusy(true);
    std::vector<std::string> files;
    if (!takDir.empty()) common::ListFiles(takDir, files, "*");
    progress.SetRange(static_cast<int>(files.size()));
    progress.SetValue(0);
    ArchiveExtractor extractor(ProfilesFolder(programFolder), progress, result);
    int k = 0;
    for (const auto& path : files) {
        const std::string name = common::FileNameOf(path);
        if (IsWantedArchive(name)) {
            std::string error;
            const auto archive = hpi::Archive::Open(path, error);
            progress.SetCaption(std::string(kLoadingCaption) + name);
            progress.DoEvents();
            if (archive) {
                ++result.archivesOpened;
                extractor.Extract(*archive, path);
            } else {
                result.skippedArchives.push_back({path, error});
            }
        }
        progress.SetValue(++k);
        progress.DoEvents();
    }
    progress.SetBusy(false);
    return result;
}

bool FinishScan(const std::string& programFolder, std::string* error) {
    return WriteScanDir(programFolder, kScanDone, error);
}

std::string StoreKeptText(const std::string& storePath, const std::string& why) {
    return "The profile store " + common::MessagePath(storePath) +
           " could not be copied to the backups folder (" + common::MessageUtf8(why) +
           "), so it was kept: the units keep their weights, limits and check boxes " +
           "after this scan.";
}

std::string ScanEndNotStoredText(const std::string& error) {
    return "The scan is done, but it could not be noted in " + common::MessageUtf8(error) +
           ". The list shows the units just extracted; the next start scans again.";
}

}  // namespace kelvrin
