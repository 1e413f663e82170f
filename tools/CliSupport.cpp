#include "tools/CliSupport.h"

#include <algorithm>
#include <cstddef>

#include "common/ProgramHome.h"

namespace cli {

int RunCommand(const Args& args, const CommandTable& commands, const std::string& tool,
               const std::string& usage, const std::string& homeVariable, std::ostream& out,
               std::ostream& err) {
    if (args.empty()) {
        err << usage;
        return 1;
    }
    if (args[0] == "--help" || args[0] == "-h") {
        const common::HomeProgram program = common::HomeProgramFor(homeVariable);
        const common::ProgramHome home = common::CurrentProgramHome(homeVariable.c_str());
        out << usage << common::DescribeProgramHome(home, program) << '\n';
        return 0;
    }
    const auto it = commands.find(args[0]);
    if (it == commands.end()) {
        err << tool << ": unknown command '" << args[0] << "'\n" << usage;
        return 1;
    }
    return it->second(Args(args.begin() + 1, args.end()), out, err);
}

int Fail(std::ostream& err, const std::string& file, const std::string& reason) {
    err << file << ": " << reason << '\n';
    return 1;
}

bool TakeFlag(Args& args, const std::string& flag) {
    const auto it = std::find(args.begin(), args.end(), flag);
    if (it == args.end()) return false;
    args.erase(it);
    return true;
}

bool TakeOption(Args& args, const std::string& option, std::string& value) {
    const auto it = std::find(args.begin(), args.end(), option);
    if (it == args.end()) return true;
    if (it + 1 == args.end()) return false;
    value = *(it + 1);
    args.erase(it, it + 2);
    return true;
}

}  // namespace cli
