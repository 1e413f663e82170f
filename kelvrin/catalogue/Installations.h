#pragma once

#include <string>
#include <vector>

#include "common/GameSearch.h"

namespace kelvrin {

// Whether a folder holds TA:Kingdoms, given the names of its ordinary files in lower case:
// the game's main archive "data.hpi" together with at least one other archive the game
// ships ("english.hpi", "maps.hpi", "missions.hpi", "sections.hpi", "terrain.hpi",
// "meta.hpi", "boneyards.hpi", "v2rocket.hpi", "v3rocket.hpi", or one of the expansion's
// "ipdata.hpi", "ipenglish.hpi", "ipmissions.hpi", "ipsections.hpi"). "data.hpi" alone is
// a name other games use too; the language archive differs between releases, so any one
// of the others will do.
bool IsKingdomsFolder(const std::vector<std::string>& lowerCaseFileNames);

// The TA:Kingdoms installations on this machine (common::FindGames over the host's
// places), the folder stored last time (`storedFolder`, may be empty) searched first.
common::GameSearchResult FindInstallations(const std::string& storedFolder);

}  // namespace kelvrin
