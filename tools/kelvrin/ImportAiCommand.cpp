// kelvrin-cli import-ai FILE: "&Import AI" after the main window's opening, answered Yes and
// FILE; prints the unit list as `units` does. The skipped lines are printed as
// `line N: TEXT (WHY)` on stderr (the first 100, then how many more); a file of which no
// line could be read is refused with the store untouched.

#include "common/Files.h"
#include "kelvrin/profile/AiText.h"
#include "tools/kelvrin/Cli.h"
#include "tools/kelvrin/Opening.h"

namespace kelvrin::cli {

int ImportAiCommand(const Args& args, std::ostream& out, std::ostream& err) {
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
    // The command's steps after its question and dialog, with the skipped lines told here
    // one a line rather than in one message.
    AiImportResult result;
    const bool imported = opening.Model().ImportAiText(file, &error, &result);
    for (const std::string& line : result.Skipped.Told()) err << line << '\n';
    if (!opening.Report(err)) return 1;
    if (!imported) {
        err << error << '\n';
        return 1;
    }
    opening.Model().RefillList();
    if (!opening.Report(err)) return 1;
    opening.PrintUnits(out);
    return 0;
}

}  // namespace kelvrin::cli
