#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/TestSupport.h"
#include "vuz/catalogue/Catalogue.h"

namespace vuz::testing {

using Files = std::map<std::string, std::string>;  // inner path -> bytes

// Writes an archive (zlib chunks) holding `files` at `path`.
void WriteArchive(const std::string& path, const Files& files);

// An FBI text with the given unit name, side and class (CR LF line ends).
std::string Fbi(const std::string& name, const std::string& side = "ARM",
                const std::string& unitClass = "KBOT");

// Corrupts the stored chunk whose uncompressed size is `size` so its checksum fails.
void CorruptChunkOfSize(const std::string& archivePath, uint32_t size);

// A scan host that answers the directory question with a fixed folder and counts asks.
class RecordingHost : public ScanHost {
public:
    std::string answer;
    int asked = 0;
    std::vector<std::string> statuses;

    std::string AskForGameDirectory() override {
        ++asked;
        return answer;
    }
    void SetStatus(const std::string& text) override { statuses.push_back(text); }
};

// A game folder and a program folder in one temporary folder.
struct Installation {
    testsupport::TempDir root;
    std::string game;     // with trailing separator
    std::string program;  // without

    Installation();
    Catalogue NewCatalogue() const;
    // Scans with the game folder already known.
    Catalogue Scan() const;
};

}  // namespace vuz::testing
