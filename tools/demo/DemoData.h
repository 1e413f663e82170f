#pragma once

#include <string>
#include <vector>

#include "common/hpi/HpiArchive.h"
#include "tools/demo/DemoInstallation.h"

// The built-in content of the demo: which files each archive holds and their bytes.
namespace demo::detail {

// One file inside an archive: inner path (`\` separated) and bytes.
struct ArchiveFile {
    std::string path;
    std::string bytes;
};

// How the archive at `archiveIndex` of Archives() stores its files. The archives use
// different methods so a reader meets each of them.
hpi::Compression CompressionOf(size_t archiveIndex);

// Every file of the archive at `archiveIndex` of Archives(), in a fixed order.
std::vector<ArchiveFile> ArchiveContents(size_t archiveIndex);

}  // namespace demo::detail
