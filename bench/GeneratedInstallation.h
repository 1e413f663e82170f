/*
 * Builds each unit definition and build-menu file as CRLF text, then packs them with hpi::Writer
 * into one zlib-compressed archive per index. Units and menus are tied by name: unit u of archive
 * a is U<a>X<u>, and every menu block of archive a names one of U<a>X0 through U<a>X19.
 */
#pragma once

// A large game installation written to disk for the catalogue benchmarks: 200 archives
// (hpi, ccx and ufo in turn), each with 50 unit definitions, 5 build-menu files of 20
// blocks and one picture the scan passes over.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/hpi/HpiArchive.h"

namespace bench {

inline constexpr int kArchives = 200;
inline constexpr int kUnitsPerArchive = 50;
inline constexpr int kMenuFilesPerArchive = 5;
inline constexpr int kBlocksPerMenuFile = 20;

// For archive 7, unit 12: name U7X12, Side CORE (even unit), TEDClass TANK (12 % 3 == 0),
// UnitNumber 712. Units stay below 100, so unit numbers never repeat across archives.
inline std::string UnitFbi(int archive, int unit) {
    const std::string name = "U" + std::to_string(archive) + "X" + std::to_string(unit);
    std::string text = "// generated unit\r\n[UNITINFO]\r\n{\r\n";
    text +=
        "\tUnitName=" + name +
        ";\r\n\tVersion=1.2;\r\n\tSide=" + std::string(unit % 2 ? "ARM" : "CORE") +
        ";\r\n\tObjectName=" + name + ";\r\n\tName=Generated unit " + std::to_string(unit) +
        ";\r\n\tDescription=A unit made for measuring;\r\n\tTEDClass=" +
        std::string(unit % 3 ? "KBOT" : "TANK") +
        ";\r\n\tUnitNumber=" + std::to_string(archive * 100 + unit) +
        ";\r\n\tMaxDamage=1200;\r\n\tBuildTime=4000;\r\n\tBuildCostEnergy=900;\r\n"
        "\tBuildCostMetal=120;\r\n\tFootprintX=2;\r\n\tFootprintZ=2;\r\n\tMaxVelocity=1.5;\r\n"
        "\tAcceleration=0.12;\r\n\tBrakeRate=0.3;\r\n\tTurnRate=800;\r\n\tSightDistance=400;\r\n"
        "\tweapon1=LASER_" +
        name + ";\r\n\tweapon2=ROCKET;\r\n\tCorpse=dead;\r\n}\r\n";
    return text;
}

// Block b is MENU b / 6 + 1 and BUTTON b % 6, so block 13 is MENU 3, BUTTON 1. The file index only
// enters UNITMENU, so an archive's five menu files list the same units.
inline std::string MenuFile(int archive, int file) {
    std::string text;
    for (int block = 0; block < kBlocksPerMenuFile; ++block) {
        text += "[MENUENTRY" + std::to_string(block + 1) + "]\r\n{\r\n\tUNITMENU=B" +
                std::to_string(archive) + "X" + std::to_string(file) +
                ";\r\n\tMENU=" + std::to_string(block / 6 + 1) +
                ";\r\n\tBUTTON=" + std::to_string(block % 6) + ";\r\n\tUNITNAME=U" +
                std::to_string(archive) + "X" + std::to_string(block) + ";\r\n}\r\n";
    }
    return text;
}

// Writes the archives into `game` (a folder path with a trailing separator); ends the
// program when one cannot be written.
inline void GenerateInstallation(const std::string& game) {
    for (int a = 0; a < kArchives; ++a) {
        // A fresh writer per archive, so no entry carries over into the next archive.
        hpi::Writer writer;
        std::string error;
        for (int u = 0; u < kUnitsPerArchive; ++u)
            writer.Add("units\\A" + std::to_string(a) + "U" + std::to_string(u) + ".FBI",
                       UnitFbi(a, u), error);
        for (int m = 0; m < kMenuFilesPerArchive; ++m)
            writer.Add("download\\A" + std::to_string(a) + "M" + std::to_string(m) + ".TDF",
                       MenuFile(a, m), error);
        // A 9000-byte entry outside "units" and "download".
        writer.Add("unitpics\\P.pcx", std::string(9000, 'p'), error);
        const char* kinds[] = {".hpi", ".ccx", ".ufo"};
        // The extension cycles by a % 3: arch0.hpi, arch1.ccx, arch2.ufo, arch3.hpi.
        const std::string path = game + "arch" + std::to_string(a) + kinds[a % 3];
        // A failed write prints the path with the writer's error and exits with status 1, so no
        // benchmark runs on an incomplete installation.
        if (!writer.Write(path, hpi::Compression::Zlib, error)) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
            std::exit(1);
        }
    }
}

}  // namespace bench
