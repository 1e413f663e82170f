/*
 * Checks how the game-folder settings live in ai.dat: values go under a [TAKPath] section, are
 * written as CRLF lines and are read back whatever the case of the section and keys. A scan counts
 * as due only when scandir holds exactly "yes". A missing or unreadable ai.dat reads as empty
 * values, and a write that cannot create the file reports an error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kelvrin/catalogue/Settings.h"
#include "tests/TestSupport.h"

namespace {

TEST(Settings, ScanIsDueOnlyForExactlyYes) {
    // Each value is compared whole and with its case, so only "yes" makes a scan due; "yes;" shows
    // that a trailing semicolon is not stripped.
    const struct {
        const char* value;
        bool due;
    } cases[] = {{"yes", true}, {"Yes", false}, {"YES", false}, {"No", false},
                 {"no", false}, {"", false},    {"yes;", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(kelvrin::IsScanDueValue(c.value), c.due);
    }
}

TEST(Settings, ValuesGoToSectionTakPathOfAiDat) {
    testsupport::TempDir dir;
    const std::string pf = dir.path().string();
    // A fresh folder has no ai.dat yet, so the folder path reads as empty and no scan is due.
    EXPECT_EQ(kelvrin::ReadTakDir(pf), "");
    EXPECT_FALSE(kelvrin::IsScanDue(pf));
    ASSERT_TRUE(kelvrin::WriteTakDir(pf, "/games/TA Kingdoms"));
    ASSERT_TRUE(kelvrin::WriteScanDir(pf, "yes"));
    // The second write adds its key beside the first under one section header, with no blanks
    // around "=".
    EXPECT_EQ(testsupport::readFile(dir.path() / "ai.dat"),
              "[TAKPath]\r\nTAKDir=/games/TA Kingdoms\r\nscandir=yes\r\n");
    EXPECT_EQ(kelvrin::ReadTakDir(pf), "/games/TA Kingdoms");
    EXPECT_TRUE(kelvrin::IsScanDue(pf));
    // A value other than "yes" is still stored and read back exactly as written, but it does not
    // make a scan due.
    ASSERT_TRUE(kelvrin::WriteScanDir(pf, "No"));
    EXPECT_EQ(kelvrin::ReadScanDir(pf), "No");
    EXPECT_FALSE(kelvrin::IsScanDue(pf));
}

TEST(Settings, KeysAreFoundWithoutCase) {
    testsupport::TempDir dir;
    // This file has a lower-case section, an upper-case key, blanks around "=" and LF-only line
    // ends, and it still yields both values.
    testsupport::writeFile(dir.path() / "ai.dat", "[takpath]\nTAKDIR = C:\\TAK\nScanDir=yes\n");
    EXPECT_EQ(kelvrin::ReadTakDir(dir.path().string()), "C:\\TAK");
    EXPECT_TRUE(kelvrin::IsScanDue(dir.path().string()));
}

TEST(Settings, JunkAiDatReadsAsEmpty) {
    testsupport::TempDir dir;
    std::string junk;
    // The 2000 varied bytes hold no usable section, so reads give empty values and not an error.
    for (int i = 0; i < 2000; ++i) junk.push_back(static_cast<char>(i * 37 % 256));
    testsupport::writeFile(dir.path() / "ai.dat", junk);
    EXPECT_FALSE(kelvrin::IsScanDue(dir.path().string()));
    EXPECT_EQ(kelvrin::ReadTakDir(dir.path().string()), "");
}

TEST(Settings, UnwritableFolderGivesAnError) {
    testsupport::TempDir dir;
    // A plain file stands where the settings folder should be, so ai.dat cannot be created under
    // it.
    testsupport::writeFile(dir.path() / "file", "x");
    std::string error;
    // The optional error argument is filled when the write fails.
    EXPECT_FALSE(kelvrin::WriteScanDir(dir.file("file"), "No", &error));
    EXPECT_NE(error, "");
}

}  // namespace
