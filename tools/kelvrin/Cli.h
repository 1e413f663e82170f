#pragma once

#include <ostream>

#include "tools/CliSupport.h"

// kelvrin-cli: the command-line face of Kelvrin's core libraries. Every subcommand is a
// function of its arguments (without the subcommand's name) and the two output streams, so
// tests run it in-process and read what it printed. A failed command exits with 1 and
// prints one line `FILE: reason` on stderr; unit files and archives passed over are named
// there too, one line each.
namespace kelvrin::cli {

using ::cli::Args;

// Runs `kelvrin-cli ARGS...` and returns the exit status.
int Run(const Args& args, std::ostream& out, std::ostream& err);

// Subcommands, one file each.
int DemoCommand(const Args& args, std::ostream& out, std::ostream& err);
int ScanCommand(const Args& args, std::ostream& out, std::ostream& err);
int UnitsCommand(const Args& args, std::ostream& out, std::ostream& err);
int TreeCommand(const Args& args, std::ostream& out, std::ostream& err);
int AiCommand(const Args& args, std::ostream& out, std::ostream& err);
int ImportAiCommand(const Args& args, std::ostream& out, std::ostream& err);
int CheckAiCommand(const Args& args, std::ostream& out, std::ostream& err);
int ProfileCommand(const Args& args, std::ostream& out, std::ostream& err);
int FindGamesCommand(const Args& args, std::ostream& out, std::ostream& err);
int SetCommand(const Args& args, std::ostream& out, std::ostream& err);

}  // namespace kelvrin::cli
