/*
 * Entry point of the command-line tool: platform setup, then cli::Run with the standard streams,
 * whose status becomes the exit code.
 */
#include <iostream>

#include "common/Platform.h"
#include "tools/Cli.h"

int main(int argc, char** argv) {
    common::platform::PrepareHeapForManyRecords();
    common::platform::UseBinaryStandardStreams();
    const cli::Args args = common::platform::ProgramArguments(argc, argv);
    return cli::Run(args, std::cout, std::cerr);
}
