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
int CmdDemo(const Args& args, std::ostream& out, std::ostream& err);
int CmdScan(const Args& args, std::ostream& out, std::ostream& err);
int CmdUnits(const Args& args, std::ostream& out, std::ostream& err);
int CmdTree(const Args& args, std::ostream& out, std::ostream& err);
int CmdAi(const Args& args, std::ostream& out, std::ostream& err);
int CmdImportAi(const Args& args, std::ostream& out, std::ostream& err);
int CmdCheckAi(const Args& args, std::ostream& out, std::ostream& err);
int CmdProfile(const Args& args, std::ostream& out, std::ostream& err);
int CmdFindGames(const Args& args, std::ostream& out, std::ostream& err);
int CmdSet(const Args& args, std::ostream& out, std::ostream& err);

}  // namespace kelvrin::cli
