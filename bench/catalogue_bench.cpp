// Installation scan speed on a large generated installation: 200 archives, 10,000 units,
// build menus. Prints the scan time against the time to merely open the same archives and
// extract the same entries (the floor any scan has to pay), and the scan with every
// archive covered by a fast-load list.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/BenchTiming.h"
#include "common/Files.h"
#include "common/hpi/HpiArchive.h"
#include "vuz/catalogue/Catalogue.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::Ms;

constexpr int kArchives = 200;
constexpr int kUnitsPerArchive = 50;
constexpr int kMenuFilesPerArchive = 5;
constexpr int kBlocksPerMenuFile = 20;

std::string UnitFbi(int archive, int unit) {
    const std::string name = "U" + std::to_string(archive) + "X" + std::to_string(unit);
    std::string text = "// generated unit\r\n[UNITINFO]\r\n{\r\n";
    text += "\tUnitName=" + name + ";\r\n\tVersion=1.2;\r\n\tSide=" +
            std::string(unit % 2 ? "ARM" : "CORE") + ";\r\n\tObjectName=" + name +
            ";\r\n\tName=Generated unit " + std::to_string(unit) +
            ";\r\n\tDescription=A unit made for measuring;\r\n\tTEDClass=" +
            std::string(unit % 3 ? "KBOT" : "TANK") + ";\r\n\tUnitNumber=" +
            std::to_string(archive * 100 + unit) +
            ";\r\n\tMaxDamage=1200;\r\n\tBuildTime=4000;\r\n\tBuildCostEnergy=900;\r\n"
            "\tBuildCostMetal=120;\r\n\tFootprintX=2;\r\n\tFootprintZ=2;\r\n\tMaxVelocity=1.5;\r\n"
            "\tAcceleration=0.12;\r\n\tBrakeRate=0.3;\r\n\tTurnRate=800;\r\n\tSightDistance=400;\r\n"
            "\tweapon1=LASER_" + name + ";\r\n\tweapon2=ROCKET;\r\n\tCorpse=dead;\r\n}\r\n";
    return text;
}

std::string MenuFile(int archive, int file) {
    std::string text;
    for (int block = 0; block < kBlocksPerMenuFile; ++block) {
        text += "[MENUENTRY" + std::to_string(block + 1) + "]\r\n{\r\n\tUNITMENU=B" +
                std::to_string(archive) + "X" + std::to_string(file) + ";\r\n\tMENU=" +
                std::to_string(block / 6 + 1) + ";\r\n\tBUTTON=" + std::to_string(block % 6) +
                ";\r\n\tUNITNAME=U" + std::to_string(archive) + "X" + std::to_string(block) +
                ";\r\n}\r\n";
    }
    return text;
}

void Generate(const std::string& game) {
    for (int a = 0; a < kArchives; ++a) {
        hpi::Writer writer;
        std::string error;
        for (int u = 0; u < kUnitsPerArchive; ++u)
            writer.Add("units\\A" + std::to_string(a) + "U" + std::to_string(u) + ".FBI", UnitFbi(a, u), error);
        for (int m = 0; m < kMenuFilesPerArchive; ++m)
            writer.Add("download\\A" + std::to_string(a) + "M" + std::to_string(m) + ".TDF", MenuFile(a, m), error);
        writer.Add("unitpics\\P.pcx", std::string(9000, 'p'), error);
        const char* kinds[] = {".hpi", ".ccx", ".ufo"};
        const std::string path = game + "arch" + std::to_string(a) + kinds[a % 3];
        if (!writer.Write(path, hpi::Compression::Zlib, error)) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
            std::exit(1);
        }
    }
}

// Opens every archive and extracts what the scan reads, without parsing anything.
size_t ExtractOnly(const std::string& game) {
    std::vector<std::string> paths;
    for (const std::string& pattern : vuz::ArchivePatterns()) common::ListFiles(game, paths, pattern);
    size_t bytes = 0;
    for (const std::string& path : paths) {
        std::string error;
        auto archive = hpi::Archive::Open(path, error);
        if (!archive) continue;
        for (const char* folder : {"units", "download"}) {
            for (const hpi::Entry& entry : archive->List(folder)) {
                std::string out;
                if (archive->Extract(std::string(folder) + "\\" + entry.path, out, error))
                    bytes += out.size();
            }
        }
    }
    return bytes;
}

vuz::Catalogue Scan(const std::string& game, const std::string& program) {
    vuz::Catalogue catalogue;
    catalogue.TADirectory = game;
    catalogue.ProgramFolder = program;
    vuz::ScanHost quiet;
    vuz::ScanInstallation(catalogue, quiet);
    return catalogue;
}

template <typename F>
double BestOf(int runs, F&& f) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        f();
        best = std::min(best, Ms(Clock::now() - start));
    }
    return best;
}

}  // namespace

int main() {
    const fs::path root = fs::temp_directory_path() / "vuz-catalogue-bench";
    fs::remove_all(root);
    fs::create_directories(root / "TA");
    fs::create_directories(root / "vuz");
    const std::string game = common::WithTrailingSeparator((root / "TA").string());
    const std::string program = (root / "vuz").string();
    Generate(game);

    // Catalogues live until the program ends, so their teardown is kept out of the timing.
    std::vector<vuz::Catalogue> kept;
    kept.reserve(16);
    size_t units = 0;
    const double scan = BestOf(5, [&] { units = kept.emplace_back(Scan(game, program)).AllUnits.Count(); });
    size_t bytes = 0;
    const double extract = BestOf(5, [&] { bytes = ExtractOnly(game); });

    // Cover every archive by a fast-load list, then scan again.
    const vuz::Catalogue full = Scan(game, program);
    for (size_t i = 0; i < full.Archives.size(); ++i) {
        std::string error;
        full.Archives[i]->SaveList(common::JoinPath(program, "list" + std::to_string(i) + ".udf"), error);
    }
    size_t listed = 0;
    const double lists = BestOf(5, [&] { listed = kept.emplace_back(Scan(game, program)).AllUnits.Count(); });

    std::printf("installation: %d archives, %zu units, %zu bytes of FBI and TDF text\n", kArchives,
                units, bytes);
    std::printf("scan:                   %8.1f ms\n", scan);
    std::printf("extract only (floor):   %8.1f ms\n", extract);
    std::printf("scan / extract ratio:   %8.2f  (aim: at most 1.3)\n", scan / extract);
    std::printf("scan with fast-load lists: %5.1f ms for %zu units\n", lists, listed);
    std::printf("speed-up from lists:    %8.1fx (aim: at least 5)\n", scan / lists);
    fs::remove_all(root);
    return 0;
}
