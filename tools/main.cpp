#include <iostream>

#include "common/Platform.h"
#include "tools/Cli.h"

int main(int argc, char** argv) {
    common::platform::PrepareHeapForManyRecords();
    cli::Args args(argv + 1, argv + argc);
    return cli::Run(args, std::cout, std::cerr);
}
