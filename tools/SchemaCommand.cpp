// vuz-cli schema: applies a unit schema to the game directory, as `vuz FILE.uls` does
// without its window, or writes the schema of the archives the catalogue holds.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "common/Files.h"
#include "common/MessageText.h"
#include "common/Platform.h"
#include "tools/CatalogueSetup.h"
#include "vuz/shell/core/Schemas.h"

namespace cli {

namespace {

constexpr const char* kSchemaUsage =
    "usage: vuz-cli schema apply FILE.uls [--game-dir DIR]\n"
    "       vuz-cli schema export FILE.uls [--game-dir DIR]\n";

int Apply(const std::string& file, const std::string& gameDir, std::ostream& out,
          std::ostream& err) {
    // The program takes a command line that does not end in "uls" for no schema at all.
    const std::optional<std::string> path = vuz::shell::SchemaPathOfCommandLine({file});
    if (!path) return Fail(err, file, "not a unit schema (the name must end in uls)");
    // The program counts an unreadable schema as empty and says it was applied; here the
    // user is told instead.
    if (!common::FileExists(*path)) return Fail(err, file, "no such file");
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(common::platform::ToPath(*path), ec);
    if (!ec && size > vuz::shell::kMaxSchemaFileSize)
        return Fail(err, file, "too large for a unit schema");
    std::string bytes;
    std::string reason;
    if (!common::ReadChosenFile(*path, bytes, &reason, vuz::shell::kMaxSchemaFileSize))
        return Fail(err, file, reason);

    vuz::Catalogue catalogue;
    if (!SetUpFolders(gameDir, catalogue, err)) return 1;
    if (!std::filesystem::is_directory(common::platform::ToPath(catalogue.TADirectory), ec))
        return Fail(err, catalogue.TADirectory, "no such folder");

    // The game directory is known, so nobody is asked and the schema is always applied.
    vuz::ScanHost quiet;
    const std::optional<std::string> message = vuz::shell::ApplySchemaFile(*path, catalogue, quiet);
    if (!message) return Fail(err, catalogue.TADirectory, "no game directory");
    out << common::PlainMessage(*message) << '\n';
    return 0;
}

int Export(const std::string& file, const std::string& gameDir, std::ostream& err) {
    vuz::Catalogue catalogue;
    if (!ScanForCli(gameDir, catalogue, err)) return 1;
    std::string reason;
    if (!vuz::shell::ExportSchema(file, catalogue, &reason)) return Fail(err, file, reason);
    return 0;
}

}  // namespace

// vuz-cli schema apply FILE.uls [--game-dir DIR]: renames the archives of the game
// directory as the schema says and prints the message the program shows.
// vuz-cli schema export FILE.uls [--game-dir DIR]: writes the archives of the catalogue,
// as the program scans them, as a schema. Neither stores a given game directory.
int SchemaCommand(const Args& arguments, std::ostream& out, std::ostream& err) {
    Args args = arguments;
    std::string gameDir;
    if (!TakeGameDirOption(args, gameDir, err)) return 1;
    if (args.size() != 2 || args[1].empty() || args[1][0] == '-') {
        err << kSchemaUsage;
        return 1;
    }
    if (args[0] == "apply") return Apply(args[1], gameDir, out, err);
    if (args[0] == "export") return Export(args[1], gameDir, err);
    err << kSchemaUsage;
    return 1;
}

}  // namespace cli
