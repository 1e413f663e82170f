/*
 * Builds the on-disk fixtures the catalogue tests share: real archives written with the hpi
 * writer, minimal FBI unit texts, a way to damage one compressed chunk, and a temporary
 * installation with a game folder and a program folder. Installation::Scan runs the full scan with
 * a default ScanHost and expects it to complete.
 */
#include "vuz/catalogue/tests/CatalogueFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/Files.h"
#include "common/hpi/HpiArchive.h"

namespace vuz::testing {

void WriteArchive(const std::string& path, const Files& files) {
    hpi::Writer writer;
    std::string error;
    // ASSERT in a void helper returns from it at the first file the writer rejects, so a failed
    // fixture stops before anything is written.
    for (const auto& [inner, bytes] : files) ASSERT_TRUE(writer.Add(inner, bytes, error)) << error;
    ASSERT_TRUE(writer.Write(path, hpi::Compression::Zlib, error)) << error;
}

std::string Fbi(const std::string& name, const std::string& side, const std::string& unitClass) {
    return "[UNITINFO]\r\n{\r\n\tUnitName=" + name + ";\r\n\tSide=" + side +
           ";\r\n\tTEDClass=" + unitClass + ";\r\n\tName=" + name + " display;\r\n}\r\n";
}

// Finds each SQSH chunk header and reads the uncompressed size stored little-endian in bytes 11 to
// 14 after the marker. For example, bytes 00 10 00 00 there read as 4096. Every header whose size
// matches gets the bits of its byte 19 flipped. The search stops at a marker with fewer than 20
// bytes left after it.
void CorruptChunkOfSize(const std::string& archivePath, uint32_t size) {
    std::string bytes = testsupport::readFile(archivePath);
    bool corrupted = false;
    for (size_t at = bytes.find("SQSH"); at != std::string::npos; at = bytes.find("SQSH", at + 1)) {
        if (at + 20 > bytes.size()) break;
        uint32_t uncompressed = 0;
        for (int i = 3; i >= 0; --i)
            uncompressed = (uncompressed << 8) |
                           static_cast<unsigned char>(bytes[at + 11 + static_cast<size_t>(i)]);
        if (uncompressed == size) {
            bytes[at + 19] = static_cast<char>(bytes[at + 19] ^ 0x5A);
            corrupted = true;
        }
    }
    // Fails the test when no chunk had the requested size, so a wrong size cannot pass unnoticed.
    ASSERT_TRUE(corrupted) << "no chunk of " << size << " bytes";
    testsupport::writeFile(archivePath, bytes);
}

Installation::Installation() {
    std::filesystem::create_directories(root.path() / "TA");
    std::filesystem::create_directories(root.path() / "vuz");
    // The game path ends in a separator so that file names can be appended directly, as in ta.game
    // + name. The program path has no separator and is joined with JoinPath.
    game = common::WithTrailingSeparator(root.file("TA"));
    program = root.file("vuz");
}

Catalogue Installation::NewCatalogue() const {
    Catalogue catalogue;
    catalogue.TADirectory = game;
    catalogue.ProgramFolder = program;
    return catalogue;
}

Catalogue Installation::Scan() const {
    Catalogue catalogue = NewCatalogue();
    ScanHost host;
    EXPECT_EQ(ScanInstallation(catalogue, host), ScanResult::Completed);
    return catalogue;
}

}  // namespace vuz::testing
