// Fuzz target for the HPI reader: opens the input as an archive, lists every folder and
// extracts every file. Linked with ReplayMain.cpp it is a plain program that replays inputs
// without libFuzzer.

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/hpi/HpiArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto archive =
        hpi::Archive::OpenMemory(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!archive) return 0;
    archive->List("");
    // Many entries may share one packed file; bound the work one input can ask for.
    uint64_t budget = uint64_t{256} << 20;
    std::string out;
    for (const hpi::Entry& entry : archive->Entries()) {
        if (entry.isFolder) {
            archive->List(entry.path);
            continue;
        }
        if (entry.size > budget) continue;
        budget -= entry.size;
        archive->Extract(entry.path, out, error);
    }
    return 0;
}
