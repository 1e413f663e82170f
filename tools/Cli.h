#pragma once

#include <ostream>
#include <string>

#include "tools/CliSupport.h"

// vuz-cli: the command-line face of the core libraries. Every subcommand is a function
// taking its arguments (without the subcommand's name) and the two output streams, so
// tests run it in-process and read what it printed.
namespace cli {

// Runs `vuz-cli ARGS...` and returns the exit status.
int Run(const Args& args, std::ostream& out, std::ostream& err);

// Subcommands, one file each.
int CmdHpi(const Args& args, std::ostream& out, std::ostream& err);
int CmdCatalogue(const Args& args, std::ostream& out, std::ostream& err);
int CmdSaveList(const Args& args, std::ostream& out, std::ostream& err);
int CmdDemo(const Args& args, std::ostream& out, std::ostream& err);
int CmdAi(const Args& args, std::ostream& out, std::ostream& err);
int CmdSchema(const Args& args, std::ostream& out, std::ostream& err);
int CmdFindGames(const Args& args, std::ostream& out, std::ostream& err);
int CmdUnits(const Args& args, std::ostream& out, std::ostream& err);
int CmdSet(const Args& args, std::ostream& out, std::ostream& err);
int CmdCategory(const Args& args, std::ostream& out, std::ostream& err);
int CmdImportAi(const Args& args, std::ostream& out, std::ostream& err);
int CmdCheckAi(const Args& args, std::ostream& out, std::ostream& err);

}  // namespace cli
