// The drive a directory chooser's drive box shows for the folder it opens at.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QStringList>
#include <ostream>

#include "common/gui/FoundInstallations.h"

namespace {

struct DriveCase {
    const char* name;
    QStringList drives;
    const char* folder;
    int expected;
};

void PrintTo(const DriveCase& c, std::ostream* out) {
    *out << c.name;
}

class DriveOfFolder : public ::testing::TestWithParam<DriveCase> {};

TEST_P(DriveOfFolder, IsTheLongestDriveHoldingIt) {
    QComboBox box;
    box.addItems(GetParam().drives);
    EXPECT_EQ(common::gui::DriveIndexOfFolder(&box, QString::fromUtf8(GetParam().folder)),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DriveOfFolder,
    ::testing::Values(
        // The drive the folder lies on, not the system's (C:) nor the first listed.
        DriveCase{"OtherThanC", {"C:\\", "Z:\\"}, "Z:\\tmp\\dravik", 1},
        DriveCase{"DriveLetterWithoutCase", {"C:\\", "Z:\\"}, "z:\\tmp", 1},
        DriveCase{"TheDriveItself", {"C:\\", "D:\\"}, "D:\\", 1},
        DriveCase{"RootOnLinux", {"/", "/mnt/data"}, "/home/player", 0},
        DriveCase{"MountPointBelowTheRoot", {"/", "/mnt/data"}, "/mnt/data/ta", 1},
        DriveCase{"TheMountPointItself", {"/", "/mnt/data"}, "/mnt/data", 1},
        // A mount point is no parent of a folder whose name merely begins with it.
        DriveCase{"NameBeginningWithAMountPoint", {"/", "/mnt/data"}, "/mnt/database/ta", 0},
        DriveCase{"NoDriveHoldsIt", {"C:\\", "D:\\"}, "\\\\server\\share", -1},
        DriveCase{"EmptyBox", {}, "C:\\", -1}),
    [](const ::testing::TestParamInfo<DriveCase>& param) { return param.param.name; });

}  // namespace
