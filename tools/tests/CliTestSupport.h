#pragma once

#include <sstream>
#include <string>

#include "tools/Cli.h"

namespace cli {

// What one in-process run of vuz-cli printed and returned.
struct Result {
    int status;
    std::string out;
    std::string err;
};

inline Result RunCli(const Args& args) {
    std::ostringstream out, err;
    const int status = cli::Run(args, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace cli
