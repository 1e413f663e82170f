// Fuzz target for the catalogue's readers of untrusted bytes: fast-load lists, unit
// definitions and build-menu files. All three read the same input.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "vuz/catalogue/Catalogue.h"
#include "vuz/catalogue/FastLoadList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    auto texts = std::make_shared<vuz::TextStore>();
    vuz::FastLoadList list;
    vuz::ParseFastLoadList(std::string(bytes), texts, list);

    vuz::UnitRecord unit;
    vuz::ParseFbi(bytes, unit, *texts);

    vuz::Catalogue catalogue;
    vuz::ArchiveRecord archive;
    archive.LoadMenuEntries(bytes, catalogue);
    return 0;
}
