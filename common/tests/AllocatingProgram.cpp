// A program for the tests of common::platform::RunProgramMeasured: takes the number of
// mebibytes given as its argument (none: 0) from the heap, writes every page of them so
// that they are resident, and ends with exit status 0.

#include <cstdlib>
#include <memory>

int main(int argc, char** argv) {
    const size_t bytes = (argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 0) << 20;
    const auto block = std::make_unique<volatile char[]>(bytes);
    for (size_t i = 0; i < bytes; i += 4096) block[i] = 1;
    return 0;
}
