#pragma once

#include <QString>
#include <string>

#include "common/GameSearch.h"

class QComboBox;

// The drive box of both programs' directory choosers: the drive a folder lies on, and the
// game installations found on this machine.
namespace common::gui {

// Adds to a directory chooser's drive box, after the drives it holds, each installation
// found ("Total Annihilation — Steam library /data/SteamLibrary") and each Wine prefix's
// drive ("C: (Wine ~/.wine)") whose folder the box does not hold yet (the Z: of a prefix
// is the root already listed). Each item carries the folder it opens. The index of the
// first installation's item; -1 when none was found.
int AddFoundInstallations(QComboBox* drives, const common::GameSearchResult& found,
                          const QString& gameTitle);

// The folder a drive box item opens: the one it carries, else its text (a drive).
std::string DriveBoxFolder(const QComboBox* drives, int index);

// The drive box item of the drive `folder` lies on (a host path with native separators):
// the longest drive text that is the folder or a parent of it, compared without case
// ("Z:\" for "z:\tmp", "/mnt/data" for "/mnt/data/ta" but not "/mnt/database"); -1
// when none is.
int DriveIndexOfFolder(const QComboBox* drives, const QString& folder);

}  // namespace common::gui
