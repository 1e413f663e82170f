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
int HpiCommand(const Args& args, std::ostream& out, std::ostream& err);
int CatalogueCommand(const Args& args, std::ostream& out, std::ostream& err);
int SaveListCommand(const Args& args, std::ostream& out, std::ostream& err);
int DemoCommand(const Args& args, std::ostream& out, std::ostream& err);
int AiCommand(const Args& args, std::ostream& out, std::ostream& err);
int SchemaCommand(const Args& args, std::ostream& out, std::ostream& err);
int FindGamesCommand(const Args& args, std::ostream& out, std::ostream& err);
int UnitsCommand(const Args& args, std::ostream& out, std::ostream& err);
int SetCommand(const Args& args, std::ostream& out, std::ostream& err);
int CategoryCommand(const Args& args, std::ostream& out, std::ostream& err);
int ImportAiCommand(const Args& args, std::ostream& out, std::ostream& err);
int CheckAiCommand(const Args& args, std::ostream& out, std::ostream& err);

}  // namespace cli
