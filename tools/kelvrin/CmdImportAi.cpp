// kelvrin-cli import-ai FILE: "&Import AI" after the main window's opening, answered Yes and
// FILE; prints the unit list as `units` does.

#include "common/Files.h"
#include "tools/kelvrin/Cli.h"
#include "tools/kelvrin/Opening.h"

namespace kelvrin::cli {

int CmdImportAi(const Args& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
        err << "usage: kelvrin-cli import-ai FILE\n";
        return 1;
    }
    const std::string& file = args[0];
    // A file that cannot be read ends the command before the store is opened.
    std::string bytes, error;
    if (!common::ReadChosenFile(file, bytes, &error)) return ::cli::Fail(err, file, error);

    Opening opening;
    if (!opening.Open(err)) return 1;
    ::cli::ArgumentPrompts prompts(file, err, /*answerYes=*/true);
    const bool imported = opening.Model().mnuimportAI_Click(prompts);
    if (!opening.Report(err)) return 1;
    if (!imported) return ::cli::Fail(err, file, "could not be imported");
    opening.PrintUnits(out);
    return 0;
}

}  // namespace kelvrin::cli
