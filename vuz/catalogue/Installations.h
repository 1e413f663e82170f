#pragma once

#include <string>
#include <vector>

#include "common/GameSearch.h"

namespace vuz {

// Whether a folder holds Total Annihilation: its main archive "totala1.hpi" (any case),
// given the names of the folder's ordinary files in lower case.
bool IsTotalAnnihilationFolder(const std::vector<std::string>& lowerCaseFileNames);

// The Total Annihilation installations on this machine (common::FindGames over the host's
// places), the folder stored last time (`storedFolder`, may be empty) searched first.
common::GameSearchResult FindInstallations(const std::string& storedFolder);

}  // namespace vuz
