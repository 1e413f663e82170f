/*
 * Copies a store's bytes into a backups folder beside it and keeps that folder to the newest
 * kMaxStoreBackups copies. BackupStore drives the whole path: it reads the store, makes the folder
 * when needed, asks LastBackupNumber for the highest number already used at the current time
 * stamp, writes the copy atomically, then calls RotateBackups. ParseBackupName is the only reader
 * of backup names, so choosing a number and ordering for rotation agree on which files are backups
 * and how they sort.
 */
#include "common/StoreBackups.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>
#include <vector>

#include "common/Files.h"
#include "common/NamesNoCase.h"
#include "common/Platform.h"
#include "common/Text.h"

namespace common {

namespace fs = std::filesystem;

namespace {

// A backup name "PREFIX-YYYYMMDD-HHMMSS.vuz" or "PREFIX-YYYYMMDD-HHMMSS-N.vuz" read as its
// time text and its number (1 without one); false for any other name.
bool ParseBackupName(std::string_view name, std::string_view prefix, std::string& stamp,
                     long& number) {
    // The dash belongs to the prefix so that the store "ov" never takes as its own the backups of
    // a store whose name only starts with "ov".
    const std::string kPrefix = std::string(prefix) + "-";
    constexpr std::string_view kSuffix = ".vuz";
    if (!common::StartsWithNoCase(name, kPrefix) || !common::EndsWithNoCase(name, kSuffix))
        return false;
    std::string_view middle =
        name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    // The stamp is a fixed 15 characters: digits at positions 0 to 7 and 9 to 14, a dash at
    // position 8.
    if (middle.size() < 15) return false;
    for (size_t i = 0; i < 15; ++i) {
        const bool digit = middle[i] >= '0' && middle[i] <= '9';
        if (i == 8 ? middle[i] != '-' : !digit) return false;
    }
    stamp = std::string(middle.substr(0, 15));
    number = 1;
    if (middle.size() == 15) return true;
    // After the stamp only a dash and one to nine digits may follow; nine digits keep number * 10
    // within a long even where long is 32 bits.
    if (middle[15] != '-' || middle.size() == 16 || middle.size() > 16 + 9) return false;
    number = 0;
    for (const char c : middle.substr(16)) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
    }
    return true;
}

// The highest number of the backups of `folder` made at `stamp`; 0 when there is none.
long LastBackupNumber(const std::string& folder, std::string_view prefix,
                      const std::string& stamp) {
    long last = 0;
    std::vector<platform::FolderEntry> entries;
    if (!platform::ListFolder(folder, entries)) return last;
    for (const platform::FolderEntry& entry : entries) {
        std::string itsStamp;
        long number = 0;
        // Entries that do not parse, and backups from other seconds, leave last unchanged.
        if (ParseBackupName(entry.name, prefix, itsStamp, number) && itsStamp == stamp)
            last = std::max(last, number);
    }
    return last;
}

// Deletes the oldest backups so that `keep` remain.
void RotateBackups(const std::string& folder, std::string_view prefix, size_t keep) {
    struct Backup {
        std::string stamp;
        long number = 1;
        fs::path path;
    };
    std::vector<Backup> backups;
    std::vector<platform::FolderEntry> entries;
    if (!platform::ListFolder(folder, entries)) return;
    for (const platform::FolderEntry& entry : entries) {
        // Only files are counted, so a folder that happens to be named like a backup is never
        // removed.
        if (!entry.file) continue;
        Backup backup;
        if (!ParseBackupName(entry.name, prefix, backup.stamp, backup.number)) continue;
        backup.path = platform::ToPath(folder) / platform::ToPath(entry.name);
        backups.push_back(std::move(backup));
    }
    if (backups.size() <= keep) return;
    // Stamps are fixed-width digits, so comparing them as text orders them by time. Within one
    // stamp the number decides, and a name without a number counts as 1, which sorts before "-2".
    std::sort(backups.begin(), backups.end(), [](const Backup& a, const Backup& b) {
        if (a.stamp != b.stamp) return a.stamp < b.stamp;
        return a.number < b.number;
    });
    // Example: 23 backups with keep 20 remove indices 0 to 2, the three oldest. A removal that
    // fails is ignored through removeEc and leaves that file in place.
    for (size_t i = 0; i + keep < backups.size(); ++i) {
        std::error_code removeEc;
        fs::remove(backups[i].path, removeEc);
    }
}

std::string LocalTimeText(std::time_t now) {
    // std::localtime shares one buffer: fine on the one user-interface thread.
    const std::tm* local = std::localtime(&now);
    // When the time cannot be converted, a stamp of zeros keeps the name well-formed, so
    // ParseBackupName still reads it.
    if (local == nullptr) return "00000000-000000";
    std::array<char, 32> text{};
    const size_t n = std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", local);
    // strftime returns 0 when the text does not fit; any length other than 15 falls back to the
    // zero stamp.
    return n == 15 ? std::string(text.data(), n) : std::string("00000000-000000");
}

// The store's file name without its extension.
std::string PrefixOf(std::string_view storePath) {
    std::string name = FileNameOf(storePath);
    const size_t dot = name.rfind('.');
    // Example: "tmpai.dat" gives "tmpai". The dot > 0 test keeps a name whose only dot is its
    // first character, such as ".store", whole.
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

}  // namespace

std::string BackupsFolderOf(std::string_view storePath) {
    return ChildNoCase(FolderOf(storePath), kBackupsFolderName);
}

std::string BackupStore(std::string_view storePath, std::time_t now, std::string& error) {
    error.clear();
    const std::string store(storePath);
    std::string bytes;
    // A missing store is not an error: the result is empty and error stays empty, which is how the
    // caller tells it apart from a failed read.
    if (!FileExists(store) || !ReadFileBytes(store, bytes, &error)) {
        if (!error.empty()) error = store + ": " + error;
        return {};
    }
    // An empty store makes no backup.
    if (bytes.empty()) return {};
    const std::string folder = BackupsFolderOf(store);
    const std::string prefix = PrefixOf(store);
    std::error_code ec;
    // A failure of either the check or the creation lands in ec and stops the backup before
    // anything is written.
    if (!fs::is_directory(platform::ToPath(folder), ec))
        fs::create_directory(platform::ToPath(folder), ec);
    if (ec) {
        error = "cannot make folder " + folder + ": " + ec.message();
        return {};
    }
    const std::string stamp = LocalTimeText(now);
    // Two backups within one second get "-2", "-3", ...: a backup is never replaced, and a
    // number is never taken again after rotation dropped it, so names keep their order.
    const long last = LastBackupNumber(folder, prefix, stamp);
    const auto nameOf = [&](long n) {
        return prefix + "-" + stamp + (n <= 1 ? "" : "-" + std::to_string(n)) + ".vuz";
    };
    // Example: backups numbered 1 and 2 already exist at this stamp, so last is 2 and the new name
    // ends in "-3". With none, last is 0 and the name has no number.
    std::string path = ChildNoCase(folder, nameOf(last == 0 ? 1 : last + 1));
    // If the chosen name still exists, later numbers are tried until one is free, so an existing
    // file is never overwritten.
    for (long n = last + 2; fs::exists(platform::ToPath(path), ec); ++n)
        path = ChildNoCase(folder, nameOf(n));
    std::string why;
    if (!WriteFileAtomic(path, bytes, &why)) {
        error = "cannot write " + path + ": " + why;
        return {};
    }
    // Rotation runs after the write, so the new copy is counted among the backups that are kept.
    RotateBackups(folder, prefix, kMaxStoreBackups);
    return path;
}

}  // namespace common
