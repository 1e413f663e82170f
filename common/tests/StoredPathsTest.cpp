// Paths read from stores and lists: UTF-8 as the programs write them, Windows-1252 as the
// original Windows program wrote them.

#include <gtest/gtest.h>

#include <string>

#include "common/StoredPaths.h"

namespace {

struct StoredCase {
    const char* stored;
    const char* path;  // UTF-8
};

class StoredPath : public testing::TestWithParam<StoredCase> {};

TEST_P(StoredPath, IsUtf8AsWrittenOrReadAsWindows1252) {
    EXPECT_EQ(common::PathFromStore(GetParam().stored), GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, StoredPath,
    testing::Values(
        // What the programs write comes back unchanged, also beyond Windows-1252.
        StoredCase{"C:\\Games\\TA\\", "C:\\Games\\TA\\"},
        StoredCase{"C:\\Jeux\\Mod\xc3\xa8les\\", "C:\\Jeux\\Mod\xc3\xa8les\\"},
        StoredCase{"C:\\Users\\\xd0\x9f\xd1\x91\xd1\x82\xd1\x80\\TA",
                   "C:\\Users\\\xd0\x9f\xd1\x91\xd1\x82\xd1\x80\\TA"},
        StoredCase{"/games/\xf0\x9f\x98\x80", "/games/\xf0\x9f\x98\x80"},
        // The original program's Windows-1252: "è", the euro sign, "Œ", an unassigned byte.
        StoredCase{"C:\\Jeux\\Mod\xe8les\\", "C:\\Jeux\\Mod\xc3\xa8les\\"},
        StoredCase{"D:\\\x80\\\x8c"
                   "uvre\\\x81",
                   "D:\\\xe2\x82\xac\\\xc5\x92uvre\\\xc2\x81"},
        // Not UTF-8 however it starts: a lone lead byte at the end, an overlong form, a
        // surrogate, a code beyond U+10FFFF.
        StoredCase{"C:\\J\xc3", "C:\\J\xc3\x83"}, StoredCase{"\xc0\xaf", "\xc3\x80\xc2\xaf"},
        StoredCase{"\xed\xa0\x80", "\xc3\xad\xc2\xa0\xe2\x82\xac"},
        StoredCase{"\xf4\x90\x80\x80", "\xc3\xb4\xc2\x90\xe2\x82\xac\xe2\x82\xac"},
        StoredCase{"", ""}));

}  // namespace
