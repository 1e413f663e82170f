// A program for the tests of common::platform::RunProgramMeasured: takes the number of
// mebibytes given as its argument (none: 0) from the heap, writes every page of them so
// that they are resident, holds them for a fifth of a second (a host that reads the peak
// while the program runs sees it then), and ends with exit status 0.

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

int main(int argc, char** argv) {
    const size_t bytes = (argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 0) << 20;
    const auto block = std::make_unique<volatile char[]>(bytes);
    for (size_t i = 0; i < bytes; i += 4096) block[i] = 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return 0;
}
