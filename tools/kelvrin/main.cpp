#include <iostream>

#include "tools/kelvrin/Cli.h"

int main(int argc, char** argv) {
    kelvrin::cli::Args args(argv + 1, argv + argc);
    return kelvrin::cli::Run(args, std::cout, std::cerr);
}
