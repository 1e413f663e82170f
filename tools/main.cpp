#include <iostream>

#include "tools/Cli.h"

int main(int argc, char** argv) {
    cli::Args args(argv + 1, argv + argc);
    return cli::Run(args, std::cout, std::cerr);
}
