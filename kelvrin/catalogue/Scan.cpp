#include "kelvrin/catalogue/Scan.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "common/Files.h"
#include "common/Platform.h"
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

// The sub-folders of `folder` named `name` without regard to case (a host that tells
// case apart may hold "Units" and "units" both).
std::vector<std::string> FoldersNoCase(const std::string& folder, std::string_view name) {
    std::vector<std::string> found;
    std::error_code ec;
    fs::directory_iterator it(common::platform::ToPath(folder), ec);
    if (ec) return found;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::error_code typeEc;
        if (!it->is_directory(typeEc)) continue;
        const std::string entry = common::platform::PathText(it->path().filename());
        if (common::EqualsNoCase(entry, name)) found.push_back(common::JoinPath(folder, entry));
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<std::string> FoldersNoCase(const std::vector<std::string>& folders,
                                       std::string_view name) {
    std::vector<std::string> found;
    for (const auto& folder : folders) {
        auto more = FoldersNoCase(folder, name);
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

// Deletes the ordinary files directly in `folder` (symbolic links to files are removed
// themselves; folders stay). Returns the first failure, or empty.
std::string DeleteFilesIn(const std::string& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    fs::directory_iterator it(common::platform::ToPath(folder), ec);
    if (ec) return {};
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::error_code typeEc;
        if (it->is_regular_file(typeEc)) files.push_back(it->path());
    }
    std::string error;
    for (const auto& file : files) {
        std::error_code removeEc;
        fs::remove(file, removeEc);
        if (removeEc && error.empty())
            error = common::platform::PathText(file) + ": " + removeEc.message();
    }
    return error;
}

// A backup name "tmpai-YYYYMMDD-HHMMSS.vuz" or "tmpai-YYYYMMDD-HHMMSS-N.vuz" read as its
// time text and its number (1 without one); false for any other name.
bool ParseBackupName(std::string_view name, std::string& stamp, long& number) {
    constexpr std::string_view kPrefix = "tmpai-";
    constexpr std::string_view kSuffix = ".vuz";
    if (!common::StartsWithNoCase(name, kPrefix) || !common::EndsWithNoCase(name, kSuffix))
        return false;
    std::string_view middle =
        name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    if (middle.size() < 15) return false;
    for (size_t i = 0; i < 15; ++i) {
        const bool digit = middle[i] >= '0' && middle[i] <= '9';
        if (i == 8 ? middle[i] != '-' : !digit) return false;
    }
    stamp = std::string(middle.substr(0, 15));
    number = 1;
    if (middle.size() == 15) return true;
    if (middle[15] != '-' || middle.size() == 16 || middle.size() > 16 + 9) return false;
    number = 0;
    for (const char c : middle.substr(16)) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
    }
    return true;
}

// The highest number of the backups of `folder` made at `stamp`; 0 when there is none.
long LastBackupNumber(const std::string& folder, const std::string& stamp) {
    long last = 0;
    std::error_code ec;
    fs::directory_iterator it(common::platform::ToPath(folder), ec);
    if (ec) return last;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::string itsStamp;
        long number = 0;
        if (ParseBackupName(common::platform::PathText(it->path().filename()), itsStamp, number) &&
            itsStamp == stamp)
            last = std::max(last, number);
    }
    return last;
}

// Deletes the oldest backups so that `keep` remain.
void RotateBackups(const std::string& folder, size_t keep) {
    struct Backup {
        std::string stamp;
        long number = 1;
        fs::path path;
    };
    std::vector<Backup> backups;
    std::error_code ec;
    fs::directory_iterator it(common::platform::ToPath(folder), ec);
    if (ec) return;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;
        Backup backup;
        if (!ParseBackupName(common::platform::PathText(it->path().filename()), backup.stamp,
                             backup.number))
            continue;
        backup.path = it->path();
        backups.push_back(std::move(backup));
    }
    if (backups.size() <= keep) return;
    std::sort(backups.begin(), backups.end(), [](const Backup& a, const Backup& b) {
        if (a.stamp != b.stamp) return a.stamp < b.stamp;
        return a.number < b.number;
    });
    for (size_t i = 0; i + keep < backups.size(); ++i) {
        std::error_code removeEc;
        fs::remove(backups[i].path, removeEc);
    }
}

std::string LocalTimeText(std::time_t now) {
    // std::localtime shares one buffer: fine on the one thread that scans.
    const std::tm* local = std::localtime(&now);
    if (local == nullptr) return "00000000-000000";
    std::array<char, 32> text{};
    const size_t n = std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", local);
    return n == 15 ? std::string(text.data(), n) : std::string("00000000-000000");
}

// Finds the names of a folder tree without regard to case, listing each folder once:
// the scan writes thousands of files into a few folders.
class NameIndex {
public:
    // The path of `entryPath` below `root`, each part spelled as it exists on disk;
    // `exists` tells whether the last part was found.
    std::string Resolve(const std::string& root, const std::vector<std::string>& parts,
                        bool& exists) {
        std::string path = root;
        for (const auto& part : parts) path = Child(path, part, exists);
        return path;
    }

    // Folders known to exist, so that writing thousands of files into one folder does not
    // look at it each time.
    bool IsKnownFolder(const std::string& folder) const { return knownFolders_.count(folder) > 0; }
    void MarkFolder(const std::string& folder) { knownFolders_.insert(folder); }

