#pragma once

#include <cstdint>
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

// Eight megabytes of junk for a reader of AI texts: the bytes of a linear congruential
// generator seeded with `seed`, in mostly short lines, now and then a very long one.
inline std::string JunkText(std::uint32_t seed) {
    std::string junk;
    junk.reserve(8u << 20);
    std::uint32_t state = seed;
    while (junk.size() < (8u << 20)) {
        state = state * 1103515245u + 12345u;
        junk += (state & 0x3F00) == 0 ? '\n' : static_cast<char>(state >> 24);
    }
    return junk;
}

}  // namespace cli
