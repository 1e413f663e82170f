#pragma once

#include <QString>
#include <string>

#include "common/GameSearch.h"

class QComboBox;

// The game installations found on this machine in the drive box of both programs'
// directory choosers.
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

}  // namespace common::gui
