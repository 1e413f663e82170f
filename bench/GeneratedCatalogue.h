/*
 * Fills the given catalogue with generated unit records dealt round-robin over the generated
 * archives, then calls BuildSideGroups once every unit is in; names, callnames, sides and classes
 * go through the catalogue's TextStore with Keep, while the description is assigned directly.
 */
#pragma once

// A large catalogue made in memory for the profile benchmarks: units spread over archives
// (every fourth a third-party ufo), three sides and seven classes.
#include <memory>
#include <string>
#include <vector>

#include "vuz/catalogue/Catalogue.h"

namespace bench {

inline void GenerateCatalogue(vuz::Catalogue& catalogue, int units, int archiveCount) {
    static const char* const kSides[] = {"ARM", "CORE", "NOVA"};
    static const char* const kClasses[] = {"KBOT", "TANK", "PLANT", "CNSTR",
                                           "VTOL", "SHIP", "ENERGY"};
    std::vector<std::shared_ptr<vuz::GameArchive>> archives;
    for (int a = 0; a < archiveCount; ++a) {
        auto archive = std::make_shared<vuz::GameArchive>();
        // Archive a gets ".ufo" when a % 4 == 3 (archive3, archive7, ...), ".hpi" otherwise.
        archive->Filename = "/g/archive" + std::to_string(a) + (a % 4 == 3 ? ".ufo" : ".hpi");
        archives.push_back(archive);
    }
    for (int u = 0; u < units; ++u) {
        auto unit = std::make_shared<vuz::UnitRecord>();
        // Unit u goes to archive u % archiveCount, so archiveCount must be above zero or the
        // modulo divides by zero.
        unit->HPI = archives[static_cast<size_t>(u % archiveCount)];
        vuz::TextStore& texts = *catalogue.Texts;
        unit->Name = texts.Keep("UNIT" + std::to_string(u));
        unit->Callname = texts.Keep("Generated unit " + std::to_string(u));
        unit->Description = "A unit made for measuring";
        // Sides cycle by u % 3 and classes by u % 7, so unit 10 is CORE and CNSTR.
        unit->Side = texts.Keep(kSides[u % 3]);
        unit->Class = texts.Keep(kClasses[u % 7]);
        catalogue.AddUnit(unit);
    }
    vuz::BuildSideGroups(catalogue);
}

}  // namespace bench
