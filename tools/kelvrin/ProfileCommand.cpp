// kelvrin-cli profile export FILE | profile import FILE: "&Export Profile..." and
// "&Import Profile..." after the main window's opening, the dialog answered with FILE.

#include "common/Files.h"
#include "kelvrin/catalogue/ProgramFiles.h"
#include "tools/kelvrin/Cli.h"
#include "tools/kelvrin/Opening.h"

namespace kelvrin::cli {

namespace {

constexpr const char* kUsage = "usage: kelvrin-cli profile export|import FILE\n";

// The export copies the store as the opening left it (with the defaults it wrote).
int Export(Opening& opening, const std::string& file, std::ostream& err) {
    ::cli::ArgumentPrompts prompts(file, err);
    const bool exported = opening.Model().ExportProfile(prompts);
    if (!opening.Report(err)) return 1;
    if (exported) return 0;
    const std::string store = StorePath(opening.ProgramFolder());
    if (!common::FileExists(store)) return ::cli::Fail(err, store, "no profile store yet");
    return ::cli::Fail(err, file, "could not be written");
}

// The import replaces the store and reloads the list; prints the list as `units` does.
int Import(Opening& opening, const std::string& file, std::ostream& out, std::ostream& err) {
    ::cli::ArgumentPrompts prompts(file, err);
    const bool imported = opening.Model().ImportProfile(prompts);
    if (!opening.Report(err)) return 1;
    if (!imported) return ::cli::Fail(err, file, "could not be copied over the profile store");
    opening.PrintUnits(out);
    return 0;
}

}  // namespace

int ProfileCommand(const Args& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 2 || (args[0] != "export" && args[0] != "import") || args[1].empty() ||
        args[1][0] == '-') {
        err << kUsage;
        return 1;
    }
    const std::string& file = args[1];
    if (args[0] == "import") {
        // A file that cannot be read ends the command before the store is touched.
        std::string bytes, error;
        if (!common::ReadChosenFile(file, bytes, &error)) return ::cli::Fail(err, file, error);
    }
    Opening opening;
    if (!opening.Open(err)) return 1;
    return args[0] == "export" ? Export(opening, file, err) : Import(opening, file, out, err);
}

}  // namespace kelvrin::cli
