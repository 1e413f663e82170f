// Every checked-in fuzz input runs through the fuzz target's own entry function, so a
// crash the fuzzer once found stays fixed. Built into a suite together with the target's
// source; VUZ_FUZZ_CORPUS names the corpus folder relative to the project root.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/TestSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

TEST(FuzzCorpus, EveryInputRunsCleanly) {
    std::vector<std::filesystem::path> inputs;
    for (const auto& item :
         std::filesystem::directory_iterator(testsupport::sourcePath(VUZ_FUZZ_CORPUS)))
        if (item.is_regular_file()) inputs.push_back(item.path());
    std::sort(inputs.begin(), inputs.end());
    ASSERT_FALSE(inputs.empty()) << "the seed corpus is missing";
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.filename().string());
        const std::string bytes = testsupport::readFile(input);
        EXPECT_EQ(
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
            0);
    }
}

}  // namespace
