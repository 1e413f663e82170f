// kelvrin-cli check-ai FILE: reads FILE as TA:Kingdoms reads it against the unit files the
// last scan extracted and prints one finding a line, `FILE:LINE: TEXT`. The status is 0
// when there is nothing to say, 1 when there are findings and 2 when the check could not
// be made (the file cannot be read, no unit file extracted yet). Nothing is written.

#include "common/AiTextCheck.h"
#include "common/Files.h"
#include "kelvrin/catalogue/ProgramFiles.h"
#include "kelvrin/profile/AiText.h"
#include "tools/kelvrin/Cli.h"
#include "tools/kelvrin/Opening.h"

namespace kelvrin::cli {

int CheckAiCommand(const Args& args, std::ostream& out, std::ostream& err) {
    constexpr int kNotChecked = 2;
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
        err << "usage: kelvrin-cli check-ai FILE\n";
        return kNotChecked;
    }
    const std::string& file = args[0];
    std::string bytes, error;
    if (!common::ReadChosenFile(file, bytes, &error)) {
        ::cli::Fail(err, file, error);
        return kNotChecked;
    }
    // Only the extracted unit files are read: the profile store is not opened.
    Opening opening;
    const common::AiNames names = opening.Model().AiTextNames();
    if (names.Empty()) {
        ::cli::Fail(err, UnitsFolder(opening.ProgramFolder()),
                    "no unit file has been extracted; run `kelvrin-cli scan` first");
        return kNotChecked;
    }
    const std::vector<common::AiFinding> findings =
        common::CheckAiText(bytes, kAiCheckRules, names);
    for (const common::AiFinding& finding : findings)
        out << common::AiFindingLine(file, finding) << '\n';
    return findings.empty() ? 0 : 1;
}

}  // namespace kelvrin::cli
