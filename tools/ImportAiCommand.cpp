// vuz-cli import-ai FILE [--game-dir DIR] [--no-cavedog] [--no-third-party]: "Import AI
// Text..." after the program's startup with the View menu's filters unticked as the flags
// say, answered with FILE. The skipped lines are printed as `line N: TEXT (WHY)` on stderr
// (the first 100, then how many more); the status is 0 when at least one line was read.

#include "tools/CatalogueSetup.h"
#include "tools/Cli.h"
#include "tools/ProfileSession.h"
#include "vuz/profile/AiTextImport.h"
#include "vuz/profile/ProfileStore.h"

namespace cli {

int ImportAiCommand(const Args& arguments, std::ostream& out, std::ostream& err) {
    Args args = arguments;
    std::string gameDir;
    if (!TakeGameDirOption(args, gameDir, err)) return 1;
    // The same view flags as `ai`: an import changes only the units that view shows.
    vuz::ViewFilter view;
    view.ShowCavedogUnits = !TakeFlag(args, "--no-cavedog");
    view.ShowThirdPartyUnits = !TakeFlag(args, "--no-third-party");
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
        err << "usage: vuz-cli import-ai FILE [--game-dir DIR] [--no-cavedog] "
               "[--no-third-party]\n";
        return 1;
    }
    const std::string& file = args[0];
    // A file that cannot be read ends the command before the store is touched.
    std::string bytes;
    std::string error;
    if (!vuz::ReadChosenAiText(file, bytes, error)) return Fail(err, file, error);

    ProfileSession session;
    if (!session.Scan(gameDir, err)) return 1;
    vuz::ProfileStore store(session.catalogue.ProgramFolder);
    vuz::AiTextImportReport report;
    if (!vuz::ApplyAiText(bytes, session.catalogue, view, store, report, error)) {
        err << vuz::StoreWriteFailure(error) << '\n';
        return 1;
    }
    for (const std::string& line : report.Skipped.Told()) err << line << '\n';
    if (report.LinesRead == 0)
        return Fail(err, file, "no line could be read; the profile is unchanged");
    out << report.LinesRead << (report.LinesRead == 1 ? " line was" : " lines were")
        << " imported.\n";
    return 0;
}

}  // namespace cli
