#pragma once

// A TA:Kingdoms installation written to disk for the Kelvrin benchmarks: 30 version 2
// archives holding 2,000 unit files with a 64 x 64 JPEG build picture each, plus 3,000
// other entries (sounds, textures, weapon buttons, script text) that the scan passes over.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/Files.h"
#include "common/hpi/HpiArchive.h"
#include "tools/kelvrin/demo/TakDemo.h"

namespace bench::kingdoms {

namespace demo = kelvrin::demo;

inline constexpr int kArchives = 30;
inline constexpr int kUnits = 2000;
inline constexpr int kOtherEntries = 3000;

inline const char* const kSides[] = {"Aramon", "Taros", "Veruna", "Zhon", "Creon"};
inline const char* const kPrefixes[] = {"ARA", "TAR", "VER", "ZON", "CRE"};
inline const char* const kRoles[] = {"BUILDER",      "MELEE ATTACK", "BALLISTIC ATTACK",
                                     "MAGIC ATTACK", "Monarch",      "SHIP TRANSPORT",
                                     "FLYING SCOUT"};

inline uint32_t Next(uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

inline demo::DemoUnit MakeUnit(int index) {
    const size_t side = static_cast<size_t>(index) % 5;
    const size_t role = static_cast<size_t>(index / 5) % 7;
    demo::DemoUnit unit;
    unit.fileName = std::string(kPrefixes[side]) + "unit" + std::to_string(index);
    for (char& c : unit.fileName) c = static_cast<char>(std::tolower(c));
    unit.objectName = unit.fileName;
    unit.name = "Unit number " + std::to_string(index);
    unit.tedclass = kSides[side];
    unit.category = std::string(kPrefixes[side]) + " " + kRoles[role];
    unit.weapon = index % 3 ? "Weapon " + std::to_string(index % 17) : "";
    unit.layout.lfLineEnds = index % 6 == 5;
    unit.layout.keysAfterBlock = index % 5 == 2;
    return unit;
}

// Bytes that do not compress: sounds, textures.
inline std::string Noise(size_t size, uint32_t& state) {
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(Next(state));
    return bytes;
}

// Writes the installation: archive a holds units a, a + 30, a + 60, ... with their build
// pictures under anims\buildpic\, and its share of other entries (sounds, textures, weapon
// buttons, script text) that the scan passes over.
inline void WriteInstallation(const std::string& takDir) {
    std::filesystem::create_directories(takDir);
    uint32_t state = 12345;
    std::vector<std::string> pictures;  // one per side and initial, reused
    for (int a = 0; a < kArchives; ++a) {
        hpi::Writer writer;
        std::string error;
        for (int u = a; u < kUnits; u += kArchives) {
            const demo::DemoUnit unit = MakeUnit(u);
            writer.Add("units\\" + unit.fileName + ".fbi", demo::UnitFileText(unit), error);
            std::string jpeg;
            const std::string rgb =
                demo::DrawBuildPicture(unit.tedclass, static_cast<char>('A' + u % 26));
            demo::EncodeJpeg(rgb, 64, 64, 85 + u % 10, jpeg, error);
            writer.Add("anims\\buildpic\\" + unit.objectName + ".jpg", std::move(jpeg), error);
        }
        for (int e = a; e < kOtherEntries; e += kArchives) {
            const std::string n = std::to_string(e);
            switch (e % 4) {
                case 0:
                    writer.Add("sounds\\sound" + n + ".wav", Noise(6000, state), error);
                    break;
                case 1:
                    writer.Add("textures\\tex" + n + ".gaf", Noise(9000, state), error);
                    break;
                case 2: {
                    std::string jpeg;
                    demo::EncodeJpeg(demo::DrawBuildPicture("", 'W'), 64, 64, 90, jpeg, error);
                    writer.Add("anims\\weaponpic\\weapon" + n + ".jpg", std::move(jpeg), error);
                    break;
                }
                default:
                    writer.Add("scripts\\script" + n + ".txt",
                               std::string(3000, static_cast<char>('a' + e % 26)), error);
            }
        }
        char name[32];
        std::snprintf(name, sizeof name, "kbench%02d.hpi", a);
        if (!writer.WriteVersion2(common::JoinPath(takDir, name), hpi::Version2Options{}, error))
            std::fprintf(stderr, "%s: %s\n", name, error.c_str());
    }
}

}  // namespace bench::kingdoms