    // Tells the index that `path` (a child of `folder`) now exists.
    void Added(const std::string& folder, const std::string& path) {
        auto& names = Names(folder);
        const std::string name = common::FileNameOf(path);
        auto& spellings = names[common::ToLower(name)];
        if (std::find(spellings.begin(), spellings.end(), name) == spellings.end())
            spellings.push_back(name);
    }

private:
    using Names_ = std::unordered_map<std::string, std::vector<std::string>>;

    Names_& Names(const std::string& folder) {
        auto found = folders_.find(folder);
        if (found != folders_.end()) return found->second;
        Names_& names = folders_[folder];
        std::error_code ec;
        fs::directory_iterator it(common::platform::ToPath(folder), ec);
        if (ec) return names;
        for (; it != fs::directory_iterator(); it.increment(ec)) {
            if (ec) break;
            std::string name = common::platform::PathText(it->path().filename());
            names[common::ToLower(name)].push_back(std::move(name));
        }
        return names;
    }

    std::string Child(const std::string& folder, std::string_view part, bool& exists) {
        const auto& names = Names(folder);
        const auto found = names.find(common::ToLower(part));
        exists = found != names.end();
        if (!exists) return common::JoinPath(folder, part);
        const auto& spellings = found->second;
        // The exact spelling first, as a lookup on a host that ignores case finds it.
        const bool exact = std::find(spellings.begin(), spellings.end(), part) != spellings.end();
        return common::JoinPath(folder, exact ? part : std::string_view(spellings.front()));
    }

    std::unordered_map<std::string, Names_> folders_;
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
        index.Added(common::FolderOf(*it), *it);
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

    void Extract(const hpi::Archive& archive, const std::string& archivePath) {
        for (const auto& entry : archive.Entries()) {
            if (entry.isFolder || !IsWantedEntry(entry.path)) continue;
            std::string reason;
            if (!ExtractEntry(archive, entry.path, reason))
                result_.skippedEntries.push_back({archivePath + ": " + entry.path, reason});
            progress_.SetCaption(std::string(kExtractingCaption) + entry.path);
            progress_.DoEvents();
        }
    }

private:
    bool ExtractEntry(const hpi::Archive& archive, const std::string& entryPath,
                      std::string& reason) {
        if (!IsSafeEntryPath(entryPath, &reason)) return false;
        std::string bytes;
        if (!archive.Extract(entryPath, bytes, reason)) return false;
        if (!MakeProfiles(reason)) return false;
        bool exists = false;
        const std::string target = index_.Resolve(profiles_, HostNames(entryPath), exists);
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
        index_.Added(common::FolderOf(target), target);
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
    }
    return true;
}

std::string ExtractionTarget(std::string_view profilesFolder, std::string_view entryPath) {
    if (!IsSafeEntryPath(entryPath)) return {};
    std::string path(profilesFolder);
    for (const auto& part : HostNames(entryPath)) path = ChildNoCase(path, part);
    return path;
}

std::string BackupStore(const std::string& programFolder, std::time_t now, std::string& error) {
    error.clear();
    const std::string store = StorePath(programFolder);
    std::string bytes;
    if (!common::FileExists(store) || !common::ReadFileBytes(store, bytes, &error)) return {};
    if (bytes.empty()) return {};
    const std::string folder = BackupsFolder(programFolder);
    std::error_code ec;
    if (!fs::is_directory(common::platform::ToPath(folder), ec))
        fs::create_directory(common::platform::ToPath(folder), ec);
    if (ec) {
        error = "cannot make folder " + folder + ": " + ec.message();
        return {};
    }
    const std::string stamp = LocalTimeText(now);
    // Two scans within one second get "-2", "-3", ...: a backup is never replaced, and a
    // number is never taken again after rotation dropped it, so names keep their order.
    const long last = LastBackupNumber(folder, stamp);
    std::string path = ChildNoCase(
        folder, "tmpai-" + stamp + (last == 0 ? "" : "-" + std::to_string(last + 1)) + ".vuz");
    for (long n = last + 2; fs::exists(common::platform::ToPath(path), ec); ++n)
        path = ChildNoCase(folder, "tmpai-" + stamp + "-" + std::to_string(n) + ".vuz");
    std::string why;
    if (!common::WriteFileAtomic(path, bytes, &why)) {
        error = "cannot write " + path + ": " + why;
        return {};
    }
    RotateBackups(folder, kMaxStoreBackups);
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
    const auto profiles = FoldersNoCase(programFolder, kProfilesFolderName);
    const auto units = FoldersNoCase(profiles, kUnitsFolderName);
    const auto anims = FoldersNoCase(profiles, kAnimsFolderName);
    const auto buildpic = FoldersNoCase(anims, kBuildPicFolderName);
    for (const auto* group : {&units, &anims, &buildpic})
        for (const auto& folder : *group) note(DeleteFilesIn(folder));

    // The store goes too, but a store with content is copied first; without the copy it
    // stays, as losing the user's profile is worse than keeping old values.
    const std::string store = StorePath(programFolder);
    if (!common::FileExists(store)) return result;
    std::string error;
    result.backupPath = BackupStore(programFolder, now, error);
    if (!error.empty()) {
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

}  // namespace kelvrin
