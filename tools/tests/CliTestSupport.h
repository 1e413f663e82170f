#pragma once

#include <sstream>
#include <string>

#include "tools/Cli.h"

namespace cli {

// What one in-process run of a command-line tool printed and returned.
struct Result {
    int status;
    std::string out;
    std::string err;
};

// Runs a whole tool (cli::Run of vuz-cli, or kelvrin-cli's) in-process.
inline Result RunTool(CommandFunction tool, const Args& args) {
    std::ostringstream out, err;
    const int status = tool(args, out, err);
    return {status, out.str(), err.str()};
}

inline Result RunCli(const Args& args) {
    return RunTool(cli::Run, args);
}

}  // namespace cli
