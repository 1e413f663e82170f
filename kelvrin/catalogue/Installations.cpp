/*
 * Recognizes a TA:Kingdoms folder from its lower-case file names and passes that test to
 * common::FindGames, which searches the host's places with the stored folder tried first.
 */
#include "kelvrin/catalogue/Installations.h"

#include <algorithm>
#include <string_view>

namespace kelvrin {

bool IsKingdomsFolder(const std::vector<std::string>& lowerCaseFileNames) {
    static constexpr std::string_view kOtherArchives[] = {
        "english.hpi",   "maps.hpi",       "missions.hpi",  "sections.hpi", "terrain.hpi",
        "meta.hpi",      "boneyards.hpi",  "v2rocket.hpi",  "v3rocket.hpi", "ipdata.hpi",
        "ipenglish.hpi", "ipmissions.hpi", "ipsections.hpi"};
    bool data = false;
    bool other = false;
    // The flags only ever turn on, so the order of names and any repeats do not matter.
    // Comparisons are exact, so callers must pass lower-cased names.
    for (const std::string& name : lowerCaseFileNames) {
        if (name == "data.hpi")
            data = true;
        else if (std::find(std::begin(kOtherArchives), std::end(kOtherArchives), name) !=
                 std::end(kOtherArchives))
            other = true;
    }
    return data && other;
}

common::GameSearchResult FindInstallations(const std::string& storedFolder) {
    return common::FindGames(common::HostGameSearchPlaces(storedFolder), IsKingdomsFolder);
}

}  // namespace kelvrin
