#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vuz {

class ScanHost;

// One archive file of the game installation (*.hpi, *.ccx, *.ufo and their switched-off
// forms). Opens and closes it through the archive library, lists chosen folders, extracts
// entries, and reports or changes whether it is switched on (by renaming the file).
class GameArchive {
public:
    std::string Filename;              // full path; empty until set
    int32_t Handle = 0;                // library handle; 0 = closed
    std::vector<std::string> Listing;  // "folder\name" entries found by CreateListing

    // Opens the archive; an empty name reopens the stored `Filename`. Empties `Listing`.
    // A handle still open is not closed first.
    void LoadFile(const std::string& archivePath);
    void CloseFile();

    // Appends to `Listing` every entry with a dot in its name in each folder of `folders`
    // (one level, sub-folders not entered). Lets the host run pending events per entry.
    void CreateListing(const std::vector<std::string>& folders, ScanHost* host = nullptr);

    // Extracts an archive entry to a disk file; true exactly when it was written.
    bool ExtractFile(const std::string& entryPath, const std::string& diskPath) const;
    // Extracts an archive entry into memory; false when closed or the entry is unreadable.
    bool ExtractToMemory(const std::string& entryPath, std::string& out) const;

    // Derived from the file name: false when its fourth character from the end is x.
    bool Enabled() const;
    // Renames the archive file to its on or off name in the same folder; on success
    // `Filename` follows. A file that has the new name in any spelling of case refuses the
    // rename, as does a failed rename; either changes nothing.
    void SetEnabled(bool value);
};

}  // namespace vuz
