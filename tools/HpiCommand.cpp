// vuz-cli hpi: list, extract from and create HPI archives.

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/Files.h"
#include "common/Platform.h"
#include "common/Text.h"
#include "common/hpi/HpiArchive.h"
#include "tools/Cli.h"

namespace cli {

namespace {

namespace fs = std::filesystem;

const char* const kHpiUsage =
    "usage: vuz-cli hpi list ARCHIVE | extract ARCHIVE INNER_PATH OUT_FILE | "
    "create OUT_ARCHIVE SOURCE_DIR [--compress zlib|lz77|none] [--version 1|2]\n";

int Usage(std::ostream& err) {
    err << kHpiUsage;
    return 1;
}

int List(const std::string& archivePath, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto archive = hpi::Archive::Open(archivePath, error);
    if (!archive) return Fail(err, archivePath, error);
    for (const hpi::Entry& entry : archive->Entries()) {
        if (entry.shadowed) continue;
        if (entry.isFolder)
            out << entry.path << "\\\n";
        else
            out << entry.path << '\t' << entry.size << '\n';
    }
    return 0;
}

int Extract(const std::string& archivePath, const std::string& innerPath,
            const std::string& outPath, std::ostream& err) {
    std::string error;
    const auto archive = hpi::Archive::Open(archivePath, error);
    if (!archive) return Fail(err, archivePath, error);
    std::string bytes;
    if (!archive->Extract(innerPath, bytes, error)) return Fail(err, archivePath, error);
    if (!common::WriteFileAtomic(outPath, bytes, &error)) return Fail(err, outPath, error);
    return 0;
}

bool ParseMethod(const std::string& name, hpi::Compression& method) {
    if (name == "zlib")
        method = hpi::Compression::Zlib;
    else if (name == "lz77")
        method = hpi::Compression::Lz77;
    else if (name == "none")
        method = hpi::Compression::None;
    else
        return false;
    return true;
}

// Every ordinary file and folder below `folder`, as (inner path with `\`, disk path, is a
// folder), sorted by inner path without regard to case so the same folder always packs the
// same way. Folders are kept so that an empty one is packed too.
struct SourceEntry {
    std::string inner;
    fs::path disk;
    bool isFolder = false;
};

// Adds the entries of `folder` and below (inner paths starting with `prefix`). A name the
// host lists that is no name of a file in the folder is refused: Windows programs under
// Wine see a Linux file named "a:b.txt", whose name joined to the folder's path would name
// drive A: (or a stream of the file "a" on NTFS). `failed` then names it on disk.
bool CollectFolder(const fs::path& folder, const std::string& prefix,
                   std::vector<SourceEntry>& entries, std::string& failed, std::string& error) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const fs::path& path = it->path();
        if (folder / path.filename() != path) {
            const std::string name = common::platform::PathText(path);
            failed = common::JoinPath(common::platform::PathText(folder), name);
            error = prefix + name + ": invalid path in an archive";
            return false;
        }
        std::error_code typeEc;
        const bool isFolder = it->is_directory(typeEc);
        if (!isFolder && !it->is_regular_file(typeEc)) continue;
        // Archives name their entries in Windows-1252.
        const std::string name = common::platform::PathText(path.filename());
        std::string archiveName;
        if (!common::platform::ArchiveNameOfFile(name, archiveName)) {
            failed = common::platform::PathText(path);
            error = prefix + name + ": invalid path in an archive";
            return false;
        }
        std::string inner = prefix + archiveName;
        entries.push_back({inner, path, isFolder});
        // Like a recursive walk of the standard library: links to folders are not entered.
        if (isFolder && !it->is_symlink(typeEc) &&
            !CollectFolder(path, inner + "\\", entries, failed, error))
            return false;
    }
    if (ec) {
        error = ec.message();
        return false;
    }
    return true;
}

bool CollectEntries(const std::string& folder, std::vector<SourceEntry>& entries,
                    std::string& failed, std::string& error) {
    failed = folder;
    if (!CollectFolder(common::platform::ToPath(folder), "", entries, failed, error)) return false;
    std::sort(entries.begin(), entries.end(), [](const SourceEntry& a, const SourceEntry& b) {
        return common::LessNoCase(a.inner, b.inner) ||
               (common::EqualsNoCase(a.inner, b.inner) && a.inner < b.inner);
    });
    return true;
}

// `--compress METHOD` and `--version 1|2`, each at most once, after the two paths.
bool ParseCreateOptions(const Args& args, hpi::Compression& method, int& version) {
    bool methodSeen = false;
    bool versionSeen = false;
    for (size_t i = 3; i < args.size(); i += 2) {
        if (i + 1 == args.size()) return false;
        const std::string& value = args[i + 1];
        if (args[i] == "--compress" && !methodSeen) {
            if (!ParseMethod(value, method)) return false;
            methodSeen = true;
        } else if (args[i] == "--version" && !versionSeen) {
            if (value != "1" && value != "2") return false;
            version = value == "1" ? 1 : 2;
            versionSeen = true;
        } else {
            return false;
        }
    }
    return true;
}

int Create(const Args& args, std::ostream& err) {
    hpi::Compression method = hpi::Compression::Zlib;
    int version = 1;
    if (args.size() < 3 || !ParseCreateOptions(args, method, version)) return Usage(err);
    const std::string& archivePath = args[1];
    const std::string& sourceDir = args[2];
    // TA: Kingdoms archives hold zlib or stored files.
    if (version == 2 && method == hpi::Compression::Lz77)
        return Fail(err, archivePath, "version 2 archives hold zlib or stored files, not lz77");
    std::error_code ec;
    if (!fs::is_directory(common::platform::ToPath(sourceDir), ec))
        return Fail(err, sourceDir, "not a folder");

    std::vector<SourceEntry> entries;
    std::string error, failed;
    if (!CollectEntries(sourceDir, entries, failed, error)) return Fail(err, failed, error);
    hpi::Writer writer;
    for (SourceEntry& entry : entries) {
        const std::string diskPath = common::platform::PathText(entry.disk);
        if (entry.isFolder) {
            if (!writer.AddFolder(entry.inner, error)) return Fail(err, diskPath, error);
            continue;
        }
        std::string bytes;
        if (!common::ReadFileBytes(diskPath, bytes, &error)) return Fail(err, diskPath, error);
        if (!writer.Add(entry.inner, std::move(bytes), error)) return Fail(err, diskPath, error);
    }
    hpi::Version2Options options;
    options.compressFiles = method != hpi::Compression::None;
    const bool written = version == 1 ? writer.Write(archivePath, method, error)
                                      : writer.WriteVersion2(archivePath, options, error);
    if (!written) return Fail(err, archivePath, error);
    return 0;
}

}  // namespace

int HpiCommand(const Args& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return Usage(err);
    const std::string& command = args[0];
    if (command == "list" && args.size() == 2) return List(args[1], out, err);
    if (command == "extract" && args.size() == 4) return Extract(args[1], args[2], args[3], err);
    if (command == "create") return Create(args, err);
    return Usage(err);
}

}  // namespace cli
