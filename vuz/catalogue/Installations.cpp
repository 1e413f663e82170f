/*
 * Recognises a Total Annihilation folder by its main archive and finds such installations through
 * the shared game search.
 */
#include "vuz/catalogue/Installations.h"

#include <algorithm>

namespace vuz {

bool IsTotalAnnihilationFolder(const std::vector<std::string>& lowerCaseFileNames) {
    // The match is exact, so names must already be lower case: "TotalA1.hpi" would not match.
    return std::find(lowerCaseFileNames.begin(), lowerCaseFileNames.end(), "totala1.hpi") !=
           lowerCaseFileNames.end();
}

common::GameSearchResult FindInstallations(const std::string& storedFolder) {
    return common::FindGames(common::HostGameSearchPlaces(storedFolder), IsTotalAnnihilationFolder);
}

}  // namespace vuz
