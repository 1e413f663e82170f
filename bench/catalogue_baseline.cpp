// catalogue_baseline GAME_DIR: the minimal read-and-inflate program the whole-process
// catalogue benchmark times `vuz-cli catalogue` against. Prints the bytes it inflated.
#include <cstdio>

#include "bench/CatalogueBaseline.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: catalogue_baseline GAME_DIR\n");
        return 1;
    }
    std::printf("%zu\n", bench::ReadAndInflate(argv[1]));
    return 0;
}
