/*
 * Runs the kelvrin command line on binary standard streams and the platform's arguments, returning
 * its exit status.
 */
#include <iostream>

#include "common/Platform.h"
#include "tools/kelvrin/Cli.h"

int main(int argc, char** argv) {
    common::platform::UseBinaryStandardStreams();
    const kelvrin::cli::Args args = common::platform::ProgramArguments(argc, argv);
    return kelvrin::cli::Run(args, std::cout, std::cerr);
}
