// vuz-cli hpi: list, extract from and create HPI archives.

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/Files.h"
#include "common/Text.h"
#include "common/hpi/HpiArchive.h"
#include "tools/Cli.h"

namespace cli {

namespace {

namespace fs = std::filesystem;

const char* const kHpiUsage =
    "usage: vuz-cli hpi list ARCHIVE | extract ARCHIVE INNER_PATH OUT_FILE | "
    "create OUT_ARCHIVE SOURCE_DIR [--compress zlib|lz77|none]\n";

// Returns 1 so that every caller can end with `return Usage(err)`.
int Usage(std::ostream& err) {
    err << kHpiUsage;
    return 1;
}

int List(const std::string& archivePath, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto archive = hpi::Archive::Open(archivePath, error);
    if (!archive) return Fail(err, archivePath, error);
    for (const hpi::Entry& entry : archive->Entries()) {
        // Folders are printed with a trailing backslash and no size; files are printed with a tab
        // and their size.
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

// An unknown name leaves `method` as it was and returns false.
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

// Every ordinary file below `folder`, as (inner path with `\`, disk path), sorted by inner
// path without regard to case so the same folder always packs the same way.
bool CollectFiles(const std::string& folder, std::vector<std::pair<std::string, fs::path>>& files,
                  std::string& error) {
    std::error_code ec;
    const fs::path root(folder);
    fs::recursive_directory_iterator it(root, ec);
    // The iterator's error code stops the walk, whether it came from opening the root or from a
    // later step. The type check uses its own code, so a file whose type cannot be read is skipped
    // instead of ending the walk.
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;
        std::string inner;
        // The path relative to the root is rebuilt with backslashes, so root/units/arm.fbi becomes
        // "units\arm.fbi".
        for (const fs::path& part : it->path().lexically_relative(root)) {
            if (!inner.empty()) inner.push_back('\\');
            inner += part.string();
        }
        files.emplace_back(std::move(inner), it->path());
    }
    if (ec) {
        error = ec.message();
        return false;
    }
    // Ties without regard to case are broken by plain byte order, which makes the order total.
    // "A.txt" and "a.txt" are equal ignoring case, then 'A' (0x41) sorts before 'a' (0x61).
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        return common::LessNoCase(a.first, b.first) ||
               (common::EqualsNoCase(a.first, b.first) && a.first < b.first);
    });
    return true;
}

int Create(const Args& args, std::ostream& err) {
    hpi::Compression method = hpi::Compression::Zlib;
    // args[0] is "create", so the only accepted shapes are three arguments, or five with
    // `--compress` fourth. Four arguments, or five with another option, print the usage.
    if (args.size() == 5 && args[3] == "--compress") {
        if (!ParseMethod(args[4], method)) return Usage(err);
    } else if (args.size() != 3) {
        return Usage(err);
    }
    const std::string& archivePath = args[1];
    const std::string& sourceDir = args[2];
    std::error_code ec;
    // is_directory also returns false when the check itself fails, so both cases give "not a
    // folder".
    if (!fs::is_directory(fs::path(sourceDir), ec)) return Fail(err, sourceDir, "not a folder");

    std::vector<std::pair<std::string, fs::path>> files;
    std::string error;
    if (!CollectFiles(sourceDir, files, error)) return Fail(err, sourceDir, error);
    hpi::Writer writer;
    // Files are read and added in the sorted order, and the first unreadable or refused file stops
    // the command before any archive is written.
    for (auto& [inner, diskPath] : files) {
        std::string bytes;
        if (!common::ReadFileBytes(diskPath.string(), bytes, &error))
            return Fail(err, diskPath.string(), error);
        if (!writer.Add(inner, std::move(bytes), error)) return Fail(err, diskPath.string(), error);
    }
    if (!writer.Write(archivePath, method, error)) return Fail(err, archivePath, error);
    return 0;
}

}  // namespace

int CmdHpi(const Args& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return Usage(err);
    const std::string& command = args[0];
    if (command == "list" && args.size() == 2) return List(args[1], out, err);
    if (command == "extract" && args.size() == 4) return Extract(args[1], args[2], args[3], err);
    // "create" checks its own argument count, unlike "list" and "extract", whose counts are
    // checked here.
    if (command == "create") return Create(args, err);
    return Usage(err);
}

}  // namespace cli
